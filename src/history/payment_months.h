#pragma once

// The money of the payment history by calendar month: what the charts of the
// history and spending windows show. Amounts are whole cents, so that sums
// are exact whatever their number.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"

namespace vendriks {

// The date and amount of one payment line.
struct PaymentAmount {
    Date date;
    long long cents = 0;
};

// The date and amount of a payment line ("12/01/2026    Payment made -------
// $25.00"); nothing for a line of any other form or an amount beyond the
// money range. Fraction digits past the cents are not read.
std::optional<PaymentAmount> ReadPaymentAmount(std::string_view line);

// The payment lines that ReadPaymentAmount reads, in their order; the other
// lines are left out.
std::vector<PaymentAmount> ReadPaymentAmounts(const std::vector<std::string>& lines);

// A run of calendar months: the first of them and how many there are.
class MonthSpan {
public:
    // The count months that end with the month of last.
    static MonthSpan EndingWith(const Date& last, int count);
    // January to December of the year.
    static MonthSpan OfYear(int year);

    int Count() const { return count_; }
    // The first day of the month at index (0 for the first month).
    Date MonthAt(int index) const;
    // The index of the date's month; nothing when the span does not hold it.
    std::optional<int> IndexOf(const Date& date) const;

private:
    MonthSpan(long long firstMonth, int count) : first_(firstMonth), count_(count) {}

    long long first_;  // months since January of the year 0
    int count_;
};

// The sums of the payments in each month of the span, oldest first; a sum
// that would pass the largest long long, either way, stops there.
std::vector<long long> SumByMonth(const std::vector<PaymentAmount>& payments, const MonthSpan& span);

// What all bills paid in one year, month by month.
struct YearSpending {
    // The bills that paid anything in the year, in the order given, with
    // their twelve monthly sums.
    std::vector<std::string> bills;
    std::vector<std::vector<long long>> billMonths;
    // The twelve sums of all bills, their total and monthly average.
    std::vector<long long> monthTotals;
    long long total = 0;
    long long monthlyAverage = 0;
};

// The year's spending of the bills, whose payments come in the order of
// billNames. The average shares the total among the months of the year
// that have begun by today (all twelve for a year gone by), rounded to the
// nearest cent.
YearSpending SumYear(const std::vector<std::string>& billNames,
                     const std::vector<std::vector<PaymentAmount>>& payments, int year, const Date& today);

// The years that hold a payment, and today's year, in ascending order.
std::vector<int> SpendingYears(const std::vector<std::vector<PaymentAmount>>& payments, const Date& today);

// "March 2025": the month's English name and the year.
std::string MonthYearText(const Date& date);

// The money text of a sum of cents, as the list writes amounts ("$-12.05").
std::string CentsText(long long cents);

}  // namespace vendriks
