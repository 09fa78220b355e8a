// Restore Backup through the real window: the list of the day's copies, the
// question, the restore and its Undo, byte for byte; the box shown before
// any copy exists; and a day's copy that cannot be made, told while the
// change is kept.

#include <QDir>

#include <map>
#include <string>

#include "framework/report_list_model.h"
#include "framework/report_list_view.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/ui_test_support.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;
namespace cmd = res::cmd;
namespace rb = res::restore_backup;

// Caption of the restore question and of the box shown when there is no copy yet.
const char* const kRestoreCaption = "Restore Backup";
// Stands for a file that does not exist in the snapshots, so an absent file compares differently
// from an empty one.
const char* const kMissing = "(no file)";

using RestoreBackupTest = MainWindowTest;

// What the dialog's list shows, row by row, its cells joined by " | ".
std::vector<std::string> ListedRows(const fw::Dialog& d) {
    // One string per row, with the cells joined by " | "; for example, the day's copy gives
    // "December 12, 2026 | 3 | 0".
    std::vector<std::string> rows;
    const fw::ReportListModel* model = d.GetListView(rb::kList)->Model();
    for (int row = 0; row < model->rowCount(); ++row) {
        std::string text;
        for (int column = 0; column < model->columnCount(); ++column) {
            text += (column > 0 ? " | " : "") + model->CellText(row, column).toStdString();
        }
        rows.push_back(text);
    }
    return rows;
}

TEST_F(RestoreBackupTest, TheDaysCopyComesBackAndUndoTakesTheRestoreBack) {
    // Bytes of the bill, history and info files after the payment and the added bill, compared
    // after Undo and after answering No.
    std::map<std::string, std::string> paid;
    // Snapshot of the three files, keyed by file name; a missing file is recorded as kMissing.
    const auto files = [this] {
        std::map<std::string, std::string> bytes;
        for (const std::string& name : {BillFile(), HistoryFile(), InfoFile()}) {
            bytes[name] = Exists(name) ? Read(name) : kMissing;
        }
        return bytes;
    };
    // mkpath creates the artefact folder along with any missing parents, so that the screenshot of
    // the dialog can be saved into it.
    const QString artefacts = QStringLiteral(VENDRIKS_ARTEFACT_DIR);
    QDir().mkpath(artefacts);
    // Paying 20 on Phone is the first change of the day, so the day's copy is taken before it,
    // holding the three loaded bills and no history file.
    StartLoggedIn(kThreeBillsLf)
        .ClickListRow(m::kBillList, 0)
        .Click(m::kPayButton)
        .ExpectDialog(res::kDlgPay)
        .Type(res::pay::kAmountEdit, "20")
        .Click(res::kIdOk)
        .In(0)
        .Click(m::kAddButton)
        .ExpectDialog(res::kDlgAddBill)
        .Type(res::add_bill::kNameEdit, "water")
        .Click(res::kIdOk)
        .In(0)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(Bills(d).GetBillCount(), 4);
            paid = files();
        })
        .ChooseMenu(cmd::kRestoreBackup)
        .ExpectDialog(res::kDlgRestoreBackup)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(ListedRows(d), std::vector<std::string>{"December 12, 2026 | 3 | 0"});
            // The list is newest first, and its first row is selected.
            EXPECT_EQ(d.GetListView(rb::kList)->Model()->SelectedRow(), 0) << "the newest is chosen";
            EXPECT_TRUE(d.grab().save(artefacts + QStringLiteral("/restore_backup_dialog.png")));
        })
        .Click(res::kIdOk)
        .ExpectMessage("Restore the backup of December 12, 2026?\n\nIts bills, payments, information and schedules "
                       "take the place of those you have now. Your files as they are now are kept as a backup, "
                       "and Edit, Undo takes the restore back.",
                       kRestoreCaption, fw::MessageIcon::Question, fw::MessageButtons::YesNo, fw::kIdYes)
        .In(0)
        .Do([&](fw::Dialog& d) {
            // Saying Yes replaces the files with the copy (three bills and no history file) and
            // offers Undo Restore Backup.
            EXPECT_EQ(Bills(d).GetBillCount(), 3);
            EXPECT_EQ(Read(BillFile()), WithCrLf(kThreeBillsLf));
            EXPECT_FALSE(Exists(HistoryFile())) << "the copy was made before the first payment";
            EXPECT_EQ(d.GetMenuBar()->Items().Text(cmd::kUndo), "&Undo Restore Backup");
            EXPECT_EQ(d.GetItemText(m::kBillCountLabel), "3");
        })
        .PressShortcut(Qt::Key_Z, Qt::ControlModifier)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(files(), paid) << "Undo gives every file back";
            EXPECT_EQ(Bills(d).GetBillCount(), 4);
        })
        // The files of the moment before the restore are a copy of their own.
        .ChooseMenu(cmd::kRestoreBackup)
        .ExpectDialog(res::kDlgRestoreBackup)
        .Do([&](fw::Dialog& d) {
            // The copy taken just before the restore is listed above the day's copy.
            EXPECT_EQ(ListedRows(d), (std::vector<std::string>{"December 12, 2026 (before a restore) | 4 | 1",
                                                               "December 12, 2026 | 3 | 0"}));
        })
        .Click(res::kIdOk)
        .ExpectMessage("Restore the backup of December 12, 2026 (before a restore)?\n\nIts bills, payments, "
                       "information and schedules take the place of those you have now. Your files as they are now "
                       "are kept as a backup, and Edit, Undo takes the restore back.",
                       kRestoreCaption, fw::MessageIcon::Question, fw::MessageButtons::YesNo, fw::kIdNo)
        .PressKey(Qt::Key_Escape)
        .In(0)
        .Do([&](fw::Dialog& d) {
            // After No, Escape closes the list, and the files and the bills are unchanged.
            EXPECT_EQ(files(), paid) << "No restores nothing";
            EXPECT_EQ(Bills(d).GetBillCount(), 4);
        });
    LeaveAndRun();
}

TEST_F(RestoreBackupTest, BeforeAnyCopyTheBoxSaysWhenTheyAreMade) {
    // With no copy at all, Restore Backup shows an information box instead of the list.
    StartLoggedIn(kThreeBillsLf)
        .ChooseMenu(cmd::kRestoreBackup)
        .ExpectMessage("There is no backup of your files yet.\n\nVendriks keeps a copy of them before the first "
                       "change of each day, for the last 14 days.",
                       kRestoreCaption, fw::MessageIcon::Information);
    LeaveAndRun();
}

// Something in the way of the copies (a file where their folder belongs):
// the change is made and kept, and the person is told once why there is no
// copy today.
TEST_F(RestoreBackupTest, ADaysCopyThatCannotBeMadeIsToldAndTheChangeIsKept) {
    // A plain file named "backups" blocks the creation of the copy folder.
    Write("backups", "not a folder");
    StartLoggedIn(kThreeBillsLf)
        .Click(m::kAddButton)
        .ExpectDialog(res::kDlgAddBill)
        .Type(res::add_bill::kNameEdit, "water")
        .Click(res::kIdOk)
        .ExpectMessage("Vendriks could not keep today's backup of your files: " + PathOf("backups").string() +
                           ": it could not be written: Not a directory.\n\nYour change was saved all the same. "
                           "Vendriks tries the backup again at your next login.",
                       "Vendriks file error", fw::MessageIcon::Exclamation)
        .In(0)
        .Click(m::kAddButton)
        .ExpectDialog(res::kDlgAddBill)
        .Type(res::add_bill::kNameEdit, "gas")
        .Click(res::kIdOk)
        .In(0)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(Bills(d).GetBillCount(), 5);
            // The blocking file is left as it was.
            EXPECT_EQ(Read("backups"), "not a folder");
        });
    LeaveAndRun();
    // Reading the saved bill file into a new table shows that all five bills were written.
    BillTable saved;
    ReadBills(Read(BillFile()), saved, kTestToday, 0);
    EXPECT_EQ(saved.GetBillCount(), 5);
}

}  // namespace
}  // namespace vendriks::test
