/*
 * Tests the bills file both ways: a version line "108", then eight CR LF lines per bill for name,
 * dollars, cents, month, day, year, balance dollars and balance cents. WriteBills takes each row's
 * shown texts apart by position. ReferenceWriteBills restates those rules one character at a time,
 * so that a large mix of damaged rows can be compared byte for byte. ReadBills rebuilds rows,
 * choosing the date form by showDay and the status by today's month and year, and reports the
 * version and whether it read to the end. The on-disk tests check that LoadBills and SaveBills
 * keep a copy of any file not read to its end before replacing it, and leave links, non-regular
 * files and read-only files untouched.
 */
#include "bills/bill_file.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bills/bill_date.h"
#include "bills/settings_file.h"
#include "tests/support/file_faults.h"
#include "tests/support/data_folder.h"

namespace vendriks {
namespace {

// In September 1998, so a bill dated in that month counts as this month's.
const Date kToday{1998, 9, 15};

// Lines joined with CR LF, each ended by one, as the writer ends them.
std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Sets only the four texts; every other field of the Bill stays as a default-built Bill has it.
Bill MakeBill(std::string name, std::string date, std::string amount, std::string balance) {
    Bill bill;
    bill.name = std::move(name);
    bill.date = std::move(date);
    bill.amount = std::move(amount);
    bill.balance = std::move(balance);
    return bill;
}

// Rows are appended in the order given, and that is the order WriteBills writes them in.
BillTable TableOf(const std::vector<Bill>& bills) {
    BillTable table;
    for (const Bill& bill : bills) table.AppendBill(bill);
    return table;
}

std::vector<std::string> Names(const BillTable& table) {
    std::vector<std::string> names;
    for (int row = 0; row < table.GetBillCount(); ++row) names.push_back(table.GetBill(row).name);
    return names;
}

// The eight lines of the Phone bill, the standard example.
std::string PhoneLines() { return Lines({"Phone", "45", "50", "9", "30", "1998", "-12", "50"}); }

// Phone's $-12.50 balance gives "-12" and "50". Gas's $-0.50 gives "-0" and "-50": under one
// dollar the minus goes on the cents as well, since "-0" read as a number is 0. Months and days
// lose their names and leading zeros: "March 05" gives "3" and "5". An empty table writes the
// version line alone.
TEST(BillFileWrite, VersionLineThenEightLinesPerBillInTableOrder) {
    const BillTable table = TableOf({
        MakeBill("Phone", "Wednesday, September 30, 1998", "$45.50", "$-12.50"),
        MakeBill("Gas", "March 05, 2000", "$0.05", "$-0.50"),
    });
    EXPECT_EQ(WriteBills(table),
              "108\r\nPhone\r\n45\r\n50\r\n9\r\n30\r\n1998\r\n-12\r\n50\r\n"
              "Gas\r\n0\r\n05\r\n3\r\n5\r\n2000\r\n-0\r\n-50\r\n");
    EXPECT_EQ(WriteBills(BillTable{}), "108\r\n");
}

// Each number line that has nothing to take becomes "0", so every bill keeps its eight lines. CR
// and LF are dropped from every text, so "Two\r\nLines" is written as "TwoLines".
TEST(BillFileWrite, TakesRowTextsApartByPosition) {
    struct Case {
        Bill bill;
        std::string lines;
    };
    const Case cases[] = {
        {MakeBill("Rent", "Sunday, December 31, 2000", "$1200.00", "$0.00"),
         Lines({"Rent", "1200", "00", "12", "31", "2000", "0", "00"})},
        {MakeBill("Water", "May 10, 1999", "$0.00", "$99999999.99"),
         Lines({"Water", "0", "00", "5", "10", "1999", "99999999", "99"})},
        {MakeBill("Small", "January 01, 2001", "$7.00", "$-0.05"),
         Lines({"Small", "7", "00", "1", "1", "2001", "-0", "-05"})},
        // Texts the program never makes still give eight lines, so that the
        // bills after them stay readable.
        {MakeBill("Odd", "", "", "$"), Lines({"Odd", "0", "0", "0", "0", "0", "0", "0"})},
        {MakeBill("Two\r\nLines", "May 10, 1999", "$1\n.00", "$2.0\r0"),
         Lines({"TwoLines", "1", "00", "5", "10", "1999", "2", "0"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteBills(TableOf({c.bill})), "108\r\n" + c.lines) << c.bill.name;
    }
}

// Rows loaded from damaged files, or changed by hand, hold texts the program
// never makes. Each still gives its eight lines, exactly as below.
TEST(BillFileWrite, OddRowTextsGiveTheseExactLines) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        Bill bill;
        std::string lines;
    };
    const std::string date = "May 10, 1999";
    // Worked through the rules below. "45.50" loses its first character as if it were the dollar
    // sign, giving dollars "5". In ".50" the point is first, so no point is found after it and
    // "50" is all dollars. "$12.345" keeps two cents characters, "34". In "$1.2.3" the cents are
    // the two characters after the first point, "2.".
    const Case cases[] = {
        {"amount without a point", MakeBill("A", date, "$45", "$1.00"),
         Lines({"A", "45", "0", "5", "10", "1999", "1", "00"})},
        {"amount without a dollar sign", MakeBill("A", date, "45.50", "1.25"),
         Lines({"A", "5", "50", "5", "10", "1999", "0", "25"})},
        {"amount and balance only a sign", MakeBill("A", date, "$", "$"),
         Lines({"A", "0", "0", "5", "10", "1999", "0", "0"})},
        {"no dollars before the point", MakeBill("A", date, "$.5", "$.75"),
         Lines({"A", "0", "5", "5", "10", "1999", "0", "75"})},
        {"point first", MakeBill("A", date, ".50", ".25"),
         Lines({"A", "50", "0", "5", "10", "1999", "25", "0"})},
        {"more than two cents digits", MakeBill("A", date, "$12.345", "$-3.999"),
         Lines({"A", "12", "34", "5", "10", "1999", "-3", "99"})},
        {"two points", MakeBill("A", date, "$1.2.3", "$4..5"),
         Lines({"A", "1", "2.", "5", "10", "1999", "4", ".5"})},
        {"negative amount", MakeBill("A", date, "$-5.00", "$-12.50"),
         Lines({"A", "-5", "00", "5", "10", "1999", "-12", "50"})},
        {"negative balances under one dollar", MakeBill("A", date, "$0.00", "$-0.5"),
         Lines({"A", "0", "00", "5", "10", "1999", "-0", "-5"})},
        {"minus and zero dollars without cents", MakeBill("A", date, "$0.00", "$-0"),
         Lines({"A", "0", "00", "5", "10", "1999", "-0", "0"})},
        {"minus and zero dollars with an empty cents part", MakeBill("A", date, "$0.00", "$-0."),
         Lines({"A", "0", "00", "5", "10", "1999", "-0", "0"})},
        {"minus and zero dollars, cents only a line end", MakeBill("A", date, "$0.00", "$-0.\r\n"),
         Lines({"A", "0", "00", "5", "10", "1999", "-0", "0"})},
        {"minus and zero dollars, a line end inside the cents", MakeBill("A", date, "$0.00", "$-0.\n5"),
         Lines({"A", "0", "00", "5", "10", "1999", "-0", "-5"})},
        {"minus and a leading zero", MakeBill("A", date, "$0.00", "$-01.00"),
         Lines({"A", "0", "00", "5", "10", "1999", "-01", "-00"})},
        {"minus without a dollar sign", MakeBill("A", date, "$0.00", "-0.50"),
         Lines({"A", "0", "00", "5", "10", "1999", "0", "50"})},
        {"empty texts", MakeBill("", "", "", ""), Lines({"", "0", "0", "0", "0", "0", "0", "0"})},
        {"name only line ends", MakeBill("\r\n\r", date, "$1.00", "$1.00"),
         Lines({"", "1", "00", "5", "10", "1999", "1", "00"})},
        {"line breaks inside every text",
         MakeBill("A\rB\nC\r\n", "May 1\n0, 19\r99", "$1\r2.5\n0", "$\n-0.0\r5"),
         Lines({"ABC", "12", "5", "0", ",", "999", "-0", "0"})},
        {"a text that is nothing but line ends", MakeBill("A", "\r\n\r\n\r\n\r\n", "\r\n", "\r\n\r\n"),
         Lines({"A", "0", "0", "0", "0", "0", "0", "0"})},
        {"zero byte kept", MakeBill("N\0ul"s, "May 10, 1999\0"s, "$1\0.00"s, "$2.0\0"s),
         Lines({"N\0ul"s, "1\0"s, "00", "0", ",", "999\0"s, "2", "0\0"s})},
        {"name longer than the reader takes", MakeBill(std::string(40, 'n'), date, "$1.00", "$1.00"),
         Lines({std::string(40, 'n'), "1", "00", "5", "10", "1999", "1", "00"})},
        // The day is found 8 characters before the end, the year in the last
        // four; shorter texts have none, or all of it is the year.
        {"date of eight characters", MakeBill("A", "12345678", "$1.00", "$1.00"),
         Lines({"A", "1", "00", "0", "12", "5678", "1", "00"})},
        {"date of seven characters", MakeBill("A", "1234567", "$1.00", "$1.00"),
         Lines({"A", "1", "00", "0", "0", "4567", "1", "00"})},
        {"date of four characters", MakeBill("A", "2000", "$1.00", "$1.00"),
         Lines({"A", "1", "00", "0", "0", "2000", "1", "00"})},
        {"date of three characters", MakeBill("A", "May", "$1.00", "$1.00"),
         Lines({"A", "1", "00", "0", "0", "May", "1", "00"})},
        {"short date with a line end", MakeBill("A", "x\r\ny", "$1.00", "$1.00"),
         Lines({"A", "1", "00", "0", "0", "xy", "1", "00"})},
        {"day with a zero then a line end", MakeBill("A", "May 0\n, 1999", "$1.00", "$1.00"),
         Lines({"A", "1", "00", "5", "0", "1999", "1", "00"})},
        {"day after a line end", MakeBill("A", "May \r5, 1999", "$1.00", "$1.00"),
         Lines({"A", "1", "00", "5", "5", "1999", "1", "00"})},
        {"two-digit months", MakeBill("A", "Friday, December 01, 2000", "$1.00", "$1.00"),
         Lines({"A", "1", "00", "12", "1", "2000", "1", "00"})},
        {"no month name", MakeBill("A", "Xxxxxxx 30, 1998", "$1.00", "$1.00"),
         Lines({"A", "1", "00", "0", "30", "1998", "1", "00"})},
        {"year of other characters", MakeBill("A", "May 10, 19x9", "$1.00", "$1.00"),
         Lines({"A", "1", "00", "5", "10", "19x9", "1", "00"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteBills(TableOf({c.bill})), "108\r\n" + c.lines) << c.what;
    }
}

// The rules of the writer stated plainly, one character at a time: what
// WriteBills must give byte for byte for any row, however it is built.
std::string WithoutLineEnds(std::string_view text) {
    // Every other byte is kept, NUL included, so a zero byte reaches the file.
    std::string kept;
    for (char c : text) {
        if (c != '\r' && c != '\n') kept += c;
    }
    return kept;
}

std::string NumberLine(std::string_view text, std::string_view sign = {}) {
    // An empty field becomes a bare "0", with no sign even when one is given, as "$-0" shows in
    // the cases above. Otherwise the sign goes before the text, which need not be digits.
    const std::string digits = WithoutLineEnds(text);
    return (digits.empty() ? std::string("0") : std::string(sign) + digits) + "\r\n";
}

std::string_view Dollars(std::string_view money) {
    // The first character is skipped whatever it is, and the dollars run up to the first point
    // after it: "$45.50" gives "45", and "$" gives nothing.
    if (money.empty()) return {};
    // The search starts at 1, so a point in the first place is skipped with it instead of ending
    // the dollars: ".50" gives "50".
    const std::size_t point = money.find('.', 1);
    return money.substr(1, point == std::string_view::npos ? std::string_view::npos : point - 1);
}

std::string_view Cents(std::string_view money) {
    // At most two characters after that point, or nothing without one: "$12.345" gives "34", and
    // "$45" gives nothing.
    const std::size_t point = money.find('.', 1);
    return point == std::string_view::npos ? std::string_view{} : money.substr(point + 1, 2);
}

std::string ReferenceWriteBills(const BillTable& table) {
    std::string out = "108\r\n";
    constexpr std::size_t kDayFromEnd = 8;
    constexpr std::size_t kYearLength = 4;
    for (const Bill& bill : table.Bills()) {
        const std::string_view date = bill.date;
        std::string_view day;
        // The day stands 8 characters before the end. "September 30, 1998" has 18 characters, so
        // it is read at index 10 and gives "30". When that character is '0', only the next one is
        // taken: "March 05, 2000" gives "5". "May 0\n, 1999" gives "\n", which is dropped, so the
        // line becomes "0".
        if (date.size() >= kDayFromEnd) {
            const std::size_t at = date.size() - kDayFromEnd;
            day = date[at] == '0' ? date.substr(at + 1, 1) : date.substr(at, 2);
        }
        // The last four characters are the year. A shorter text is all year: "May" gives "May",
        // and "x\r\ny" gives "xy" once its line ends are dropped.
        const std::string_view year = date.size() < kYearLength ? date : date.substr(date.size() - kYearLength);
        // Only a balance that begins "$-0" puts a minus on its cents, so "$-01.00" gives "-00"
        // while "-0.50", lacking the dollar sign, gives "50".
        const bool negativeUnderOneDollar = bill.balance.compare(0, 3, "$-0") == 0;
        out += WithoutLineEnds(bill.name) + "\r\n";
        out += NumberLine(Dollars(bill.amount));
        out += NumberLine(Cents(bill.amount));
        // The month is the number ParseBillDate finds, 0 when the text has no month name.
        out += NumberLine(std::to_string(ParseBillDate(date).month));
        out += NumberLine(day);
        out += NumberLine(year);
        out += NumberLine(Dollars(bill.balance));
        out += NumberLine(Cents(bill.balance), negativeUnderOneDollar ? "-" : "");
    }
    return out;
}

// Every mix of ordinary and damaged texts, many rows in one table, against
// the plain rules above.
TEST(BillFileWrite, EveryMixOfOddTextsMatchesThePlainRules) {
    using namespace std::string_literals;
    // 7 names, 14 dates, 15 amounts and 15 balances give 22050 rows in one table.
    const std::vector<std::string> names = {
        "Phone", "", "\r\n", "Two\r\nLines", "N\0ul"s, std::string(29, 'x'), std::string(100, 'y') + "\n",
    };
    const std::vector<std::string> dates = {
        "Wednesday, September 30, 1998", "January 01, 2001", "Sunday, December 31, 2000",
        "October 10, 2010", "November 11, 1911", "", "2000", "May", "1234567", "12345678",
        "May 0\n, 1999", "May \r5, 1999", "\r\n\r\n\r\n\r\n", "March 05, 2000\r",
    };
    const std::vector<std::string> amounts = {
        "$45.50", "$0.00", "$2147483647.99", "$45", "45.50", "", "$", "$.5", ".50", "$12.345",
        "$1.2.3", "$-5.00", "$1\r2.5\n0", "\r\n", "$1\0.00"s,
    };
    const std::vector<std::string> balances = {
        "$-12.50", "$0.00", "$-0.05", "$-0.5", "$-0", "$-0.", "$-0.\r\n", "$-0.\n5", "$-01.00",
        "-0.50", "", "$", "$\n-0.0\r5", "$-0\r.50", "$-2147483647.01",
    };
    BillTable table;
    for (const std::string& name : names) {
        for (const std::string& date : dates) {
            for (const std::string& amount : amounts) {
                for (const std::string& balance : balances) {
                    table.AppendBill(MakeBill(name, date, amount, balance));
                }
            }
        }
    }
    // The whole output is compared at once, so any row that differs fails the test.
    EXPECT_EQ(WriteBills(table), ReferenceWriteBills(table));
}

TEST(BillFileRoundTrip, EveryRowComesBackUnchanged) {
    // showDay 0 gives the short date form, and 1 the long one. Each row must come back unchanged,
    // including a 29-character name and amounts at the int limits.
    for (int showDay : {0, 1}) {
        const bool longForm = showDay == 1;
        const std::vector<Bill> bills = {
            MakeBill("Phone", longForm ? "Wednesday, September 30, 1998" : "September 30, 1998",
                     "$45.50", "$-12.50"),
            MakeBill("Gas", longForm ? "Sunday, March 05, 2000" : "March 05, 2000", "$0.05",
                     "$-0.50"),
            MakeBill("ABCDEFGHIJKLMNOPQRSTUVWXYZabc", longForm ? "Sunday, December 31, 2000"
                                                               : "December 31, 2000",
                     "$2147483647.99", "$-2147483647.01"),
            MakeBill("water & power", longForm ? "Wednesday, March 01, 2000" : "March 01, 2000",
                     "$0.00", "$0.00"),
        };
        BillTable loaded;
        const LoadBillsResult result = ReadBills(WriteBills(TableOf(bills)), loaded, kToday, showDay);
        EXPECT_EQ(result.fileVersion, FileVersion{108});
        EXPECT_TRUE(result.readToEnd);
        ASSERT_EQ(loaded.GetBillCount(), static_cast<int>(bills.size()));
        for (int row = 0; row < loaded.GetBillCount(); ++row) {
            const Bill& got = loaded.GetBill(row);
            const Bill& want = bills[static_cast<std::size_t>(row)];
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.date, want.date);
            EXPECT_EQ(got.amount, want.amount);
            EXPECT_EQ(got.balance, want.balance);
        }
    }
}

TEST(BillFileRead, DateIsRebuiltInTheFormShowDayChooses) {
    const std::string file = Lines({"108", "Gas", "0", "05", "3", "5", "2000", "0", "0"});
    struct Case {
        int showDay;
        const char* date;
    };
    // Of the three values tried, only 1 gives the long form with the weekday.
    for (const Case c : {Case{1, "Sunday, March 05, 2000"}, Case{0, "March 05, 2000"},
                         Case{2, "March 05, 2000"}}) {
        BillTable table;
        ReadBills(file, table, kToday, c.showDay);
        ASSERT_EQ(table.GetBillCount(), 1);
        EXPECT_EQ(table.GetBill(0).date, c.date) << c.showDay;
        EXPECT_EQ(table.GetBill(0).amount, "$0.05");
    }
}

TEST(BillFileRead, StatusIsJudgedAgainstTodaysMonthAndYear) {
    // Status depends on the amount and on the month and year alone. Day 1 and day 30 of September
    // 1998 both count as this month. A zero amount gives ZeroThisMonth, and $0.01 gives
    // PaidThisMonth. The same month of 1997, or August 1998, gives NotPaidThisMonth whatever the
    // amount.
    const std::string file = "108\r\n" +
                             Lines({"Zero", "0", "0", "9", "1", "1998", "0", "0"}) +
                             Lines({"Paid", "0", "1", "9", "30", "1998", "0", "0"}) +
                             Lines({"LastYear", "5", "0", "9", "15", "1997", "0", "0"}) +
                             Lines({"LastMonth", "5", "0", "8", "15", "1998", "0", "0"});
    BillTable table;
    ReadBills(file, table, kToday, 0);
    ASSERT_EQ(table.GetBillCount(), 4);
    EXPECT_EQ(table.GetBill(0).status, BillStatus::ZeroThisMonth);
    EXPECT_EQ(table.GetBill(1).status, BillStatus::PaidThisMonth);
    EXPECT_EQ(table.GetBill(2).status, BillStatus::NotPaidThisMonth);
    EXPECT_EQ(table.GetBill(3).status, BillStatus::NotPaidThisMonth);
}

TEST(BillFileRead, BareLineFeedsReadLikeCrLfAndNoCrEntersAName) {
    std::string bare = "108\r\n" + PhoneLines();
    // Removes every CR, leaving lines ended by a bare LF.
    for (std::size_t at; (at = bare.find('\r')) != std::string::npos;) bare.erase(at, 1);
    const struct {
        std::string input;
        bool readToEnd;
    } inputs[] = {
        {"108\r\n" + PhoneLines(), true},
        {bare, true},
        // A stray CR inside the name, and one before the line end: the name
        // loses them, so the file is kept before it is saved.
        {"108\r\nPh\rone\r\r\n45\r\n50\r\n9\r\n30\r\n1998\r\n-12\r\n50\r\n", false},
    };
    for (const auto& [input, readToEnd] : inputs) {
        BillTable table;
        const LoadBillsResult result = ReadBills(input, table, kToday, 0);
        // The third input still shows "Phone". Its CRs are lost, though, so a save would change
        // the name, and the file does not count as read to its end.
        EXPECT_EQ(result.readToEnd, readToEnd);
        ASSERT_EQ(table.GetBillCount(), 1);
        EXPECT_EQ(table.GetBill(0).name, "Phone");
        EXPECT_EQ(table.GetBill(0).date, "September 30, 1998");
        EXPECT_EQ(table.GetBill(0).amount, "$45.50");
        EXPECT_EQ(table.GetBill(0).balance, "$-12.50");
    }
}

TEST(BillFileRead, VersionDecidesTheVersionLineAndTheBalanceLines) {
    const std::string oldLayout = Lines({"Phone", "45", "50", "9", "30", "1998"}) +
                                  Lines({"Gas", "0", "05", "3", "5", "2000"});
    struct Case {
        std::string file;
        FileVersion version;
        std::vector<std::string> names;
        std::string firstBalance;
        bool readToEnd;
    };
    // Versions 102, 105 and 108 are known. A file that starts with a bill has no version and the
    // older six-line layout, and its balances show as $0.00. With 109 or 101, the line is taken
    // for a name, the next line "Phone" fails as a number, and no bill is shown.
    const Case cases[] = {
        {"102\r\n" + PhoneLines(), 102, {"Phone"}, "$-12.50", true},
        {"105\r\n" + PhoneLines(), 105, {"Phone"}, "$-12.50", true},
        {"108\r\n" + PhoneLines(), 108, {"Phone"}, "$-12.50", true},
        {oldLayout, std::nullopt, {"Phone", "Gas"}, "$0.00", true},
        // A version the reader does not know is taken for the first name.
        {"109\r\n" + PhoneLines(), 109, {}, "", false},
        {"101\r\n" + oldLayout, 101, {}, "", false},
    };
    for (const Case& c : cases) {
        BillTable table;
        const LoadBillsResult result = ReadBills(c.file, table, kToday, 0);
        EXPECT_EQ(result.fileVersion, c.version) << c.file;
        EXPECT_EQ(result.readToEnd, c.readToEnd) << c.file;
        EXPECT_EQ(Names(table), c.names) << c.file;
        if (!c.names.empty()) {
            EXPECT_EQ(table.GetBill(0).balance, c.firstBalance) << c.file;
        }
    }
}

// The reader stops at the first value that does not read as a number; the
// bills before it stay, the one being read is not shown, and the result says
// the file was not read to its end.
TEST(BillFileRead, DamageStopsTheReadingAtThatBill) {
    const std::string good = "108\r\n" + PhoneLines();
    struct Case {
        const char* what;
        std::string rest;
    };
    // A 30-character name is one more than the 29 the round trip keeps. 2147483648 and -2147483649
    // lie one step past the int limits. An empty line is taken for a name, so "Gas" is then read
    // as a number and fails.
    const Case cases[] = {
        {"name line of 30 characters", Lines({"ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", "1", "0", "9",
                                              "1", "1998", "0", "0"})},
        {"letter in a value", Lines({"Gas", "4x", "0", "9", "1", "1998", "0", "0"})},
        {"value beyond int", Lines({"Gas", "2147483648", "0", "9", "1", "1998", "0", "0"})},
        {"value below int", Lines({"Gas", "1", "0", "9", "1", "1998", "-2147483649", "0"})},
        {"lone minus sign", Lines({"Gas", "1", "0", "9", "1", "1998", "-", "0"})},
        {"NUL byte in a value", Lines({"Gas", "1", std::string_view("\0", 1), "9"})},
        {"bill cut short", Lines({"Gas", "12", "0"})},
        {"name without values", "Gas"},
        {"empty name line before a bill", Lines({"", "Gas", "1", "0", "9", "1", "1998", "0", "0"})},
        {"bill after damage is lost too",
         Lines({"Gas", "x"}) + Lines({"Rent", "1", "0", "9", "1", "1998", "0", "0"})},
    };
    for (const Case& c : cases) {
        BillTable table;
        const LoadBillsResult result = ReadBills(good + c.rest, table, kToday, 0);
        EXPECT_FALSE(result.readToEnd) << c.what;
        EXPECT_EQ(Names(table), std::vector<std::string>{"Phone"}) << c.what;
    }
}

TEST(BillFileRead, FilesThatEndCleanlyReadToTheirEnd) {
    struct Case {
        const char* what;
        std::string file;
        int bills;
    };
    // Blank lines after the last bill are not a bill, and values may stand on one line separated
    // by blanks. The extremes are INT_MAX dollars, INT_MIN balance dollars and cents from 99 to
    // -99.
    const Case cases[] = {
        {"empty file", "", 0},
        {"version line only", "108\r\n", 0},
        {"version without line end", "108", 0},
        {"blank lines after the last bill", "108\r\n" + PhoneLines() + "\r\n\r\n  \r\n", 1},
        {"last line without line end",
         "108\r\nPhone\r\n45\r\n50\r\n9\r\n30\r\n1998\r\n-12\r\n50", 1},
        {"values on one line", "108\r\nPhone\r\n45 50 9 30 1998 -12 50\r\n", 1},
        {"extreme values", Lines({"108", "Max", "2147483647", "99", "12", "31", "9999",
                                  "-2147483648", "-99"}),
         1},
    };
    for (const Case& c : cases) {
        BillTable table;
        const LoadBillsResult result = ReadBills(c.file, table, kToday, 1);
        EXPECT_TRUE(result.readToEnd) << c.what;
        EXPECT_EQ(table.GetBillCount(), c.bills) << c.what;
    }
    BillTable table;
    // Read again with showDay 0 for the short date. The balance of INT_MIN dollars and -99 cents
    // shows as $-2147483648.99.
    ReadBills(cases[6].file, table, kToday, 0);
    EXPECT_EQ(table.GetBill(0).amount, "$2147483647.99");
    EXPECT_EQ(table.GetBill(0).date, "December 31, 9999");
    EXPECT_EQ(table.GetBill(0).balance, "$-2147483648.99");
}

// Values the program never writes. A bill is left out only when no row can
// show it and save it readably; the bills after it still load. Values that a
// save would store changed show as the calendar and the money text make them.
// Either way the file counts as not read to its end, so the next save keeps a
// copy of it first.
TEST(BillFileRead, ValuesTheProgramNeverWrites) {
    struct Case {
        const char* what;
        std::vector<std::string_view> values;  // amount, cents, month, day, year, balance, cents
        bool shown;
        bool readToEnd;
        const char* amount;
        const char* date;
        const char* balance;
    };
    // Signed amounts and any four-digit year are shown, and the file still reads to its end. Cents
    // beyond ±99 show as read, "$5.100", but a save keeps two digits, so the file is not read to
    // its end. Days and months out of range are carried by the calendar: September 31 gives
    // October 1, and month 0 gives December of the year before. Signed amount cents, years outside
    // 0..9999 and dates carried past 9999 leave the bill out.
    const Case cases[] = {
        {"signed amount", {"-5", "0", "9", "1", "1998", "0", "0"}, true, true, "$-5.00",
         "September 01, 1998", "$0.00"},
        {"year before 1970", {"5", "0", "9", "1", "1969", "0", "0"}, true, true, "$5.00",
         "September 01, 1969", "$0.00"},
        {"year after 2037", {"5", "0", "9", "1", "2038", "0", "0"}, true, true, "$5.00",
         "September 01, 2038", "$0.00"},
        {"year 0", {"5", "0", "9", "1", "0", "0", "0"}, true, true, "$5.00",
         "September 01, 0000", "$0.00"},
        {"amount cents beyond 99", {"5", "100", "9", "1", "1998", "0", "0"}, true, false,
         "$5.100", "September 01, 1998", "$0.00"},
        {"balance cents beyond 99", {"5", "0", "9", "1", "1998", "0", "100"}, true, false,
         "$5.00", "September 01, 1998", "$0.100"},
        {"balance cents below -99", {"5", "0", "9", "1", "1998", "0", "-100"}, true, false,
         "$5.00", "September 01, 1998", "$-0.100"},
        {"day 31 of September", {"5", "0", "9", "31", "1998", "0", "0"}, true, false, "$5.00",
         "October 01, 1998", "$0.00"},
        {"February 29 of 1999", {"5", "0", "2", "29", "1999", "0", "0"}, true, false, "$5.00",
         "March 01, 1999", "$0.00"},
        {"day 0", {"5", "0", "9", "0", "1998", "0", "0"}, true, false, "$5.00",
         "August 31, 1998", "$0.00"},
        {"month 0", {"5", "0", "0", "1", "1998", "0", "0"}, true, false, "$5.00",
         "December 01, 1997", "$0.00"},
        {"month 13", {"5", "0", "13", "1", "1998", "0", "0"}, true, false, "$5.00",
         "January 01, 1999", "$0.00"},
        {"signed amount cents", {"5", "-5", "9", "1", "1998", "0", "0"}, false, false, "", "", ""},
        {"year of five digits", {"5", "0", "9", "1", "10000", "0", "0"}, false, false, "", "", ""},
        {"negative year", {"5", "0", "9", "1", "-1998", "0", "0"}, false, false, "", "", ""},
        {"day carried past 9999", {"5", "0", "12", "32", "9999", "0", "0"}, false, false, "", "",
         ""},
        {"day far beyond any month", {"5", "0", "1", "2147483647", "1998", "0", "0"}, false, false,
         "", "", ""},
        {"month far beyond any year", {"5", "0", "2147483647", "1", "2147483647", "0", "0"}, false,
         false, "", "", ""},
    };
    // A good bill after the odd one shows that reading goes on past it.
    const std::string rent = Lines({"Rent", "1", "0", "9", "1", "1998", "0", "0"});
    for (const Case& c : cases) {
        std::string odd = Lines({"Odd"});
        for (std::string_view value : c.values) odd += Lines({value});
        BillTable table;
        const LoadBillsResult result = ReadBills("108\r\n" + PhoneLines() + odd + rent, table,
                                                 kToday, 0);
        EXPECT_EQ(result.readToEnd, c.readToEnd) << c.what;
        if (!c.shown) {
            EXPECT_EQ(Names(table), (std::vector<std::string>{"Phone", "Rent"})) << c.what;
            continue;
        }
        ASSERT_EQ(Names(table), (std::vector<std::string>{"Phone", "Odd", "Rent"})) << c.what;
        EXPECT_EQ(table.GetBill(1).amount, c.amount) << c.what;
        EXPECT_EQ(table.GetBill(1).date, c.date) << c.what;
        EXPECT_EQ(table.GetBill(1).balance, c.balance) << c.what;
    }
}

TEST(BillFileRead, NulByteEndsTheName) {
    // The name stops at the zero byte, so "Ph\0one" shows as "Ph"; a save would write it shorter,
    // so the file does not read to its end.
    const std::string file = "108\r\n" + Lines({std::string_view("Ph\0one", 6), "1", "0", "9",
                                                "1", "1998", "0", "0"});
    BillTable table;
    // The name would be saved shorter, so the file must be kept first.
    EXPECT_FALSE(ReadBills(file, table, kToday, 0).readToEnd);
    EXPECT_EQ(Names(table), std::vector<std::string>{"Ph"});
}

// Each test gets a new DataFolder for user "7", and SetUp stops the test if it was not made. dir_
// and files_ refer into folder_ and are declared after it, so they are bound only once it is
// built.
class BillFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.Made()); }

    test::DataFolder folder_{"7"};
    const ScratchDir& dir_ = folder_.Dir();
    const UserFiles& files_ = folder_.Files();
};

// Loading creates the missing file with zero bytes. There is no version line, and an empty file
// counts as read to its end.
TEST_F(BillFileOnDisk, MissingFileIsCreatedEmptyAndLoadsNothing) {
    BillTable table;
    const LoadBillsResult result = LoadBills(files_, table, kToday, 0);
    EXPECT_EQ(table.GetBillCount(), 0);
    EXPECT_FALSE(result.fileVersion.has_value());
    EXPECT_TRUE(result.readToEnd);
    ASSERT_TRUE(std::filesystem::exists(files_.BillsPath()));
    EXPECT_EQ(std::filesystem::file_size(files_.BillsPath()), 0u);
}

// 5000 rows are far more than one read buffer, so lines cross buffer ends. Writing each loaded
// table back must give the same bytes.
TEST_F(BillFileOnDisk, LargeFileLoadsLikeTheSameBytesInMemory) {
    // Far more than one read buffer, so that lines cross buffer ends.
    BillTable written;
    for (int i = 0; i < 5000; ++i) {
        written.AppendBill(MakeBill("Bill " + std::to_string(i), "Sunday, March 05, 2000",
                                    "$" + std::to_string(i) + ".05", "$-0.50"));
    }
    const std::string bytes = WriteBills(written);
    ScratchDir::Write(files_.BillsPath(), bytes);

    BillTable fromDisk;
    BillTable fromMemory;
    const LoadBillsResult disk = LoadBills(files_, fromDisk, kToday, 1);
    const LoadBillsResult memory = ReadBills(bytes, fromMemory, kToday, 1);
    EXPECT_TRUE(disk.readToEnd);
    EXPECT_TRUE(memory.readToEnd);
    ASSERT_EQ(fromDisk.GetBillCount(), 5000);
    EXPECT_EQ(WriteBills(fromDisk), bytes);
    EXPECT_EQ(WriteBills(fromMemory), bytes);
}

TEST_F(BillFileOnDisk, SaveWritesTheRowsInTheirPresentOrder) {
    BillTable table = TableOf({
        MakeBill("b", "May 10, 1999", "$1.00", "$0.00"),
        MakeBill("C", "May 10, 1999", "$3.00", "$0.00"),
        MakeBill("a", "May 10, 1999", "$2.00", "$0.00"),
    });
    // The expected order C, a, b puts the capital first.
    table.SortRows(kNameColumn, 0);
    const SaveBillsResult saved = SaveBills(files_, table, SystemFileLayer());
    EXPECT_TRUE(saved.saved);
    EXPECT_FALSE(saved.backup.has_value());

    BillTable loaded;
    LoadBills(files_, loaded, kToday, 0);
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"C", "a", "b"}));
    // The folder holds only the bills file: no backup and nothing else left behind by the save.
    EXPECT_EQ(dir_.Names(), std::set<std::string>{"usr7.dat"});
}

TEST_F(BillFileOnDisk, OlderLayoutIsRewrittenInTheCurrentOneWithoutBackup) {
    // A file in the older layout without a version line reads to its end, so it is replaced
    // without a copy, and each bill gains the balance lines "0" and "00".
    ScratchDir::Write(files_.BillsPath(), Lines({"Phone", "45", "50", "9", "30", "1998"}));
    BillTable table;
    LoadBills(files_, table, kToday, 0);
    const SaveBillsResult saved = SaveBills(files_, table, SystemFileLayer());
    EXPECT_TRUE(saved.saved);
    EXPECT_FALSE(saved.backup.has_value());
    EXPECT_EQ(ScratchDir::Read(files_.BillsPath()),
              "108\r\n" + Lines({"Phone", "45", "50", "9", "30", "1998", "0", "00"}));
}

// Saving after a load that stopped early would drop the bills the reader
// could not reach; their bytes are kept first, and no backup is replaced.
TEST_F(BillFileOnDisk, FileNotReadToItsEndIsKeptBeforeItIsReplaced) {
    // "x" stops the reading at Gas, so Gas and Rent never reach the table.
    const std::string damaged = "108\r\n" + PhoneLines() + Lines({"Gas", "x", "Rent", "1"});
    ScratchDir::Write(files_.BillsPath(), damaged);
    BillTable table;
    EXPECT_FALSE(LoadBills(files_, table, kToday, 0).readToEnd);
    EXPECT_FALSE(BillFileReadsToEnd(files_.BillsPath()));

    // The copy holds the damaged bytes, and the new file holds only Phone.
    const SaveBillsResult first = SaveBills(files_, table, SystemFileLayer());
    EXPECT_TRUE(first.saved);
    ASSERT_TRUE(first.backup.has_value());
    EXPECT_EQ(ScratchDir::Read(*first.backup), damaged);
    EXPECT_EQ(ScratchDir::Read(files_.BillsPath()), "108\r\n" + PhoneLines());
    EXPECT_TRUE(BillFileReadsToEnd(files_.BillsPath()));

    // The saved file reads to its end, so the next save makes no copy.
    EXPECT_FALSE(SaveBills(files_, table, SystemFileLayer()).backup.has_value());

    const std::string damagedAgain = "108\r\n" + Lines({"Only", "1", "0", "9", "1", "1998", "0"});
    ScratchDir::Write(files_.BillsPath(), damagedAgain);
    // A second damaged file gets a new copy, "backup-2", and the first copy is left as it was.
    const SaveBillsResult second = SaveBills(files_, table, SystemFileLayer());
    ASSERT_TRUE(second.backup.has_value());
    EXPECT_NE(*second.backup, *first.backup);
    EXPECT_EQ(ScratchDir::Read(*second.backup), damagedAgain);
    EXPECT_EQ(ScratchDir::Read(*first.backup), damaged);
    EXPECT_EQ(dir_.Names(),
              (std::set<std::string>{"usr7.dat", "usr7.dat.backup-1", "usr7.dat.backup-2"}));

    // Changed in place by another program to the same length, after this
    // process wrote it: looked at again, not taken for the file it wrote.
    std::string sameLength = ScratchDir::Read(files_.BillsPath());
    // The last cents line "50" becomes "xx", so the length stays as this process wrote it.
    sameLength.replace(sameLength.size() - 4, 2, "xx");
    ScratchDir::Write(files_.BillsPath(), sameLength);
    EXPECT_FALSE(BillFileReadsToEnd(files_.BillsPath()));
    EXPECT_TRUE(SaveBills(files_, table, SystemFileLayer()).backup.has_value());
}

TEST_F(BillFileOnDisk, NothingIsSavedWhenTheUnreadFileCannotBeKept) {
    // A directory where the file should be can be neither read nor copied.
    std::filesystem::create_directory(files_.BillsPath());
    const SaveBillsResult result =
        SaveBills(files_, TableOf({MakeBill("Phone", "May 10, 1999", "$1.00", "$0.00")}),
                  SystemFileLayer());
    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(result.backup.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(files_.BillsPath()));
}

// A name cut at a zero byte would be saved shorter: the file is kept first.
TEST_F(BillFileOnDisk, NameWithAZeroByteIsKeptBeforeTheShorterNameIsSaved) {
    // A zero byte inside the name cuts it to "Ph" on reading, so the save keeps a copy of the
    // original bytes before writing the shorter name.
    const std::string file = "108\r\n" + Lines({std::string_view("Ph\0one", 6), "1", "0", "9", "1", "1998", "0", "0"});
    ScratchDir::Write(files_.BillsPath(), file);
    BillTable table;
    LoadBills(files_, table, kToday, 0);
    const SaveBillsResult saved = SaveBills(files_, table, SystemFileLayer());
    EXPECT_TRUE(saved.saved);
    ASSERT_TRUE(saved.backup.has_value());
    EXPECT_EQ(ScratchDir::Read(*saved.backup), file);
}

// Whatever stands at the name instead of a regular file is not read (a FIFO
// does not block the login), not saved over and not copied.
TEST_F(BillFileOnDisk, ALinkOrAnythingButARegularFileIsLeftAlone) {
    // Each kind of intruder gets a fresh folder.
    for (const test::Intruder intruder : test::kIntruders) {
        SCOPED_TRACE(test::NameOf(intruder));
        const test::DataFolder folder("7");
        const ScratchDir& dir = folder.Dir();
        const UserFiles& files = folder.Files();
        const std::string other = "108\r\n" + PhoneLines();
        // Each link target holds a readable bills or settings file. A read through the link would
        // therefore show Phone, or showDay 1, instead of the empty table and showDay 0 expected.
        test::PlantIntruder(intruder, files.BillsPath(), dir.Path() / "other", other);
        test::PlantIntruder(intruder, files.SettingsPath(), dir.Path() / "other-settings", "[OPTIONS]\r\nshowDay=1\r\n");
        BillTable table;
        EXPECT_EQ(LoadBills(files, table, kToday, 0).fileVersion, std::nullopt);
        EXPECT_EQ(table.GetBillCount(), 0);
        Settings settings;
        LoadSettings(files, settings);
        EXPECT_EQ(settings.showDay, 0);

        const SaveAllResult result =
            SaveAll(files, settings, TableOf({MakeBill("Gas", "May 10, 1999", "$1.00", "$0.00")}), SystemFileLayer());
        // Either kind of link gives kLink, and every other intruder gives kNotRegular. failedFile
        // names the settings file, and the bills result gives the same problem with no backup.
        const bool link = intruder == test::Intruder::kLinkToFile || intruder == test::Intruder::kDanglingLink;
        const FileProblem expected = link ? FileProblem::kLink : FileProblem::kNotRegular;
        EXPECT_FALSE(result.settingsSaved);
        EXPECT_FALSE(result.bills.saved);
        EXPECT_EQ(result.bills.problem, expected);
        EXPECT_EQ(result.failedFile, files.SettingsPath());
        EXPECT_EQ(result.problem, expected);
        EXPECT_FALSE(result.bills.backup.has_value());
        // A planted link is still a link afterwards, and the file it points to keeps its bytes.
        EXPECT_EQ(std::filesystem::is_symlink(files.BillsPath()), link);
        if (intruder == test::Intruder::kLinkToFile) {
            EXPECT_EQ(ScratchDir::Read(dir.Path() / "other"), other);
        }
    }
}

// A file the person made read-only stays as it is, damaged or not, and no
// backup piles up at every save.
TEST_F(BillFileOnDisk, ReadOnlyFileIsNotReplaced) {
    // A readable file and a damaged one both stay byte for byte at mode 0444. The save fails with
    // kReadOnly, and no backup is made even for the damaged one.
    for (const std::string& bytes : {"108\r\n" + PhoneLines(), "108\r\n" + Lines({"Gas", "x"})}) {
        const test::DataFolder folder("7");
        const ScratchDir& dir = folder.Dir();
        const UserFiles& files = folder.Files();
        ScratchDir::Write(files.BillsPath(), bytes);
        test::SetMode(files.BillsPath(), 0444);
        const SaveBillsResult result =
            SaveBills(files, TableOf({MakeBill("Gas", "May 10, 1999", "$1.00", "$0.00")}), SystemFileLayer());
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.problem, FileProblem::kReadOnly);
        EXPECT_STREQ(FileProblemReason(result.problem), "it is read-only");
        EXPECT_EQ(ScratchDir::Read(files.BillsPath()), bytes);
        EXPECT_EQ(dir.Names(), std::set<std::string>{"usr7.dat"});
    }
}

}  // namespace
}  // namespace vendriks
