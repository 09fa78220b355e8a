#pragma once

#include <string>
#include <string_view>

namespace vendriks {

// The text of a zero amount, "$0.00".
extern const char* const kZeroMoneyText;
// The start text of the pay and balance amount boxes, "0.00".
extern const char* const kZeroAmountText;

// Money value to money text: "$", "-" when negative, whole dollars, ".", two
// cent digits. The value is cut to thousandths, then rounded half up to
// hundredths away from zero.
std::string FormatMoney(double value);

// The most whole dollars a money text may show, of either sign: the data
// file keeps the dollars as 32-bit integers, and the sign is taken off the
// lowest of them, so the range is kept symmetric.
constexpr unsigned long long kMaxMoneyDollars = 2147483647ULL;

// True when FormatMoney(value) shows at most kMaxMoneyDollars whole dollars
// (after the rounding of the cents); false for NaN and infinities.
bool IsWithinMoneyRange(double value);

// Money text to money value: the first character is dropped, whatever it is,
// and the rest is read like a C-locale decimal number; no number reads as 0.
double ParseMoney(std::string_view text);

// The money text of stored parts: "$", "-" when negative, dollars, ".", and the
// cents with a leading "0" when below 10.
std::string ComposeMoney(long long dollars, long long cents, bool negative);

}  // namespace vendriks
