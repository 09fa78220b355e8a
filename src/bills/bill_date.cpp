#include "bills/bill_date.h"

#include <array>

namespace vendriks {

namespace {

// English names whatever the process locale: the texts are stored in files and
// parsed back by position, so they must not follow the user's language.
constexpr std::array<const char*, 7> kWeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Distances from the end of a date text: both forms end with
// "<month name> DD, YYYY".
constexpr std::size_t kYearLength = 4;
constexpr std::size_t kDayFromEnd = 8;

// The letters that tell the months apart, tested in this order; the first
// match decides. The distance is counted from the end of the text.
struct MonthLetter {
    std::size_t fromEnd;
    char letter;
    int month;
};
constexpr std::array<MonthLetter, 12> kMonthLetters = {{
    {10, 'h', 3},
    {10, 'l', 4},
    {10, 'e', 6},
    {10, 't', 8},
    {11, 'a', 5},
    {11, 'l', 7},
    {14, 'n', 1},
    {14, 'r', 2},
    {14, 't', 10},
    {15, 'v', 11},
    {15, 'c', 12},
    {15, 't', 9},
}};

// Zero-padded decimal text of at least width digits; a negative value keeps
// its sign in front.
std::string Padded(int value, std::size_t width) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -static_cast<long long>(value) : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

// The value of the leading digits of text; 0 when it starts with none.
int LeadingNumber(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The value of a run of digits; none when any character is not a digit.
std::optional<int> DigitsValue(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

int MonthOf(std::string_view text) {
    for (const MonthLetter& test : kMonthLetters) {
        if (test.fromEnd <= text.size() && text[text.size() - test.fromEnd] == test.letter) {
            return test.month;
        }
    }
    return 0;
}

}  // namespace

// A month outside 1 to 12 (a damaged data file can hold one) has no name and
// shows as an empty name, so the text holds no month that parsing could find.
std::string FormatBillDate(int day, int month, int year, bool longForm) {
    std::string text;
    if (longForm) {
        text += kWeekdayNames[static_cast<std::size_t>(DayOfWeek(Date{year, month, day}))];
        text += ", ";
    }
    if (month >= 1 && month <= 12) text += kMonthNames[static_cast<std::size_t>(month - 1)];
    text += ' ';
    text += Padded(day, 2);
    text += ", ";
    text += Padded(year, kYearLength);
    return text;
}

std::string FormatBillDate(const Date& date, bool longForm) {
    return FormatBillDate(date.day, date.month, date.year, longForm);
}

std::string MonthName(int month) {
    if (month < 1 || month > static_cast<int>(kMonthNames.size())) return std::string();
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

std::string FormatHistoryDate(const Date& date) {
    return Padded(date.month, 2) + "/" + Padded(date.day, 2) + "/" + Padded(date.year, kYearLength);
}

std::optional<Date> ParseHistoryDate(std::string_view text) {
    // "MM/DD/YYYY": where each field and separator stands.
    constexpr std::size_t kMonthAt = 0;
    constexpr std::size_t kDayAt = 3;
    constexpr std::size_t kYearAt = 6;
    constexpr std::size_t kFieldLength = 2;
    constexpr char kSeparator = '/';
    if (text.size() < kHistoryDateLength || text[kDayAt - 1] != kSeparator || text[kYearAt - 1] != kSeparator) {
        return std::nullopt;
    }
    const std::optional<int> month = DigitsValue(text.substr(kMonthAt, kFieldLength));
    const std::optional<int> day = DigitsValue(text.substr(kDayAt, kFieldLength));
    const std::optional<int> year = DigitsValue(text.substr(kYearAt, kYearLength));
    if (!month || !day || !year) return std::nullopt;
    const Date date{*year, *month, *day};
    if (!IsValidDate(date)) return std::nullopt;
    return date;
}

BillDateParts ParseBillDate(std::string_view text) {
    BillDateParts parts;
    if (text.size() >= kYearLength) parts.year = LeadingNumber(text.substr(text.size() - kYearLength));
    if (text.size() >= kDayFromEnd) parts.day = LeadingNumber(text.substr(text.size() - kDayFromEnd, 2));
    parts.month = BillDateMonth(text);
    return parts;
}

int BillDateMonth(std::string_view text) { return MonthOf(text); }

char MonthCode(std::string_view text) {
    const int month = MonthOf(text);
    if (month <= 0) return '0';
    return month <= 10 ? static_cast<char>('0' + month - 1) : static_cast<char>('A' + month - 11);
}

}  // namespace vendriks
