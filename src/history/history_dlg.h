#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bills/bill_context.h"
#include "core/user_files.h"
#include "framework/dialog.h"

namespace vendriks {

// The payment history window: the payment lines of the bill that was
// selected when it opened, sorted as text, with their count. Its Options menu
// clears the bill's history or removes the selected lines. A modeless window
// of the main window, at most one at a time; it deletes itself when it closes.
class CHistoryDlg : public fw::Dialog {
public:
    CHistoryDlg(BillContext& context, QWidget* owner);

    // Reloads the list and the count from the store.
    void FillHistoryList();
    // Offers the two Options commands only while the list has lines.
    void UpdateHistoryMenu();

protected:
    bool OnInitDialog() override;
    // Close and File, Exit: the main window keeps its selection.
    void OnOK() override;
    // Escape, Alt+F4 and the close box: the main window's selection is cleared.
    void OnCancel() override;
    void PostNcDestroy() override { DeleteLater(); }

private:
    void OnExit();
    void OnClearHistory();
    void OnDeleteSelected();
    void ShowCount();
    void ShowStoreFailure();

    BillContext& context_;
    // The person's files and the bill, as they were when the window opened.
    std::optional<UserFiles> files_;
    std::string billName_;
};

}  // namespace vendriks
