#pragma once

#include <string>
#include <string_view>

#include "export/person_export.h"

namespace vendriks {

enum class ExportFormat { kCsv, kJson };

// What goes out: the bills with their information, the payment histories,
// or both.
enum class ExportWhat { kBills, kHistory, kAll };

// The person's data in the format, as UTF-8 text.
//
// CSV (RFC 4180: CR LF line ends, a header row, fields quoted where they hold
// a comma, a quote or a line break, quotes doubled) with these columns:
//   bills    bill, date, amount, balance, status, account_number,
//            contact_numbers, notes; date is that of the last payment
//   history  bill, date, amount: one row per payment
//   all      kind ("bill" or "payment") and the columns of bills; each
//            bill's row is followed by the rows of its payments
//
// JSON: {"person": NAME, "bills": [...]}, each bill an object with name,
// date, amount, balance, status, account_number, contact_numbers and notes
// (bills and all) and payments, a list of {date, amount} (history and all).
// Amounts and balances are JSON numbers written as the decimal text.
std::string FormatExport(const PersonExport& data, std::string_view loginName, ExportFormat format,
                         ExportWhat what);

}  // namespace vendriks
