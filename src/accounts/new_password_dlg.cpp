/*
 * Takes a new user's password typed twice. On a match it goes into the free record before the
 * login claims that record for the name.
 */
#include "accounts/new_password_dlg.h"

#include "accounts/login_dlg.h"
#include "accounts/users_file.h"
#include "res/resource_ids.h"

namespace vendriks {

CNewPasswordDlg::CNewPasswordDlg(CLoginDlg* loginDialog)
    : CLoginStepDlg(res::kDlgNewPassword, res::new_password::kLoginIdLabel, loginDialog) {}

void CNewPasswordDlg::OnOK() {
    const std::string first = GetItemText(res::new_password::kPasswordEdit);
    const std::string second = GetItemText(res::new_password::kRetypeEdit);
    // Only equality is checked; a mismatch writes nothing.
    if (first != second) {
        RefuseAndTryAgain(res::str::kNewPasswordsDiffer, res::str::kPasswordErrorCaption);
        return;
    }
    Login().Users().SetFreeRecordPassword(first);
    Accept();
}

}  // namespace vendriks
