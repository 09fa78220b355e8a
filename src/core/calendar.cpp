/*
 * Checks Gregorian dates, turns a date into a count of days from 1 January 1970, and takes the
 * weekday from that count, so DayOfWeek rests entirely on DaysFromCivil.
 */
#include "core/calendar.h"

namespace vendriks {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(const Date& date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

// Howard Hinnant's days_from_civil: exact for the proleptic Gregorian calendar.
long long DaysFromCivil(const Date& date) {
    long long y = date.year;
    const long long m = date.month;
    const long long d = date.day;
    // January and February count as the last months of the year before, so a leap day falls at the
    // very end of the counted year and doy needs no leap test.
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 4 × 146097 + 135080 −
    // 719468 gives 0.
    return era * 146097 + doe - 719468;
}

int DayOfWeek(const Date& date) {
    const long long days = DaysFromCivil(date);
    // 1 January 1970 was a Thursday (4).
    return static_cast<int>(days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6);
}

}  // namespace vendriks
