#include "accounts/login_dlg.h"

#include "accounts/new_password_dlg.h"
#include "accounts/password_dlg.h"
#include "accounts/users_file.h"
#include "core/user_files.h"
#include "res/resource_ids.h"

namespace vendriks {

CLoginDlg::CLoginDlg(AccountContext& account, QWidget* owner) : Dialog(res::kDlgLogin, owner), account_(account) {}

UsersFile& CLoginDlg::Users() const { return account_.Users(); }

bool CLoginDlg::IsNewUser(const std::string& name) const { return Users().IsNewUser(name); }

void CLoginDlg::ReadNames() { names_ = Users().ReadUserNames(); }

bool CLoginDlg::OnInitDialog() {
    if (!names_) {
        ReadNames();
    }
    const LoginNames& names = *names_;
    usersProblem_ = names.problem;
    if (usersProblem_ != FileProblem::kNone) {
        ShowFileRefused(Users().Path(), usersProblem_, names.error);
    }
    // The names come each once, so the list fills in one go.
    ComboAddStrings(res::login::kNameCombo, names.names);
    if (names.firstPreselected && ComboGetCount(res::login::kNameCombo) > 0) {
        ComboSetCurSel(res::login::kNameCombo, 0);
    }
    return true;
}

void CLoginDlg::OnOK() {
    logInPressed_ = true;
    enteredName_ = GetItemText(res::login::kNameCombo);
    if (usersProblem_ != FileProblem::kNone) {
        // Nobody can log in; the next login dialog tells why again.
        EndDialog(fw::kIdCancel);
        return;
    }
    bool succeeded = CheckName(enteredName_);
    if (succeeded) {
        account_.SetLoginName(enteredName_);
        Users().SetLastLoginName(enteredName_);
        succeeded = IsNewUser(enteredName_) ? LogInNewUser() : LogInKnownUser();
    }
    if (const SaveResult grown = Users().EnsureFreeRecord(); !grown) {
        MessageBox(Text(res::str::kUsersFileNotGrown) + SystemReason(grown.problem, grown.error) +
                       Text(res::str::kUsersFileNotGrownEnd),
                   Text(res::str::kFileErrorCaption), fw::MessageIcon::Stop);
    }
    EndDialog(succeeded ? fw::kIdOk : fw::kIdCancel);
}

void CLoginDlg::OnCancel() {
    exitChosen_ = true;
    account_.SetLoginName(kNoLoginName);
    EndDialog(fw::kIdCancel);
}

bool CLoginDlg::CheckName(const std::string& name) {
    if (name.empty() || name == kNoLoginName) {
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
    return CheckUserFiles(*key);
}

bool CLoginDlg::CheckUserFiles(const std::string& key) {
    const UserFiles files{Users().Path().parent_path(), key};
    std::optional<RefusedFile> refused = FindRefusedFile(files);
    // The login reads the schedule file whole as well.
    if (!refused && OversizeOf(files.SchedulePath())) {
        refused = RefusedFile{files.SchedulePath(), FileProblem::kTooLarge};
    }
    if (refused) {
        ShowFileRefused(refused->file, refused->problem);
        return false;
    }
    return true;
}

void CLoginDlg::ShowFileRefused(const std::filesystem::path& file, FileProblem problem, int error) {
    MessageBox(Text(res::str::kFileRefusedStart) + file.filename().string() + Text(res::str::kFileRefusedMiddle) +
                   DescribeFileProblemAt(file, problem, error) + Text(res::str::kFileRefusedEnd),
               Text(res::str::kFileErrorCaption), fw::MessageIcon::Stop);
}

bool CLoginDlg::LogInNewUser() {
    // A damaged users file may have lost its free record; the new user's
    // password and name go into it, so make sure there is one first. When
    // none can be added, the press fails and the person is told (OnOK).
    if (!Users().EnsureFreeRecord()) {
        return false;
    }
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
