/*
 * Checks the rules for sorting bills. CompareBills orders two cell texts under a key, DateSortKey
 * turns either date form into a string that sorts by day, and SortKeys tracks the next key for
 * each column header. The fixture tests drive BillTable::SortRows through SortKeys the way header
 * clicks would. A randomized test checks that SortRows gives the same order as std::stable_sort
 * using CompareBills. Keys 0 to 3 belong to the four columns and keys 4 to 7 sort the same columns
 * the other way.
 */
#include "bills/bill_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bills/bill_date.h"
#include "bills/bill_table.h"
#include "bills/money.h"

namespace vendriks {
namespace {

// Names compare byte by byte, so a prefix comes before longer text. Dates ignore a weekday prefix:
// key 1 puts newer first and key 5 older first. Amount and balance keys answer only 1 or 0, so 1
// means the first text goes after the second. Keys 8 and -1 treat every pair as equal.
TEST(CompareBills, GivesTheResultOfEachKey) {
    struct Case {
        const char* a;
        const char* b;
        int key;
        int result;
    };
    const Case cases[] = {
        {"apple", "banana", 0, -1},
        {"banana", "apple", 0, 1},
        {"same", "same", 0, 0},
        {"Zebra", "apple", 0, -1},       // byte values: capitals first
        {"ab", "abc", 0, -1},
        {"\xe9t\xe9", "zoo", 0, 1},      // bytes above 127 are unsigned
        {"apple", "banana", 4, 1},
        {"Zebra", "apple", 4, 1},
        {"January 01, 1999", "December 31, 1998", 1, -1},  // newest first
        {"January 01, 1999", "December 31, 1998", 5, 1},   // oldest first
        {"Friday, January 01, 1999", "January 01, 1999", 5, 0},
        {"March 02, 2000", "March 10, 2000", 5, -1},
        {"$10.00", "$9.00", 2, 1},
        {"$9.00", "$10.00", 2, 0},
        {"$9.00", "$9.00", 2, 0},
        {"$9.00", "$10.00", 6, 1},
        {"$10.00", "$9.00", 6, 0},
        {"$-5.00", "$1.00", 3, 0},
        {"$-5.00", "$1.00", 7, 1},
        {"x", "y", 8, 0},
        {"x", "y", -1, 0},
    };
    // All cases share one EXPECT line, so the streamed texts and key identify the failing case.
    for (const Case& c : cases) {
        EXPECT_EQ(CompareBills(c.a, c.b, c.key), c.result) << c.a << " / " << c.b << " key " << c.key;
    }
}

// The key is the four-digit year, one character for the month counted from zero in hexadecimal
// (September 8, December B), then the two-digit day. Missing parts become spaces, and the month
// character falls back to 0, as the empty and year-only inputs show.
TEST(DateSortKey, IsYearMonthCodeAndDayForBothForms) {
    EXPECT_EQ(DateSortKey("September 30, 1998"), "199883" "0");
    EXPECT_EQ(DateSortKey("Wednesday, September 30, 1998"), "1998830");
    EXPECT_EQ(DateSortKey("December 05, 2031"), "2031B05");
    EXPECT_EQ(DateSortKey(""), std::string("    0  "));
    EXPECT_EQ(DateSortKey("1998"), std::string("19980  "));
}

// Every column starts on its reversed key, column + 4, so the first Toggle picks the column's own
// key and later Toggles flip between the two. Reset puts every column back on column + 4. A column
// outside 0 to 3 gives -1.
TEST(SortKeys, FirstClickUsesTheColumnAndEachClickReverses) {
    SortKeys keys;
    for (int column = 0; column < 4; ++column) EXPECT_EQ(keys.Get(column), column + 4);
    EXPECT_EQ(keys.Toggle(0), 0);
    EXPECT_EQ(keys.Toggle(0), 4);
    EXPECT_EQ(keys.Toggle(0), 0);
    EXPECT_EQ(keys.Toggle(2), 2);  // each column keeps its own key
    EXPECT_EQ(keys.Get(0), 0);
    keys.Reset();
    EXPECT_EQ(keys.Get(0), 4);
    EXPECT_EQ(keys.Get(2), 6);
    EXPECT_EQ(keys.Toggle(-1), -1);
    EXPECT_EQ(keys.Toggle(4), -1);
    EXPECT_EQ(keys.Get(4), -1);
}

class SortRowsTest : public ::testing::Test {
protected:
    void Add(const std::string& name, const std::string& date, const std::string& amount,
             const std::string& balance = "$0.00") {
        table.AppendBill(Bill{name, date, amount, balance, BillStatus::NotPaidThisMonth});
    }
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int row = 0; row < table.GetBillCount(); ++row) texts.push_back(table.GetBillText(row, column));
        return texts;
    }
    // Click copies a header click: Toggle picks the column's next key and SortRows applies it.
    void Click(int column) { table.SortRows(column, keys.Toggle(column)); }

    BillTable table;
    SortKeys keys;
};

// Amounts and balances sort by value, not by text. That is why $0.50 comes before $5.00 and
// $12.00, and $-20.00 comes before $-1.00, although byte order would differ.
TEST_F(SortRowsTest, HeaderClicksSortEachColumnAndReverse) {
    Add("apple", "March 05, 2000", "$5.00", "$-1.00");
    Add("Zebra", "December 31, 1998", "$12.00", "$3.00");
    Add("mango", "January 01, 1999", "$0.50", "$-20.00");

    Click(kNameColumn);
    EXPECT_EQ(Column(kNameColumn), (std::vector<std::string>{"Zebra", "apple", "mango"}));
    Click(kNameColumn);
    EXPECT_EQ(Column(kNameColumn), (std::vector<std::string>{"mango", "apple", "Zebra"}));
    Click(kAmountColumn);
    EXPECT_EQ(Column(kAmountColumn), (std::vector<std::string>{"$0.50", "$5.00", "$12.00"}));
    Click(kAmountColumn);
    EXPECT_EQ(Column(kAmountColumn), (std::vector<std::string>{"$12.00", "$5.00", "$0.50"}));
    Click(kBalanceColumn);
    EXPECT_EQ(Column(kBalanceColumn), (std::vector<std::string>{"$-20.00", "$-1.00", "$3.00"}));
    Click(kDateColumn);  // newest first
    // Dates are checked through the name column: 2000, 1999 and 1998 give apple, mango, Zebra.
    EXPECT_EQ(Column(kNameColumn), (std::vector<std::string>{"apple", "mango", "Zebra"}));
    Click(kDateColumn);  // oldest first
    EXPECT_EQ(Column(kDateColumn),
              (std::vector<std::string>{"December 31, 1998", "January 01, 1999", "March 05, 2000"}));
}

// The three equal bills keep their insertion order in both directions. So the descending result is
// not the ascending one reversed: only big moves.
TEST_F(SortRowsTest, TiesKeepTheirOrderInBothDirections) {
    Add("first", "March 05, 2000", "$5.00");
    Add("big", "Sunday, March 05, 2000", "$9.00");
    Add("second", "March 05, 2000", "$5.00");
    Add("third", "March 05, 2000", "$5.00");

    table.SortRows(kAmountColumn, 2);
    EXPECT_EQ(Column(kNameColumn), (std::vector<std::string>{"first", "second", "third", "big"}));
    table.SortRows(kAmountColumn, 6);
    EXPECT_EQ(Column(kNameColumn), (std::vector<std::string>{"big", "first", "second", "third"}));
    table.SortRows(kDateColumn, 1);  // every date is the same day: no change
    EXPECT_EQ(Column(kNameColumn), (std::vector<std::string>{"big", "first", "second", "third"}));
}

// Sorting is reported as one reset, and the selection follows its bill: b moves from row 0 to row
// 1 and stays selected.
TEST_F(SortRowsTest, SelectionTravelsWithItsRowAndTheViewIsReset) {
    Add("b", "March 05, 2000", "$1.00");
    Add("a", "March 05, 2000", "$2.00");
    table.SelectBill(0);

    struct Counter : BillTableObserver {
        void BeforeBillsReset() override { ++before; }
        void AfterBillsReset() override { ++after; }
        int before = 0;
        int after = 0;
    } counter;
    table.AddObserver(&counter);

    table.SortRows(kNameColumn, 0);
    EXPECT_EQ(table.GetSelectedRow(), 1);
    EXPECT_EQ(table.GetSelectedBillText(kNameColumn), "b");
    EXPECT_EQ(counter.before, 1);
    EXPECT_EQ(counter.after, 1);
}

// The table's sort must order exactly like a stable sort that asks
// CompareBills, for every column and key, with many ties and odd texts.
TEST_F(SortRowsTest, MatchesAStableSortWithCompareBills) {
    // A fixed seed gives the same bills on every run, so a failure can be reproduced.
    std::mt19937 random(20310301);
    const char* const names[] = {"Gas", "gas", "Zebra", "apple", "", "\xff", "Gas "};
    const char* const amounts[] = {"$0.00", "$-0.50", "$12.00", "$12", "junk", "$1e3", "$0.10"};
    for (int round = 0; round < 20; ++round) {
        std::vector<Bill> bills;
        for (int i = 0; i < 40; ++i) {
            const Date date{1995 + static_cast<int>(random() % 10), 1 + static_cast<int>(random() % 12),
                            1 + static_cast<int>(random() % 28)};
            // About one date in five is the text bad. The rest use the weekday form or the plain
            // form at random.
            const std::string dateText = random() % 5 == 0 ? std::string("bad")
                                                            : FormatBillDate(date, random() % 2 == 0);
            // The i % 3 suffix and the short text tables make many bills share a cell, so ties are
            // common and stability is tested.
            bills.push_back(Bill{std::string(names[random() % 7]) + std::to_string(i % 3), dateText,
                                 amounts[random() % 7], amounts[random() % 7], BillStatus::PaidThisMonth});
        }
        for (int column = 0; column < 4; ++column) {
            for (int key = 0; key < 8; ++key) {
                BillTable sorted;
                for (const Bill& bill : bills) sorted.AppendBill(bill);
                sorted.SortRows(column, key);

                std::vector<Bill> expected = bills;
                // The comparator must say whether a goes before b. Amount and balance keys answer
                // only 1 or 0, so it asks CompareBills(b, a) > 0 rather than CompareBills(a, b) <
                // 0.
                std::stable_sort(expected.begin(), expected.end(), [&](const Bill& a, const Bill& b) {
                    // A two-row table gives each bill's cell text as SortRows reads it for this
                    // column.
                    BillTable pair;
                    pair.AppendBill(a);
                    pair.AppendBill(b);
                    return CompareBills(pair.GetBillText(1, column), pair.GetBillText(0, column), key) > 0;
                });
                for (int row = 0; row < sorted.GetBillCount(); ++row) {
                    const Bill& got = sorted.GetBill(row);
                    const Bill& want = expected[static_cast<std::size_t>(row)];
                    // ASSERT stops at the first wrong row instead of reporting every later row of
                    // the same bad sort.
                    ASSERT_TRUE(got.name == want.name && got.date == want.date && got.amount == want.amount &&
                                got.balance == want.balance)
                        << "column " << column << " key " << key << " row " << row;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vendriks
