// Every change is on disk when its command ends: the bill data file (and
// the settings file, when the settings changed) is saved after each command
// that changes the bills, a save that fails after a command is told once
// until a save works again, and a data folder in which nothing can be saved
// is told at login.

#include <cstring>
#include <functional>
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
const char* const kSaveFailedStaying =
    ".\n\nThe list is kept as it is; save again (File, Save Changes) once the problem is solved.";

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
            EXPECT_EQ(dir.Names().count(BillFile() + ".tmp-"), 0u);
            if (std::string(command.name) == "Show Day") {
                EXPECT_NE(Read("usr" + key + ".ini").find("showDay=1"), std::string::npos);
            }
        });
        LeaveAndRun();
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
    }
}

// A save after a command that fails is told as Save Changes tells it, once:
// the next commands try again without a box, until a save has worked; the
// next failure after that is told again. Leaving still asks.
TEST_F(SavingTest, AFailedSaveAfterACommandIsToldOnceUntilASaveWorks) {
    using Fault = FaultyFileLayer::Fault;
    key = AddUser("ANNA", "pw", true);
    Write(BillFile(), kThreeBillsLf);
    FaultyFileLayer disk;
    const std::string told = SaveFailedText(BillFile(), kSaveFailedStaying);
    const auto onDisk = [&](bool expected) {
        return [this, expected](fw::Dialog& d) {
            EXPECT_EQ(Read(BillFile()) == WriteBills(Main(d).Table()), expected);
        };
    };
    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .Type(res::login::kNameCombo, "ANNA")
        .Click(res::kIdOk)
        .Do([&](fw::Dialog&) { disk.FailAt(Fault::kFullDisk, 1); })
        .Click(m::kAddButton)
        .ExpectDialog(res::kDlgAddBill)
        .Type(res::add_bill::kNameEdit, "water")
        .Click(res::kIdOk)
        .ExpectMessage(told, kSaveFailedCaption, fw::MessageIcon::Stop)
        .Do(onDisk(false))
        .ClickHeader(m::kBillList, kNameColumn)  // fails again, quietly
        .Do(onDisk(false))
        .Do([&](fw::Dialog&) { disk.FailAt(Fault::kNone, 0); })
        .ClickListRow(m::kBillList, 0)
        .Click(m::kBalanceButton)
        .ExpectDialog(res::kDlgBalance)
        .Type(res::balance::kAmountEdit, "5")
        .Click(res::kIdOk)
        .Do(onDisk(true))
        .Do([&](fw::Dialog&) { disk.FailAt(Fault::kFullDisk, 1); })
        .ClickHeader(m::kBillList, kNameColumn)
        .ExpectMessage(told, kSaveFailedCaption, fw::MessageIcon::Stop)
        .PressKey(Qt::Key_Escape)
        .ExpectMessage(SaveFailedText("usr" + key + ".ini",
                                      ".\n\nThe changes since the last save are not saved. Do you want to stay in "
                                      "Vendriks and try again (after freeing space on the disk, for example)?\n\n"
                                      "Yes: stay; the list is kept as it is.\nNo: leave without saving."),
                       kSaveFailedCaption, fw::MessageIcon::Stop, fw::MessageButtons::YesNo, fw::kIdYes)
        .Do([&](fw::Dialog&) { disk.FailAt(Fault::kNone, 0); })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    CMainDlg window(dir.Path(), disk);
    window.DoModal();
    user.VerifyDone();
    BillTable table;
    LoadBills(UserFiles{dir.Path(), key}, table, kTestToday, 0);
    EXPECT_EQ(table.GetBillCount(), 4);
}

// A data folder in which nothing can be saved is told once, at login, with
// the system's reason: the person may look, and no box tells of each
// command's save. Leaving asks only when there were changes to lose.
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

    // A change: no box at the command, the question on leaving.
    logIn();
    user.Click(m::kAddButton)
        .ExpectDialog(res::kDlgAddBill)
        .Type(res::add_bill::kNameEdit, "water")
        .Click(res::kIdOk)
        .PressKey(Qt::Key_Escape)
        .ExpectMessage(
            "Vendriks could not save the file " + PathOf("usr" + key + ".ini").string() + ": it could not be written: " +
                std::strerror(writable.error) +
                ".\n\nThe changes since the last save are not saved. Do you want to stay in "
                "Vendriks and try again (after freeing space on the disk, for example)?\n\n"
                "Yes: stay; the list is kept as it is.\nNo: leave without saving.",
            kSaveFailedCaption, fw::MessageIcon::Stop, fw::MessageButtons::YesNo, fw::kIdNo)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    EXPECT_EQ(Read(BillFile()), kThreeBillsLf);
}

}  // namespace
}  // namespace vendriks::test
