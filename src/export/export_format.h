#pragma once

#include <string>
#include <string_view>

#include "export/person_export.h"

namespace vendriks {

enum class ExportFormat { kCsv, kJson, kIcs };

// What goes out: the bills with their information, the payment histories,
// both (with the schedules), or the scheduled bills and what is due.
enum class ExportWhat { kBills, kHistory, kAll, kDue };

// The person's data in the format, as UTF-8 text.
//
// CSV (RFC 4180: CR LF line ends, a header row, fields quoted where they hold
// a comma, a quote or a line break, quotes doubled) with these columns:
//   bills    bill, date, amount, balance, status, account_number,
//            contact_numbers, notes; date is that of the last payment
//   history  bill, date, amount: one row per payment
//   all      kind ("bill", "schedule" or "payment") and the columns of
//            bills; each bill's row is followed by the row of its schedule,
//            if any, and the rows of its payments. When some bill has a
//            schedule, the columns due_day, period_months, expected_amount,
//            remind_days and set_on follow, filled in the schedule's row
//            alone; without one the output is as it was before schedules.
//   due      bill, next_due, expected_amount, state: one row per scheduled
//            bill, the earliest next due date first (bill list order among
//            equal ones); state is the status text the program shows
//
// JSON: {"person": NAME, "bills": [...]}, each bill an object with name,
// date, amount, balance, status, account_number, contact_numbers and notes
// (bills and all) and payments, a list of {date, amount} (history and all);
// with all, a scheduled bill has a schedule too, {due_day, period_months,
// expected_amount, remind_days, set_on}. With due, each bill (as the CSV
// orders them) has name, next_due, expected_amount and state. Amounts and
// balances are JSON numbers written as the decimal text; an expected amount
// is null when none is expected. Not for kIcs (see FormatCalendar).
std::string FormatExport(const PersonExport& data, std::string_view loginName, ExportFormat format,
                         ExportWhat what);

}  // namespace vendriks
