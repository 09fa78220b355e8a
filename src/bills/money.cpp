#include "bills/money.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vendriks {

const char* const kZeroMoneyText = "$0.00";
const char* const kZeroAmountText = "0.00";

namespace {

// The whole part is taken in 64 bits so that large totals still show their
// true value. 2^63 is exactly representable, so these bounds are exact.
constexpr double kWholeLimit = 9223372036854775808.0;  // 2^63

// A value beyond the 64-bit whole range (an infinity included) shows the end
// of the range it passed; a NaN is worth nothing and shows as zero, the same
// as a text that holds no number reads as zero.
constexpr const char* kBeyondHighText = "$9223372036854775807.00";
constexpr const char* kBeyondLowText = "$-9223372036854775808.00";

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace {

// The parts FormatMoney shows, for a value within the 64-bit whole range.
struct MoneyParts {
    bool negative = false;
    std::uint64_t dollars = 0;
    int cents = 0;
};

MoneyParts SplitMoney(double value) {
    MoneyParts parts;
    parts.negative = value < 0.0;
    const std::int64_t whole = static_cast<std::int64_t>(value);
    // Unsigned, so that the magnitude of the lowest whole value and the carry
    // from the cents both fit.
    parts.dollars = whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);

    // Cut to thousandths, then round half up on the third digit.
    const int thousandths = std::abs(static_cast<int>((value - static_cast<double>(whole)) * 1000.0));
    parts.cents = thousandths / 10 + (thousandths % 10 >= 5 ? 1 : 0);
    if (parts.cents == 100) {
        parts.cents = 0;
        ++parts.dollars;
    }
    return parts;
}

bool IsWithinWholeLimit(double value) { return value < kWholeLimit && value >= -kWholeLimit; }

}  // namespace

std::string FormatMoney(double value) {
    if (std::isnan(value)) return kZeroMoneyText;
    if (value >= kWholeLimit) return kBeyondHighText;
    if (value < -kWholeLimit) return kBeyondLowText;

    const MoneyParts parts = SplitMoney(value);
    std::string text = "$";
    if (parts.negative) text += '-';
    text += std::to_string(parts.dollars);
    text += '.';
    text += static_cast<char>('0' + parts.cents / 10);
    text += static_cast<char>('0' + parts.cents % 10);
    return text;
}

bool IsWithinMoneyRange(double value) {
    if (std::isnan(value) || !IsWithinWholeLimit(value)) return false;
    return SplitMoney(value).dollars <= kMaxMoneyDollars;
}

// Reads like the C-locale string-to-double conversion, but never through the
// process locale: white space, an optional sign, digits with an optional point
// and an optional exponent, stopping at the first character that does not fit.
// Only decimal numbers are read: "inf", "nan" and hexadecimal texts hold no
// number here and read as 0 ("0x10" reads as the 0 before the 'x'), as does a
// number too large for a double. The program never writes such texts, and an
// infinity or a NaN would spoil every total it entered.
double ParseMoney(std::string_view text) {
    if (text.empty()) return 0.0;
    text.remove_prefix(1);  // the dollar sign, whatever the character is

    std::size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos])) ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    const std::size_t numberStart = pos;
    std::size_t digits = 0;
    while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
    }
    if (digits == 0) return 0.0;

    // An exponent counts only when at least one digit follows its sign.
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponentEnd = pos + 1;
        if (exponentEnd < text.size() && (text[exponentEnd] == '+' || text[exponentEnd] == '-')) {
            ++exponentEnd;
        }
        if (exponentEnd < text.size() && IsDigit(text[exponentEnd])) {
            while (exponentEnd < text.size() && IsDigit(text[exponentEnd])) ++exponentEnd;
            pos = exponentEnd;
        }
    }

    double magnitude = 0.0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + pos;
    const auto result = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to tell from zero reads as zero; too large holds no usable
        // number. Both give 0.
        return 0.0;
    }
    if (result.ec != std::errc() || !std::isfinite(magnitude)) return 0.0;
    return negative ? -magnitude : magnitude;
}

std::string ComposeMoney(long long dollars, long long cents, bool negative) {
    std::string text = "$";
    if (negative) text += '-';
    text += std::to_string(dollars);
    text += '.';
    if (cents < 10) text += '0';
    text += std::to_string(cents);
    return text;
}

}  // namespace vendriks
