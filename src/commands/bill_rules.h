#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "bills/bill_table.h"
#include "core/calendar.h"
#include "core/field_limits.h"
#include "core/user_files.h"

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

// Appends the new bill: the stored name, today's date in the form chosen by
// showDay, "$0.00" twice, ZeroThisMonth, not selected. Returns its row.
int AddNewBill(BillTable& table, const std::string& storedName, const Date& today, bool showDay);

// Renames the bill's records in both stores, then the row; the other columns
// and the status stay. Returns false, the row unchanged, when the row is out
// of range or the stores could not be updated (what one store took is
// renamed back as far as it can be).
bool RenameSelectedBill(BillTable& table, int row, const std::string& storedName, const UserFiles& files,
                        const Date& today);

// Frees the bill's records in both stores, then removes the row. Returns
// false, the row kept, when the row is out of range or the stores could not
// be updated.
bool DeleteSelectedBill(BillTable& table, int row, const UserFiles& files, const Date& today);

// Empties both stores, then removes every row. Returns false, the rows kept,
// when a store could not be emptied.
bool DeleteAllBills(BillTable& table, const UserFiles& files);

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

enum class PayResult {
    Paid,
    PaidFromZero,    // the old balance was over the limit: the warning was given
    RefusedAmount,   // not a positive payment within the money range; nothing changed
    NoBill,          // the row is out of range; nothing changed
    StoreFailed,     // the history store did not take the payment; nothing changed
};

// Records a payment of the typed value on the row: Amount := FormatMoney of
// the payment; the date and status of MarkPaidToday; the payment line in the
// history store; Balance := old balance minus the payment as typed (not as
// rounded in Amount). When the old Balance text is longer than
// kBalanceTextLimit, warn is called, and has returned, before the new balance
// is computed, which then starts from zero. A new balance beyond the money
// range is handled the same way; it cannot come from texts the program writes
// (at most 11 characters less a payment of at most 7 digits), only from a
// Balance text such as "$9999999999" without cents.
PayResult PayBill(BillTable& table, int row, double payment, const UserFiles& files, const Date& today,
                  bool showDay, const std::function<void()>& warn);

enum class BalanceDirection { Increase, Decrease };

enum class BalanceChangeResult {
    Changed,
    // The new balance would show more whole dollars than kMaxMoneyDollars:
    // nothing changed, and the dialog says so.
    OutOfRange,
    NoBill,  // the row is out of range; nothing changed
};

// Balance := FormatMoney(ParseMoney(Balance) plus or minus amount).
BalanceChangeResult ChangeBalance(BillTable& table, int row, double amount, BalanceDirection direction);

// Balance := "$0.00" (a row out of range is ignored).
void ResetBalance(BillTable& table, int row);

}  // namespace vendriks
