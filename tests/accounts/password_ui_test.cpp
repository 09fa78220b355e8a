// Change Password and the Save Password command of the main window, and
// passwords as long as the users file holds.

#include "tests/support/main_window_fixture.h"

namespace vendriks::test {
namespace {

namespace cmd = res::cmd;
namespace cp = res::change_password;

// Caption shared by both refusal boxes; the tests check caption, text and Stop icon together.
const char* const kCaption = "PASSWORD ERROR";
// Also the reply when the users file holds no readable record, as the foreign-file test below
// expects.
const char* const kOldWrong = "THE OLD PASSWORD YOU TYPED IS INCORRECT.\nTRY AGAIN";
const char* const kDiffer = "THE NEW PASSWORDS YOU TYPED DO NOT MATCH.\nTRY AGAIN";

class PasswordTest : public MainWindowTest {
protected:
    // ANNA, password "Old", saved so that the login asks nothing.
    ScriptedUser& LogInAnna() {
        AddUser("ANNA", "Old", true);
        // The script only queues steps; nothing runs until Leave calls RunMainWindow, and the
        // returned ScriptedUser lets a test chain more steps onto the same session.
        return user.ExpectDialog(res::kDlgMain)
            .ExpectDialog(res::kDlgLogin)
            .Type(res::login::kNameCombo, "ANNA")
            .Click(res::kIdOk);
    }
    // The caller chains the box or dialog that the window should answer with.
    ScriptedUser& ChangePassword(const std::string& oldText, const std::string& newText, const std::string& again) {
        return user.ChooseMenu(cmd::kChangePassword)
            .ExpectDialog(res::kDlgChangePassword)
            .Type(cp::kOldEdit, oldText)
            .Type(cp::kNewEdit, newText)
            .Type(cp::kRetypeEdit, again)
            .Click(res::kIdOk);
    }
    // Escape must end in the Quit help command; the window then plays the whole queued script and
    // VerifyDone checks it, so every step must be queued before this call.
    void Leave() {
        user.PressKey(Qt::Key_Escape).ExpectHelp(fw::HelpCommand::Quit);
        RunMainWindow();
        user.VerifyDone();
    }
    // Opens the users file anew on each call, so a check inside a Do step sees what the window has
    // written so far; an empty optional means ANNA has no record.
    std::optional<std::string> Password() const { return UsersFile(dir.Path()).GetPassword("ANNA"); }
};

// One refused attempt: the three texts typed and the box text expected in reply.
struct RefusedChange {
    const char* name;
    const char* oldText;
    const char* newText;
    const char* again;
    const char* message;
};

// Test listings name a case, not its bytes.
void PrintTo(const RefusedChange& c, std::ostream* os) { *os << c.name; }

class RefusedChanges : public PasswordTest, public ::testing::WithParamInterface<RefusedChange> {};

// Each refusal shows its box and opens a fresh, empty dialog; nothing is
// written until the person gets it right or cancels.
TEST_P(RefusedChanges, ShowTheirBoxAndOpenAFreshDialog) {
    const RefusedChange& c = GetParam();
    LogInAnna();
    // After the box the dialog must come back with empty edits, and the file must still hold "Old"
    // while it is open.
    ChangePassword(c.oldText, c.newText, c.again)
        .ExpectMessage(c.message, kCaption, fw::MessageIcon::Stop)
        .ExpectDialog(res::kDlgChangePassword)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(d.GetItemText(cp::kOldEdit), "");
            EXPECT_EQ(d.GetItemText(cp::kNewEdit), "");
            EXPECT_EQ(Password(), "Old");
        })
        .Click(res::kIdCancel);
    Leave();
    // Checked again after the window has closed, so no later write replaced the password.
    EXPECT_EQ(Password(), "Old");
}

// The third row has a wrong old password and mismatched new ones, yet only the old-password box
// appears, so the old password is checked first. Row names become test names and must stay valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Password, RefusedChanges,
    ::testing::Values(RefusedChange{"OldWrong", "old", "New", "New", kOldWrong},
                      RefusedChange{"NewDiffer", "Old", "New", "new", kDiffer},
                      RefusedChange{"BothWrongShowsOnlyTheOld", "Ol", "New", "Other", kOldWrong}),
    [](const ::testing::TestParamInfo<RefusedChange>& info) { return std::string(info.param.name); });

TEST_F(PasswordTest, ChangeSucceedsWithTheOldPasswordEvenToTheSameOne) {
    LogInAnna();
    // Choosing the same password again still counts as a change and shows the confirmation.
    ChangePassword("Old", "Old", "Old")
        .ExpectMessage("Password successfully changed.", "PASSWORD CHANGED", fw::MessageIcon::Information);
    // The first change left "Old" in place, so the second still types it as the old password.
    ChangePassword("Old", "Brand new", "Brand new")
        .ExpectMessage("Password successfully changed.", "PASSWORD CHANGED", fw::MessageIcon::Information)
        .Do([&](fw::Dialog&) { EXPECT_EQ(Password(), "Brand new"); });
    Leave();
    EXPECT_TRUE(UsersFile(dir.Path()).IsPasswordSaved("ANNA")) << "changing does not touch the saved state";
}

TEST_F(PasswordTest, ChangeWithAForeignUsersFileWritesNothing) {
    LogInAnna()
        .Do([&](fw::Dialog&) { Write(kUsersFileNameText, "not a users file"); });
    ChangePassword("Old", "New", "New")
        .ExpectMessage(kOldWrong, kCaption, fw::MessageIcon::Stop)  // no record can be read
        .ExpectDialog(res::kDlgChangePassword)
        .Click(res::kIdCancel);
    Leave();
    EXPECT_EQ(Read(kUsersFileNameText), "not a users file");
}

TEST_F(PasswordTest, SavePasswordCommandTwiceReturnsToWhereItWas) {
    // The saved login starts with the mark set; each choice of the command flips both the mark and
    // the file's saved flag.
    LogInAnna()
        .Do([](fw::Dialog& d) { EXPECT_TRUE(d.IsMenuItemChecked(cmd::kSavePassword)); })
        .ChooseMenu(cmd::kSavePassword)
        .Do([&](fw::Dialog& d) {
            EXPECT_FALSE(d.IsMenuItemChecked(cmd::kSavePassword));
            EXPECT_FALSE(UsersFile(dir.Path()).IsPasswordSaved("ANNA"));
        })
        .ChooseMenu(cmd::kSavePassword)
        .Do([&](fw::Dialog& d) {
            EXPECT_TRUE(d.IsMenuItemChecked(cmd::kSavePassword));
            EXPECT_TRUE(UsersFile(dir.Path()).IsPasswordSaved("ANNA"));
        });
    Leave();
}

TEST_F(PasswordTest, SavePasswordMarkShowsTheFileWhenItCannotBeWritten) {
    // With the file replaced, the mark stays cleared after either choice: it follows what the file
    // holds, not the number of choices.
    LogInAnna()
        .Do([&](fw::Dialog&) { Write(kUsersFileNameText, "not a users file"); })
        .ChooseMenu(cmd::kSavePassword)
        .Do([](fw::Dialog& d) { EXPECT_FALSE(d.IsMenuItemChecked(cmd::kSavePassword)); })
        .ChooseMenu(cmd::kSavePassword)
        .Do([](fw::Dialog& d) { EXPECT_FALSE(d.IsMenuItemChecked(cmd::kSavePassword)); });
    Leave();
}

// A password as long as the users file keeps, set in the wide setup boxes,
// can be typed back into the narrow prompt.
TEST_F(PasswordTest, LongestPasswordSetAtSetupIsAcceptedAtTheNextLogin) {
    const std::string longest(kMaxUserFieldText, 'w');
    user.ExpectDialog(res::kDlgMain);
    // First session: the person is created through the setup boxes with the longest password, then
    // quits.
    LogInNew("ANNA", longest).PressKey(Qt::Key_Escape).ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    EXPECT_EQ(Password(), longest);

    // Second session: the offered name is taken as it is, and the password prompt appears.
    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .Click(res::kIdOk)
        .ExpectDialog(res::kDlgPassword)
        .Type(res::password::kPasswordEdit, longest + "x")  // one more than is kept
        .Do([&](fw::Dialog& d) { EXPECT_EQ(d.GetItemText(res::password::kPasswordEdit), longest); })
        .Click(res::kIdOk)
        .Do([](fw::Dialog& d) { EXPECT_EQ(LoginNameShown(Main(d)), "ANNA"); });
    Leave();
}

}  // namespace
}  // namespace vendriks::test
