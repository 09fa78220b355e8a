/*
 * Works out a bill's repeating due dates from a Schedule and, from the days it was paid, where it
 * stands today, then turns that into a short status text. FirstDueDate takes the first due day on
 * or after setOn, and DueDateFrom steps whole periods of months from it, with the day cut to the
 * length of short months. ComputeDueStatus matches sorted payments against those dates in order to
 * find the next unpaid one. Expected amounts are converted between cents and "$d.cc" texts within
 * the same limits IsValidSchedule checks.
 */
#include "bills/schedule.h"

#include <algorithm>
#include <tuple>

#include "bills/bill_date.h"

namespace vendriks {
namespace {

const char* const kOverdueByText = "overdue by ";
const char* const kDueTodayText = "due today";
const char* const kDueInText = "due in ";
const char* const kPaidUntilText = "paid until ";
const char* const kOneDayText = " day";
const char* const kDaysText = " days";

constexpr int kMonthsPerYear = 12;
constexpr char kDollarSign = '$';
constexpr char kCentsPoint = '.';
constexpr std::size_t kCentDigits = 2;

// Counts decimal digits at compile time: kMaxMoneyDollars, 2147483647, has 10, so a dollars part
// may have at most 10 digits.
constexpr std::size_t DigitCount(unsigned long long value) { return value < 10 ? 1 : 1 + DigitCount(value / 10); }
constexpr std::size_t kMaxDollarDigits = DigitCount(kMaxMoneyDollars);

// The dates are shown in the short form.
constexpr bool kShortForm = false;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSchedulePeriod(int months) {
    return std::find(kSchedulePeriods.begin(), kSchedulePeriods.end(), months) != kSchedulePeriods.end();
}

// The due day in a month: the month's last day when it is shorter.
Date DueDayIn(int year, int month, int dueDay) { return Date{year, month, std::min(dueDay, DaysInMonth(year, month))}; }

// The due date index periods from first, the first due date.
Date DueDateFrom(const Date& first, int dueDay, int periodMonths, long long index) {
    // Months counted from January of first's year, starting at 0; first in March (2) at index 5 of
    // a 2-month period gives 12, which is January of the next year.
    const long long months = first.month - 1 + index * periodMonths;
    // Whole years below the months, rounded down for months before first's year.
    const long long years = months >= 0 ? months / kMonthsPerYear : -((-months + kMonthsPerYear - 1) / kMonthsPerYear);
    // For first in January at index -1 of a 3-month period, months is -3, years is -1 and month
    // becomes 10, October of the year before.
    const int month = static_cast<int>(months - years * kMonthsPerYear) + 1;
    return DueDayIn(static_cast<int>(first.year + years), month, dueDay);
}

// Only exactly 1 takes the singular, so 0 reads "0 days".
std::string DaysText(long long days) { return std::to_string(days) + (days == 1 ? kOneDayText : kDaysText); }

Date DayBefore(const Date& date) {
    if (date.day > 1) return Date{date.year, date.month, date.day - 1};
    if (date.month > 1) return Date{date.year, date.month - 1, DaysInMonth(date.year, date.month - 1)};
    // Going back from January 1 lands on December 31 of the year before.
    return Date{date.year - 1, kMonthsPerYear, DaysInMonth(date.year - 1, kMonthsPerYear)};
}

}  // namespace

// expectedCents may be absent; only when present must it lie within its limits.
bool IsValidSchedule(const Schedule& schedule) {
    return schedule.dueDay >= kMinDueDay && schedule.dueDay <= kMaxDueDay && IsSchedulePeriod(schedule.periodMonths) &&
           (!schedule.expectedCents ||
            (*schedule.expectedCents >= kMinExpectedCents && *schedule.expectedCents <= kMaxExpectedCents)) &&
           schedule.remindDays >= kMinRemindDays && schedule.remindDays <= kMaxRemindDays &&
           IsValidDate(schedule.setOn);
}

std::string FormatExpectedAmount(long long cents) {
    // 12345 cents gives "$123.45", and 5 cents gives "$0.05", as ComposeMoney pads cents below 10.
    return ComposeMoney(cents / kCentsPerDollar, cents % kCentsPerDollar, false);
}

std::optional<long long> ParseExpectedAmount(std::string_view text) {
    const std::size_t point = text.find(kCentsPoint);
    // The text must start with "$" and hold a point, else there is no amount.
    if (text.empty() || text.front() != kDollarSign || point == std::string_view::npos) return std::nullopt;
    const std::string_view dollars = text.substr(1, point - 1);
    const std::string_view cents = text.substr(point + 1);
    // Rejects a leading zero as in "$012.00" but keeps "$0.50", needs exactly two cent digits
    // ("$1.5" fails), and the 10-digit cap keeps the sum below from overflowing before the range
    // check.
    if (dollars.empty() || dollars.size() > kMaxDollarDigits || (dollars.size() > 1 && dollars.front() == '0') ||
        cents.size() != kCentDigits) {
        return std::nullopt;
    }
    long long value = 0;
    // Dollar and cent digits are read as one number, so "$12.34" gives 1234 cents.
    for (std::string_view digits : {dollars, cents}) {
        for (char c : digits) {
            if (!IsDigit(c)) return std::nullopt;
            value = value * 10 + (c - '0');
        }
    }
    if (value < kMinExpectedCents || value > kMaxExpectedCents) return std::nullopt;
    return value;
}

std::optional<long long> ExpectedCentsOf(double amount) {
    // Going through FormatMoney rounds to cents exactly as the shown text does; a negative value
    // formats with "-" after "$", which fails the digit check and gives none.
    if (!IsWithinMoneyRange(amount)) return std::nullopt;
    return ParseExpectedAmount(FormatMoney(amount));
}

Date FirstDueDate(const Schedule& schedule) {
    const Date set = schedule.setOn;
    const Date inSetMonth = DueDayIn(set.year, set.month, schedule.dueDay);
    // Set on April 10, a due day of 15 gives April 15 and a due day of 5 gives May 5; a due day of
    // 31 set on April 30 is cut to April 30 and still counts.
    if (inSetMonth.day >= set.day) return inSetMonth;
    // A schedule set in December rolls its first due date into January of the next year.
    return set.month == kMonthsPerYear ? DueDayIn(set.year + 1, 1, schedule.dueDay)
                                       : DueDayIn(set.year, set.month + 1, schedule.dueDay);
}

Date DueDate(const Schedule& schedule, long long index) {
    return DueDateFrom(FirstDueDate(schedule), schedule.dueDay, schedule.periodMonths, index);
}

DueStatus ComputeDueStatus(const Schedule& schedule, const std::vector<Date>& payments, const Date& today) {
    std::vector<long long> paid;
    paid.reserve(payments.size());
    for (const Date& payment : payments) {
        // Payments that are not calendar dates are dropped; the rest become day numbers, sorted so
        // they are matched oldest first.
        if (IsValidDate(payment)) paid.push_back(DaysFromCivil(payment));
    }
    std::sort(paid.begin(), paid.end());

    // The due dates are paid in order, so those paid are the first
    // paidCount of them; each payment after the due date before the next
    // unpaid one pays it, whether early, on the day or late.
    const Date first = FirstDueDate(schedule);
    auto dueAt = [&](long long index) { return DueDateFrom(first, schedule.dueDay, schedule.periodMonths, index); };
    long long paidCount = 0;
    // previousDay starts one period before the first due date, so a payment after that day pays
    // the first due date early, and one on or before it pays nothing.
    long long previousDay = DaysFromCivil(dueAt(-1));
    Date next = first;
    long long nextDay = DaysFromCivil(next);
    for (long long payment : paid) {
        // After a due date is paid, previousDay becomes that date, so two payments before it (say
        // the 10th and 12th for a due 15th) pay only one due date.
        if (payment <= previousDay) continue;
        ++paidCount;
        previousDay = nextDay;
        next = dueAt(paidCount);
        nextDay = DaysFromCivil(next);
    }

    DueStatus status;
    status.nextDue = next;
    const long long todayDay = DaysFromCivil(today);
    // A next due date before today is overdue by the days since it, and always reminds.
    if (nextDay < todayDay) {
        status.state = DueState::kOverdue;
        status.days = todayDay - nextDay;
        status.remind = true;
    } else if (nextDay == todayDay) {
        status.state = DueState::kDueToday;
        status.remind = true;
    } else {
        const long long daysLeft = nextDay - todayDay;
        const bool withinRemind = daysLeft <= schedule.remindDays;
        // Outside the remind window a bill with at least one payment shows "paid until", with days
        // 0; one never paid still shows "due in" and its days.
        status.state = withinRemind || paidCount == 0 ? DueState::kDueIn : DueState::kPaidUntil;
        status.days = status.state == DueState::kDueIn ? daysLeft : 0;
        status.remind = withinRemind;
    }
    return status;
}

std::string DueStatusText(const DueStatus& status) {
    switch (status.state) {
        case DueState::kOverdue:
            return kOverdueByText + DaysText(status.days);
        case DueState::kDueToday:
            return kDueTodayText;
        case DueState::kDueIn:
            return kDueInText + DaysText(status.days);
        case DueState::kPaidUntil:
            break;
    }
    // "paid until" names the day before the next due date, in the short form.
    return kPaidUntilText + FormatBillDate(DayBefore(status.nextDue), kShortForm);
}

void SortUpcoming(std::vector<UpcomingBill>& bills) {
    // Calendar dates order as their year, month and day do.
    const auto key = [](const UpcomingBill& bill) {
        // Bills due the same day are ordered by name, so the order does not depend on the input
        // order.
        return std::tie(bill.due.nextDue.year, bill.due.nextDue.month, bill.due.nextDue.day, bill.name);
    };
    std::sort(bills.begin(), bills.end(),
              [&key](const UpcomingBill& a, const UpcomingBill& b) { return key(a) < key(b); });
}

}  // namespace vendriks
