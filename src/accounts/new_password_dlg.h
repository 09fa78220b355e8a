#pragma once

#include "framework/dialog.h"

namespace vendriks {

class CLoginDlg;

// New Password Setup: the password of a new login name, typed twice. It
// goes into the free record, which the login then hands to the new name.
class CNewPasswordDlg : public fw::Dialog {
public:
    explicit CNewPasswordDlg(CLoginDlg* loginDialog);


protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    CLoginDlg* loginDialog_;
};

}  // namespace vendriks
