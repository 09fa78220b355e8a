#include "bills/money.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace vendriks {
namespace {

struct FormatCase {
    double value;
    const char* text;
};

TEST(FormatMoney, CutsToThousandthsThenRoundsHalfUpAwayFromZero) {
    const FormatCase cases[] = {
        {0.0, "$0.00"},
        {-0.0, "$0.00"},
        {5.0, "$5.00"},
        {0.05, "$0.05"},
        {0.5, "$0.50"},
        {12.05, "$12.05"},
        {-3.5, "$-3.50"},
        {-0.4, "$-0.40"},
        {9.996, "$10.00"},       // rounding carries into the dollars
        {0.999, "$1.00"},
        {99.995, "$100.00"},
        {0.125, "$0.13"},
        {0.124, "$0.12"},
        {12.004, "$12.00"},
        {12.0049, "$12.00"},     // only the third decimal is looked at
        {1.005, "$1.00"},        // held as 1.00499...
        {1.01 + 1.00, "$2.01"},  // held as 2.00999...
        {0.10 + 0.20, "$0.30"},
        {-0.004, "$-0.00"},      // a negative value that rounds to zero keeps its sign
        {-0.005, "$-0.01"},
        {-12.345, "$-12.35"},
        {-9.996, "$-10.00"},
        {99999999.99, "$99999999.99"},
        {2147483647.0, "$2147483647.00"},
        {-2147483648.0, "$-2147483648.00"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatMoney(c.value), c.text) << "value " << c.value;
    }
}

// Whole parts beyond the 32-bit range keep their true value up to the 64-bit
// range; beyond that, and for infinities, the end of that range shows; a NaN
// shows as zero.
TEST(FormatMoney, ValuesBeyondTheUsualRangeGiveDefinedTexts) {
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        {2147483648.0, "$2147483648.00"},
        {-2147483649.5, "$-2147483649.50"},
        {1e15 + 0.25, "$1000000000000000.25"},
        {9223372036854774784.0, "$9223372036854774784.00"},  // largest double below 2^63
        {-9223372036854775808.0, "$-9223372036854775808.00"},
        {9223372036854775808.0, "$9223372036854775807.00"},
        {1e300, "$9223372036854775807.00"},
        {inf, "$9223372036854775807.00"},
        {-1e300, "$-9223372036854775808.00"},
        {-inf, "$-9223372036854775808.00"},
        {std::numeric_limits<double>::quiet_NaN(), "$0.00"},
        {std::numeric_limits<double>::denorm_min(), "$0.00"},
        {-std::numeric_limits<double>::denorm_min(), "$-0.00"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatMoney(c.value), c.text) << "value " << c.value;
    }
}

TEST(IsWithinMoneyRange, AllowsWholeDollarsUpTo32BitsOfEitherSign) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        bool within;
    } cases[] = {
        {0.0, true},
        {-0.004, true},
        {99999999.99, true},
        {2147483647.0, true},
        {2147483647.994, true},
        {2147483647.996, false},  // the cents carry into a dollar beyond the range
        {2147483648.0, false},
        {-2147483647.994, true},
        {-2147483647.996, false},
        {-2147483648.0, false},
        {1e300, false},
        {inf, false},
        {-inf, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsWithinMoneyRange(c.value), c.within) << FormatMoney(c.value);
    }
}

struct ParseCase {
    const char* text;
    double value;
};

TEST(ParseMoney, DropsTheFirstCharacterAndReadsADecimalNumber) {
    const ParseCase cases[] = {
        {"$0.00", 0.0},
        {"$-12.50", -12.5},
        {"$99999999.99", 99999999.99},
        {"$", 0.0},
        {"", 0.0},
        {"X25", 25.0},            // the first character is dropped whatever it is
        {"25", 5.0},
        {"$ \t\n+7.25", 7.25},    // leading white space and a plus sign
        {"$12.", 12.0},
        {"$.5", 0.5},
        {"$.", 0.0},
        {"$-", 0.0},
        {"$-.", 0.0},
        {"$abc", 0.0},
        {"$12abc", 12.0},         // stops at the first character that does not fit
        {"$1.2.3", 1.2},
        {"$1,50", 1.0},           // a comma is never a decimal point
        {"$1e3", 1000.0},
        {"$1.5E-1", 0.15},
        {"$2e", 2.0},             // an exponent needs a digit
        {"$2e+", 2.0},
        {"$2e-x", 2.0},
        {"$ - 5", 0.0},           // no blank between sign and digits
        {"$0x10", 0.0},           // hexadecimal is not read
        {"$inf", 0.0},
        {"$-INFINITY", 0.0},
        {"$nan", 0.0},
        {"$1e999", 0.0},          // too large for a double
        {"$1e-999", 0.0},
        {"$00012.50", 12.5},
    };
    for (const ParseCase& c : cases) {
        EXPECT_DOUBLE_EQ(ParseMoney(c.text), c.value) << "text \"" << c.text << "\"";
    }
}

TEST(ParseMoney, ReadsEveryMoneyTextBackToItsRoundedValue) {
    for (double value : {0.01, 0.3, 12.5, -0.5, -12.35, 45.5, 99999999.99, -1000000.0}) {
        const std::string text = FormatMoney(value);
        EXPECT_EQ(FormatMoney(ParseMoney(text)), text);
    }
}

TEST(ParseMoney, StopsAtTheEndOfAViewThatIsNotNulTerminated) {
    const std::string buffer = "$12.34567";
    EXPECT_DOUBLE_EQ(ParseMoney(std::string_view(buffer).substr(0, 5)), 12.3);
}

TEST(ComposeMoney, BuildsTheTextFromStoredParts) {
    EXPECT_EQ(ComposeMoney(45, 50, false), "$45.50");
    EXPECT_EQ(ComposeMoney(0, 5, false), "$0.05");
    EXPECT_EQ(ComposeMoney(0, 50, true), "$-0.50");
    EXPECT_EQ(ComposeMoney(12, 0, true), "$-12.00");
    EXPECT_EQ(ComposeMoney(0, 0, false), kZeroMoneyText);
}

// A locale with a decimal comma must change neither direction.
TEST(MoneyText, IgnoresTheProcessLocale) {
    const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                        "nl_NL.UTF-8", "de_DE", "fr_FR"};
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            found = name;
            break;
        }
    }
    if (found == nullptr) {
        std::setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no decimal-comma locale is installed";
    }
    const std::string formatted = FormatMoney(-12.345);
    const double parsed = ParseMoney("$1234.56");
    const double commaParsed = ParseMoney("$1234,56");
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(formatted, "$-12.35");
    EXPECT_DOUBLE_EQ(parsed, 1234.56);
    EXPECT_DOUBLE_EQ(commaParsed, 1234.0);
}

}  // namespace
}  // namespace vendriks
