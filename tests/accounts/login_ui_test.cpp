// The login from the main window: new names, known names with and without a
// saved password, refused names, log-out and the keyboard path.

#include <QTest>
#include <cerrno>
#include <cstring>

#include "tests/support/file_faults.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/ordinary_user.h"

namespace vendriks::test {
namespace {

namespace cmd = res::cmd;
namespace m = res::main_dlg;
namespace lg = res::login;

// These texts are compared exactly by ExpectMessage, so their case, line break and punctuation
// must match what the dialogs show, character for character.
const char* const kWrongPassword = "The Password you typed is incorrect.\nTry again.";
const char* const kPasswordsDiffer = "THE NEW PASSWORDS YOU TYPED DO NOT MATCH.\nTRY AGAIN";
const char* const kPasswordCaption = "PASSWORD ERROR";

// Reads the name box's entries by index in the order the box holds them. Tests can then check
// order as well as content, such as a name just tried standing before ANNA.
std::vector<std::string> ListedNames(const fw::Dialog& login) {
    std::vector<std::string> names;
    for (int i = 0; i < login.ComboGetCount(lg::kNameCombo); ++i) {
        names.push_back(login.ComboGetText(lg::kNameCombo, i));
    }
    return names;
}

using LoginTest = MainWindowTest;

// The name is typed in lower case but the password dialog shows "ANNA", so names are upper-cased.
// "secret" fails only on case. The failed try must reset the save box and empty the edit. The box
// is then ticked twice, so it ends cleared.
TEST_F(LoginTest, WrongPasswordGivesAFreshPromptAndTheRightOneLetsIn) {
    AddUser("ANNA", "Secret");
    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .Do([](fw::Dialog& d) {
            // Only names already in the users file are offered, and the box stays empty because no
            // login name was recorded yet.
            EXPECT_EQ(ListedNames(d), std::vector<std::string>{"ANNA"});
            EXPECT_EQ(d.GetItemText(lg::kNameCombo), "") << "ANNA has not logged in yet";
        })
        .Type(lg::kNameCombo, "anna")
        .Click(res::kIdOk)
        .ExpectDialog(res::kDlgPassword)
        .Do([](fw::Dialog& d) { EXPECT_EQ(d.GetItemText(res::password::kLoginIdLabel), "ANNA"); })
        .Type(res::password::kPasswordEdit, "secret")  // case matters
        .Click(res::password::kSavePasswordCheck)
        .Click(res::kIdOk)
        .ExpectMessage(kWrongPassword, kPasswordCaption, fw::MessageIcon::Stop)
        .ExpectDialog(res::kDlgPassword)
        .Do([](fw::Dialog& d) {
            // After the wrong password, the prompt comes back fresh: the tick given before the
            // failure is gone and the typed password is cleared.
            EXPECT_FALSE(d.IsButtonChecked(res::password::kSavePasswordCheck));
            EXPECT_EQ(d.GetItemText(res::password::kPasswordEdit), "");
        })
        .Type(res::password::kPasswordEdit, "Secret")
        .Click(res::password::kSavePasswordCheck)  // ticked and cleared again
        .Click(res::password::kSavePasswordCheck)
        .Click(res::kIdOk)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(LoginNameShown(Main(d)), "ANNA");
            // The tick was given and taken back before OK, so the menu's Save Password item stays
            // unchecked.
            EXPECT_FALSE(d.IsMenuItemChecked(cmd::kSavePassword));
        })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    // A new UsersFile reads the file from disk again, so this checks what was written, not what
    // the window held.
    EXPECT_FALSE(UsersFile(dir.Path()).IsPasswordSaved("ANNA"));
}

// Runs the main window twice. In the first run the password is saved. The second run must reach
// the main window with a single OK, because the saved password skips the prompt.
TEST_F(LoginTest, SavedPasswordSkipsThePromptAtTheNextLogin) {
    AddUser("ANNA", "Secret");
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .ExpectDialog(res::kDlgPassword)
        .Type(res::password::kPasswordEdit, "Secret")
        .Click(res::password::kSavePasswordCheck)
        .Click(res::kIdOk)
        .Do([](fw::Dialog& d) { EXPECT_TRUE(d.IsMenuItemChecked(cmd::kSavePassword)); })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    // Checked between the runs, so the second run starts from a file that really holds the saved
    // password.
    EXPECT_TRUE(UsersFile(dir.Path()).IsPasswordSaved("ANNA"));

    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .Do([](fw::Dialog& d) { EXPECT_EQ(d.GetItemText(lg::kNameCombo), "ANNA") << "last login preselected"; })
        .Click(res::kIdOk)
        .Do([](fw::Dialog& d) { EXPECT_EQ(LoginNameShown(Main(d)), "ANNA"); })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
}

// Cancelling the password prompt must leave the save tick unwritten and return to a new login
// dialog. Cancelling that ends the program.
TEST_F(LoginTest, CancelledPromptWritesNothingAndOpensAFreshLogin) {
    AddUser("ANNA", "Secret");
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .ExpectDialog(res::kDlgPassword)
        .Click(res::password::kSavePasswordCheck)
        .Click(res::kIdCancel)
        .ExpectDialog(res::kDlgLogin)
        .Click(res::kIdCancel)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    EXPECT_FALSE(UsersFile(dir.Path()).IsPasswordSaved("ANNA"));
    // Only the users file exists, so cancelling created neither the person's bill file nor their
    // settings file.
    EXPECT_EQ(dir.Names(), std::set<std::string>{kUsersFileNameText});
}

// Every press of Log In ends by making sure a free record stands last, also
// a press that failed: a file that lost its free record gets it back.
TEST_F(LoginTest, FailedPressStillRestoresTheFreeRecord) {
    AddUser("ANNA", "Secret");
    const std::string whole = Read(kUsersFileNameText);
    // Keeping the first 442 bytes removes everything after ANNA's record, including the free
    // record that the rule above says must stand last.
    Write(kUsersFileNameText, whole.substr(0, 442));  // the header and ANNA only
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .ExpectDialog(res::kDlgPassword)
        .Click(res::kIdCancel)
        .ExpectDialog(res::kDlgLogin)
        .Do([&](fw::Dialog&) {
            constexpr std::size_t kHeaderSize = 78;  // the last login name changed there
            // Past the header the file must equal the original again. This shows that the
            // cancelled login put the free record back at the end.
            EXPECT_EQ(Read(kUsersFileNameText).substr(kHeaderSize), whole.substr(kHeaderSize));
        })
        .Click(res::kIdCancel)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
}

// "bob" is unknown, so a new-password dialog appears. Cancelling it must still leave BOB listed
// first and shown in the main window, with no key of its own yet.
TEST_F(LoginTest, CancelledSetupListsTheTriedNameFirstAndMakesNoRecord) {
    AddUser("ANNA", "Secret");
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("bob")
        .ExpectDialog(res::kDlgNewPassword)
        .Click(res::kIdCancel)
        .ExpectDialog(res::kDlgLogin)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(ListedNames(d), (std::vector<std::string>{"BOB", "ANNA"}));
            EXPECT_EQ(d.GetItemText(lg::kNameCombo), "BOB");
            EXPECT_EQ(dynamic_cast<CMainDlg*>(d.Owner())->GetItemText(m::kLoginIdLabel), "BOB");
            EXPECT_TRUE(UsersFile(dir.Path()).IsNewUser("BOB"));
            // 442 bytes hold the header and ANNA, and the one 364-byte record after them is the
            // free record, so BOB's cancelled setup added no record.
            EXPECT_EQ(SizeOf(kUsersFileNameText), 806u);
        })
        .Click(res::kIdOk)  // BOB again: still a new name
        .ExpectDialog(res::kDlgNewPassword)
        .Type(res::new_password::kPasswordEdit, "one")
        .Type(res::new_password::kRetypeEdit, "One")
        .Click(res::kIdOk)
        .ExpectMessage(kPasswordsDiffer, kPasswordCaption, fw::MessageIcon::Stop)
        .ExpectDialog(res::kDlgNewPassword)
        .Click(res::kIdOk)  // both empty: an empty password is allowed
        .Do([](fw::Dialog& d) { EXPECT_EQ(LoginNameShown(Main(d)), "BOB"); })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    UsersFile users(dir.Path());
    EXPECT_EQ(users.GetPassword("BOB"), "");
    // ANNA holds key "1", so BOB, the next person to log in, gets "2".
    EXPECT_EQ(users.GetUserFileKey("BOB"), "2");
    // After BOB's login, the file holds two records past header and ANNA: BOB's record and the new
    // free record that stands last.
    EXPECT_EQ(SizeOf(kUsersFileNameText), 442u + 2 * 364u);
}

// Each refused name runs the main window once. "null" is shown as "NULL" in the box, and the empty
// name counts as refused too. Neither one may change a byte of the users file.
TEST_F(LoginTest, RefusedNamesShowTheInvalidNameBoxAndChangeNothing) {
    AddUser("ANNA", "Secret");
    const std::string before = Read(kUsersFileNameText);
    struct Refused {
        const char* typed;
        const char* shown;
    };
    for (const Refused& c : {Refused{"null", "NULL"}, Refused{"", ""}}) {
        SCOPED_TRACE(c.typed);
        user.ExpectDialog(res::kDlgMain)
            .ExpectDialog(res::kDlgLogin)
            .Type(lg::kNameCombo, c.typed)
            .Do([&](fw::Dialog& d) { EXPECT_EQ(d.GetItemText(lg::kNameCombo), c.shown); })
            .Click(res::kIdOk)
            .ExpectMessage("Invalid login name.\nPlease choose another.", "Vendrik Login error", fw::MessageIcon::Stop)
            .ExpectDialog(res::kDlgLogin)
            .Click(res::kIdCancel)
            .ExpectHelp(fw::HelpCommand::Quit);
        RunMainWindow();
        user.VerifyDone();
        // A byte-for-byte comparison, so not even the last login name may be written for a refused
        // name.
        EXPECT_EQ(Read(kUsersFileNameText), before);
    }
}

// A name is taken exactly as it stands in the box: spaces around it are
// part of it, and a name of spaces alone is a new person like any other.
TEST_F(LoginTest, SpacesArePartOfTheName) {
    AddUser("ANNA", "Secret");
    // Both names differ from "ANNA" only by spaces. Each must become a new person with the next
    // key, shown in the main window exactly as typed.
    for (const char* typed : {"  ", " ANNA "}) {
        SCOPED_TRACE(std::string("[") + typed + "]");
        user.ExpectDialog(res::kDlgMain);
        LogInNew(typed, "pw")
            .Do([&](fw::Dialog& d) { EXPECT_EQ(Main(d).GetItemText(m::kLoginIdLabel), typed); })
            .PressKey(Qt::Key_Escape)
            .ExpectHelp(fw::HelpCommand::Quit);
        RunMainWindow();
        user.VerifyDone();
    }
    UsersFile users(dir.Path());
    EXPECT_EQ(users.GetUserFileKey("ANNA"), "1");
    EXPECT_EQ(users.GetUserFileKey("  "), "2");
    // Keys follow the order of first login: "  " came before " ANNA ", and plain "ANNA" keeps "1".
    EXPECT_EQ(users.GetUserFileKey(" ANNA "), "3");
}

TEST_F(LoginTest, NameWhoseFileKeyCannotNameAFileIsTurnedAway) {
    AddUser("ANNA", "Secret");
    // Put letters into ANNA's file key: header 78 bytes, name field 26.
    std::string bytes = Read(kUsersFileNameText);
    // The three-byte length keeps the embedded NUL in the string, so the key field gets two
    // letters and a zero byte instead of digits.
    bytes.replace(78 + 26, 3, std::string("ab\0", 3));
    Write(kUsersFileNameText, bytes);
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .ExpectMessage(fw::LoadStringResource(res::str::kBadFileKey),
                       fw::LoadStringResource(res::str::kBadFileKeyCaption), fw::MessageIcon::Stop)
        .ExpectDialog(res::kDlgLogin)
        .Click(res::kIdCancel)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    // The refusal comes before any write, so even the header's last login name stays as it was.
    EXPECT_EQ(Read(kUsersFileNameText), bytes) << "not even the last login name is written";
    EXPECT_EQ(dir.Names(), std::set<std::string>{kUsersFileNameText});
}

// ANNA's list is sorted by name and a row is selected before log-out. Log-out must then save
// ANNA's bills in that order, empty the list for nobody, and let BEN see only his own bill.
TEST_F(LoginTest, LogOutSavesAndTheNextPersonSeesOnlyHisBills) {
    const std::string anna = AddUser("ANNA", "a", true);
    const std::string ben = AddUser("BEN", "b", true);
    Write("usr" + anna + ".dat", kThreeBillsLf);
    const std::string benBills = "108\r\nWater\r\n10\r\n00\r\n11\r\n2\r\n2026\r\n5\r\n00\r\n";
    // BEN's file is written here and compared byte for byte at the end, so his login and log-out
    // must not rewrite it with different content.
    Write("usr" + ben + ".dat", benBills);
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .ClickHeader(m::kBillList, kNameColumn)
        .ClickListRow(m::kBillList, 0)
        .ChooseMenu(cmd::kLogOut)
        .ExpectDialog(res::kDlgLogin)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(ListedNames(d).front(), "ANNA");
            EXPECT_EQ(d.GetItemText(lg::kNameCombo), "ANNA");
            auto* main = dynamic_cast<CMainDlg*>(d.Owner());
            // Log-out has emptied the table even though the main window still stands behind the
            // login dialog.
            EXPECT_EQ(main->Table().GetBillCount(), 0);
            const std::string settings = Read("usr" + anna + ".ini");
            main->SendCommand(cmd::kSaveChanges);
            // Save Changes with nobody logged in must leave ANNA's settings file untouched, even
            // though the emptied list is shown.
            EXPECT_EQ(Read("usr" + anna + ".ini"), settings) << "the emptied list belongs to nobody";
            EXPECT_EQ(main->GetItemText(m::kBillCountLabel), "0");
            EXPECT_EQ(main->GetItemText(m::kBalanceTotalLabel), "$0.00");
            // The list was sorted by the name column, so "Gas" is written first.
            EXPECT_EQ(Read("usr" + anna + ".dat").substr(0, 10), "108\r\nGas\r\n") << "saved in sorted order";
        })
        .Type(lg::kNameCombo, "BEN")
        .Click(res::kIdOk)
        .Do([](fw::Dialog& d) {
            CMainDlg& w = Main(d);
            EXPECT_EQ(w.Table().GetBillCount(), 1);
            EXPECT_EQ(w.Table().GetBillText(0, kNameColumn), "Water");
            EXPECT_EQ(w.GetItemText(m::kLoginIdLabel), "BEN");
            // Pay stays disabled because a new login starts with no row selected, although ANNA
            // had one selected.
            EXPECT_FALSE(d.IsItemEnabled(m::kPayButton)) << "nothing is selected after a login";
        })
        .ChooseMenu(cmd::kLogOut)
        .ExpectDialog(res::kDlgLogin)
        .Click(res::kIdCancel)  // Exit after a log-out: already saved
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    EXPECT_EQ(Read("usr" + ben + ".dat"), benBills);
    // BEN changed nothing, so his settings file ends equal to the defaults.
    EXPECT_EQ(Read("usr" + ben + ".ini"), kDefaultSettings);
}

// A person can log in with the keyboard alone and leave with Escape.
TEST_F(LoginTest, KeyboardAloneReachesTheMainWindowAndEscapeSavesAndEnds) {
    // The returned action types into whichever widget has focus. The test therefore depends on
    // focus order: the name box first, then the password edit, then the retype edit after Tab.
    auto typeIntoFocus = [](const char* text) {
        return [text](fw::Dialog& d) {
            ASSERT_NE(d.focusWidget(), nullptr);
            QTest::keyClicks(d.focusWidget(), text);
        };
    };
    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .Do(typeIntoFocus("carl"))
        .PressKey(Qt::Key_Return)
        .ExpectDialog(res::kDlgNewPassword)
        .Do(typeIntoFocus("pw"))
        .PressKey(Qt::Key_Tab)
        .Do(typeIntoFocus("pw"))
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(d.GetItemText(res::new_password::kPasswordEdit), "pw");
            EXPECT_EQ(d.GetItemText(res::new_password::kRetypeEdit), "pw");
        })
        .PressKey(Qt::Key_Return)
        .Do([](fw::Dialog& d) { EXPECT_EQ(LoginNameShown(Main(d)), "CARL"); })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    // The lower-case "carl" became "CARL", and as the first person in an empty folder he gets key
    // 1, hence usr1.dat and usr1.ini.
    EXPECT_EQ(UsersFile(dir.Path()).GetPassword("CARL"), "pw");
    // The bill file written for a person with no bills.
    EXPECT_EQ(Read("usr1.dat"), "108\r\n");
    EXPECT_EQ(Read("usr1.ini"), kDefaultSettings);
}

const char* const kFileErrorCaption = "Vendriks file error";

// Builds the exact refusal text, so each test passes only the file name and the reason that should
// appear in it.
std::string FileRefusedText(const std::string& file, const std::string& reason) {
    return "Vendriks cannot use the file " + file + ": " + reason + ".\nThe file is left as it is.";
}

// A users file that is a link is neither read nor replaced: the person is
// told at every login dialog, and nobody can log in.
TEST_F(LoginTest, LinkedUsersFileIsRefusedWithAMessage) {
    // The users file is replaced by a link to "private". The test then proves that the file
    // reached through the link is neither read nor written.
    test::PlantIntruder(test::Intruder::kLinkToFile, PathOf(kUsersFileNameText), PathOf("private"), "secret");
    const std::string refused =
        FileRefusedText(kUsersFileNameText, "it is a symbolic link, which Vendriks does not follow");
    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .ExpectMessage(refused, kFileErrorCaption, fw::MessageIcon::Stop)
        .Do([](fw::Dialog& d) { EXPECT_TRUE(ListedNames(d).empty()); })
        .Type(lg::kNameCombo, "ANNA")
        .Click(res::kIdOk)
        .ExpectDialog(res::kDlgLogin)
        .ExpectMessage(refused, kFileErrorCaption, fw::MessageIcon::Stop)
        .Click(res::kIdCancel)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    // The link's target keeps its content, so nothing was written through the link.
    EXPECT_EQ(Read("private"), "secret");
    // No replacement users file or person's file was made beside the link.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{kUsersFileNameText, "private"}));
}

// A FIFO in place of a person's bill file would block the login: the person
// is told, and the login fails without opening it.
TEST_F(LoginTest, PersonsFileThatIsNotARegularFileIsRefusedAtLogIn) {
    const std::string key = AddUser("ANNA", "Secret", true);
    // The person's bill file becomes a FIFO. Opening it for reading would wait for a writer, so
    // the login must refuse it before opening it.
    test::PlantIntruder(test::Intruder::kFifo, PathOf("usr" + key + ".dat"), {}, "");
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .ExpectMessage(FileRefusedText("usr" + key + ".dat", "it is not a regular file (a folder, pipe or device)"),
                       kFileErrorCaption, fw::MessageIcon::Stop)
        .ExpectDialog(res::kDlgLogin)
        .Click(res::kIdCancel)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
}

// A users file the person may not read is named with the system's reason,
// and left as it is: no copy is tried and no new file made over it.
TEST_F(LoginTest, UsersFileThatMayNotBeReadIsToldWithTheSystemsReason) {
    if (!CanActAsOrdinaryUser()) GTEST_SKIP() << "no ordinary account to act as";
    AddUser("ANNA", "Secret");
    const std::string users = Read(kUsersFileNameText);
    // With all permission bits removed, an ordinary account cannot read the file.
    std::filesystem::permissions(PathOf(kUsersFileNameText), std::filesystem::perms::none);
    // Hands the folder to the ordinary account, so that account owns the files while the window
    // runs.
    GiveToOrdinaryUser(dir.Path());
    // The folder's listing is taken now and compared afterwards, so any copy or new users file
    // would show up as an extra name.
    const std::set<std::string> names = dir.Names();
    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .ExpectMessage(FileRefusedText(kUsersFileNameText, std::string("it could not be read: ") + std::strerror(EACCES)),
                       kFileErrorCaption, fw::MessageIcon::Stop)
        .Click(res::kIdCancel)
        .ExpectHelp(fw::HelpCommand::Quit);
    {
        // Only the window runs as the ordinary account; leaving the block switches back before the
        // checks below.
        const ActingAsOrdinaryUser ordinary;
        ASSERT_TRUE(ordinary.Made());
        RunMainWindow();
    }
    user.VerifyDone();
    EXPECT_EQ(dir.Names(), names);
    // Read permission is given back so the test can compare the content, which must be unchanged.
    std::filesystem::permissions(PathOf(kUsersFileNameText), std::filesystem::perms::owner_read);
    EXPECT_EQ(Read(kUsersFileNameText), users);
}

// When the users file cannot grow, the new free record is not left half
// written, and the person is told why, in the system's words (here the
// limit of a file's size, as a full disk would be "No space left on
// device").
TEST_F(LoginTest, FreeRecordThatTheDiskCannotTakeIsToldAndLeavesNoPart) {
    // ANNA's users file and the size limit below set up the failure: BOB takes the existing free
    // record, and appending the next one would pass the limit.
    AddUser("ANNA", "Secret");
    const std::string before = Read(kUsersFileNameText);
    user.ExpectDialog(res::kDlgMain);
    LogInNew("BOB", "pw")
        .ExpectMessage(
            "The users file Vendriks.usr could not be made longer: File too large.\n"
            "It is left as it was; the next login tries again.",
            kFileErrorCaption, fw::MessageIcon::Stop)
        .Do([](fw::Dialog& d) { EXPECT_EQ(LoginNameShown(Main(d)), "BOB"); })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    {
        // The limit allows 100 bytes of growth, less than one more record, so the write that would
        // add the new free record fails with "File too large".
        const test::FileSizeLimit fullDisk(before.size() + 100);
        RunMainWindow();
    }
    user.VerifyDone();
    // The size is unchanged, so no part of the refused record was left at the end of the file.
    EXPECT_EQ(SizeOf(kUsersFileNameText), before.size());
    // BOB still got key "2" because his record used the existing space; only the free record after
    // it could not be added.
    EXPECT_EQ(UsersFile(dir.Path()).GetUserFileKey("BOB"), "2");
}

// Narrow widths come back as the settings file has them, so a plain login
// and log-out leaves the file as it was.
TEST_F(LoginTest, ColumnWidthsFromZeroUpComeBackUnchanged) {
    const std::string key = AddUser("ANNA", "Secret", true);
    // Widths of 0, 7, 15 and 500 test values at and near zero and a wide one. Each must be read
    // and written back without any change.
    const std::string settings = "[OPTIONS]\r\nshowDay=0\r\n\r\n[COLUMNS]\r\ncol0=0\r\ncol1=7\r\ncol2=15\r\ncol3=500\r\n";
    Write("usr" + key + ".ini", settings);
    Write("usr" + key + ".dat", "108\r\n");
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    // Compared byte for byte: a login and an Escape save the settings in the same text they were
    // read from.
    EXPECT_EQ(Read("usr" + key + ".ini"), settings);
}

}  // namespace
}  // namespace vendriks::test
