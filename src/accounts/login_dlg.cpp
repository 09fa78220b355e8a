#include "accounts/login_dlg.h"

#include "accounts/new_password_dlg.h"
#include "accounts/password_dlg.h"
#include "accounts/users_file.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace {
std::string Text(int stringId) { return fw::LoadStringResource(stringId); }
}  // namespace

CLoginDlg::CLoginDlg(CMainDlg* mainWindow) : Dialog(res::kDlgLogin, mainWindow), mainWindow_(mainWindow) {}

UsersFile& CLoginDlg::Users() const { return mainWindow_->Users(); }

bool CLoginDlg::IsNewUser(const std::string& name) const { return Users().IsNewUser(name); }

bool CLoginDlg::IsNameListed(const std::string& name) const {
    const int count = ComboGetCount(res::login::kNameCombo);
    for (int i = 0; i < count; ++i) {
        if (ComboGetText(res::login::kNameCombo, i) == name) {
            return true;
        }
    }
    return false;
}

bool CLoginDlg::OnInitDialog() {
    const LoginNames names = Users().ReadUserNames();
    for (const std::string& name : names.names) {
        if (!IsNameListed(name)) {
            ComboAddString(res::login::kNameCombo, name);
        }
    }
    if (names.firstPreselected && ComboGetCount(res::login::kNameCombo) > 0) {
        ComboSetCurSel(res::login::kNameCombo, 0);
    }
    return true;
}

void CLoginDlg::OnOK() {
    logInPressed_ = true;
    enteredName_ = GetItemText(res::login::kNameCombo);
    bool succeeded = CheckName(enteredName_);
    if (succeeded) {
        mainWindow_->SetLoginName(enteredName_);
        Users().SetLastLoginName(enteredName_);
        succeeded = IsNewUser(enteredName_) ? LogInNewUser() : LogInKnownUser();
    }
    Users().EnsureFreeRecord();
    EndDialog(succeeded ? fw::kIdOk : fw::kIdCancel);
}

void CLoginDlg::OnCancel() {
    exitChosen_ = true;
    mainWindow_->SetLoginName(CMainDlg::kNoLoginName);
    EndDialog(fw::kIdCancel);
}

bool CLoginDlg::CheckName(const std::string& name) {
    if (name.empty() || name == CMainDlg::kNoLoginName) {
        MessageBox(Text(res::str::kInvalidLoginName), Text(res::str::kLoginErrorCaption), fw::MessageIcon::Stop);
        return false;
    }
    // A known name whose file key cannot name a file is turned away before
    // anything is written for it or a password is asked.
    return IsNewUser(name) || CheckFileKey(Users().GetUserFileKey(name));
}

bool CLoginDlg::CheckFileKey(const std::optional<std::string>& key) {
    if (!key) {
        MessageBox(Text(res::str::kBadFileKey), Text(res::str::kBadFileKeyCaption), fw::MessageIcon::Stop);
        return false;
    }
    return true;
}

bool CLoginDlg::LogInNewUser() {
    // A damaged users file may have lost its free record; the new user's
    // password and name go into it, so make sure there is one first.
    Users().EnsureFreeRecord();
    RunNewPasswordSetup();
    if (!passwordAccepted_) {
        return false;
    }
    const std::optional<std::string> key = Users().ClaimFreeRecord(enteredName_)
                                               ? Users().AssignFileKey(enteredName_)
                                               : std::nullopt;
    if (!CheckFileKey(key)) {
        return false;
    }
    fileKey_ = key;
    return true;
}

bool CLoginDlg::LogInKnownUser() {
    if (!Users().IsPasswordSaved(enteredName_)) {
        RunPasswordPrompt();
        if (!passwordAccepted_) {
            return false;
        }
    }
    fileKey_ = Users().GetUserFileKey(enteredName_);
    return CheckFileKey(fileKey_);
}

void CLoginDlg::RunNewPasswordSetup() {
    // A refused entry closes the dialog and a fresh one follows until the
    // person gets it right or cancels.
    passwordAccepted_ = false;
    fw::RunUntilSettled<CNewPasswordDlg>(this);
}

void CLoginDlg::RunPasswordPrompt() {
    passwordAccepted_ = false;
    fw::RunUntilSettled<CPasswordDlg>(this);
}

}  // namespace vendriks
