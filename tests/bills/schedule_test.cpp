/*
 * Tests the date rules of a recurring bill. FirstDueDate and DueDate place due dates from a due
 * day, a period in months and a set-on date. ComputeDueStatus applies payment dates to those due
 * dates to give a state, a next due date and a reminder flag for a given day, and DueStatusText
 * puts that result into words. The tests also fix the ranges that IsValidSchedule accepts and how
 * expected amounts convert between cents, money text and typed doubles. Each table case names its
 * situation, and the loops report that name on failure.
 */
#include "bills/schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vendriks {

// GoogleTest finds this printer by argument-dependent lookup, so it sits in Date's namespace and
// not the anonymous one; failure messages then show dates as year-month-day.
void PrintTo(const Date& date, std::ostream* out) {
    *out << date.year << "-" << date.month << "-" << date.day;
}

namespace {

// Sets only the fields these tests vary and leaves expectedCents as Schedule's own initializer
// makes it.
Schedule MakeSchedule(int dueDay, int periodMonths, const Date& setOn, int remindDays = kDefaultRemindDays) {
    Schedule schedule;
    schedule.dueDay = dueDay;
    schedule.periodMonths = periodMonths;
    schedule.remindDays = remindDays;
    schedule.setOn = setOn;
    return schedule;
}

TEST(ScheduleDueDates, MonthEndsLeapYearsAndPeriods) {
    struct Case {
        const char* what;
        Schedule schedule;
        std::vector<Date> dueDates;  // from the first one on
    };
    // The due day is clamped to each month's length anew, not carried forward: day 31 gives
    // January 31, February 28, then March 31. The first due date is the first one on or after
    // setOn, so day 15 set on March 20 starts April 15, and day 30 set on February 28 counts
    // February 28 itself.
    const Case cases[] = {
        {"day 31 every month", MakeSchedule(31, 1, {2025, 1, 31}),
         {{2025, 1, 31}, {2025, 2, 28}, {2025, 3, 31}, {2025, 4, 30}, {2025, 5, 31}}},
        {"day 31 in leap 2024", MakeSchedule(31, 1, {2024, 1, 31}), {{2024, 1, 31}, {2024, 2, 29}, {2024, 3, 31}}},
        {"day 30 in 2100, not leap", MakeSchedule(30, 1, {2100, 1, 15}),
         {{2100, 1, 30}, {2100, 2, 28}, {2100, 3, 30}}},
        {"day 29 in 2000, leap", MakeSchedule(29, 1, {2000, 2, 1}), {{2000, 2, 29}, {2000, 3, 29}}},
        {"set on the due day", MakeSchedule(15, 1, {2026, 3, 15}), {{2026, 3, 15}, {2026, 4, 15}}},
        {"set after the due day", MakeSchedule(15, 1, {2026, 3, 20}), {{2026, 4, 15}, {2026, 5, 15}}},
        {"set after the due day in December", MakeSchedule(5, 1, {2026, 12, 20}), {{2027, 1, 5}, {2027, 2, 5}}},
        {"set on a short month's last day", MakeSchedule(30, 1, {2025, 2, 28}), {{2025, 2, 28}, {2025, 3, 30}}},
        {"every 2 months across a year", MakeSchedule(10, 2, {2026, 11, 1}),
         {{2026, 11, 10}, {2027, 1, 10}, {2027, 3, 10}}},
        {"every 3 months from a month end", MakeSchedule(31, 3, {2026, 1, 31}),
         {{2026, 1, 31}, {2026, 4, 30}, {2026, 7, 31}, {2026, 10, 31}, {2027, 1, 31}}},
        {"every 6 months through February", MakeSchedule(31, 6, {2026, 8, 31}),
         {{2026, 8, 31}, {2027, 2, 28}, {2027, 8, 31}, {2028, 2, 29}}},
        {"every 12 months from a leap day", MakeSchedule(29, 12, {2024, 2, 29}),
         {{2024, 2, 29}, {2025, 2, 28}, {2026, 2, 28}, {2027, 2, 28}, {2028, 2, 29}}},
    };
    for (const Case& c : cases) {
        // Index 0 must match FirstDueDate, and index i lies i periods after it.
        EXPECT_EQ(FirstDueDate(c.schedule), c.dueDates.front()) << c.what;
        for (std::size_t i = 0; i < c.dueDates.size(); ++i) {
            EXPECT_EQ(DueDate(c.schedule, static_cast<long long>(i)), c.dueDates[i]) << c.what << ", date " << i;
        }
    }
}

// The due date one period before the first bounds the days whose payments
// pay the first one.
TEST(ScheduleDueDates, OnePeriodBeforeTheFirst) {
    // Index -1 clamps the same way going backward. March 31 goes back to February 28, and a yearly
    // day-29 schedule set in 2025 goes back to February 29, 2024. The result may fall in year 0,
    // which IsValidSchedule refuses for setOn.
    EXPECT_EQ(DueDate(MakeSchedule(31, 1, {2026, 3, 31}), -1), (Date{2026, 2, 28}));
    EXPECT_EQ(DueDate(MakeSchedule(15, 1, {2026, 1, 1}), -1), (Date{2025, 12, 15}));
    EXPECT_EQ(DueDate(MakeSchedule(31, 6, {2026, 2, 1}), -1), (Date{2025, 8, 31}));
    EXPECT_EQ(DueDate(MakeSchedule(29, 12, {2025, 2, 1}), -1), (Date{2024, 2, 29}));
    EXPECT_EQ(DueDate(MakeSchedule(1, 12, {1, 1, 1}), -1), (Date{0, 1, 1}));
}

TEST(ScheduleDueStatus, PaymentsAndStates) {
    // Due on the 15th of each month from January 15, 2026, reminded 3 days before.
    const Schedule monthly = MakeSchedule(15, 1, {2026, 1, 1});
    struct Case {
        const char* what;
        Schedule schedule;
        std::vector<Date> payments;
        Date today;
        DueState state;
        Date nextDue;
        bool remind;
        const char* text;
    };
    // A payment pays the earliest unpaid due date only if the due date before that one is earlier
    // than the payment. So a late payment can clear one overdue date, but a payment can't pay
    // ahead: with payments on January 5 and 10, only January 15 is paid, because January 10 is not
    // after January 15, the date before February 15.
    const Case cases[] = {
        {"nothing paid, first due date far", monthly, {}, {2026, 1, 2}, DueState::kDueIn, {2026, 1, 15}, false,
         "due in 13 days"},
        {"nothing paid, within the remind days", monthly, {}, {2026, 1, 12}, DueState::kDueIn, {2026, 1, 15}, true,
         "due in 3 days"},
        {"one day left", monthly, {}, {2026, 1, 14}, DueState::kDueIn, {2026, 1, 15}, true, "due in 1 day"},
        {"due today", monthly, {}, {2026, 1, 15}, DueState::kDueToday, {2026, 1, 15}, true, "due today"},
        {"one day overdue", monthly, {}, {2026, 1, 16}, DueState::kOverdue, {2026, 1, 15}, true,
         "overdue by 1 day"},
        {"several due dates unpaid in a row", monthly, {}, {2026, 4, 20}, DueState::kOverdue, {2026, 1, 15}, true,
         "overdue by 95 days"},
        {"paid before the due day", monthly, {{2026, 1, 10}}, {2026, 1, 16}, DueState::kPaidUntil, {2026, 2, 15},
         false, "paid until February 14, 2026"},
        {"paid on the due day", monthly, {{2026, 1, 15}}, {2026, 1, 20}, DueState::kPaidUntil, {2026, 2, 15}, false,
         "paid until February 14, 2026"},
        {"paid after the due day pays the overdue one", monthly, {{2026, 1, 20}}, {2026, 1, 21},
         DueState::kPaidUntil, {2026, 2, 15}, false, "paid until February 14, 2026"},
        {"paid, next due date within the remind days", monthly, {{2026, 1, 10}}, {2026, 2, 13}, DueState::kDueIn,
         {2026, 2, 15}, true, "due in 2 days"},
        {"late payment pays the earliest unpaid before the next", monthly, {{2026, 2, 10}}, {2026, 2, 12},
         DueState::kDueIn, {2026, 2, 15}, true, "due in 3 days"},
        {"late payment pays one of several overdue", monthly, {{2026, 3, 20}}, {2026, 3, 21}, DueState::kOverdue,
         {2026, 2, 15}, true, "overdue by 34 days"},
        {"second payment before one due date pays nothing more", monthly, {{2026, 1, 5}, {2026, 1, 10}},
         {2026, 2, 16}, DueState::kOverdue, {2026, 2, 15}, true, "overdue by 1 day"},
        {"payments in any order", monthly, {{2026, 3, 1}, {2026, 1, 10}, {2026, 2, 10}}, {2026, 3, 2},
         DueState::kPaidUntil, {2026, 4, 15}, false, "paid until April 14, 2026"},
        {"paid before the set day, after the due date a period before the first", MakeSchedule(15, 1, {2026, 1, 10}), {{2026, 1, 5}},
         {2026, 1, 20}, DueState::kPaidUntil, {2026, 2, 15}, false, "paid until February 14, 2026"},
        {"paid on the due date before the first pays nothing", monthly, {{2025, 12, 15}}, {2026, 1, 20},
         DueState::kOverdue, {2026, 1, 15}, true, "overdue by 5 days"},
        {"a payment date not of the calendar is left out", monthly, {{2026, 2, 30}}, {2026, 1, 20},
         DueState::kOverdue, {2026, 1, 15}, true, "overdue by 5 days"},
        {"no reminder days: paid until the day before", MakeSchedule(15, 1, {2026, 1, 1}, 0), {{2026, 1, 10}},
         {2026, 2, 14}, DueState::kPaidUntil, {2026, 2, 15}, false, "paid until February 14, 2026"},
        {"day 31 through a leap February", MakeSchedule(31, 1, {2024, 1, 31}), {{2024, 1, 31}, {2024, 2, 20}},
         {2024, 2, 21}, DueState::kPaidUntil, {2024, 3, 31}, false, "paid until March 30, 2024"},
        {"paid until the end of February 2100", MakeSchedule(1, 1, {2100, 2, 1}), {{2100, 2, 1}}, {2100, 2, 10},
         DueState::kPaidUntil, {2100, 3, 1}, false, "paid until February 28, 2100"},
        {"paid until the end of February 2000", MakeSchedule(1, 1, {2000, 2, 1}), {{2000, 2, 1}}, {2000, 2, 10},
         DueState::kPaidUntil, {2000, 3, 1}, false, "paid until February 29, 2000"},
        {"every 3 months, paid until the new year", MakeSchedule(1, 3, {2026, 10, 1}), {{2026, 9, 30}},
         {2026, 10, 2}, DueState::kPaidUntil, {2027, 1, 1}, false, "paid until December 31, 2026"},
        {"every 12 months, next year's due date far", MakeSchedule(1, 12, {2026, 6, 1}, kMaxRemindDays),
         {{2026, 5, 1}}, {2026, 6, 2}, DueState::kPaidUntil, {2027, 6, 1}, false, "paid until May 31, 2027"},
        {"every 12 months, within 60 remind days", MakeSchedule(1, 12, {2026, 6, 1}, kMaxRemindDays),
         {{2026, 5, 1}}, {2027, 4, 2}, DueState::kDueIn, {2027, 6, 1}, true, "due in 60 days"},
    };
    // Overdue days count from the earliest unpaid due date: January 15 to April 20 is 16 + 28 + 31
    // + 20 = 95. Paid-until is the day before the next due date. The reminder is on when the bill
    // is overdue, due today or within remindDays of the next due date; for example, April 2 to
    // June 1, 2027 is 60 days.
    for (const Case& c : cases) {
        // These cases show kPaidUntil outside the reminder window once something is paid, but
        // kDueIn while nothing is paid. Payments given out of order pay the same dates as in date
        // order.
        const DueStatus status = ComputeDueStatus(c.schedule, c.payments, c.today);
        EXPECT_EQ(status.state, c.state) << c.what;
        EXPECT_EQ(status.nextDue, c.nextDue) << c.what;
        EXPECT_EQ(status.remind, c.remind) << c.what;
        EXPECT_EQ(DueStatusText(status), c.text) << c.what;
    }
}

TEST(ScheduleCheck, EachFieldWithinItsRange) {
    // Each case changes one field of a valid schedule, so a failure points at that field's range:
    // due day 1 to 31, remind 0 to 60, expected cents 1 to kMaxExpectedCents, and a real set-on
    // date from year 1. Periods of 1 and 12 pass, 0 and 5 fail.
    const Schedule good = MakeSchedule(15, 1, {2026, 1, 1});
    EXPECT_TRUE(IsValidSchedule(good));
    struct Case {
        const char* what;
        void (*change)(Schedule&);
        bool valid;
    };
    const Case cases[] = {
        {"day 1", [](Schedule& s) { s.dueDay = 1; }, true},
        {"day 31", [](Schedule& s) { s.dueDay = 31; }, true},
        {"day 0", [](Schedule& s) { s.dueDay = 0; }, false},
        {"day 32", [](Schedule& s) { s.dueDay = 32; }, false},
        {"every 12 months", [](Schedule& s) { s.periodMonths = 12; }, true},
        {"every 5 months", [](Schedule& s) { s.periodMonths = 5; }, false},
        {"every 0 months", [](Schedule& s) { s.periodMonths = 0; }, false},
        {"remind 0", [](Schedule& s) { s.remindDays = 0; }, true},
        {"remind 60", [](Schedule& s) { s.remindDays = 60; }, true},
        {"remind 61", [](Schedule& s) { s.remindDays = 61; }, false},
        {"remind -1", [](Schedule& s) { s.remindDays = -1; }, false},
        {"expected 1 cent", [](Schedule& s) { s.expectedCents = 1; }, true},
        {"expected the most", [](Schedule& s) { s.expectedCents = kMaxExpectedCents; }, true},
        {"expected 0", [](Schedule& s) { s.expectedCents = 0; }, false},
        {"expected beyond the most", [](Schedule& s) { s.expectedCents = kMaxExpectedCents + 1; }, false},
        {"set on February 30", [](Schedule& s) { s.setOn = {2026, 2, 30}; }, false},
        {"set in year 0", [](Schedule& s) { s.setOn = {0, 1, 1}; }, false},
    };
    for (const Case& c : cases) {
        Schedule schedule = good;
        // Captureless lambdas convert to the plain function pointer that Case holds.
        c.change(schedule);
        EXPECT_EQ(IsValidSchedule(schedule), c.valid) << c.what;
    }
}

TEST(ScheduleExpectedAmount, MoneyTextsAndTypedAmounts) {
    // Cents are shown as money text, so 5 gives $0.05 and kMaxExpectedCents gives $2147483647.99.
    EXPECT_EQ(FormatExpectedAmount(1250), "$12.50");
    EXPECT_EQ(FormatExpectedAmount(5), "$0.05");
    EXPECT_EQ(FormatExpectedAmount(kMaxExpectedCents), "$2147483647.99");

    struct TextCase {
        const char* text;
        std::optional<long long> cents;
    };
    // ParseExpectedAmount is stricter than ParseMoney. It needs the dollar sign, whole dollars
    // without a leading zero, exactly two cent digits and nothing more, and it refuses zero,
    // negatives and amounts above kMaxExpectedCents.
    const TextCase texts[] = {
        {"$12.50", 1250},
        {"$0.01", 1},
        {"$2147483647.99", kMaxExpectedCents},
        {"$2147483648.00", std::nullopt},
        {"$99999999999.00", std::nullopt},
        {"$0.00", std::nullopt},
        {"$-1.00", std::nullopt},
        {"$012.50", std::nullopt},
        {"$12.5", std::nullopt},
        {"$12.500", std::nullopt},
        {"$12", std::nullopt},
        {"$.50", std::nullopt},
        {"12.50", std::nullopt},
        {"$1 .50", std::nullopt},
        {"", std::nullopt},
    };
    for (const TextCase& c : texts) EXPECT_EQ(ParseExpectedAmount(c.text), c.cents) << c.text;

    // A typed amount counts as its money text shows it.
    EXPECT_EQ(ExpectedCentsOf(12.5), 1250);
    // 0.125 rounds half up to 13 cents, just as FormatMoney shows $0.13. 0.004 rounds to zero
    // cents and so gives no expected amount, and 3e10 lies above the largest allowed amount.
    EXPECT_EQ(ExpectedCentsOf(0.125), 13);
    EXPECT_EQ(ExpectedCentsOf(0.004), std::nullopt);
    EXPECT_EQ(ExpectedCentsOf(0.0), std::nullopt);
    EXPECT_EQ(ExpectedCentsOf(-3.0), std::nullopt);
    EXPECT_EQ(ExpectedCentsOf(3e10), std::nullopt);
    EXPECT_EQ(ExpectedCentsOf(std::nan("")), std::nullopt);
    EXPECT_EQ(ExpectedCentsOf(std::numeric_limits<double>::infinity()), std::nullopt);
}

}  // namespace
}  // namespace vendriks
