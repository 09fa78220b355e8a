/*
 * Checks the text form of bill schedules, where WriteSchedules turns named schedules into a
 * version line plus one CR LF ended line per bill and ReadSchedules turns such bytes back into
 * schedules with a readToEnd flag. Each bill line holds the due day, the period in months, the
 * remind days, the set-on date as MM/DD/YYYY and the expected amount as money text or empty, all
 * TAB separated, and then the name, which runs to the line end. The tests fix which bills the
 * writer leaves out, which damaged lines or files the reader skips, and that a written file reads
 * back to the same bytes.
 */
#include "bills/schedule_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendriks {
namespace {

// The reader needs this line byte for byte: a different number or a trailing blank makes it take
// nothing from the file.
const std::string kVersion = "Vendriks schedules 1\r\n";

// A line of the file for a bill named name, CR LF ended.
std::string Line(const std::string& fields, const std::string& name) { return fields + "\t" + name + "\r\n"; }

// The first five fields of a valid line: due on the 15th every month, reminded 3 days ahead, set
// on January 10, 2026, expecting $54.20.
const std::string kGoodFields = "15\t1\t3\t01/10/2026\t$54.20";

std::vector<ScheduledBill> TwoBills() {
    return {
        {"Electric", Schedule{15, 1, 5420, 3, {2026, 1, 10}}},
        // Leading blank and a TAB in the name: it runs to the end of its line.
        {" Rent\tflat", Schedule{31, 12, std::nullopt, 0, {2025, 12, 31}}},
    };
}

// Keeps the read order, so a comparison checks both which bills survived and their order.
std::vector<std::string> Names(const ReadSchedulesResult& result) {
    std::vector<std::string> names;
    for (const ScheduledBill& bill : result.schedules) names.push_back(bill.name);
    return names;
}

TEST(ScheduleFileWrite, VersionLineThenOneLinePerBill) {
    EXPECT_EQ(WriteSchedules(TwoBills()), kVersion +
                                              "15\t1\t3\t01/10/2026\t$54.20\tElectric\r\n"
                                              "31\t12\t0\t12/31/2025\t\t Rent\tflat\r\n");
    // An empty list still writes the version line.
    EXPECT_EQ(WriteSchedules({}), kVersion);
}

TEST(ScheduleFileWrite, LeavesOutWhatCannotBeReadBack) {
    // Each bill appended below breaks a rule that the reader checks. The writer drops all five, so
    // the output equals the two-bill file.
    std::vector<ScheduledBill> bills = TwoBills();
    bills.push_back({"Electric", Schedule{1, 1, std::nullopt, 3, {2026, 1, 10}}});   // second of a name
    bills.push_back({"Water", Schedule{1, 5, std::nullopt, 3, {2026, 1, 10}}});      // period 5
    bills.push_back({"", Schedule{1, 1, std::nullopt, 3, {2026, 1, 10}}});           // no name
    bills.push_back({"Gas\r\n", Schedule{1, 1, std::nullopt, 3, {2026, 1, 10}}});    // line end in the name
    bills.push_back({std::string("G\0s", 3), Schedule{1, 1, std::nullopt, 3, {2026, 1, 10}}});
    EXPECT_EQ(WriteSchedules(bills), WriteSchedules(TwoBills()));
}

TEST(ScheduleFileRead, RoundTripsByteForByte) {
    const std::string bytes = WriteSchedules(TwoBills());
    const ReadSchedulesResult result = ReadSchedules(bytes);
    // Nothing had to be skipped here, so readToEnd stays true.
    EXPECT_TRUE(result.readToEnd);
    EXPECT_EQ(result.schedules, TwoBills());
    EXPECT_EQ(WriteSchedules(result.schedules), bytes);
}

TEST(ScheduleFileRead, WholeFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
    };
    // Empty input reads to the end with no bills, and the version line and the bill lines may also
    // end in a bare LF. The range case uses the edge values each field accepts: days 1 and 31,
    // remind 0 and 60, years 1 and 9999, one cent and $2147483647.99, the 2000 leap day and
    // February 28, 2100.
    const Case cases[] = {
        {"empty, no file", "", {}},
        {"version line alone", kVersion, {}},
        {"bare line feeds", "Vendriks schedules 1\n" + kGoodFields + "\tA\n" + kGoodFields + "\tB\n", {"A", "B"}},
        {"every period and the range ends",
         kVersion + Line("1\t1\t0\t01/01/0001\t$0.01", "A") + Line("31\t2\t60\t12/31/9999\t$2147483647.99", "B") +
             Line("29\t3\t3\t02/29/2000\t", "C") + Line("30\t6\t3\t02/28/2100\t", "D") +
             Line("10\t12\t3\t06/01/2026\t", "E"),
         {"A", "B", "C", "D", "E"}},
    };
    for (const Case& c : cases) {
        const ReadSchedulesResult result = ReadSchedules(c.bytes);
        EXPECT_TRUE(result.readToEnd) << c.what;
        EXPECT_EQ(Names(result), c.names) << c.what;
    }
}

// A damaged line is left out and the lines after it are read.
TEST(ScheduleFileRead, DamagedLinesAreLeftOut) {
    struct Case {
        const char* what;
        std::string line;
    };
    // These cases pin the line rules: a due day from 1 to 31 with no sign or leading zero, remind
    // days from 0 to 60, a date in exact MM/DD/YYYY form that is a real day, an amount that is
    // empty or a positive dollar amount in range, and a name that is not empty and has no CR or
    // NUL.
    const Case cases[] = {
        {"due day 0", Line("0\t1\t3\t01/10/2026\t", "X")},
        {"due day 32", Line("32\t1\t3\t01/10/2026\t", "X")},
        {"due day with a leading zero", Line("015\t1\t3\t01/10/2026\t", "X")},
        {"due day not a number", Line("1x\t1\t3\t01/10/2026\t", "X")},
        {"due day beyond int", Line("99999999999\t1\t3\t01/10/2026\t", "X")},
        {"due day empty", Line("\t1\t3\t01/10/2026\t", "X")},
        {"due day signed", Line("+5\t1\t3\t01/10/2026\t", "X")},
        {"period 5", Line("15\t5\t3\t01/10/2026\t", "X")},
        {"period 0", Line("15\t0\t3\t01/10/2026\t", "X")},
        {"remind 61", Line("15\t1\t61\t01/10/2026\t", "X")},
        {"remind negative", Line("15\t1\t-1\t01/10/2026\t", "X")},
        {"set on February 30", Line("15\t1\t3\t02/30/2026\t", "X")},
        {"set on with more after the date", Line("15\t1\t3\t01/10/20260\t", "X")},
        {"set on short", Line("15\t1\t3\t1/10/2026\t", "X")},
        {"expected zero", Line("15\t1\t3\t01/10/2026\t$0.00", "X")},
        {"expected without $", Line("15\t1\t3\t01/10/2026\t12.50", "X")},
        {"expected beyond the range", Line("15\t1\t3\t01/10/2026\t$2147483648.00", "X")},
        {"a field missing", Line("15\t1\t3\t01/10/2026", "X")},
        {"no name", Line(kGoodFields, "")},
        {"stray CR in the name", Line(kGoodFields, "Elec\rtric")},
        {"NUL in the name", Line(kGoodFields, std::string("Elec\0tric", 9))},
        {"blank line", "\r\n"},
        {"the version line again", kVersion},
    };
    for (const Case& c : cases) {
        // The bad line sits between two good ones. Passing shows the reader drops only that line,
        // goes on to read C, and reports readToEnd false.
        const ReadSchedulesResult result =
            ReadSchedules(kVersion + Line(kGoodFields, "A") + c.line + Line(kGoodFields, "C"));
        EXPECT_FALSE(result.readToEnd) << c.what;
        EXPECT_EQ(Names(result), (std::vector<std::string>{"A", "C"})) << c.what;
    }
}

TEST(ScheduleFileRead, DamagedFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
    };
    const std::string good = kVersion + Line(kGoodFields, "A");
    // A last line without its full CR LF counts as cut short and is dropped. Any fault in the
    // version line loses the whole file.
    const Case cases[] = {
        // The last line may have lost the end of its name.
        {"cut short in the last line", good + kGoodFields + "\tElec", {"A"}},
        {"cut short before the LF", good + kGoodFields + "\tElectric\r", {"A"}},
        {"cut short in the version line", "Vendriks sched", {}},
        {"another version", "Vendriks schedules 2\r\n" + Line(kGoodFields, "A"), {}},
        {"no version line", Line(kGoodFields, "A") + Line(kGoodFields, "B"), {}},
        {"version line with a blank after it", "Vendriks schedules 1 \r\n" + Line(kGoodFields, "A"), {}},
        // The first line of a name counts; a later one is left out.
        {"a bill twice", good + Line("1\t1\t3\t01/10/2026\t", "B") + Line("2\t1\t3\t01/10/2026\t", "A"),
         {"A", "B"}},
    };
    for (const Case& c : cases) {
        const ReadSchedulesResult result = ReadSchedules(c.bytes);
        EXPECT_FALSE(result.readToEnd) << c.what;
        EXPECT_EQ(Names(result), c.names) << c.what;
    }
    // Of a bill given twice, the first line's schedule is the one read.
    const ReadSchedulesResult twice =
        ReadSchedules(kVersion + Line("7\t1\t3\t01/10/2026\t", "A") + Line("8\t1\t3\t01/10/2026\t", "A"));
    // Due days 7 and 8 tell the two lines apart, so checking dueDay shows which one was kept.
    ASSERT_EQ(twice.schedules.size(), 1u);
    EXPECT_EQ(twice.schedules[0].schedule.dueDay, 7);
}

}  // namespace
}  // namespace vendriks
