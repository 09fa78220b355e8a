#pragma once

#include "accounts/login_step_dlg.h"

namespace vendriks {

// New Password Setup: the password of a new login name, typed twice. It
// goes into the free record, which the login then hands to the new name.
class CNewPasswordDlg : public CLoginStepDlg {
public:
    explicit CNewPasswordDlg(CLoginDlg* loginDialog);

protected:
    void OnOK() override;
};

}  // namespace vendriks
