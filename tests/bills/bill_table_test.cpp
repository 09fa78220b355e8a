/*
 * Tests BillTable's row storage, single selection and observer notices. RecordingObserver logs
 * each notice with the row count at that moment. Those counts show Before notices arrive while the
 * old rows are still in place, and After notices once the change is done. The tests cover clamped
 * inserts, bulk appends reported as one reset, cell and status edits, and a selection that moves
 * with its bill. They also cover out-of-range rows and columns that read empty and change nothing,
 * exact name lookup, and MarkPaidToday.
 */
#include "bills/bill_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "bills/money.h"

namespace vendriks {
namespace {

// Writes down every notification with the row count the table had at that
// moment, so that the order of "Before" and "After" can be checked.
class RecordingObserver : public BillTableObserver {
public:
    explicit RecordingObserver(const BillTable& table) : table_(table) {}
    void BeforeBillInserted(int row) override { Log("before-insert", row); }
    void AfterBillInserted(int row) override { Log("after-insert", row); }
    void BeforeBillRemoved(int row) override { Log("before-remove", row); }
    void AfterBillRemoved(int row) override { Log("after-remove", row); }
    void BeforeBillsReset() override { Log("before-reset", -1); }
    void AfterBillsReset() override { Log("after-reset", -1); }
    void BillChanged(int row) override { Log("changed", row); }
    // Selection notices are logged under the same word as BillChanged, so the expected lists below
    // write changed for both.
    void BillSelectionChanged(int row) override { Log("changed", row); }

    std::vector<std::string> events;

private:
    // Reading GetBillCount inside the notice shows whether the table had already changed when the
    // observer was called.
    void Log(const char* what, int row) {
        events.push_back(std::string(what) + " " + std::to_string(row) + " of " +
                         std::to_string(table_.GetBillCount()));
    }
    const BillTable& table_;
};

Bill MakeBill(const std::string& name, const std::string& balance = "$0.00") {
    return Bill{name, "January 05, 2031", "$10.00", balance, BillStatus::NotPaidThisMonth};
}

class BillTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The three rows are added before the observer, so these appends leave no events.
        for (const char* name : {"Phone", "Rent", "Water"}) table.AppendBill(MakeBill(name));
        table.AddObserver(&observer);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int row = 0; row < table.GetBillCount(); ++row) names.push_back(table.GetBillText(row, kNameColumn));
        return names;
    }

    BillTable table;
    RecordingObserver observer{table};
};

// Trace: the table starts with 3 rows, so Gas enters as row 1 of 3 and Cable as row 4 of 4. Zoo
// ends up at row 6 of 6. RemoveAllBills sends one reset ending at 0 rows rather than one removal
// per row.
TEST_F(BillTableTest, InsertAndRemoveAreBracketedByNotifications) {
    table.InsertBillRow(1, MakeBill("Gas"));
    table.AppendBill(MakeBill("Cable"));
    table.InsertBillRow(-5, MakeBill("Auto"));   // clamped to the front
    table.InsertBillRow(99, MakeBill("Zoo"));    // clamped to the end
    table.RemoveBillRow(2);
    table.RemoveAllBills();

    const std::vector<std::string> expected = {
        "before-insert 1 of 3", "after-insert 1 of 4", "before-insert 4 of 4", "after-insert 4 of 5",
        "before-insert 0 of 5", "after-insert 0 of 6", "before-insert 6 of 6", "after-insert 6 of 7",
        "before-remove 2 of 7", "after-remove 2 of 6", "before-reset -1 of 6", "after-reset -1 of 0",
    };
    EXPECT_EQ(observer.events, expected);
    EXPECT_EQ(table.GetBillCount(), 0);
}

// A load reaches every observer as one change, whatever its size, and the
// selection stays with its bill.
TEST_F(BillTableTest, AppendBillsIsOneChangeForEveryObserver) {
    RecordingObserver second(table);
    table.AddObserver(&second);
    table.SelectBill(2);
    observer.events.clear();
    second.events.clear();
    table.AppendBills(std::vector<Bill>(1000, MakeBill("Gas")));
    const std::vector<std::string> expected = {"before-reset -1 of 3", "after-reset -1 of 1003"};
    EXPECT_EQ(observer.events, expected);
    EXPECT_EQ(second.events, expected);
    EXPECT_EQ(table.GetSelectedBillText(kNameColumn), "Water");

    table.RemoveObserver(&second);
    table.RemoveBillRow(0);
    EXPECT_EQ(second.events.size(), 2u) << "a removed observer hears nothing more";
    EXPECT_EQ(table.GetSelectedRow(), 1);
}

TEST_F(BillTableTest, InsertedRowsKeepOrderAndAreNotSelected) {
    table.SelectBill(0);
    // Inserting in front of the selected bill pushes it, and its selection, down one row.
    table.InsertBillRow(0, MakeBill("Gas"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Gas", "Phone", "Rent", "Water"}));
    EXPECT_FALSE(table.IsBillSelected(0));
    EXPECT_TRUE(table.IsBillSelected(1));  // the selection stays with its bill
    EXPECT_EQ(table.GetSelectedRow(), 1);
}

// Each of the five edits, the status change included, sends one BillChanged for row 1.
TEST_F(BillTableTest, CellsReadAndChangeByColumn) {
    table.SetBillText(1, kBalanceColumn, "$-12.50");
    table.SetBillText(1, kDateColumn, "March 01, 2000");
    table.SetBillText(1, kAmountColumn, "$1.00");
    table.SetBillText(1, kNameColumn, "Rent2");
    table.SetBillStatus(1, BillStatus::PaidThisMonth);
    const Bill& bill = table.GetBill(1);
    EXPECT_EQ(bill.name, "Rent2");
    EXPECT_EQ(bill.date, "March 01, 2000");
    EXPECT_EQ(bill.amount, "$1.00");
    EXPECT_EQ(bill.balance, "$-12.50");
    EXPECT_EQ(table.GetBillStatus(1), BillStatus::PaidThisMonth);
    EXPECT_EQ(observer.events, std::vector<std::string>(5, "changed 1 of 3"));
}

// The extreme values test the row checks at both ends of int. GetBill on a bad row still returns a
// bill, with an empty name. No call here may notify, select or reorder, and SortRows with a bad
// column sends no reset.
TEST_F(BillTableTest, OutOfRangeRowsAndColumnsReadEmptyAndChangeNothing) {
    const int badRows[] = {-1, 3, INT_MIN, INT_MAX};
    for (int row : badRows) {
        EXPECT_FALSE(table.IsValidRow(row));
        EXPECT_FALSE(table.IsBillSelected(row));
        EXPECT_EQ(table.GetBillText(row, kNameColumn), "");
        EXPECT_EQ(table.GetBill(row).name, "");
        table.SetBillText(row, kNameColumn, "X");
        table.SetBillStatus(row, BillStatus::PaidThisMonth);
        table.SetBillRow(row, MakeBill("X"));
        table.SelectBill(row);
        table.DeselectBill(row);
        table.MarkPaidToday(row, Date{2031, 1, 1}, true);
        table.RemoveBillRow(row);
    }
    for (int column : {-1, 4, INT_MAX}) {
        EXPECT_EQ(table.GetBillText(0, column), "");
        table.SetBillText(0, column, "X");
        table.SortRows(column, 0);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Phone", "Rent", "Water"}));
    EXPECT_TRUE(observer.events.empty());
    EXPECT_EQ(table.GetSelectedRow(), -1);
}

// Moving the selection from row 0 to row 2 sends two notices: one for the row losing it and one
// for the row gaining it. Deselecting row 0, which is not selected, sends nothing. DeselectAll
// notifies only row 2, giving four events in all.
TEST_F(BillTableTest, SelectionIsSingleAndNotifiesOnlyRowsThatChange) {
    EXPECT_EQ(table.GetSelectedRow(), -1);
    EXPECT_EQ(table.GetSelectedBillText(kNameColumn), "");

    table.SelectBill(0);
    table.SelectBill(2);
    EXPECT_FALSE(table.IsBillSelected(0));
    EXPECT_TRUE(table.IsBillSelected(2));
    EXPECT_EQ(table.GetSelectedRow(), 2);
    EXPECT_EQ(table.GetSelectedBillText(kNameColumn), "Water");
    EXPECT_EQ(table.GetSelectedBillText(kBalanceColumn), "$0.00");

    table.SelectBill(2);  // already selected: nothing to tell
    table.DeselectBill(0);
    table.DeselectAll();
    EXPECT_EQ(table.GetSelectedRow(), -1);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"changed 0 of 3", "changed 0 of 3", "changed 2 of 3",
                                                         "changed 2 of 3"}));
}

// Replacing the whole bill leaves that row's selection flag as it was.
TEST_F(BillTableTest, SetBillRowReplacesTheBillAndKeepsTheSelection) {
    table.SelectBill(1);
    table.SetBillRow(1, MakeBill("Gas", "$5.00"));
    EXPECT_EQ(table.GetBillText(1, kNameColumn), "Gas");
    EXPECT_EQ(table.GetBillText(1, kBalanceColumn), "$5.00");
    EXPECT_TRUE(table.IsBillSelected(1));
}

// Lookup needs the whole name with the same case and no trimming. An empty name matches none of
// the three bills.
TEST_F(BillTableTest, BillExistsComparesWholeNamesCaseSensitively) {
    EXPECT_TRUE(table.BillExists("Phone"));
    EXPECT_FALSE(table.BillExists("phone"));
    EXPECT_FALSE(table.BillExists("Phon"));
    EXPECT_FALSE(table.BillExists("Phone "));
    EXPECT_FALSE(table.BillExists(""));
}

// The bool picks the weekday form or the plain form of the date. Name, amount and balance are left
// as they were, and each call sends one BillChanged.
TEST_F(BillTableTest, MarkPaidTodaySetsDateAndStatusOnly) {
    const Date today{2031, 3, 1};
    table.MarkPaidToday(0, today, true);
    table.MarkPaidToday(1, today, false);
    EXPECT_EQ(table.GetBillText(0, kDateColumn), "Saturday, March 01, 2031");
    EXPECT_EQ(table.GetBillText(1, kDateColumn), "March 01, 2031");
    for (int row : {0, 1}) {
        EXPECT_EQ(table.GetBillStatus(row), BillStatus::PaidThisMonth);
        EXPECT_EQ(table.GetBillText(row, kAmountColumn), "$10.00");
        EXPECT_EQ(table.GetBillText(row, kBalanceColumn), "$0.00");
    }
    EXPECT_EQ(table.GetBillText(0, kNameColumn), "Phone");
    EXPECT_EQ(observer.events, (std::vector<std::string>{"changed 0 of 3", "changed 1 of 3"}));
}

}  // namespace
}  // namespace vendriks
