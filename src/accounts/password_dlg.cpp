/*
 * Asks a known person for the password and compares it with the stored one. On a match it stores
 * the save choice before accepting.
 */
#include "accounts/password_dlg.h"

#include "accounts/login_dlg.h"
#include "accounts/users_file.h"
#include "res/resource_ids.h"

namespace vendriks {

CPasswordDlg::CPasswordDlg(CLoginDlg* loginDialog)
    : CLoginStepDlg(res::kDlgPassword, res::password::kLoginIdLabel, loginDialog) {
    MapCommand(res::password::kSavePasswordCheck, &CPasswordDlg::OnSaveChoiceClicked);
}

bool CPasswordDlg::OnInitDialog() {
    CLoginStepDlg::OnInitDialog();
    // The login runs this prompt only when no password is saved, so the box normally starts
    // unticked.
    saveChoice_ = Login().Users().IsPasswordSaved(Login().EnteredName());
    CheckButton(res::password::kSavePasswordCheck, saveChoice_);
    return true;
}

void CPasswordDlg::OnSaveChoiceClicked() {
    // The box changes its own mark; the choice turns with it.
    saveChoice_ = !saveChoice_;
}

void CPasswordDlg::OnOK() {
    const std::string typed = GetItemText(res::password::kPasswordEdit);
    const std::optional<std::string> stored = Login().Users().GetPassword(Login().EnteredName());
    if (!stored || typed != *stored) {
        RefuseAndTryAgain(res::str::kPasswordWrong, res::str::kPasswordErrorCaption);
        return;
    }
    // The choice is written only after a correct password. When ticked, it stores true, and later
    // logins under the name skip this prompt.
    Login().Users().SetSavePassword(Login().EnteredName(), saveChoice_);
    Accept();
}

}  // namespace vendriks
