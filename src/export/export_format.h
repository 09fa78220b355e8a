#pragma once

#include <string>
#include <string_view>

#include "export/person_export.h"

namespace vendriks {

enum class ExportFormat { kCsv, kJson, kIcs };

// What goes out: the bills with their information, the payment histories,
// both (with the schedules), or the scheduled bills and what is due.
enum class ExportWhat { kBills, kHistory, kAll, kDue };

// Whether a CSV starts with the UTF-8 byte-order mark.
enum class ByteOrderMark { kOmit, kWrite };

// The person's data in the format, as UTF-8 text. The CSV headers and the
// JSON keys are the same names.
//
// CSV (RFC 4180: CR LF line ends, a header row, fields quoted where they hold
// a comma, a quote or a line break, quotes doubled). A text of the person's
// (a name, an account number, a note) that a spreadsheet would take for a
// formula, starting with = + - @ a tab, a CR or an apostrophe, gets an
// apostrophe in front; one of digits alone is quoted. Numbers and dates are
// plain. The columns:
//   bills    bill, last_paid, last_amount, balance, status, account_number,
//            contact_numbers, notes; last_paid and last_amount are the date
//            and amount of the last payment, empty for a bill never paid
//   history  bill, date, amount: one row per payment
//   all      record, bill, date, amount, then the columns of bills after
//            bill. record is the row's kind: "bill" (last_paid, last_amount,
//            balance and status), "information" (the three texts, when the
//            bill has any), "schedule" and "payment" (date and amount), in
//            that order for each bill; so the amount column holds each
//            payment once. When some bill has a schedule, the columns
//            due_day, period_months, expected_amount, remind_days and set_on
//            follow, filled in the schedule's row alone.
//   due      bill, next_due, expected_amount, state: one row per scheduled
//            bill, the earliest next due date first (bill list order among
//            equal ones); state is the status text the program shows
// With kWrite the CSV starts with the byte-order mark.
//
// JSON: {"person": NAME, "bills": [...]}, each bill an object with bill,
// last_paid, last_amount (both null for a bill never paid), balance,
// status, account_number, contact_numbers and notes (bills and all) and
// payments, a list of {date, amount} (history and all); with all, a
// scheduled bill has a schedule too, {due_day, period_months,
// expected_amount, remind_days, set_on}. With due, each bill (as the CSV
// orders them) has bill, next_due, expected_amount and state. Amounts and
// balances are JSON numbers written as the decimal text; an expected amount
// is null when none is expected. Texts are as they stand. Not for kIcs (see
// FormatCalendar).
std::string FormatExport(const PersonExport& data, std::string_view loginName, ExportFormat format,
                         ExportWhat what, ByteOrderMark mark = ByteOrderMark::kOmit);

// False for a bill that was never paid: its amount is zero and it has no
// payment in its history.
bool WasEverPaid(const ExportedBill& bill);

}  // namespace vendriks
