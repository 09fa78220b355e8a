#pragma once

#include "accounts/login_step_dlg.h"

namespace vendriks {

// Password: asks a known person for the password and offers to save it, so
// that later logins under the name skip the question.
class CPasswordDlg : public CLoginStepDlg {
public:
    explicit CPasswordDlg(CLoginDlg* loginDialog);

    void OnSaveChoiceClicked();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool saveChoice_ = false;
};

}  // namespace vendriks
