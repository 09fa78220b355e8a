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
    const std::optional<std::string> stored = account_.Users().GetPassword(name);
    // The old password is tested first, so a wrong one hides a mismatch.
    if (!stored || *stored != oldText) {
        Refuse(res::str::kOldPasswordWrong);
        return;
    }
    if (newText != again) {
        Refuse(res::str::kNewPasswordsDiffer);
        return;
    }
    // Success is told only when the new password was really written.
    if (!account_.Users().SetPassword(name, newText)) {
        EndDialog(fw::kIdCancel);
        return;
    }
    MessageBox(fw::LoadStringResource(res::str::kPasswordChanged),
               fw::LoadStringResource(res::str::kPasswordChangedCaption), fw::MessageIcon::Information);
    EndDialog(fw::kIdOk);
}

void CChangePasswordDlg::Refuse(int messageId) {
    MessageBox(fw::LoadStringResource(messageId), fw::LoadStringResource(res::str::kPasswordErrorCaption),
               fw::MessageIcon::Stop);
    anotherTry_ = true;
    EndDialog(fw::kIdCancel);
}

}  // namespace vendriks
