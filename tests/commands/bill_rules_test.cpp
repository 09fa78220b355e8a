/*
 * Unit tests for the bill rules behind the bill commands: trimming and checking a new bill's name,
 * building a new row, checking and reading typed amounts, applying a payment or a balance change
 * to a row, and zeroing a balance. Each test passes fixed strings and dates through one rule and
 * compares the resulting Bill, flag or value, so no window or file is involved. The shared kToday
 * and OldBill give every payment case the same starting row: last paid January 05, 2031 for
 * $10.00, not paid this month. Any change in date, amount or status therefore shows up in the
 * comparison.
 */
#include "commands/bill_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "bills/bill_date.h"
#include "bills/money.h"

namespace vendriks {
namespace {

// A fixed today keeps the date text and the this-month status the same on every run. The expected
// strings below show it written as Saturday, March 01, 2031.
const Date kToday{2031, 3, 1};
// Two months before kToday, so a payment dated today is newer than the row and moves it.
const char* const kOldDate = "January 05, 2031";
const char* const kOldAmount = "$10.00";

// A bill last paid before this month, with the given balance.
Bill OldBill(const std::string& balance, const std::string& name = "GAS") {
    // Only the balance varies between callers. The date, amount and not-paid status stay fixed, so
    // tests can compare a whole row.
    return Bill{name, kOldDate, kOldAmount, balance, BillStatus::NotPaidThisMonth};
}

// Only the space character is stripped, and only from the front. Tabs and trailing blanks survive,
// and an all-blank text becomes empty.
TEST(TrimLeadingBlanks, RemovesOnlyLeadingSpaces) {
    EXPECT_EQ(TrimLeadingBlanks("  GAS"), "GAS");
    EXPECT_EQ(TrimLeadingBlanks("GAS "), "GAS ");
    EXPECT_EQ(TrimLeadingBlanks(" A B "), "A B ");
    EXPECT_EQ(TrimLeadingBlanks("\tGAS"), "\tGAS");  // only character 32 is a blank here
    EXPECT_EQ(TrimLeadingBlanks("   "), "");
    EXPECT_EQ(TrimLeadingBlanks(""), "");
}

// The results come in a fixed order: Empty when nothing was typed, Blank when the stored part
// holds only spaces, Taken when that stored name already exists (exact, case-sensitive match),
// else Accepted. The typed text is first cut to 25 characters and then trimmed at the front. For
// example, 25 spaces followed by X cut to 25 spaces and trim to nothing, so the result is Blank.
// The 26 letters keep A to Y.
TEST(CheckNewBillName, GivesItsFourResultsInOrder) {
    BillTable table;
    table.AppendBill(OldBill("$0.00", "GAS"));
    table.AppendBill(OldBill("$0.00", "Phone"));
    const struct {
        const char* typed;
        NameCheck check;
        const char* stored;
    } cases[] = {
        {"", NameCheck::Empty, ""},
        {"   ", NameCheck::Blank, ""},
        {"GAS", NameCheck::Taken, ""},
        {"  GAS", NameCheck::Taken, ""},          // the stored name is what is looked for
        {"GAS ", NameCheck::Accepted, "GAS "},    // a trailing blank makes another name
        {"  WATER", NameCheck::Accepted, "WATER"},
        {"phone", NameCheck::Accepted, "phone"},  // case-sensitive
        {"[RENT] #2", NameCheck::Accepted, "[RENT] #2"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", NameCheck::Accepted, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"                         X", NameCheck::Blank, ""},  // the X is past the 25 taken
    };
    // The typed text is printed in quotes so that a failing blank or empty case can be told apart
    // in the output.
    for (const auto& c : cases) {
        const NameCheckResult result = CheckNewBillName(table, c.typed);
        EXPECT_EQ(result.check, c.check) << '"' << c.typed << '"';
        EXPECT_EQ(result.storedName, c.stored) << '"' << c.typed << '"';
    }
}

// A new row always has $0.00 in both money columns and the ZeroThisMonth status. Its date is
// today, with the weekday only when showDay is set.
TEST(NewBillRow, IsAZeroBillDatedTodayInTheChosenForm) {
    const struct {
        bool showDay;
        const char* date;
    } cases[] = {
        {true, "Saturday, March 01, 2031"},
        {false, "March 01, 2031"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NewBillRow("WATER", kToday, c.showDay),
                  (Bill{"WATER", c.date, "$0.00", "$0.00", BillStatus::ZeroThisMonth}))
            << c.date;
    }
}

// Only digits with at most one point are accepted. The empty text and a lone point pass here; they
// read as zero later. Signs, blanks, currency marks, commas, exponents and newlines are all
// refused.
TEST(CheckAmountText, AcceptsDigitsWithAtMostOnePoint) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"", true},      {".", true},       {"0", true},     {"000", true},   {"0.00", true},
        {"12", true},    {"12.", true},     {".25", true},   {"2.999", true}, {"1234567", true},
        {"12.34.5", false}, {"..", false},  {" 5", false},   {"5 ", false},   {"-5", false},
        {"+5", false},   {"$5", false},     {"1,000", false}, {"1e3", false}, {"5\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckAmountText(c.text), c.accepted) << '"' << c.text << '"';
}

// The box text is cut to the limit before it is checked, so nothing past the limit is ever seen.
// With the pay limit, 12345678 keeps 1234567, and 12345.678 keeps 12345.6 (seven characters each).
// With the balance limit, 13 digits keep ten. A refused text reads as 0.
TEST(ReadAmountBox, TakesTheLimitThenChecksAndReads) {
    const struct {
        const char* box;
        std::size_t limit;
        bool accepted;
        double value;
    } cases[] = {
        {"12", kPayAmountTakeLength, true, 12.0},
        {"12.", kPayAmountTakeLength, true, 12.0},
        {".5", kPayAmountTakeLength, true, 0.5},
        {".", kPayAmountTakeLength, true, 0.0},
        {"", kPayAmountTakeLength, true, 0.0},
        {"0.00", kPayAmountTakeLength, true, 0.0},
        {"12345678", kPayAmountTakeLength, true, 1234567.0},    // the eighth digit is ignored
        {"1234567x", kPayAmountTakeLength, true, 1234567.0},    // so is what follows the seventh
        {"12345.678", kPayAmountTakeLength, true, 12345.6},
        {"1234567890123", kBalanceAmountTakeLength, true, 1234567890.0},
        {"12.34.5", kPayAmountTakeLength, false, 0.0},
        {"-5", kBalanceAmountTakeLength, false, 0.0},
    };
    for (const auto& c : cases) {
        const AmountInput input = ReadAmountBox(c.box, c.limit);
        EXPECT_EQ(input.accepted, c.accepted) << '"' << c.box << '"';
        EXPECT_DOUBLE_EQ(input.value, c.value) << '"' << c.box << '"';
    }
    // AmountValue yields zero for text that CheckAmountText would refuse, rather than reading its
    // leading digits.
    EXPECT_EQ(AmountValue("5x"), 0.0);  // not an accepted text
}

// Only a strictly positive, finite amount within the money range is payable. 9999999 passes, while
// zero, negatives, 3e9, infinity and NaN are refused.
TEST(IsPayableAmount, TakesOnlyPositiveValuesWithinTheMoneyRange) {
    const struct {
        double payment;
        bool payable;
    } cases[] = {
        {0.01, true},
        {2.999, true},
        {9999999.0, true},
        {0.0, false},
        {-5.0, false},
        {3e9, false},
        {std::numeric_limits<double>::infinity(), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPayableAmount(c.payment), c.payable) << c.payment;
}

// The Amount column shows the payment rounded to cents, while the balance subtracts the unrounded
// payment and then rounds. For example, 10.00 - 2.999 = 7.001 gives $7.00. A reset happens when
// the balance text is over 11 characters or its value is beyond the money range; the balance then
// becomes zero minus the payment. $9999999.99 (11 characters) does not reset, $12345678.00 (12)
// does. A payment that leaves $-1000004.99 makes the next one reset.
TEST(PaidRow, FollowsTheWorkedExamples) {
    const struct {
        const char* balanceBefore;
        double typed;
        const char* amountAfter;
        const char* balanceAfter;
        bool resets;  // the payment warns that the balance starts again from zero
    } cases[] = {
        {"$100.00", 25.0, "$25.00", "$75.00", false},
        {"$10.00", 25.5, "$25.50", "$-15.50", false},
        {"$0.00", 0.5, "$0.50", "$-0.50", false},
        {"$9999999.99", 1.0, "$1.00", "$9999998.99", false},
        {"$12345678.00", 5.0, "$5.00", "$-5.00", true},
        {"$-1000000.00", 5.0, "$5.00", "$-5.00", true},
        {"$-999999.99", 5.0, "$5.00", "$-1000004.99", false},
        {"$-1000004.99", 5.0, "$5.00", "$-5.00", true},  // the next payment on that bill warns
        {"$10.00", 2.999, "$3.00", "$7.00", false},      // 10 - 2.999 = 7.001
        {"$10.01", 2.999, "$3.00", "$7.01", false},      // not 10.01 - 3.00 computed from the text
        {"$5.00", 0.25, "$0.25", "$4.75", false},
        {"$9999999999", 5.0, "$5.00", "$-5.00", true},   // 11 characters, but beyond the money range
    };
    for (const auto& c : cases) {
        // The before-balance and the payment are joined into one label for failure messages.
        const std::string what = std::string(c.balanceBefore) + " - " + std::to_string(c.typed);
        const Bill bill = OldBill(c.balanceBefore);
        EXPECT_EQ(PaymentResetsBalance(bill, c.typed), c.resets) << what;
        // PaymentResetsBalance and PaidRow are checked on the same row, so the warning flag and
        // the resulting balance agree.
        EXPECT_EQ(PaidRow(bill, c.typed, kToday, kToday, false),
                  (Bill{"GAS", "March 01, 2031", c.amountAfter, c.balanceAfter, BillStatus::PaidThisMonth}))
            << what;
    }
}

// The row takes the day the payment was made; it counts as paid this month
// only when that day is in today's month of today's year.
TEST(PaidRow, DatesTheRowByThePaymentAndTodaysMonth) {
    // Each case gives the payment day, whether the weekday is shown, and the date text and status
    // expected.
    const struct {
        Date paid;
        bool showDay;
        const char* date;
        BillStatus status;
    } cases[] = {
        {kToday, true, "Saturday, March 01, 2031", BillStatus::PaidThisMonth},
        {Date{2031, 3, 31}, false, "March 31, 2031", BillStatus::PaidThisMonth},
        {Date{2031, 2, 28}, false, "February 28, 2031", BillStatus::NotPaidThisMonth},
        {Date{2031, 1, 31}, false, "January 31, 2031", BillStatus::NotPaidThisMonth},
    };
    for (const auto& c : cases) {
        // The balance drops by the payment whatever the date. Only the status depends on whether
        // the day falls in kToday's month.
        const Bill paid = PaidRow(OldBill("$100.00"), 25.0, c.paid, kToday, c.showDay);
        EXPECT_EQ(paid.date, c.date);
        EXPECT_EQ(paid.status, c.status) << c.date;
        EXPECT_EQ(paid.balance, "$75.00") << c.date;
    }
}

// The row shows the latest payment by date: an older payment changes the
// balance alone, unless the bill was never paid.
TEST(PaidRow, AnOlderPaymentChangesTheBalanceAlone) {
    // This row has a zero amount and balance, the case the test treats as never paid. A payment
    // moves it even when dated before the row's day.
    const Bill never{"GAS", "February 20, 2031", "$0.00", "$0.00", BillStatus::NotPaidThisMonth};
    // This row is dated after kToday. A payment made today still moves it, but February 27 does
    // not.
    const Bill future{"GAS", "March 09, 2031", kOldAmount, "$100.00", BillStatus::PaidThisMonth};
    const struct {
        Bill before;
        Date paid;
        bool rowMoves;
    } cases[] = {
        {OldBill("$100.00"), Date{2031, 1, 4}, false},   // the day before the row's
        {OldBill("$100.00"), Date{2031, 1, 5}, true},    // the row's own day
        {OldBill("$100.00"), Date{2031, 2, 1}, true},
        {never, Date{2031, 1, 1}, true},                 // nothing was paid yet
        {future, kToday, true},                          // today's payment always shows
        {future, Date{2031, 2, 27}, false},
        {Bill{"GAS", "garbled", kOldAmount, "$100.00", BillStatus::NotPaidThisMonth}, Date{2000, 1, 1}, true},
    };
    // Every case pays 25 and expects the exact difference in the balance; only the date and amount
    // columns depend on rowMoves.
    for (const auto& c : cases) {
        const Bill paid = PaidRow(c.before, 25.0, c.paid, kToday, false);
        EXPECT_EQ(paid.balance, FormatMoney(ParseMoney(c.before.balance) - 25.0)) << c.before.date;
        if (c.rowMoves) {
            EXPECT_EQ(paid.amount, "$25.00") << c.before.date;
            EXPECT_EQ(paid.date, FormatBillDate(c.paid, false)) << c.before.date;
        } else {
            // When the row does not move, the balance is the only column that may differ from the
            // row before.
            EXPECT_EQ(paid, (Bill{"GAS", c.before.date, c.before.amount, paid.balance, c.before.status}));
        }
    }
}

// The balance is parsed, the amount added or subtracted, and the result formatted again. No
// text-length warning applies, and a starting balance outside the range is fine if the result
// lands inside. For example, 99999999999 - 99999999000 = 999.
TEST(ChangedBalanceRow, AddsOrSubtractsAndChangesNothingElse) {
    const struct {
        const char* before;
        double amount;
        BalanceDirection direction;
        const char* after;
    } cases[] = {
        {"$75.00", 20.0, BalanceDirection::Increase, "$95.00"},
        {"$75.00", 100.0, BalanceDirection::Decrease, "$-25.00"},
        {"$0.10", 0.2, BalanceDirection::Increase, "$0.30"},
        {"$12345678.00", 1.0, BalanceDirection::Increase, "$12345679.00"},  // no length check here
        {"$2147483646.00", 1.0, BalanceDirection::Increase, "$2147483647.00"},
        {"$-2147483646.00", 1.99, BalanceDirection::Decrease, "$-2147483647.99"},
        {"$99999999999.00", 99999999000.0, BalanceDirection::Decrease, "$999.00"},  // back into range
    };
    for (const auto& c : cases) {
        // An accepted change comes back as a filled optional holding the same row with only the
        // balance replaced.
        EXPECT_EQ(ChangedBalanceRow(OldBill(c.before), c.amount, c.direction), std::optional<Bill>(OldBill(c.after)))
            << c.before;
    }
}

// A result beyond the whole dollars the data file can hold is refused.
TEST(ChangedBalanceRow, RefusesAResultBeyondTheMoneyRange) {
    // The result is rounded to cents before the range check. For example, 2147483647.00 + 0.996
    // rounds to 2147483648.00, one dollar past the largest accepted result, so it is refused.
    const struct {
        const char* before;
        double amount;
        BalanceDirection direction;
    } cases[] = {
        {"$2147483647.00", 1.0, BalanceDirection::Increase},
        {"$2147483647.00", 0.996, BalanceDirection::Increase},  // the cents would carry over
        {"$-2147483647.00", 1.0, BalanceDirection::Decrease},
        {"$0.00", 9999999999.0, BalanceDirection::Increase},    // ten digits typed at once
        {"$0.00", 9999999999.0, BalanceDirection::Decrease},
        {"$99999999999.00", 1.0, BalanceDirection::Decrease},
    };
    for (const auto& c : cases) {
        // A refused change yields nullopt, not a row left as it was.
        EXPECT_EQ(ChangedBalanceRow(OldBill(c.before), c.amount, c.direction), std::nullopt) << c.before;
    }
}

// Only the balance becomes $0.00; the date, amount and status of the old row are kept.
TEST(ZeroBalanceRow, SetsZeroOnly) { EXPECT_EQ(ZeroBalanceRow(OldBill("$-15.50")), OldBill("$0.00")); }

}  // namespace
}  // namespace vendriks
