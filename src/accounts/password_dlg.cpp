#include "accounts/password_dlg.h"

#include "accounts/login_dlg.h"
#include "accounts/users_file.h"
#include "res/resource_ids.h"

namespace vendriks {

CPasswordDlg::CPasswordDlg(CLoginDlg* loginDialog) : Dialog(res::kDlgPassword, loginDialog), loginDialog_(loginDialog) {
    MapCommand(res::password::kSavePasswordCheck, &CPasswordDlg::OnSaveChoiceClicked);
}

bool CPasswordDlg::OnInitDialog() {
    SetItemText(res::password::kLoginIdLabel, loginDialog_->EnteredName());
    saveChoice_ = loginDialog_->Users().IsPasswordSaved(loginDialog_->EnteredName());
    CheckButton(res::password::kSavePasswordCheck, saveChoice_);
    return true;
}

void CPasswordDlg::OnSaveChoiceClicked() {
    // The box changes its own mark; the choice turns with it.
    saveChoice_ = !saveChoice_;
}

void CPasswordDlg::OnOK() {
    const std::string typed = GetItemText(res::password::kPasswordEdit);
    const std::optional<std::string> stored = loginDialog_->Users().GetPassword(loginDialog_->EnteredName());
    if (!stored || typed != *stored) {
        RefuseAndTryAgain(res::str::kPasswordWrong, res::str::kPasswordErrorCaption);
        return;
    }
    loginDialog_->Users().SetSavePassword(loginDialog_->EnteredName(), saveChoice_);
    loginDialog_->SetPasswordAccepted(true);
    EndDialog(fw::kIdOk);
}

void CPasswordDlg::OnCancel() {
    loginDialog_->SetPasswordAccepted(false);
    EndDialog(fw::kIdCancel);
}

}  // namespace vendriks
