#pragma once

#include <string>
#include <vector>

#include "history/bill_window_dlg.h"

namespace vendriks {

// The payment history window: the payment lines of the bill that was
// selected when it opened, sorted as text, with their count, and beside them
// a chart of what was paid in each of the last two years' months. Its Options
// menu clears the bill's history or removes the selected lines; its File menu
// saves the chart's picture.
class CHistoryDlg : public CBillWindowDlg {
public:
    CHistoryDlg(BillContext& context, QWidget* owner);

    // Reloads the list, the count and the chart from the store, read once.
    void FillHistoryList();
    // Offers the two Options commands only while the list has lines.
    void UpdateHistoryMenu();
    // After every change of the person's data: the list shows the store.
    void FollowSession() override;

protected:
    bool OnInitDialog() override;
    // Close and File, Exit: the main window keeps its selection.
    void OnOK() override;

private:
    void OnExit();
    void OnClearHistory();
    void OnDeleteSelected();
    void ShowCount();
    void ShowChart(const std::vector<std::string>& lines);
    void OnSavePicture();
    void OnUndo();
    void OnRedo();
};

}  // namespace vendriks
