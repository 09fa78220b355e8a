#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "bills/bill_commands.h"
#include "bills/bill_table.h"
#include "core/calendar.h"
#include "core/field_limits.h"

// What the add, rename, delete, pay and balance dialogs decide and change,
// without any window: the dialogs read their boxes, call these rules and map
// the results to their messages.

namespace vendriks {

// A Balance text longer than this makes Pay start again from zero.
constexpr std::size_t kBalanceTextLimit = 11;

// The first limit characters of a box's text.
std::string TakeTyped(std::string_view boxText, std::size_t limit);

// The name as stored: leading blanks (character 32 only) removed; blanks
// inside and at the end stay.
std::string TrimLeadingBlanks(std::string_view name);

enum class NameCheck {
    Empty,     // nothing typed
    Blank,     // only blanks typed
    Taken,     // a bill of that stored name is in the list (the renamed bill too)
    Accepted,
};

struct NameCheckResult {
    NameCheck check = NameCheck::Empty;
    std::string storedName;  // set when accepted
};

// Checks the text of a name box, of which at most kBillNameTakeLength
// characters are taken.
NameCheckResult CheckNewBillName(const BillTable& table, std::string_view boxText);

// The row of a new bill: the stored name, today's date in the form chosen by
// showDay, "$0.00" twice, ZeroThisMonth, not selected.
Bill NewBillRow(const std::string& storedName, const Date& today, bool showDay);

// Every character is a digit or a point, with at most one point; the empty
// text is accepted.
bool CheckAmountText(std::string_view text);

// The value of an accepted amount text, read as a decimal number whatever the
// process locale: 12 and 12. are 12, .5 is 0.5, a lone point and the empty
// text are 0. Any other text reads as 0.
double AmountValue(std::string_view acceptedText);

struct AmountInput {
    bool accepted = false;
    double value = 0.0;  // when accepted
};

// Takes at most limit characters of the box, checks them and gives the value.
AmountInput ReadAmountBox(std::string_view boxText, std::size_t limit);

// A payment is a positive value within the money range.
bool IsPayableAmount(double payment);

// Whether a payment on the bill first warns that its balance starts again
// from zero: the old Balance text is longer than kBalanceTextLimit, or the
// new balance would fall outside the money range. The latter cannot come
// from texts the program writes (at most 11 characters less a payment of at
// most 7 digits), only from a Balance text such as "$9999999999" without
// cents.
bool PaymentResetsBalance(const Bill& bill, double payment);

// The row after a payment of the typed value on date: Amount := FormatMoney
// of the payment; Date := date in the form chosen by showDay; the status
// PaidThisMonth when date is in today's month, else NotPaidThisMonth;
// Balance := old balance minus the payment as typed (not as rounded in
// Amount), from zero when PaymentResetsBalance.
// The row shows the latest payment by date: a payment dated before today
// and before the day the row shows, on a bill paid before, changes the
// Balance alone.
Bill PaidRow(const Bill& bill, double payment, const Date& date, const Date& today, bool showDay);

// The row with Balance := FormatMoney(ParseMoney(Balance) plus or minus
// amount); none when the new balance would show more whole dollars than
// kMaxMoneyDollars.
std::optional<Bill> ChangedBalanceRow(const Bill& bill, double amount, BalanceDirection direction);

// The row with Balance := "$0.00".
Bill ZeroBalanceRow(const Bill& bill);

}  // namespace vendriks
