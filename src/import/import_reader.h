#pragma once

// Reading what vendriks-import takes in: the export's own CSV or JSON, or a
// spreadsheet's CSV of payments with the columns bill, date and amount.
// Everything read is checked here, so that what follows can only be
// written: a bill name the bill list takes, texts that fit their fields,
// valid dates, amounts and schedules.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bills/bill_info.h"
#include "bills/schedule.h"
#include "core/calendar.h"

namespace vendriks {

enum class ImportFormat { kCsv, kJson };

struct ImportedPayment {
    Date date;
    long long cents = 0;  // more than zero
};

// A bill's row as the export wrote it.
struct ImportedRow {
    std::optional<Date> lastPaid;        // none for a bill never paid
    std::optional<long long> lastCents;  // with lastPaid
    long long balanceCents = 0;
};

struct ImportedBill {
    std::string name;  // as the bill list stores it, single-byte text
    std::optional<ImportedRow> row;
    std::optional<InfoRecord> info;  // set when some text of it is not empty
    std::optional<Schedule> schedule;
    std::vector<ImportedPayment> payments;  // in the order read
};

// The bills in the order they first appear; each name once.
struct ImportedData {
    std::vector<ImportedBill> bills;
};

struct ImportRead {
    ImportedData data;
    // Why the input cannot be taken: "line N: ..." for the first line that
    // cannot be read. Nothing is imported then.
    std::optional<std::string> failure;
};

// Reads the bytes; a UTF-8 byte-order mark at the start is passed over.
ImportRead ReadImport(std::string_view bytes, ImportFormat format);

// The date of a text in ISO form ("2026-12-01"), as the payment lines
// ("12/01/2026") or the bill list ("December 01, 2026", "Tuesday, December
// 01, 2026") write it; none for any other text or a day not of the calendar.
std::optional<Date> ParseImportDate(std::string_view text);

// The cents of a plain decimal number: an optional "-" when negative is
// true, digits, optionally a point and at most two more digits ("12",
// "12.5", "-0.25", ".50"), within the money range; none otherwise.
std::optional<long long> ParseCents(std::string_view text, bool negative);

}  // namespace vendriks
