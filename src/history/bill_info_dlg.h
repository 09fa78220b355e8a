#pragma once

#include "history/bill_window_dlg.h"

namespace vendriks {

// The bill information window: the account number, contact numbers and
// notes kept for the bill that was selected when it opened, beside its
// balance and its payments in short form. OK keeps the texts, Cancel leaves
// the store as it was.
class CBillInfoDlg : public CBillWindowDlg {
public:
    CBillInfoDlg(BillContext& context, QWidget* owner);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowRecord();
    void ShowPayments();

    // Whether the bill had a record when the window opened.
    bool found_ = false;
};

}  // namespace vendriks
