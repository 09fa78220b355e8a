// Every change is on disk when its command ends: the bill data file (and
// the settings file, when the settings changed) is saved by each command
// that changes the bills; a command whose save fails is undone and told,
// and a data folder in which nothing can be saved is told at login.

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <vector>
#include <string>

#include "bills/bill_file.h"
#include "core/file_layer.h"
#include "tests/support/faulty_file_layer.h"
#include "tests/support/file_faults.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/ui_test_support.h"

namespace vendriks::test {
namespace {

namespace cmd = res::cmd;
namespace m = res::main_dlg;

const char* const kSaveFailedCaption = "Vendriks save error";

using SavingTest = MainWindowTest;

// Each command that changes the bills, as a person gives it.
struct Command {
    const char* name;
    std::function<void(ScriptedUser&)> give;
};

const Command kCommands[] = {
    {"Add Bill",
     [](ScriptedUser& u) {
         u.Click(m::kAddButton)
             .ExpectDialog(res::kDlgAddBill)
             .Type(res::add_bill::kNameEdit, "water")
             .Click(res::kIdOk);
     }},
    {"Rename",
     [](ScriptedUser& u) {
         u.ClickListRow(m::kBillList, 0)
             .ChooseMenu(cmd::kRenameBill)
             .ExpectDialog(res::kDlgRename)
             .Type(res::rename::kNewNameEdit, "mobile")
             .Click(res::kIdOk);
     }},
    {"Delete",
     [](ScriptedUser& u) {
         u.ClickListRow(m::kBillList, 1).Click(m::kDeleteButton).ExpectDialog(res::kDlgDelete).Click(res::kIdOk);
     }},
    {"Delete All",
     [](ScriptedUser& u) {
         u.ChooseMenu(cmd::kDeleteAll)
             .ExpectMessage("ARE YOU SURE YOU WANT TO DELETE ALL BILLS FROM THIS LIST?", "Delete all",
                            fw::MessageIcon::Exclamation, fw::MessageButtons::YesNo, fw::kIdYes);
     }},
    {"Pay",
     [](ScriptedUser& u) {
         u.ClickListRow(m::kBillList, 0)
             .Click(m::kPayButton)
             .ExpectDialog(res::kDlgPay)
             .Type(res::pay::kAmountEdit, "12.50")
             .Click(res::kIdOk);
     }},
    {"Modify Balance",
     [](ScriptedUser& u) {
         u.ClickListRow(m::kBillList, 2)
             .Click(m::kBalanceButton)
             .ExpectDialog(res::kDlgBalance)
             .Type(res::balance::kAmountEdit, "5")
             .Click(res::kIdOk);
     }},
    {"Reset Balance",
     [](ScriptedUser& u) {
         u.ClickListRow(m::kBillList, 0)
             .ChooseMenu(cmd::kResetBalance)
             .ExpectMessage("Reset Balance to $0.00?", "Phone", fw::MessageIcon::Question, fw::MessageButtons::YesNo,
                            fw::kIdYes);
     }},
    {"Sort", [](ScriptedUser& u) { u.ClickHeader(m::kBillList, kNameColumn); }},
    {"Show Day", [](ScriptedUser& u) { u.ChooseMenu(cmd::kShowDay); }},
};

// When a command ends, the bill data file holds the rows as the window shows
// them, written whole (no temporary file is left), before anything else
// happens; Show Day's settings are on disk with them.
TEST_F(SavingTest, EveryCommandThatChangesTheBillsIsOnDiskWhenItEnds) {
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        StartLoggedIn(kThreeBillsLf);
        command.give(user);
        user.Do([&](fw::Dialog& d) {
            const std::string shown = WriteBills(Main(d).Table());
            EXPECT_EQ(Read(BillFile()), shown);
            // Nothing but the person's files and the day's copies is left:
            // no temporary file, no journal, no kept copy.
            for (const std::string& name : dir.Names()) {
                EXPECT_TRUE(name == kUsersFileNameText || name == BillFile() || name == "usr" + key + ".ini" ||
                            name == HistoryFile() || name == InfoFile() || name == kBackupsFolderName)
                    << name;
            }
            if (std::string(command.name) == "Show Day") {
                EXPECT_NE(Read("usr" + key + ".ini").find("showDay=1"), std::string::npos);
            }
        });
        LeaveAndRun();
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
    }
}

// On a full disk every command is undone and told, naming the file that
// refused it and the system's reason: the rows and every file of the person
// are as they were, and leaving asks nothing, since nothing is unsaved.
TEST_F(SavingTest, ACommandWhoseSaveFailsIsUndoneAndTold) {
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        key = AddUser("ANNA", "pw", true);
        Write(BillFile(), kThreeBillsLf);
        FaultyFileLayer disk;
        std::vector<std::string> before;
        std::vector<Bill> rows;
        const auto files = [this] {
            std::vector<std::string> bytes;
            for (const std::string& name : {BillFile(), "usr" + key + ".ini", HistoryFile(), InfoFile()}) {
                bytes.push_back(Read(name));
            }
            return bytes;
        };
        const bool showDay = std::string(command.name) == "Show Day";
        user.ExpectDialog(res::kDlgMain);
        LogInSaved("ANNA").Do([&](fw::Dialog& d) {
            before = files();
            rows = Main(d).Table().Bills();
            disk.FailAt(FaultyFileLayer::Fault::kFullDisk, 1);
        });
        command.give(user);
        const bool oneBill = std::set<std::string>{"Rename", "Delete", "Pay", "Modify Balance", "Reset Balance"}.count(
                                 command.name) != 0;
        user.ExpectMessage(SaveFailedText(showDay ? "usr" + key + ".ini" : BillFile(), oneBill ? kStoreFailed : kChangeFailed),
                           kSaveFailedCaption, fw::MessageIcon::Stop)
            .Do([&](fw::Dialog& d) {
                EXPECT_EQ(files(), before);
                EXPECT_EQ(Main(d).Table().Bills(), rows);
                EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kUndo)) << "nothing was done to undo";
            })
            .PressKey(Qt::Key_Escape)
            .ExpectHelp(fw::HelpCommand::Quit);
        CMainDlg window(dir.Path(), disk);
        window.DoModal();
        user.VerifyDone();
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
    }
}

// A data folder in which nothing can be saved is told once, at login, with
// the system's reason: the person may look; a change is refused with the
// same reason when it is made.
TEST_F(SavingTest, ADataFolderWhereNothingCanBeSavedIsToldOnceAtLogin) {
    key = AddUser("ANNA", "pw", true);
    Write(BillFile(), kThreeBillsLf);
    Write("usr" + key + ".ini", kDefaultSettings);
    Write(HistoryFile(), "");
    Write(InfoFile(), "");
    const ReadOnlyFolder readOnly(dir.Path());
    if (!readOnly.Made()) GTEST_SKIP() << "no way to make a folder read-only here";
    const SaveResult writable = CheckFolderWritable(dir.Path());
    ASSERT_FALSE(writable);
    const std::string told = "Vendriks cannot save anything in the data folder " + dir.Path().string() + ": " +
                             std::strerror(writable.error) +
                             ".\n\nYou may look at your bills, but no change you make will be kept.";
    const auto logIn = [&] {
        user.ExpectDialog(res::kDlgMain)
            .ExpectDialog(res::kDlgLogin)
            .Type(res::login::kNameCombo, "ANNA")
            .Click(res::kIdOk)
            .ExpectMessage(told, "Vendriks file error", fw::MessageIcon::Stop);
    };

    // Looking only: leaving says nothing of unsaved changes.
    logIn();
    user.ClickListRow(m::kBillList, 1).ClickListRow(m::kBillList, -1);
    LeaveAndRun();

    // A change: refused at once with the system's reason, and leaving
    // asks nothing, since nothing is lost.
    logIn();
    user.Click(m::kAddButton)
        .ExpectDialog(res::kDlgAddBill)
        .Type(res::add_bill::kNameEdit, "water")
        .Click(res::kIdOk)
        .ExpectMessage("Vendriks could not save the file " + PathOf(BillFile()).string() +
                           ": it could not be written: " + std::strerror(writable.error) + kChangeFailed,
                       kSaveFailedCaption, fw::MessageIcon::Stop)
        .Do([](fw::Dialog& d) { EXPECT_EQ(Main(d).Table().GetBillCount(), 3); })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    EXPECT_EQ(Read(BillFile()), kThreeBillsLf);
}

// A journal the login cannot read changes no file: it is kept aside as a
// backup and told, and the person works on with the files as they stand.
TEST_F(SavingTest, ADamagedJournalAtLoginIsToldAndChangesNoFile) {
    key = AddUser("ANNA", "pw", true);
    Write(BillFile(), kThreeBillsLf);
    const std::string journal = "usr" + key + ".journal";
    Write(journal, "VENDRIKS JOURNAL 1\n1\nI 1 80 1 history");
    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .Type(res::login::kNameCombo, "ANNA")
        .Click(res::kIdOk)
        .ExpectMessage("Vendriks found an unfinished change of your files, but its journal " +
                           PathOf(journal).string() +
                           " cannot be read.\n\nYour files are left as they are; the journal is kept beside them "
                           "as a backup.",
                       "Vendriks file error", fw::MessageIcon::Exclamation)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(Main(d).Table().GetBillCount(), 3);
            EXPECT_FALSE(Exists(journal));
            EXPECT_EQ(Read(journal + ".backup-1"), "VENDRIKS JOURNAL 1\n1\nI 1 80 1 history");
        });
    LeaveAndRun();
}

// A payment whose history store must first be kept as a backup (it ends in a
// record cut short), on a disk with no room for the copy: the box names the
// store and the system's reason, and nothing is changed.
TEST_F(SavingTest, APaymentTheDiskHasNoRoomForIsToldWithTheReason) {
    const std::string history = "cut";
    std::optional<FileSizeLimit> fullDisk;
    StartLoggedIn(kThreeBillsLf).Do([&](fw::Dialog&) {
        Write(HistoryFile(), history);
        fullDisk.emplace(history.size() - 1);
    });
    const Command& pay = kCommands[4];
    ASSERT_STREQ(pay.name, "Pay");
    pay.give(user);
    user.ExpectMessage("Vendriks could not save the file " + PathOf(HistoryFile()).string() +
                           ": it could not be written: " + std::strerror(EFBIG) + kStoreFailed,
                       kSaveFailedCaption, fw::MessageIcon::Stop)
        .Do([&](fw::Dialog&) {
            fullDisk.reset();
            EXPECT_EQ(Read(HistoryFile()), history);
            EXPECT_EQ(Read(BillFile()), kThreeBillsLf);
        });
    LeaveAndRun();
}

}  // namespace
}  // namespace vendriks::test
