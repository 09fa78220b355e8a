/*
 * Checks a password change for the logged-in name against the users file. The old password must
 * match the stored one, and the new one must be typed the same twice. Only then is it written, and
 * the success message follows only a written change.
 */
#include "accounts/change_password_dlg.h"

#include "accounts/users_file.h"
#include "res/resource_ids.h"

namespace vendriks {

CChangePasswordDlg::CChangePasswordDlg(AccountContext& account, QWidget* owner)
    : Dialog(res::kDlgChangePassword, owner), account_(account) {}

bool CChangePasswordDlg::OnInitDialog() { return true; }

void CChangePasswordDlg::OnOK() {
    namespace cp = res::change_password;
    const std::string oldText = GetItemText(cp::kOldEdit);
    const std::string newText = GetItemText(cp::kNewEdit);
    const std::string again = GetItemText(cp::kRetypeEdit);
    const std::string name = account_.LoginName();
    // A missing record for the name, or an unusable users file, gives no stored password; that is
    // refused like a wrong old one.
    const std::optional<std::string> stored = account_.Users().GetPassword(name);
    // The old password is tested first, so a wrong one hides a mismatch.
    if (!stored || *stored != oldText) {
        RefuseAndTryAgain(res::str::kOldPasswordWrong, res::str::kPasswordErrorCaption);
        return;
    }
    if (newText != again) {
        RefuseAndTryAgain(res::str::kNewPasswordsDiffer, res::str::kPasswordErrorCaption);
        return;
    }
    // Success is told only when the new password was really written.
    if (!account_.Users().SetPassword(name, newText)) {
        // A failed write ends the dialog with Cancel and shows no message.
        EndDialog(fw::kIdCancel);
        return;
    }
    MessageBox(fw::LoadStringResource(res::str::kPasswordChanged),
               fw::LoadStringResource(res::str::kPasswordChangedCaption), fw::MessageIcon::Information);
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
