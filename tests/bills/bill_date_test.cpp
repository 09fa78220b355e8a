/*
 * Checks the date texts of bills and of the payment history. FormatBillDate gives a long form with
 * the weekday or a short form without it. FormatHistoryDate gives month/day/year, and
 * ParseHistoryDate reads that back, giving nothing for a date the calendar does not have.
 * ParseBillDate and MonthCode take a bill date text apart by fixed positions. Each formatter is
 * paired with its parser, so a text one makes must come back through the other as the same date.
 * Damaged and extreme inputs must give a defined text or zero fields, never a fault.
 */
#include "bills/bill_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vendriks {
namespace {

// The cases include both sides of January 19, 2038, the last day a signed 32-bit count of seconds
// from 1970 reaches; a leap day; and March 1, 2100, which follows February 28 because 2100 is not
// a leap year. Days below 10 keep their leading zero, as in "March 01".
TEST(FormatBillDate, GivesLongAndShortFormsWithEnglishNames) {
    struct Case {
        Date date;
        const char* longText;
        const char* shortText;
    };
    const Case cases[] = {
        {{1998, 9, 30}, "Wednesday, September 30, 1998", "September 30, 1998"},
        {{2000, 3, 1}, "Wednesday, March 01, 2000", "March 01, 2000"},
        {{2000, 3, 5}, "Sunday, March 05, 2000", "March 05, 2000"},
        {{1970, 1, 1}, "Thursday, January 01, 1970", "January 01, 1970"},
        {{2038, 1, 19}, "Tuesday, January 19, 2038", "January 19, 2038"},
        {{2038, 1, 20}, "Wednesday, January 20, 2038", "January 20, 2038"},
        {{2024, 2, 29}, "Thursday, February 29, 2024", "February 29, 2024"},
        {{2100, 3, 1}, "Monday, March 01, 2100", "March 01, 2100"},
        {{9999, 12, 31}, "Friday, December 31, 9999", "December 31, 9999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatBillDate(c.date, true), c.longText);
        EXPECT_EQ(FormatBillDate(c.date, false), c.shortText);
        // The three-number overload takes day, month and year in that order, the reverse of Date's
        // fields, and must give the same long text.
        EXPECT_EQ(FormatBillDate(c.date.day, c.date.month, c.date.year, true), c.longText);
    }
}

TEST(FormatBillDate, DamagedFieldsGiveADefinedText) {
    // A month outside 1..12 has no name, so the text starts with the blank before the day: " 05,
    // 2000".
    EXPECT_EQ(FormatBillDate(5, 13, 2000, false), " 05, 2000");
    EXPECT_EQ(FormatBillDate(5, 0, 2000, false), " 05, 2000");
    // Day 123 is written in full rather than cut to two digits, and the year is padded to four: 99
    // gives "0099".
    EXPECT_EQ(FormatBillDate(123, 1, 99, false), "January 123, 0099");
    // Extreme values must not fault anywhere (weekday arithmetic included).
    for (int v : {-2147483647 - 1, -1, 0, 2147483647}) {
        // Each value is used for day, month and year at once, in the long form that needs a
        // weekday; only a nonempty result is required.
        EXPECT_FALSE(FormatBillDate(v, v, v, true).empty());
    }
}

// Every field is zero-padded to its width: September 30, 1998 gives "09/30/1998".
TEST(FormatHistoryDate, IsMonthDayYearWithLeadingZeros) {
    EXPECT_EQ(FormatHistoryDate(Date{1998, 9, 30}), "09/30/1998");
    EXPECT_EQ(FormatHistoryDate(Date{2000, 3, 1}), "03/01/2000");
    EXPECT_EQ(FormatHistoryDate(Date{2045, 12, 25}), "12/25/2045");
}

TEST(ParseHistoryDate, ReadsTheDateAPaymentLineStartsWith) {
    struct Case {
        const char* what;
        const char* text;
        std::optional<Date> date;
    };
    // Fields must be exactly two, two and four digits with slashes between. Text after the ten
    // date characters does not stop the read. A sign or blank in a field, another separator or a
    // short year gives nothing. So do dates the calendar lacks: 02/29/2100, 04/31, month 13, day 0
    // and year 0.
    const Case cases[] = {
        {"payment line", "12/01/2026    Payment made ------- $25.00", Date{2026, 12, 1}},
        {"date alone", "02/29/2024", Date{2024, 2, 29}},
        {"first and last day", "01/01/0001", Date{1, 1, 1}},
        {"last day", "12/31/9999", Date{9999, 12, 31}},
        {"not a leap year", "02/29/2100", std::nullopt},
        {"day 31 of a 30-day month", "04/31/2026", std::nullopt},
        {"month 13", "13/01/2026", std::nullopt},
        {"day 0", "01/00/2026", std::nullopt},
        {"year 0", "01/01/0000", std::nullopt},
        {"cut short", "12/01/202", std::nullopt},
        {"sign in a field", "+1/01/2026", std::nullopt},
        {"blank in a field", "12/ 1/2026", std::nullopt},
        {"other separator", "12-01-2026", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHistoryDate(c.text), c.date) << c.what;
    const Date date{2045, 7, 4};
    EXPECT_EQ(ParseHistoryDate(FormatHistoryDate(date)), date);
}

// Every month and both forms come back as they were formatted.
TEST(ParseBillDate, ReadsBackEveryMonthOfBothForms) {
    // MonthCode gives '0' for January through '9' for October, then 'A' and 'B'. Days 1, 9, 10 and
    // 28 cover one- and two-digit days in both forms.
    const char expectedCodes[] = "0123456789AB";
    for (int month = 1; month <= 12; ++month) {
        for (int day : {1, 9, 10, 28}) {
            for (bool longForm : {true, false}) {
                const std::string text = FormatBillDate(Date{2031, month, day}, longForm);
                const BillDateParts parts = ParseBillDate(text);
                EXPECT_EQ(parts.month, month) << text;
                EXPECT_EQ(parts.day, day) << text;
                EXPECT_EQ(parts.year, 2031) << text;
                EXPECT_EQ(MonthCode(text), expectedCodes[month - 1]) << text;
            }
        }
    }
}

TEST(ParseBillDate, BothFormsOfOneDateAgree) {
    const BillDateParts a = ParseBillDate("September 30, 1998");
    const BillDateParts b = ParseBillDate("Wednesday, September 30, 1998");
    EXPECT_EQ(a.day, 30);
    EXPECT_EQ(a.month, 9);
    EXPECT_EQ(a.year, 1998);
    EXPECT_EQ(b.day, a.day);
    EXPECT_EQ(b.month, a.month);
    EXPECT_EQ(b.year, a.year);
    // The code for March is its month number less one.
    EXPECT_EQ(MonthCode("Wednesday, March 01, 2000"), '2');
}

// Texts from a damaged file: every length, nothing read outside the text.
TEST(ParseBillDate, ShortOrForeignTextsGiveZeroFields) {
    struct Case {
        const char* text;
        int day, month, year;
        char code;
    };
    // Fields are read at fixed places, and digits stop at the first non-digit. "30, 1998" gives
    // the day and year but no month. A lone 'h' before the day, as "March" ends, is enough for
    // month 3. "3x" gives day 3, and "19y8" gives year 19. A missing field is 0, and MonthCode
    // then gives '0'.
    const Case cases[] = {
        {"", 0, 0, 0, '0'},
        {"7", 0, 0, 0, '0'},
        {"1998", 0, 0, 1998, '0'},
        {"30, 1998", 30, 0, 1998, '0'},
        {"h 30, 1998", 30, 3, 1998, '2'},
        {"xxxxxxxxxxxxxxxxxxxx", 0, 0, 0, '0'},
        {"Smarch 3x, 19y8", 3, 3, 19, '2'},  // only the letters at fixed places count
    };
    for (const Case& c : cases) {
        const BillDateParts parts = ParseBillDate(c.text);
        EXPECT_EQ(parts.day, c.day) << c.text;
        EXPECT_EQ(parts.month, c.month) << c.text;
        EXPECT_EQ(parts.year, c.year) << c.text;
        EXPECT_EQ(MonthCode(c.text), c.code) << c.text;
    }
}

}  // namespace
}  // namespace vendriks
