/*
 * Holds the login dialog it reports to. Init shows the entered name; Accept and Cancel set the
 * login's password-accepted flag, which the login reads after the step ends.
 */
#include "accounts/login_step_dlg.h"

#include "accounts/login_dlg.h"

namespace vendriks {

CLoginStepDlg::CLoginStepDlg(int templateId, int loginIdLabelId, CLoginDlg* loginDialog)
    : Dialog(templateId, loginDialog), loginDialog_(loginDialog), loginIdLabelId_(loginIdLabelId) {}

bool CLoginStepDlg::OnInitDialog() {
    SetItemText(loginIdLabelId_, loginDialog_->EnteredName());
    return true;
}

void CLoginStepDlg::OnCancel() {
    loginDialog_->SetPasswordAccepted(false);
    EndDialog(fw::kIdCancel);
}

void CLoginStepDlg::Accept() {
    loginDialog_->SetPasswordAccepted(true);
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
