#pragma once

// Calendar dates, computed with civil-day arithmetic so that every year from
// 1970 to 9999 is right (no 32-bit time_t anywhere).

namespace vendriks {

struct Date {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31

    friend bool operator==(const Date& a, const Date& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
    friend bool operator!=(const Date& a, const Date& b) { return !(a == b); }
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(const Date& date);

// Days since 1 January 1970 (negative before it).
long long DaysFromCivil(const Date& date);

// 0 for Sunday to 6 for Saturday.
int DayOfWeek(const Date& date);

}  // namespace vendriks
