// Schedule files from any bytes: every schedule read is valid and of a name
// a line can hold, each name once; what reads writes back to bytes that
// read to their end as the same schedules, and write again byte for byte.
// The due state of each schedule read is computed from payments the bytes
// give as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bills/schedule.h"
#include "bills/schedule_file.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// A few dates spread over the years from the bytes, calendar dates or not.
std::vector<vendriks::Date> DatesFrom(std::string_view bytes) {
    constexpr std::size_t kBytesPerDate = 4;
    constexpr std::size_t kMaxDates = 16;
    std::vector<vendriks::Date> dates;
    for (std::size_t at = 0; at + kBytesPerDate <= bytes.size() && dates.size() < kMaxDates; at += kBytesPerDate) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
        dates.push_back(vendriks::Date{1990 + (byte(0) << 1 | (byte(1) & 1)) % 300, byte(2) % 13, byte(3) % 32});
    }
    return dates;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vendriks::ReadSchedulesResult read = vendriks::ReadSchedules(bytes);

    std::unordered_set<std::string> names;
    for (const vendriks::ScheduledBill& bill : read.schedules) {
        Check(vendriks::IsValidSchedule(bill.schedule));
        Check(vendriks::IsSchedulableName(bill.name));
        Check(names.insert(bill.name).second);
    }

    const std::string written = vendriks::WriteSchedules(read.schedules);
    const vendriks::ReadSchedulesResult again = vendriks::ReadSchedules(written);
    Check(again.readToEnd);
    Check(again.schedules == read.schedules);
    Check(vendriks::WriteSchedules(again.schedules) == written);

    const std::vector<vendriks::Date> payments = DatesFrom(bytes);
    const vendriks::Date today = payments.empty() ? vendriks::Date{2026, 6, 15} : payments.back();
    for (const vendriks::ScheduledBill& bill : read.schedules) {
        const vendriks::DueStatus status = vendriks::ComputeDueStatus(bill.schedule, payments, today);
        Check(!vendriks::DueStatusText(status).empty());
        Check(status.days >= 0);
    }
    return 0;
}
