/*
 * Tests reading payment amounts out of history lines, the month spans they are counted in, and the
 * month and year sums built on them. ReadPaymentAmount takes a date and an amount in cents from a
 * line laid out as PaymentLineText writes it. MonthSpan maps dates to month indexes, SumByMonth
 * and SumYear add the cents into those months, and CentsText formats cents back into text. The
 * store-backed cases read their lines with ReadPaymentLines from a history file written byte by
 * byte.
 */
#include "history/payment_months.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "history/history_store.h"
#include "tests/history/store_fixture.h"

namespace vendriks {
namespace {

// Builds a payment line in the history's own layout from a date and an amount text.
std::string Line(std::string_view date, std::string_view amount) { return test::PaymentLineText(date, amount); }

TEST(PaymentAmountTest, ReadsTheAmountsThatLinesHoldAndNothingElse) {
    struct Case {
        const char* name;
        std::string line;
        std::optional<long long> cents;
    };
    // Cents are whole dollars times 100 plus up to two cent digits; further digits are dropped,
    // not rounded, so "$7.509" gives 750. Dollars may reach 2147483647 and one more is refused.
    // The date is month/day/year, so 13/01 is no date.
    const std::vector<Case> cases = {
        {"two cent digits", Line("12/01/2026", "$25.05"), 2505},
        {"no cents", Line("12/01/2026", "$7"), 700},
        {"one cent digit", Line("12/01/2026", "$7.5"), 750},
        {"digits past the cents", Line("12/01/2026", "$7.509"), 750},
        {"negative", Line("12/01/2026", "$-3.10"), -310},
        {"largest dollars", Line("12/01/2026", "$2147483647.99"), 214748364799},
        {"dollars past the range", Line("12/01/2026", "$2147483648.00"), std::nullopt},
        {"no dollar sign", Line("12/01/2026", "25.00"), std::nullopt},
        {"point without cents", Line("12/01/2026", "$25."), std::nullopt},
        {"text after", Line("12/01/2026", "$25.00x"), std::nullopt},
        {"no digits", Line("12/01/2026", "$"), std::nullopt},
        {"not a date", Line("13/01/2026", "$1.00"), std::nullopt},
        {"other text", "12/01/2026    Payment MADE ------- $1.00", std::nullopt},
        {"cut short", "12/01/2026", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<PaymentAmount> read = ReadPaymentAmount(c.line);
        // Whether a line is taken must match before any values are compared; every taken line
        // carries 12/01/2026, which is December 1.
        ASSERT_EQ(read.has_value(), c.cents.has_value()) << c.name;
        if (read) {
            EXPECT_EQ(read->cents, *c.cents) << c.name;
            EXPECT_EQ(read->date, (Date{2026, 12, 1})) << c.name;
        }
    }
}

TEST(MonthSpanTest, CountsMonthsAcrossYearEnds) {
    // Twenty-four months ending with February 2026 start with March 2024; index 9 is December 2024
    // and index 10 is January 2025.
    const MonthSpan span = MonthSpan::EndingWith(Date{2026, 2, 14}, 24);
    EXPECT_EQ(span.MonthAt(0), (Date{2024, 3, 1}));
    EXPECT_EQ(span.MonthAt(9), (Date{2024, 12, 1}));
    EXPECT_EQ(span.MonthAt(10), (Date{2025, 1, 1}));
    EXPECT_EQ(span.MonthAt(23), (Date{2026, 2, 1}));
    // IndexOf takes any day of a month: 29 February 2024 falls just before the span, and 28
    // February 2026 is in its last month, while MonthAt always gives the first of the month.
    EXPECT_EQ(span.IndexOf(Date{2024, 2, 29}), std::nullopt);
    EXPECT_EQ(span.IndexOf(Date{2024, 3, 1}), 0);
    EXPECT_EQ(span.IndexOf(Date{2026, 2, 28}), 23);
    EXPECT_EQ(span.IndexOf(Date{2026, 3, 1}), std::nullopt);
    // OfYear spans January to December of its year, even for year 1.
    EXPECT_EQ(MonthSpan::OfYear(1).MonthAt(11), (Date{1, 12, 1}));
}

// The sums of the months come from the store as the history window reads it.
class MonthSumsTest : public StoreFixture {};

TEST_F(MonthSumsTest, SumsMatchTheHistoryForEachMonthAndYearEnd) {
    WriteBytes(files_.HistoryPath(),
               test::HistoryEntry("Gas", Line("12/31/2024", "$10.00")) +
                   test::HistoryEntry("Gas", Line("01/01/2025", "$1.25")) +
                   test::HistoryEntry("Phone", Line("01/15/2025", "$99.00")) + test::FreedHistoryEntry() +
                   test::HistoryEntry("Gas", Line("01/31/2025", "$2.50")) +
                   test::HistoryEntry("Gas", Line("02/28/2023", "$5.00")) +   // before the span
                   test::HistoryEntry("Gas", Line("03/01/2023", "$6.00")) +   // its first month
                   test::HistoryEntry("Gas", Line("02/01/2025", "$-0.75")) +  // its last month
                   test::HistoryEntry("Gas", Line("03/01/2025", "$4.00")) +   // after it
                   test::HistoryEntry("Gas", "not a payment"));
    const std::vector<PaymentAmount> gas = ReadPaymentAmounts(ReadPaymentLines(files_, "Gas"));
    // The span ends with February 2025, so index 0 is March 2023 (600), 21 is December 2024
    // ($10.00), 22 is January 2025 (125 + 250 = 375) and 23 is February 2025 (-75); Phone's
    // payment, the freed entry, payments outside the span and the line that is no payment add
    // nothing.
    const std::vector<long long> sums = SumByMonth(gas, MonthSpan::EndingWith(Date{2025, 2, 10}, 24));
    std::vector<long long> expected(24, 0);
    expected[0] = 600;
    expected[21] = 1000;
    expected[22] = 375;
    expected[23] = -75;
    EXPECT_EQ(sums, expected);
}

TEST_F(MonthSumsTest, AnEmptyHistorySumsToZeroEverywhere) {
    const std::vector<PaymentAmount> none = ReadPaymentAmounts(ReadPaymentLines(files_, "Gas"));
    EXPECT_EQ(SumByMonth(none, MonthSpan::EndingWith(Date{2025, 2, 10}, 24)), std::vector<long long>(24, 0));
    // With no payments, SumYear lists no bills, and every sum and the average are zero.
    const YearSpending year = SumYear({"Gas"}, {none}, 2025, Date{2025, 2, 10});
    EXPECT_TRUE(year.bills.empty());
    EXPECT_EQ(year.monthTotals, std::vector<long long>(12, 0));
    EXPECT_EQ(year.total, 0);
    EXPECT_EQ(year.monthlyAverage, 0);
    // The year of today is listed even when there are no payments at all.
    EXPECT_EQ(SpendingYears({none}, Date{2025, 2, 10}), std::vector<int>{2025});
}

TEST(YearSpendingTest, StacksTheBillsThatPaidAndAveragesOverTheMonthsBegun) {
    const std::vector<std::string> bills = {"Rent", "Gas", "Phone"};
    const std::vector<std::vector<PaymentAmount>> payments = {
        {{{2025, 1, 5}, 50000}, {{2025, 12, 31}, 50000}, {{2026, 1, 1}, 1}},
        {{{2024, 12, 31}, 700}},
        {{{2025, 3, 3}, 1001}, {{2025, 3, 20}, 1000}},
    };
    // Gas paid only in 2024, so it is left out of 2025's bills and billMonths, and Phone's two
    // March payments sum to 2001; today is in 2026, so all twelve months of 2025 have begun and
    // 102001 / 12 = 8500.08 rounds to 8500.
    const YearSpending y2025 = SumYear(bills, payments, 2025, Date{2026, 1, 9});
    EXPECT_EQ(y2025.bills, (std::vector<std::string>{"Rent", "Phone"}));
    ASSERT_EQ(y2025.billMonths.size(), 2u);
    EXPECT_EQ(y2025.billMonths[0][0], 50000);
    EXPECT_EQ(y2025.billMonths[0][11], 50000);
    EXPECT_EQ(y2025.billMonths[1][2], 2001);
    EXPECT_EQ(y2025.monthTotals[0], 50000);
    EXPECT_EQ(y2025.monthTotals[2], 2001);
    EXPECT_EQ(y2025.total, 102001);
    EXPECT_EQ(y2025.monthlyAverage, 8500);  // 8500.08 cents

    // This year has begun a month ago: the average is of one month.
    const YearSpending y2026 = SumYear(bills, payments, 2026, Date{2026, 1, 9});
    EXPECT_EQ(y2026.bills, std::vector<std::string>{"Rent"});
    EXPECT_EQ(y2026.total, 1);
    EXPECT_EQ(y2026.monthlyAverage, 1);
    // The years run from the year of the earliest payment, 2024, to today's.
    EXPECT_EQ(SpendingYears(payments, Date{2026, 1, 9}), (std::vector<int>{2024, 2025, 2026}));
}

TEST(YearSpendingTest, AveragesRoundHalvesAwayFromZeroAndSumsStopAtTheirEnds) {
    constexpr long long kMost = std::numeric_limits<long long>::max();
    // Today is in 2030, so all twelve months count: 6 / 12 = 0.5 rounds to 1, -6 / 12 rounds to
    // -1, and 5 / 12 = 0.42 rounds to 0.
    EXPECT_EQ(SumYear({"A"}, {{{{2025, 1, 1}, 6}}}, 2025, Date{2030, 1, 1}).monthlyAverage, 1);    // 0.5
    EXPECT_EQ(SumYear({"A"}, {{{{2025, 1, 1}, -6}}}, 2025, Date{2030, 1, 1}).monthlyAverage, -1);  // -0.5
    EXPECT_EQ(SumYear({"A"}, {{{{2025, 1, 1}, 5}}}, 2025, Date{2030, 1, 1}).monthlyAverage, 0);
    const std::vector<PaymentAmount> huge = {{{2025, 1, 1}, kMost}, {{2025, 1, 2}, kMost}};
    // Two maximal payments in one month stop at the maximum instead of wrapping around, and two of
    // its negation stop at -kMost.
    EXPECT_EQ(SumByMonth(huge, MonthSpan::OfYear(2025))[0], kMost);
    const std::vector<PaymentAmount> low = {{{2025, 1, 1}, -kMost}, {{2025, 1, 2}, -kMost}};
    EXPECT_EQ(SumByMonth(low, MonthSpan::OfYear(2025))[0], -kMost);
    // A negative amount puts its sign after the dollar sign, and cents under a dollar get a
    // leading zero dollar.
    EXPECT_EQ(CentsText(-kMost), "$-92233720368547758.07");
    EXPECT_EQ(CentsText(5), "$0.05");
    EXPECT_EQ(CentsText(-1234), "$-12.34");
}

}  // namespace
}  // namespace vendriks
