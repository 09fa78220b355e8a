#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.h"

namespace vendriks {

// Date text of the Date column: long "%A, %B %d, %Y" or short "%B %d, %Y",
// English names whatever the process locale.
std::string FormatBillDate(int day, int month, int year, bool longForm);
std::string FormatBillDate(const Date& date, bool longForm);

// The English name of a month, 1 to 12, whatever the process locale; empty
// for any other number.
std::string MonthName(int month);

// "%m/%d/%Y", the date of a payment line in the history store.
std::string FormatHistoryDate(const Date& date);

// The characters of a FormatHistoryDate text of the years 1 to 9999.
constexpr std::size_t kHistoryDateLength = 10;

// The date a text starts with in the form of FormatHistoryDate (a payment
// line of the history store starts with its date): two digits, "/", two
// digits, "/", four digits. None when the text starts otherwise or the date
// is not one of the calendar in the years 1 to 9999.
std::optional<Date> ParseHistoryDate(std::string_view text);

// Day, month and year of a long or short date text, found by their distance
// from the end of the text. Fields that cannot be found are 0.
struct BillDateParts {
    int day = 0;
    int month = 0;
    int year = 0;
};
BillDateParts ParseBillDate(std::string_view text);

// The month ParseBillDate finds, without the day and the year: 1 to 12, 0
// when no month is found.
int BillDateMonth(std::string_view text);

// The month of a date text as one sortable character: '0' to '9' for months 1
// to 10, 'A' and 'B' for 11 and 12, '0' when no month is found.
char MonthCode(std::string_view text);

}  // namespace vendriks
