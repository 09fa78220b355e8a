#include "export/calendar_format.h"

#include <cstddef>

#include "export/single_byte_text.h"

namespace vendriks {
namespace {

const char* const kLineEnd = "\r\n";
// RFC 5545 lines hold at most 75 octets; a longer one goes on in lines
// that start with a space.
constexpr std::size_t kMaxLineOctets = 75;
const char* const kFoldedLineStart = " ";

const char* const kProductId = "-//Vendriks//Bill schedules//EN";
// The UID's domain part: ours, so no other program's events are touched.
const char* const kUidDomain = "@vendriks";
const char* const kUidSeparator = "-";
// A DTSTAMP is a UTC time; the export writes the day's first second.
const char* const kMidnightUtc = "T000000Z";

const char* const kExpectedText = "Expected amount: ";
const char* const kAlarmDueIn = " is due in ";
const char* const kAlarmDueToday = " is due today";
const char* const kOneDay = " day";
const char* const kDays = " days";

// The names of the properties and components, and the values the export
// writes as they are.
const char* const kBegin = "BEGIN";
const char* const kEnd = "END";
const char* const kCalendar = "VCALENDAR";
const char* const kEvent = "VEVENT";
const char* const kAlarm = "VALARM";
const char* const kVersion = "VERSION";
const char* const kCalendarVersion = "2.0";
const char* const kProduct = "PRODID";
const char* const kCalendarScale = "CALSCALE";
const char* const kGregorian = "GREGORIAN";
const char* const kMethod = "METHOD";
const char* const kPublish = "PUBLISH";
const char* const kUid = "UID";
const char* const kStamp = "DTSTAMP";
const char* const kStartDate = "DTSTART;VALUE=DATE";
const char* const kRule = "RRULE";
const char* const kSummary = "SUMMARY";
const char* const kDescription = "DESCRIPTION";
const char* const kTransparency = "TRANSP";
const char* const kTransparent = "TRANSPARENT";
const char* const kAction = "ACTION";
const char* const kDisplay = "DISPLAY";
const char* const kTrigger = "TRIGGER";
// A trigger of days before the event starts: "-P3D".
const char* const kDaysBeforeStart = "-P";
const char* const kDaysBeforeEnd = "D";

// The RRULE parts.
const char* const kMonthly = "FREQ=MONTHLY;INTERVAL=";
const char* const kByMonthDay = ";BYMONTHDAY=";
const char* const kLastOfSet = ";BYSETPOS=-1";
// Every month has this day, the last of the shortest month.
constexpr int kDayInEveryMonth = 28;

// "YYYYMMDD", the form of a DATE value.
std::string CalendarDate(const Date& date) {
    constexpr char kIsoSeparator = '-';
    std::string compact;
    for (char c : IsoDate(date)) {
        if (c != kIsoSeparator) compact += c;
    }
    return compact;
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// A TEXT value: backslash, semicolon and comma escaped, a line break (CR
// LF, CR or LF) as "\n", other control characters, which a TEXT cannot
// hold, left out, and the single-byte characters as UTF-8.
std::string EscapedText(std::string_view text) {
    constexpr unsigned char kFirstPrintable = 0x20;
    constexpr unsigned char kDelete = 0x7F;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (IsLineBreak(c)) {
            out += "\\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if ((byte < kFirstPrintable && c != '\t') || byte == kDelete) {
            continue;
        } else {
            AppendUtf8(out, byte);
        }
    }
    return out;
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Appends one content line, folded so that no line holds more than 75
// octets and no UTF-8 character is split.
void AppendLine(std::string& out, std::string_view line) {
    std::size_t room = kMaxLineOctets;
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && IsUtf8Continuation(line[cut])) --cut;
        out.append(line.substr(0, cut));
        out += kLineEnd;
        out += kFoldedLineStart;
        line.remove_prefix(cut);
        room = kMaxLineOctets - 1;
    }
    out.append(line);
    out += kLineEnd;
}

void AppendProperty(std::string& out, std::string_view name, std::string_view value) {
    std::string line(name);
    line += ':';
    line += value;
    AppendLine(out, line);
}

std::string DaysText(int days) { return std::to_string(days) + (days == 1 ? kOneDay : kDays); }

std::string AlarmText(const std::string& name, int remindDays) {
    return name + (remindDays == 0 ? std::string(kAlarmDueToday) : kAlarmDueIn + DaysText(remindDays));
}

void AppendEvent(std::string& out, const ExportedBill& bill, std::string_view fileKey, const std::string& stamp) {
    const Schedule& schedule = bill.schedule->schedule;
    const std::string name = EscapedText(bill.name);
    AppendProperty(out, kBegin, kEvent);
    AppendProperty(out, kUid, EventUid(fileKey, bill.name));
    AppendProperty(out, kStamp, stamp);
    AppendProperty(out, kStartDate, CalendarDate(FirstDueDate(schedule)));
    AppendProperty(out, kRule, RecurrenceRule(schedule));
    AppendProperty(out, kSummary, name);
    if (schedule.expectedCents) {
        AppendProperty(out, kDescription, EscapedText(kExpectedText + FormatExpectedAmount(*schedule.expectedCents)));
    }
    // A bill takes no time: the day stays free.
    AppendProperty(out, kTransparency, kTransparent);
    AppendProperty(out, kBegin, kAlarm);
    AppendProperty(out, kAction, kDisplay);
    AppendProperty(out, kTrigger, kDaysBeforeStart + std::to_string(schedule.remindDays) + kDaysBeforeEnd);
    AppendProperty(out, kDescription, AlarmText(name, schedule.remindDays));
    AppendProperty(out, kEnd, kAlarm);
    AppendProperty(out, kEnd, kEvent);
}

}  // namespace

// The program's due date is the due day, or the month's last day when the
// month is shorter. A due day of 28 or less is in every month: BYMONTHDAY
// says it. A plain BYMONTHDAY=29, 30 or 31 would skip the months without
// that day, so those take the days from 28 up to the due day and keep the
// last one each month has (BYSETPOS=-1): 29 is February 28 in a common
// year, 30 is February 28 or 29, and 31 is every month's last day. The
// set is never empty, as every month has day 28. The tests expand these
// rules with a standard parser against DueDate for every period.
std::string RecurrenceRule(const Schedule& schedule) {
    std::string rule = kMonthly + std::to_string(schedule.periodMonths) + kByMonthDay;
    if (schedule.dueDay <= kDayInEveryMonth) return rule + std::to_string(schedule.dueDay);
    for (int day = kDayInEveryMonth; day <= schedule.dueDay; ++day) {
        if (day > kDayInEveryMonth) rule += ',';
        rule += std::to_string(day);
    }
    return rule + kLastOfSet;
}

// The name's bytes in hexadecimal: the same for the same bill on every
// export, different for every other name, and plain ASCII whatever the name
// holds.
std::string EventUid(std::string_view fileKey, std::string_view billName) {
    constexpr const char* kHexDigits = "0123456789abcdef";
    constexpr unsigned kNibbleBits = 4;
    constexpr unsigned kNibbleMask = 0x0F;
    std::string uid(fileKey);
    uid += kUidSeparator;
    for (char c : billName) {
        const auto byte = static_cast<unsigned char>(c);
        uid += kHexDigits[byte >> kNibbleBits];
        uid += kHexDigits[byte & kNibbleMask];
    }
    return uid + kUidDomain;
}

std::string FormatCalendar(const PersonExport& data, std::string_view fileKey, const Date& today) {
    const std::string stamp = CalendarDate(today) + kMidnightUtc;
    std::string out;
    AppendProperty(out, kBegin, kCalendar);
    AppendProperty(out, kVersion, kCalendarVersion);
    AppendProperty(out, kProduct, kProductId);
    AppendProperty(out, kCalendarScale, kGregorian);
    AppendProperty(out, kMethod, kPublish);
    for (const ExportedBill& bill : data.bills) {
        if (bill.schedule) AppendEvent(out, bill, fileKey, stamp);
    }
    AppendProperty(out, kEnd, kCalendar);
    return out;
}

}  // namespace vendriks
