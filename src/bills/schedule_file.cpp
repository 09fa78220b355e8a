/*
 * Reads and writes the schedule file's text. ReadSchedules splits the bytes into lines, requires
 * the version line first, and hands each later line to ReadLine. ReadLine cuts five TAB-ended
 * fields, keeps the rest of the line as the bill name, checks each field's form and range, then
 * checks the whole schedule with IsValidSchedule. WriteSchedules writes the same layout and
 * applies the same name, validity and duplicate checks. On both sides, repeated names are caught
 * with a set of string views rather than copied names.
 */
#include "bills/schedule_file.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "bills/bill_date.h"

namespace vendriks {
namespace {

const char* const kVersionLine = "Vendriks schedules 1";
const char* const kLineEnd = "\r\n";
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
// The bytes a bill name of a line cannot hold: NUL, CR and LF.
constexpr std::string_view kNotInName("\0\r\n", 3);
constexpr char kFieldSeparator = '\t';

// The fields of a line before the bill name.
enum Field : std::size_t { kDueDayField, kPeriodField, kRemindField, kSetOnField, kExpectedField, kFieldCount };

// A number written without leading zeros, from min to max.
std::optional<int> ReadNumber(std::string_view field, int min, int max) {
    // A leading zero is refused but "0" alone is taken, so each number has the one written form
    // std::to_string gives it when writing.
    if (field.empty() || (field.size() > 1 && field.front() == '0')) return std::nullopt;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > max) return std::nullopt;  // before the value could overflow
    }
    // The minimum is checked once, after the digits are read. A remind field of "0" passes its
    // minimum of 0, while a due day of "0" fails its minimum of 1.
    if (value < min) return std::nullopt;
    return value;
}

// One line without its line end; none when any field is damaged.
std::optional<ScheduledBill> ReadLine(std::string_view line) {
    // Each of the five fields must end in a TAB. Everything after the fifth TAB is the name, so a
    // name holding TABs stays whole, and a line with fewer than five TABs is refused.
    std::string_view fields[kFieldCount];
    for (std::string_view& field : fields) {
        const std::size_t separator = line.find(kFieldSeparator);
        if (separator == std::string_view::npos) return std::nullopt;
        field = line.substr(0, separator);
        line.remove_prefix(separator + 1);
    }
    if (!IsSchedulableName(line)) return std::nullopt;

    const std::optional<int> dueDay = ReadNumber(fields[kDueDayField], kMinDueDay, kMaxDueDay);
    const std::optional<int> period = ReadNumber(fields[kPeriodField], kSchedulePeriods.front(), kSchedulePeriods.back());
    const std::optional<int> remind = ReadNumber(fields[kRemindField], kMinRemindDays, kMaxRemindDays);
    const std::optional<Date> setOn = fields[kSetOnField].size() == kHistoryDateLength
                                          ? ParseHistoryDate(fields[kSetOnField])
                                          : std::nullopt;
    const std::string_view expectedText = fields[kExpectedField];
    // An empty field means no expected amount; a non-empty one must parse, or the check below
    // refuses the line.
    const std::optional<long long> expected =
        expectedText.empty() ? std::nullopt : ParseExpectedAmount(expectedText);
    if (!dueDay || !period || !remind || !setOn || (!expectedText.empty() && !expected)) return std::nullopt;

    ScheduledBill bill{std::string(line), Schedule{*dueDay, *period, expected, *remind, *setOn}};
    // ReadNumber only bounds the period between 1 and 12, so a value such as 5 is left for this
    // whole-schedule check.
    if (!IsValidSchedule(bill.schedule)) return std::nullopt;
    return bill;
}

}  // namespace

bool IsSchedulableName(std::string_view name) {
    // kNotInName is built with an explicit length of 3, so its NUL is part of the set; a set given
    // as a plain C string would end before it.
    return !name.empty() && name.find_first_of(kNotInName) == std::string_view::npos;
}

ReadSchedulesResult ReadSchedules(std::string_view bytes) {
    ReadSchedulesResult result;
    // Each line ends in an LF, so the LF count bounds the number of schedules and both containers
    // are sized once.
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), kLineFeed));
    result.schedules.reserve(lines);
    std::unordered_set<std::string_view> names;
    names.reserve(lines);
    bool versionRead = false;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find(kLineFeed);
        // A last line without its LF is not read, even when its fields are whole.
        if (end == std::string_view::npos) {
            result.readToEnd = false;
            break;
        }
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        // Only one trailing CR is taken off. A CR elsewhere stays in the line, where ReadNumber or
        // IsSchedulableName refuses it.
        if (!line.empty() && line.back() == kCarriageReturn) line.remove_suffix(1);

        if (!versionRead) {
            // A wrong first line stops the reading with no schedules read.
            if (line != kVersionLine) {
                result.readToEnd = false;
                break;
            }
            versionRead = true;
            continue;
        }
        std::optional<ScheduledBill> bill = ReadLine(line);
        // The name is the end of the line, so a view of it lives as long as bytes.
        if (!bill || !names.insert(line.substr(line.size() - bill->name.size())).second) {
            result.readToEnd = false;
            // A damaged or repeated line is skipped and reading goes on; for a repeated name, the
            // earlier line's name already in the set wins.
            continue;
        }
        result.schedules.push_back(std::move(*bill));
    }
    return result;
}

std::string WriteSchedules(const std::vector<ScheduledBill>& schedules) {
    std::string out = kVersionLine;
    out += kLineEnd;
    std::unordered_set<std::string_view> names;
    for (const ScheduledBill& bill : schedules) {
        const Schedule& schedule = bill.schedule;
        // Here the set holds views of the callers' names, which stay valid while schedules is
        // unchanged.
        if (!IsValidSchedule(schedule) || !IsSchedulableName(bill.name) || !names.insert(bill.name).second) continue;
        out += std::to_string(schedule.dueDay);
        out += kFieldSeparator;
        out += std::to_string(schedule.periodMonths);
        out += kFieldSeparator;
        out += std::to_string(schedule.remindDays);
        out += kFieldSeparator;
        out += FormatHistoryDate(schedule.setOn);
        out += kFieldSeparator;
        // With no expected amount, the field is left empty between two TABs, which the reader
        // takes as none.
        if (schedule.expectedCents) out += FormatExpectedAmount(*schedule.expectedCents);
        out += kFieldSeparator;
        out += bill.name;
        out += kLineEnd;
    }
    return out;
}

}  // namespace vendriks
