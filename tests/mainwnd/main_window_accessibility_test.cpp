// The bill list as a screen reader reads it: found in the main window's
// accessibility tree by its name, its column titles, and each row's four
// texts as the list shows them.

#include <QAccessible>

#include "framework/report_list_view.h"

#include "tests/support/main_window_fixture.h"

namespace vendriks::test {
namespace {

// Depth-first search: each node is checked before its children, and the first one whose Name
// matches and that is backed by a QObject is returned; nullptr when none matches.
QAccessibleInterface* FindByName(QAccessibleInterface* iface, const QString& name) {
    if (iface->text(QAccessible::Name) == name && iface->object() != nullptr) {
        return iface;
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* found = FindByName(iface->child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<std::string> RowTexts(QAccessibleTableInterface* table, int row) {
    std::vector<std::string> texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        QAccessibleInterface* cell = table->cellAt(row, column);
        // A missing cell becomes "(no cell)", so the row comparison fails with that text instead
        // of dereferencing null.
        texts.push_back(cell != nullptr ? cell->text(QAccessible::Name).toStdString() : "(no cell)");
    }
    return texts;
}

// Logs in with three saved bills, reads the list before anything is selected, then clicks row 1
// and checks that the selection is reported both by row and on each cell.
TEST_F(MainWindowTest, AScreenReaderReadsTheBillListByColumnsAndRows) {
    const std::string key = AddUser("ANNA", "pw", true);
    Write("usr" + key + ".dat", kThreeBillsLf);
    const auto readList = [](fw::Dialog& d) {
        QAccessibleInterface* list = FindByName(QAccessible::queryAccessibleInterface(&d), "Bills");
        ASSERT_NE(list, nullptr) << "no control named Bills in the main window";
        EXPECT_EQ(list->role(), QAccessible::Tree);
        EXPECT_TRUE(list->state().focusable);
        QAccessibleTableInterface* table = list->tableInterface();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->columnCount(), 4);
        std::vector<std::string> titles;
        for (int column = 0; column < 4; ++column) {
            titles.push_back(table->columnDescription(column).toStdString());
        }
        EXPECT_EQ(titles, (std::vector<std::string>{"Name", "Date", "Amount", "Balance"}));
        ASSERT_EQ(table->rowCount(), 3);
        // The first cell carries the row icon in words.
        EXPECT_EQ(RowTexts(table, 0), (std::vector<std::string>{"Phone, not paid this month", "September 30, 1998",
                                                                "$45.50", "$-12.50"}));
        // Rent's status depends on the current month, so the expected spoken text follows the
        // table's own status rather than a fixed one.
        const bool rentPaid = Main(d).Table().GetBillStatus(1) == BillStatus::PaidThisMonth;  // today's month?
        EXPECT_EQ(RowTexts(table, 1),
                  (std::vector<std::string>{rentPaid ? "Rent, paid this month" : "Rent, not paid this month",
                                            "December 01, 2026", "$700.00", "$0.00"}));
        EXPECT_EQ(RowTexts(table, 2),
                  (std::vector<std::string>{"Gas, not paid this month", "January 15, 1999", "$20.05", "$3.07"}));
        // Right after the login no row is selected.
        EXPECT_EQ(table->selectedRowCount(), 0);
    };
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .Do(readList)
        .ClickListRow(res::main_dlg::kBillList, 1)
        .Do([](fw::Dialog& d) {
            // The list is looked up again because the pointer from the earlier step lived only
            // inside that lambda.
            QAccessibleInterface* list = FindByName(QAccessible::queryAccessibleInterface(&d), "Bills");
            ASSERT_NE(list, nullptr);
            QAccessibleTableInterface* table = list->tableInterface();
            EXPECT_EQ(table->selectedRows(), QList<int>{1});
            EXPECT_TRUE(table->cellAt(1, 0)->state().selected);
            EXPECT_FALSE(table->cellAt(0, 0)->state().selected);
        })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
}

}  // namespace
}  // namespace vendriks::test
