#pragma once

#include "framework/dialog.h"

namespace vendriks {

class CLoginDlg;

// What the two steps after a press of Log In share, the new-password setup
// and the password prompt: the login dialog that runs them, whose name they
// show, and the answer they leave in it. Cancel leaves the password not
// accepted.
class CLoginStepDlg : public fw::Dialog {
protected:
    // loginIdLabelId shows the name typed in the login dialog.
    CLoginStepDlg(int templateId, int loginIdLabelId, CLoginDlg* loginDialog);

    CLoginDlg& Login() const { return *loginDialog_; }

    bool OnInitDialog() override;
    void OnCancel() override;
    // The password is accepted and the dialog ends with OK.
    void Accept();

private:
    CLoginDlg* loginDialog_;
    int loginIdLabelId_;
};

}  // namespace vendriks
