#include "accounts/new_password_dlg.h"

#include "accounts/login_dlg.h"
#include "accounts/users_file.h"
#include "res/resource_ids.h"

namespace vendriks {

CNewPasswordDlg::CNewPasswordDlg(CLoginDlg* loginDialog)
    : Dialog(res::kDlgNewPassword, loginDialog), loginDialog_(loginDialog) {}

bool CNewPasswordDlg::OnInitDialog() {
    SetItemText(res::new_password::kLoginIdLabel, loginDialog_->EnteredName());
    return true;
}

void CNewPasswordDlg::OnOK() {
    const std::string first = GetItemText(res::new_password::kPasswordEdit);
    const std::string second = GetItemText(res::new_password::kRetypeEdit);
    if (first != second) {
        RefuseAndTryAgain(res::str::kNewPasswordsDiffer, res::str::kPasswordErrorCaption);
        return;
    }
    loginDialog_->Users().SetFreeRecordPassword(first);
    loginDialog_->SetPasswordAccepted(true);
    EndDialog(fw::kIdOk);
}

void CNewPasswordDlg::OnCancel() {
    loginDialog_->SetPasswordAccepted(false);
    EndDialog(fw::kIdCancel);
}

}  // namespace vendriks
