#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bills/bill.h"
#include "bills/schedule.h"
#include "core/calendar.h"
#include "core/user_files.h"
#include "history/info_store.h"

namespace vendriks {

// One payment of a bill's history.
struct ExportedPayment {
    std::string date;    // ISO 8601, "2026-12-01"
    std::string amount;  // a decimal number, "25.00"
};

// A bill's schedule and what it stands at today.
struct ExportedSchedule {
    Schedule schedule;
    DueStatus due;
};

// One bill with everything the program keeps about it. Texts are the files'
// single-byte texts, as they stand.
struct ExportedBill {
    std::string name;
    std::string lastPaymentDate;  // ISO 8601
    std::string amount;           // the last payment, a decimal number
    std::string balance;          // a decimal number, "-12.50"
    BillStatus status = BillStatus::NotPaidThisMonth;
    InfoRecord info;  // empty texts when the bill has no record
    std::vector<ExportedPayment> payments;
    std::optional<ExportedSchedule> schedule;  // read only when asked for
};

// What reading a person's files gave.
struct PersonExport {
    std::vector<ExportedBill> bills;
    // One sentence for each file that held something left out.
    std::vector<std::string> skipped;
    // Why a file could not be read at all (a link, not a regular file, no
    // permission, an I/O error); when set, nothing is to be exported.
    std::optional<std::string> failure;
};

// Whether the schedule file is read too. An export that shows no schedule
// leaves it alone, so it fails or warns of nothing the output does not hold.
enum class ScheduleReading { kSkip, kRead };

// Reads the person's bills, their payment histories and their information
// with the program's own readers, against today as a login would, and with
// kRead the schedules of the bills in the list and their due state today,
// from the dates of the bills' payment lines. Nothing in the data folder is
// written, created or locked: a missing file holds nothing, and the files
// are read whole, which the program replaces atomically or changes a record
// at a time.
PersonExport ReadPersonExport(const UserFiles& files, const Date& today,
                              ScheduleReading schedules = ScheduleReading::kSkip);

// "YYYY-MM-DD".
std::string IsoDate(const Date& date);

// The decimal number of a money text: the "$" dropped and leading zeros of
// the dollars with it ("$-007.50" is "-7.50"). Nothing when the text is not
// "$", an optional "-", digits and optionally "." and more digits.
std::optional<std::string> MoneyDecimal(std::string_view money);

// The date and amount of a payment line of the history store
// ("12/01/2026    Payment made ------- $25.00"); nothing for a line of any
// other form or a date not of the calendar.
std::optional<ExportedPayment> ParsePaymentLine(std::string_view line);

}  // namespace vendriks
