/*
 * Turns history payment lines into dates and amounts in cents, and sums those amounts by month for
 * a spending view. A line is parsed as a date, the fixed payment text and a dollar amount; lines
 * that fail any part are dropped. MonthSpan numbers months as year * 12 + month - 1, so a span is
 * a run of consecutive integers and a payment's slot is a subtraction. SumYear adds each bill's
 * months and the totals over all bills. Every sum saturates through AddCents, which keeps
 * CentsText able to negate any value it gets.
 */
#include "history/payment_months.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

#include "bills/bill_date.h"
#include "bills/money.h"
#include "history/history_store.h"

namespace vendriks {

namespace {

constexpr int kMonthsInYear = 12;
constexpr long long kCentsInDollar = 100;
constexpr std::size_t kCentDigits = 2;
constexpr char kDollarSign = '$';
constexpr char kMinusSign = '-';
constexpr char kDecimalPoint = '.';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading digits of text, taken off it; nothing when there are none or
// their number passes limit.
std::optional<long long> TakeNumber(std::string_view& text, unsigned long long limit) {
    unsigned long long value = 0;
    std::size_t length = 0;
    while (length < text.size() && IsDigit(text[length])) {
        value = value * 10 + static_cast<unsigned long long>(text[length] - '0');
        if (value > limit) return std::nullopt;
        ++length;
    }
    if (length == 0) return std::nullopt;
    text.remove_prefix(length);
    return static_cast<long long>(value);
}

// "$", "-" when negative, the dollars, and "." with the cents when there are
// any: the amount texts the program writes, and those of older files.
std::optional<long long> ReadCents(std::string_view text) {
    // Worked examples: "$-12.5" gives -1250, "$3" gives 300, and "$3." or "$3x" give nothing.
    if (text.empty() || text.front() != kDollarSign) return std::nullopt;
    text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == kMinusSign;
    if (negative) text.remove_prefix(1);
    const std::optional<long long> dollars = TakeNumber(text, kMaxMoneyDollars);
    if (!dollars) return std::nullopt;
    long long cents = 0;
    if (!text.empty() && text.front() == kDecimalPoint) {
        text.remove_prefix(1);
        std::string_view fraction = text;
        while (!text.empty() && IsDigit(text.front())) text.remove_prefix(1);
        // The fraction is exactly the digits just skipped over.
        fraction = fraction.substr(0, fraction.size() - text.size());
        if (fraction.empty()) return std::nullopt;
        // Pads or cuts the fraction to two digits. "5" gives 50 and "125" gives 12, so the extra
        // digits are dropped, not rounded.
        for (std::size_t i = 0; i < kCentDigits; ++i) {
            cents = cents * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
        }
    }
    if (!text.empty()) return std::nullopt;
    const long long value = *dollars * kCentsInDollar + cents;
    return negative ? -value : value;
}

// Sums stop at the ends of a range symmetric about zero.
constexpr long long kMostCents = std::numeric_limits<long long>::max();

// On overflow, or on a result of exactly the lowest long long, the sum saturates to plus or minus
// kMostCents by the sign of cents. For example, a sum of kMostCents - 5 plus 10 gives kMostCents.
long long AddCents(long long sum, long long cents) {
    long long result = 0;
    if (__builtin_add_overflow(sum, cents, &result) || result < -kMostCents) {
        return cents > 0 ? kMostCents : -kMostCents;
    }
    return result;
}

// The quotient rounded to the nearest whole number, halves away from zero.
long long RoundedShare(long long total, int parts) {
    // Division truncates toward zero, so the remainder is moved away from zero by hand. For
    // example, 25 / 2 gives 13 and -25 / 2 gives -13, with parts positive here.
    const long long quotient = total / parts;
    const long long remainder = total % parts;
    if (2 * std::llabs(remainder) >= parts) return quotient + (total < 0 ? -1 : 1);
    return quotient;
}

// December 2023 gives 24287 and January 2024 gives 24288, so months stay consecutive across year
// ends.
long long MonthNumber(const Date& date) { return static_cast<long long>(date.year) * kMonthsInYear + date.month - 1; }

// How many months of the year have begun by today.
int MonthsBegun(int year, const Date& today) { return year == today.year ? today.month : kMonthsInYear; }

}  // namespace

// The date must lead the line, the payment text must follow it exactly, and everything left must
// be a whole amount.
std::optional<PaymentAmount> ReadPaymentAmount(std::string_view line) {
    const std::optional<Date> date = ParseHistoryDate(line);
    if (!date) return std::nullopt;
    std::string_view rest = line.substr(kHistoryDateLength);
    const std::string_view madeText = kPaymentMadeText;
    if (rest.substr(0, madeText.size()) != madeText) return std::nullopt;
    const std::optional<long long> cents = ReadCents(rest.substr(madeText.size()));
    if (!cents) return std::nullopt;
    return PaymentAmount{*date, *cents};
}

std::vector<PaymentAmount> ReadPaymentAmounts(const std::vector<std::string>& lines) {
    std::vector<PaymentAmount> payments;
    payments.reserve(lines.size());
    for (const std::string& line : lines) {
        if (const std::optional<PaymentAmount> payment = ReadPaymentAmount(line)) payments.push_back(*payment);
    }
    return payments;
}

// A span ending with March 2024 with count 3 starts at January 2024.
MonthSpan MonthSpan::EndingWith(const Date& last, int count) { return MonthSpan(MonthNumber(last) - count + 1, count); }

MonthSpan MonthSpan::OfYear(int year) { return MonthSpan(MonthNumber(Date{year, 1, 1}), kMonthsInYear); }

// The inverse of MonthNumber, with the day always 1.
Date MonthSpan::MonthAt(int index) const {
    const long long month = first_ + index;
    return Date{static_cast<int>(month / kMonthsInYear), static_cast<int>(month % kMonthsInYear) + 1, 1};
}

std::optional<int> MonthSpan::IndexOf(const Date& date) const {
    const long long index = MonthNumber(date) - first_;
    if (index < 0 || index >= count_) return std::nullopt;
    return static_cast<int>(index);
}

std::vector<long long> SumByMonth(const std::vector<PaymentAmount>& payments, const MonthSpan& span) {
    // A negative count gives an empty vector instead of a huge one.
    std::vector<long long> sums(static_cast<std::size_t>(std::max(span.Count(), 0)), 0);
    for (const PaymentAmount& payment : payments) {
        if (const std::optional<int> index = span.IndexOf(payment.date)) {
            long long& sum = sums[static_cast<std::size_t>(*index)];
            sum = AddCents(sum, payment.cents);
        }
    }
    return sums;
}

YearSpending SumYear(const std::vector<std::string>& billNames,
                     const std::vector<std::vector<PaymentAmount>>& payments, int year, const Date& today) {
    const MonthSpan span = MonthSpan::OfYear(year);
    YearSpending spending;
    spending.monthTotals.assign(kMonthsInYear, 0);
    // Only bills that have both a name and a payment list are counted.
    const std::size_t bills = std::min(billNames.size(), payments.size());
    for (std::size_t bill = 0; bill < bills; ++bill) {
        std::vector<long long> months = SumByMonth(payments[bill], span);
        const bool paid = std::any_of(payments[bill].begin(), payments[bill].end(),
                                      [&](const PaymentAmount& p) { return p.date.year == year; });
        // A bill is skipped only if it has no payment dated in the year at all. A bill whose
        // payments for the year sum to zero is still listed.
        if (!paid) continue;
        for (int month = 0; month < kMonthsInYear; ++month) {
            long long& total = spending.monthTotals[static_cast<std::size_t>(month)];
            total = AddCents(total, months[static_cast<std::size_t>(month)]);
        }
        spending.bills.push_back(billNames[bill]);
        spending.billMonths.push_back(std::move(months));
    }
    for (long long sum : spending.monthTotals) spending.total = AddCents(spending.total, sum);
    // The current year is divided by the months begun so far, and any other year by 12. For
    // example, 1000 cents in April of this year gives 250.
    spending.monthlyAverage = RoundedShare(spending.total, MonthsBegun(year, today));
    return spending;
}

std::vector<int> SpendingYears(const std::vector<std::vector<PaymentAmount>>& payments, const Date& today) {
    // Today's year is always present, so the list is never empty. The set also sorts the years and
    // drops duplicates.
    std::set<int> years = {today.year};
    for (const std::vector<PaymentAmount>& bill : payments) {
        for (const PaymentAmount& payment : bill) years.insert(payment.date.year);
    }
    return std::vector<int>(years.begin(), years.end());
}

std::string MonthYearText(const Date& date) { return MonthName(date.month) + ' ' + std::to_string(date.year); }

std::string CentsText(long long cents) {
    // Sums stop at the ends of a symmetric range, so the magnitude is one too.
    const long long magnitude = cents < 0 ? -cents : cents;
    // Splits the value into dollars and cents plus a sign, so -1250 becomes 12 dollars, 50 cents,
    // negative.
    return ComposeMoney(magnitude / kCentsInDollar, magnitude % kCentsInDollar, cents < 0);
}

}  // namespace vendriks
