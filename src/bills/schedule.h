#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bills/money.h"
#include "core/calendar.h"

// The schedule of a bill: when it falls due, which payments pay which due
// date, and what a person is told about it today. Nothing here reads a file
// or a window; the caller gives the payment dates of the bill's history.
//
// Due dates. The first due date is the first day on or after the day the
// schedule was set whose day is the due day, or the last day of a month
// shorter than the due day. Each later due date lies whole periods after the
// first: its month is the first due date's month plus a multiple of the
// period, and its day is the due day, or that month's last day when the
// month is shorter. Day 31 every month from January 31, 2025 is due on
// January 31, February 28, March 31, April 30, ...
//
// Payments. The due dates are paid in order. A payment pays the earliest
// due date not yet paid when it is dated after the due date before that one
// (for the first due date: the due date one period before it, as the
// schedule would have had it). So a payment in the days up to a due date
// pays it; a payment after an unpaid due date pays that overdue one first,
// however many due dates have passed since; each payment pays one due date
// at most, and a second payment in the days of one due date pays nothing
// more. The next due date is the earliest one not paid.
//
// State, with D the next due date and today the day it is judged on:
//   D before today                    "overdue by N days", N = today - D
//   D is today                        "due today"
//   D after today, and D - today at most the remind days, or no due date
//   paid yet                          "due in N days", N = D - today
//   D after today by more than the remind days, the due date before D paid
//                                     "paid until <the day before D>"
// "paid until" names the last day on which nothing is owed: D itself is the
// day the next payment falls due. One day is written "1 day". Dates are in
// the short form of the bill list's Date column ("February 14, 2026").
//
// Reminder. A bill is brought to the person's notice at login when it is
// overdue, due today, or due within its remind days.

namespace vendriks {

// The due day is 1 to 31; a day past the end of a month means its last day.
constexpr int kMinDueDay = 1;
constexpr int kMaxDueDay = 31;

// The periods a schedule may have, in months.
constexpr std::array<int, 5> kSchedulePeriods = {1, 2, 3, 6, 12};

// Days before the due date on which the reminder starts.
constexpr int kMinRemindDays = 0;
constexpr int kMaxRemindDays = 60;
constexpr int kDefaultRemindDays = 3;

// The expected amount ranges as a payment does: at least a cent, at most
// the whole dollars a money text may show and 99 cents.
constexpr long long kCentsPerDollar = 100;
constexpr long long kMinExpectedCents = 1;
constexpr long long kMaxExpectedCents =
    static_cast<long long>(kMaxMoneyDollars) * kCentsPerDollar + (kCentsPerDollar - 1);

struct Schedule {
    int dueDay = kMinDueDay;
    int periodMonths = kSchedulePeriods[0];
    std::optional<long long> expectedCents;  // none when no amount is expected
    int remindDays = kDefaultRemindDays;
    Date setOn;  // the day the schedule was set

    friend bool operator==(const Schedule& a, const Schedule& b) {
        return a.dueDay == b.dueDay && a.periodMonths == b.periodMonths && a.expectedCents == b.expectedCents &&
               a.remindDays == b.remindDays && a.setOn == b.setOn;
    }
    friend bool operator!=(const Schedule& a, const Schedule& b) { return !(a == b); }
};

// Every field within its range and setOn a calendar date of the years 1 to
// 9999. The rules below take valid schedules only.
bool IsValidSchedule(const Schedule& schedule);

// The money text of an expected amount, as the bill list shows money:
// "$12.50".
std::string FormatExpectedAmount(long long cents);

// The cents of a money text exactly as FormatExpectedAmount writes it ("$",
// the dollars without leading zeros, ".", two cent digits) within the
// expected range; none for any other text.
std::optional<long long> ParseExpectedAmount(std::string_view text);

// The cents of an amount a person typed, as its money text shows it; none
// when that is not within the expected range (zero, negative, too large,
// not a number).
std::optional<long long> ExpectedCentsOf(double amount);

// The first due date of a valid schedule.
Date FirstDueDate(const Schedule& schedule);

// The due date index periods after the first (index 0 is the first, -1 the
// day one period before it).
Date DueDate(const Schedule& schedule, long long index);

enum class DueState {
    kOverdue,
    kDueToday,
    kDueIn,
    kPaidUntil,
};

struct DueStatus {
    DueState state = DueState::kDueIn;
    Date nextDue;        // the earliest due date not paid
    long long days = 0;  // kOverdue: days since nextDue; kDueIn: days until it; else 0
    bool remind = false;  // whether the person is reminded at login
};

// The state of a valid schedule on today, given the dates of the bill's
// payments in any order; dates not of the calendar are left out. Sorts the
// payments once and walks them with the due dates: linear after the sort.
DueStatus ComputeDueStatus(const Schedule& schedule, const std::vector<Date>& payments, const Date& today);

// A scheduled bill of the list and its state on a day.
struct UpcomingBill {
    std::string name;
    Schedule schedule;
    DueStatus due;
};

// Orders the bills by next due date, then by name.
void SortUpcoming(std::vector<UpcomingBill>& bills);

// The text a person reads for a status: "overdue by 3 days", "due today",
// "due in 1 day", "paid until February 14, 2026".
std::string DueStatusText(const DueStatus& status);

}  // namespace vendriks
