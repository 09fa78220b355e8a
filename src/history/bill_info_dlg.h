#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bills/bill_context.h"
#include "core/user_files.h"
#include "framework/dialog.h"

namespace vendriks {

// The bill information window: the account number, contact numbers and
// notes kept for the bill that was selected when it opened, beside its
// balance and its payments in short form. OK keeps the texts, Cancel leaves
// the store as it was. A modeless window of the main window, at most one at a
// time; it deletes itself when it closes.
class CBillInfoDlg : public fw::Dialog {
public:
    CBillInfoDlg(BillContext& context, QWidget* owner);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // Cancel, Escape and the close box: nothing is written, and the main
    // window's selection is cleared.
    void OnCancel() override;
    void PostNcDestroy() override { DeleteLater(); }

private:
    void ShowRecord();
    void ShowPayments();

    BillContext& context_;
    // The person's files and the bill, as they were when the window opened.
    std::optional<UserFiles> files_;
    std::string billName_;
    // Whether the bill had a record when the window opened.
    bool found_ = false;
};

}  // namespace vendriks
