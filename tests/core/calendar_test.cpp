/*
 * Tests the calendar helpers against fixed facts: the Gregorian leap rule and month lengths, which
 * dates count as valid up to year 9999, and known day counts and weekdays. A final walk over every
 * day from 1970 to 9999 checks that DaysFromCivil and DayOfWeek each step by exactly one per day.
 * That walk takes its month lengths from DaysInMonth, so all three helpers must agree.
 */
#include "core/calendar.h"

#include <gtest/gtest.h>

namespace vendriks {
namespace {

TEST(Calendar, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    };
    // 1900 and 2100 are century years not divisible by 400, so they are not leap years; 2000 and
    // 2400 are.
    for (const Case c : {Case{1970, false}, Case{1972, true}, Case{1900, false}, Case{2000, true},
                         Case{2100, false}, Case{2400, true}, Case{9996, true}, Case{9999, false}}) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(DaysInMonth(2031, 1), 31);
    EXPECT_EQ(DaysInMonth(2031, 4), 30);
    EXPECT_EQ(DaysInMonth(2031, 12), 31);
    // Month 0 and month 13 give 0 days rather than failing.
    EXPECT_EQ(DaysInMonth(2031, 0), 0);
    EXPECT_EQ(DaysInMonth(2031, 13), 0);
}

TEST(Calendar, ValidDates) {
    EXPECT_TRUE(IsValidDate(Date{2000, 2, 29}));
    EXPECT_TRUE(IsValidDate(Date{9999, 12, 31}));
    EXPECT_FALSE(IsValidDate(Date{2100, 2, 29}));
    EXPECT_FALSE(IsValidDate(Date{2031, 4, 31}));
    EXPECT_FALSE(IsValidDate(Date{2031, 0, 1}));
    EXPECT_FALSE(IsValidDate(Date{2031, 1, 0}));
    // Year 10000 is beyond the valid range.
    EXPECT_FALSE(IsValidDate(Date{10000, 1, 1}));
}

TEST(Calendar, KnownDaysAndWeekdays) {
    struct Case {
        Date date;
        long long days;
        int weekday;  // 0 Sunday
    };
    // Counts are signed, so the day before the first day of 1970 is -1; that first day is day 0, a
    // Thursday, weekday 4.
    const Case cases[] = {
        {{1970, 1, 1}, 0, 4},
        {{1969, 12, 31}, -1, 3},
        {{1998, 9, 30}, 10499, 3},
        {{2000, 3, 1}, 11017, 3},
        {{2038, 1, 19}, 24855, 2},  // past the last day of a signed 32-bit second count
        {{9999, 12, 31}, 2932896, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaysFromCivil(c.date), c.days) << c.date.year;
        EXPECT_EQ(DayOfWeek(c.date), c.weekday) << c.date.year;
    }
}

// Walking day by day from 1970 to 9999, the day count and the weekday both
// advance by exactly one at every step, across every month and year end.
TEST(Calendar, ConsecutiveDaysFrom1970To9999) {
    // The walk starts from day 0 and weekday 4, the first case above.
    long long expectedDays = 0;
    int expectedWeekday = 4;
    for (int year = 1970; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                const Date date{year, month, day};
                // ASSERT stops at the first mismatch, so one wrong step cannot flood the output
                // across nearly three million days.
                ASSERT_EQ(DaysFromCivil(date), expectedDays) << year << "-" << month << "-" << day;
                ASSERT_EQ(DayOfWeek(date), expectedWeekday) << year << "-" << month << "-" << day;
                ++expectedDays;
                expectedWeekday = (expectedWeekday + 1) % 7;
            }
        }
    }
}

}  // namespace
}  // namespace vendriks
