/*
 * Tests the two window-free functions of bills/totals.h. ComputeTotals reads a BillTable's rows
 * and a date and returns the texts of the totals labels. StatusFor picks a row's BillStatus from
 * the month and year of its last payment, its amount and today's date. The case tables carry a
 * label that is streamed into each failure message, so a failing row names itself.
 */
#include "bills/totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bills/bill.h"

namespace vendriks {
namespace {

// A fixed today, so the date text and the this-month checks do not depend on when the tests run.
const Date kToday{2031, 3, 1};

TEST(ComputeTotals, EmptyListShowsZeroEverywhere) {
    const TotalsTexts texts = ComputeTotals(BillTable{}, kToday);
    EXPECT_EQ(texts.today, "Saturday, March 01, 2031");
    EXPECT_EQ(texts.billCount, "0");
    EXPECT_EQ(texts.balanceTotal, "$0.00");
    EXPECT_EQ(texts.totalPayments, "$0.00");
    EXPECT_EQ(texts.totalPaymentsThisMonth, "$0.00");
}

// Each Bill is name, date text, amount paid, balance and status. The payment total adds the third
// column and the balance total adds the fourth. This month's total adds the third column only for
// PaidThisMonth rows.
TEST(ComputeTotals, SumsColumnsAndCountsOnlyPaidRowsThisMonth) {
    struct Case {
        const char* what;
        std::vector<Bill> bills;
        const char* balanceTotal;
        const char* totalPayments;
        const char* paidThisMonth;
    };
    const BillStatus paid = BillStatus::PaidThisMonth;
    const BillStatus notPaid = BillStatus::NotPaidThisMonth;
    const BillStatus zero = BillStatus::ZeroThisMonth;
    // Worked case: balances $-10.00 and $-2.50 give $-12.50, payments $5.00 and $7.25 give $12.25,
    // and only the paid row's $7.25 counts this month. The last case sums to 4,000,000,000, above
    // the 2,147,483,647 an int32 holds.
    const Case cases[] = {
        {"float error absorbed",
         {{"A", "", "$0.10", "$0.10", paid}, {"B", "", "$0.20", "$0.20", paid}},
         "$0.30", "$0.30", "$0.30"},
        {"negative balance lowers the total",
         {{"A", "", "$1.00", "$2.00", paid}, {"B", "", "$0.00", "$-0.50", zero}},
         "$1.50", "$1.00", "$1.00"},
        {"negative sum",
         {{"A", "", "$5.00", "$-10.00", notPaid}, {"B", "", "$7.25", "$-2.50", paid}},
         "$-12.50", "$12.25", "$7.25"},
        {"not paid and zero rows are left out of this month",
         {{"A", "", "$3.00", "$0.00", notPaid}, {"B", "", "$0.00", "$0.00", zero},
          {"C", "", "$4.00", "$0.00", paid}},
         "$0.00", "$7.00", "$4.00"},
        {"text that is no number counts as 0",
         {{"A", "", "junk", "", paid}, {"B", "", "$2.00", "$x", paid}},
         "$0.00", "$2.00", "$2.00"},
        {"sum beyond the 32-bit range keeps its value",
         {{"A", "", "$0.00", "$2000000000.00", paid}, {"B", "", "$0.00", "$2000000000.00", paid}},
         "$4000000000.00", "$0.00", "$0.00"},
    };
    for (const Case& c : cases) {
        BillTable table;
        for (const Bill& bill : c.bills) table.AppendBill(bill);
        const TotalsTexts texts = ComputeTotals(table, kToday);
        EXPECT_EQ(texts.billCount, std::to_string(c.bills.size())) << c.what;
        EXPECT_EQ(texts.balanceTotal, c.balanceTotal) << c.what;
        EXPECT_EQ(texts.totalPayments, c.totalPayments) << c.what;
        EXPECT_EQ(texts.totalPaymentsThisMonth, c.paidThisMonth) << c.what;
    }
}

TEST(ComputeTotals, ABillAddedTodayCountsThisMonthOnlyAfterItIsPaid) {
    BillTable table;
    table.AppendBill({"Phone", "March 01, 2031", "$0.00", "$0.00", BillStatus::ZeroThisMonth});
    // Changing the amount text leaves the status at ZeroThisMonth, and the status alone decides,
    // so the $25.00 is not counted until MarkPaidToday sets the row paid.
    table.SetBillText(0, kAmountColumn, "$25.00");
    EXPECT_EQ(ComputeTotals(table, kToday).totalPaymentsThisMonth, "$0.00");
    table.MarkPaidToday(0, kToday, false);
    EXPECT_EQ(ComputeTotals(table, kToday).totalPaymentsThisMonth, "$25.00");
}

TEST(StatusFor, LooksAtMonthYearAndAmountOnly) {
    struct Case {
        int month, year;
        long long dollars, cents;
        BillStatus status;
    };
    const Case cases[] = {
        {3, 2031, 0, 0, BillStatus::ZeroThisMonth},
        {3, 2031, 0, 1, BillStatus::PaidThisMonth},
        {3, 2031, 45, 0, BillStatus::PaidThisMonth},
        {3, 2030, 45, 50, BillStatus::NotPaidThisMonth},  // this month of another year
        {3, 2030, 0, 0, BillStatus::NotPaidThisMonth},
        {2, 2031, 0, 0, BillStatus::NotPaidThisMonth},
        {4, 2031, 10, 0, BillStatus::NotPaidThisMonth},
    };
    for (const Case& c : cases) {
        // With today in March 2031, only a payment in that same month and year belongs to this
        // month. One cent or more makes it paid and zero makes it zero; any other month or year is
        // not paid, whatever the amount.
        EXPECT_EQ(StatusFor(c.month, c.year, c.dollars, c.cents, Date{2031, 3, 28}), c.status)
            << c.month << "/" << c.year << " " << c.dollars << "." << c.cents;
    }
}

}  // namespace
}  // namespace vendriks
