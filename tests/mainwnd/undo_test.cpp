// Undo and Redo through the real window: the Edit menu's items name what
// they take back, the keys work in the main window and the history window,
// the files come back byte for byte, and open windows follow their bill.

#include <QApplication>
#include <QPointer>
#include <map>
#include <string>

#include "tests/support/main_window_fixture.h"
#include "tests/support/ui_test_support.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;
namespace cmd = res::cmd;

using UndoTest = MainWindowTest;

// The Phone bill is the first row of the list that kThreeBillsLf gives after login; both tests pay
// or rename it through this row.
constexpr int kPhoneRow = 0;

// Returns the menu bar's label for a command id, with its & accelerator marker, so a test can
// check which command Undo or Redo would take back.
std::string ItemText(const fw::Dialog& d, int commandId) { return d.GetMenuBar()->Items().Text(commandId); }

TEST_F(UndoTest, TheEditMenuNamesWhatUndoAndRedoTakeBackAndTheKeysDoIt) {
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> paid;
    // Reads the bill, history and info files by name, so the files after Undo and Redo can be
    // compared byte for byte with those taken earlier.
    const auto files = [this] {
        std::map<std::string, std::string> bytes;
        for (const std::string& name : {BillFile(), HistoryFile(), InfoFile()}) bytes[name] = Read(name);
        return bytes;
    };
    StartLoggedIn(kThreeBillsLf)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(ItemText(d, cmd::kUndo), "&Undo");
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kUndo));
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kRedo));
            // Taken while the window is open and before the payment; this is the state that Ctrl+Z
            // must give back.
            before = files();
        })
        .ClickListRow(m::kBillList, kPhoneRow)
        .Click(m::kPayButton)
        .ExpectDialog(res::kDlgPay)
        .Type(res::pay::kAmountEdit, "20")
        .Click(res::kIdOk)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(ItemText(d, cmd::kUndo), "&Undo Pay Phone");
            EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kUndo));
            paid = files();
            // If paying had written nothing, the later comparison with before would pass and prove
            // nothing, so the test stops here.
            ASSERT_NE(paid, before);
        })
        .PressShortcut(Qt::Key_Z, Qt::ControlModifier)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(files(), before) << "Ctrl+Z gives every file back";
            // Undo puts the row's Amount back to $45.50, its value before the payment of 20.
            EXPECT_EQ(Bills(d).GetBillText(kPhoneRow, kAmountColumn), "$45.50");
            EXPECT_EQ(ItemText(d, cmd::kRedo), "R&edo Pay Phone");
            // With the only command undone, Undo is off and Redo names the payment.
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kUndo));
        })
        .PressShortcut(Qt::Key_Y, Qt::ControlModifier)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(files(), paid) << "Ctrl+Y makes the payment again";
            EXPECT_EQ(Bills(d).GetBillText(kPhoneRow, kAmountColumn), "$20.00");
        })
        .ChooseMenu(cmd::kUndo)
        .PressShortcut(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)
        .Do([&](fw::Dialog&) { EXPECT_EQ(files(), paid) << "Ctrl+Shift+Z redoes too"; });
    LeaveAndRun();
}

// An open history window follows its bill through a rename and its undo,
// undoes with the main window's keys, and closes when its bill goes.
TEST_F(UndoTest, TheHistoryWindowFollowsItsBillAndClosesWhenItGoes) {
    // QPointer turns null once the history dialog is destroyed, which is how the test sees that
    // the dialog closed.
    QPointer<fw::Dialog> history;
    StartLoggedIn(kThreeBillsLf)
        .ClickListRow(m::kBillList, kPhoneRow)
        .ChooseMenu(cmd::kPaymentHistory)
        .Do([&](fw::Dialog&) { history = OpenWindow(res::kDlgHistory); })
        .ClickListRow(m::kBillList, kPhoneRow)
        .ChooseMenu(cmd::kRenameBill)
        .ExpectDialog(res::kDlgRename)
        .Type(res::rename::kNewNameEdit, "mobile")
        .Click(res::kIdOk)
        .Do([&](fw::Dialog&) {
            ASSERT_TRUE(history);
            // The typed "mobile" is stored in capitals, and the open window's label follows the
            // new name.
            EXPECT_EQ(history->GetItemText(res::history::kBillNameLabel), "MOBILE");
        })
        .In(res::kDlgHistory)
        .PressShortcut(Qt::Key_Z, Qt::ControlModifier)
        .In(0)
        .Do([&](fw::Dialog& d) {
            ASSERT_TRUE(history);
            // Ctrl+Z was pressed in the history window, yet it undid the rename everywhere, the
            // main list included.
            EXPECT_EQ(history->GetItemText(res::history::kBillNameLabel), "Phone") << "the rename is undone";
            EXPECT_EQ(Bills(d).GetBillText(kPhoneRow, kNameColumn), "Phone");
        })
        .ChooseMenu(cmd::kDeleteAll)
        .ExpectMessage("ARE YOU SURE YOU WANT TO DELETE ALL BILLS FROM THIS LIST?", "Delete all",
                       fw::MessageIcon::Exclamation, fw::MessageButtons::YesNo, fw::kIdYes)
        .Do([&](fw::Dialog& d) {
            // OpenWindow finds no history window, though the dialog object may still wait to be
            // deleted.
            EXPECT_EQ(OpenWindow(res::kDlgHistory), nullptr) << "the window of a bill that is gone closes";
            // Delivers posted deferred-delete events so the closed dialog is destroyed and the
            // QPointer is cleared before it is checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(history);
            // Delete All is one command, and undoing it brings back all three bills.
            EXPECT_EQ(ItemText(d, cmd::kUndo), "&Undo Delete All Bills");
        })
        .ChooseMenu(cmd::kUndo)
        .Do([](fw::Dialog& d) { EXPECT_EQ(Bills(d).GetBillCount(), 3); });
    LeaveAndRun();
}

}  // namespace
}  // namespace vendriks::test
