// A person's four files from any bytes, exported every way: the export
// takes them without fault, never changes or adds a file, and writes valid
// UTF-8 with every payment's date and amount in their exported forms, and a
// calendar whose lines end in CR LF and hold at most 75 octets. The input's
// bytes also come back from their UTF-8, and read as typed UTF-8 the input
// is taken only where it is exactly the UTF-8 of the bytes it gives.
//
// The input is three 16-bit lengths (little-endian), then the bill data
// file, the history store, the information store and the schedule file, each
// as long as told (the last one takes the rest).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "export/calendar_format.h"
#include "export/export_format.h"
#include "export/person_export.h"
#include "export/single_byte_text.h"
#include "fuzz/store_fuzz_support.h"

namespace {

using vendriks::fuzz::Check;
using vendriks::fuzz::Files;

const vendriks::Date kToday{2000, 3, 5};
constexpr std::size_t kFiles = 4;
constexpr std::size_t kMaxCalendarLine = 75;

std::string_view Take(std::string_view& bytes, std::size_t length) {
    const std::string_view part = bytes.substr(0, length);
    bytes.remove_prefix(part.size());
    return part;
}

std::size_t TakeLength(std::string_view& bytes) {
    const std::string_view two = Take(bytes, 2);
    std::size_t length = 0;
    for (std::size_t i = two.size(); i-- > 0;) length = length * 256 + static_cast<unsigned char>(two[i]);
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

bool IsIsoDate(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (date[i] < '0' || date[i] > '9') return false;
    }
    return true;
}

bool IsDecimal(std::string_view number) {
    if (!number.empty() && number[0] == '-') number.remove_prefix(1);
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
    for (char c : number) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    return point == std::string_view::npos || (point + 1 < number.size() && number.find('.', point + 1) == std::string_view::npos);
}

// CR LF after every line, and no line longer than a calendar's.
bool IsCalendarText(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos || end > kMaxCalendarLine) return false;
        if (text.substr(0, end).find_first_of("\r\n") != std::string_view::npos) return false;
        text.remove_prefix(end + 2);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> typed = vendriks::SingleByteFromUtf8(bytes)) {
        Check(vendriks::SingleByteToUtf8(*typed) == bytes);
    }
    Check(vendriks::SingleByteFromUtf8(vendriks::SingleByteToUtf8(bytes)) == std::string(bytes));
    const std::size_t billsLength = TakeLength(bytes);
    const std::size_t historyLength = TakeLength(bytes);
    const std::size_t infoLength = TakeLength(bytes);
    const std::string bills(Take(bytes, billsLength));
    const std::string history(Take(bytes, historyLength));
    const std::string info(Take(bytes, infoLength));
    const std::string schedules(bytes);
    vendriks::fuzz::WriteFile(Files().BillsPath(), bills);
    vendriks::fuzz::WriteFile(Files().HistoryPath(), history);
    vendriks::fuzz::WriteFile(Files().InfoPath(), info);
    vendriks::fuzz::WriteFile(Files().SchedulePath(), schedules);

    const vendriks::PersonExport exported =
        vendriks::ReadPersonExport(Files(), kToday, vendriks::ScheduleReading::kRead);
    Check(!exported.failure);
    for (const vendriks::ExportedBill& bill : exported.bills) {
        Check(IsIsoDate(bill.lastPaymentDate) && IsDecimal(bill.amount) && IsDecimal(bill.balance));
        for (const vendriks::ExportedPayment& payment : bill.payments) {
            Check(IsIsoDate(payment.date) && IsDecimal(payment.amount));
        }
        if (bill.schedule) {
            Check(vendriks::IsValidSchedule(bill.schedule->schedule) && vendriks::IsValidDate(bill.schedule->due.nextDue));
        }
    }
    for (vendriks::ExportFormat format : {vendriks::ExportFormat::kCsv, vendriks::ExportFormat::kJson}) {
        for (vendriks::ExportWhat what : {vendriks::ExportWhat::kAll, vendriks::ExportWhat::kDue}) {
            Check(IsUtf8(vendriks::FormatExport(exported, "ANN", format, what)));
        }
    }
    const std::string calendar = vendriks::FormatCalendar(exported, Files().fileKey, kToday);
    Check(IsUtf8(calendar) && IsCalendarText(calendar));

    // The folder is as the input made it: nothing written, nothing added.
    Check(vendriks::fuzz::ReadFile(Files().BillsPath()) == bills);
    Check(vendriks::fuzz::ReadFile(Files().HistoryPath()) == history);
    Check(vendriks::fuzz::ReadFile(Files().InfoPath()) == info);
    Check(vendriks::fuzz::ReadFile(Files().SchedulePath()) == schedules);
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Files().dataDir)) {
        (void)entry;
        ++entries;
    }
    Check(entries == kFiles);
    return 0;
}
