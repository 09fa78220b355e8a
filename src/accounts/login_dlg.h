#pragma once

#include <optional>
#include <string>

#include "accounts/account_context.h"
#include "accounts/users_file.h"
#include "core/data_file.h"
#include "framework/dialog.h"

namespace vendriks {

class UsersFile;

// The login dialog: a name typed or chosen from the list of known names,
// then the new-password setup for a new name or the password prompt for a
// known one. One press of Log In either succeeds or fails; after a failure
// the main window opens a fresh login dialog.
class CLoginDlg : public fw::Dialog {
public:
    CLoginDlg(AccountContext& account, QWidget* owner);

    // Reads the known names from the users file ahead of the run, which
    // then lists them without reading again.
    void ReadNames();

    const std::string& EnteredName() const { return enteredName_; }
    void SetPasswordAccepted(bool accepted) { passwordAccepted_ = accepted; }
    // True unless the dialog ended after a press of Log In: Exit, Escape,
    // or any other way it was closed.
    bool ExitChosen() const { return exitChosen_ || !logInPressed_; }
    // The file key of the person let in; none unless Log In succeeded.
    const std::optional<std::string>& FileKey() const { return fileKey_; }

    bool IsNewUser(const std::string& name) const;
    void RunNewPasswordSetup();
    void RunPasswordPrompt();
    UsersFile& Users() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // True when the name may log in; false after the refusal was shown.
    bool CheckName(const std::string& name);
    bool CheckFileKey(const std::optional<std::string>& key);
    // False after the person was told that one of the files of key must be
    // left alone.
    bool CheckUserFiles(const std::string& key);
    void ShowFileRefused(const std::filesystem::path& file, FileProblem problem, int error = 0);
    bool LogInNewUser();
    bool LogInKnownUser();

    AccountContext& account_;
    std::string enteredName_;
    bool passwordAccepted_ = false;
    bool exitChosen_ = false;
    bool logInPressed_ = false;
    std::optional<std::string> fileKey_;
    std::optional<LoginNames> names_;
    // Why the users file cannot be used; no login is possible then.
    FileProblem usersProblem_ = FileProblem::kNone;
};

}  // namespace vendriks
