// What is due, the schedules in the export of everything, and the calendar,
// read back with Python's csv and json modules and a real iCalendar parser.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_layer.h"
#include "export/calendar_format.h"
#include "export/export_command.h"
#include "export/person_export.h"
#include "session/session.h"
#include "tests/support/people.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_dir.h"

namespace vendriks {
namespace {

// Path of the export program, fixed when the tests are built; only the calendar test uses it, to
// run the command as a separate process instead of calling RunExport.
const char* const kProgram = VENDRIKS_EXPORT_PROGRAM;
// The interpreter for the read-back scripts. Check and the calendar test pass each script with -c,
// so inside the script sys.argv[0] is '-c' and the test's arguments start at sys.argv[1].
const char* const kPython = "/usr/bin/python3";
const char* const kName = "ANN";
const char* const kPassword = "pw";
// Every date in the expected texts is counted from this day, which the session and RunExport
// receive instead of the clock. "overdue by 38 days" and "due in 2 days" hold only for December
// 13, 2026.
const Date kToday{2026, 12, 13};

// A password source that answers every request with nothing. An export in these tests can
// therefore succeed only when the person added in SetUp is not asked for a password.
class NoPassword : public PasswordSource {
public:
    std::optional<std::string> ReadPassword(const std::string&) override { return std::nullopt; }
};

// Fills a Schedule field by field. cents is the expected amount in cents, so 52550 reads back as
// "525.50", and std::nullopt becomes an empty CSV cell or a JSON null.
Schedule MakeSchedule(int dueDay, int period, std::optional<long long> cents, int remind, const Date& setOn) {
    Schedule schedule;
    schedule.dueDay = dueDay;
    schedule.periodMonths = period;
    schedule.expectedCents = cents;
    schedule.remindDays = remind;
    schedule.setOn = setOn;
    return schedule;
}

// Gives each test a scratch data folder holding ANN and a session open on her files. Bills,
// schedules and payments are written through that session before an export reads the same folder.
class ExportDueTest : public ::testing::Test {
protected:
    // Adds ANN to the scratch folder and opens her files on kToday. files_ keeps her key so tests
    // can reach her schedule file directly.
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        files_ = UserFiles{dir_.Path(), test::AddPerson(dir_.Path(), kName, kPassword, true)};
        session_.Open(files_.fileKey, kToday);
    }

    int Add(const std::string& name, const Date& day) {
        // Takes the new bill's index to be the last position in the table, which holds only while
        // AddBill appends. Pay identifies a bill by this index.
        EXPECT_TRUE(session_.AddBill(name, day).done) << name;
        return session_.Table().GetBillCount() - 1;
    }

    void SetSchedule(const std::string& name, const Schedule& schedule) {
        EXPECT_TRUE(session_.SetSchedule(name, schedule).done) << name;
    }

    // Runs the export in process, with NoPassword and kToday, and returns its status, output and
    // messages. Only the format and the what vary between calls.
    ExportRun Export(ExportFormat format, ExportWhat what) {
        ExportArguments arguments;
        arguments.format = format;
        arguments.what = what;
        arguments.name = kName;
        NoPassword passwords;
        return RunExport(arguments, dir_.Path(), passwords, kToday);
    }

    void MakeDueBills();

    // Runs a Python check on an export; fails with what it printed.
    void Check(const char* script, const std::string& output, const std::vector<std::string>& args = {}) {
        // The output goes to one fixed file in the scratch folder, overwritten on each call. Its
        // path is the script's first argument, and extra words such as the format and the what
        // follow it.
        const std::filesystem::path path = dir_.Path() / "export.out";
        ScratchDir::Write(path, output);
        std::vector<std::string> command = {kPython, "-c", script, path.string()};
        command.insert(command.end(), args.begin(), args.end());
        const test::ProcessResult check = test::RunProcess(command, "");
        // On failure the report carries the script's stderr, where a failed assert prints what it
        // got, followed by the export text itself.
        EXPECT_EQ(check.status, 0) << check.err << output;
    }

    ScratchDir dir_;
    UserFiles files_;
    // Declared after dir_, so the scratch folder already exists when the session is built from its
    // path. Moving this field above dir_ would hand the session a folder that is not yet built.
    Session session_{dir_.Path(), SystemFileLayer()};
};

// ANN's bills in every state a schedule can be in on December 13, 2026, and
// one bill without a schedule, which no list of what is due shows.
void ExportDueTest::MakeDueBills() {
    Session& session = session_;
    const auto add = [&](const std::string& name, const Date& day) { return Add(name, day); };
    const auto schedule = [&](const std::string& name, const Schedule& s) { SetSchedule(name, s); };
    // Paid for November 1 and December 1: nothing owed until January 1.
    const int rent = add("RENT", Date{2026, 11, 1});
    // RENT is due on the 1st of each month, with 525.50 expected, and was set on November 1. The
    // two payments cover November and December, so the next due date is 2027-01-01 and the state
    // reads "paid until December 31, 2026".
    schedule("RENT", MakeSchedule(1, 1, 52550, 3, Date{2026, 11, 1}));
    EXPECT_TRUE(session.Pay(rent, 525.5, Date{2026, 11, 2}, Date{2026, 11, 2}).done);
    EXPECT_TRUE(session.Pay(rent, 525.5, kToday, kToday).done);
    // Paid for October 5, not for November 5.
    const int gas = add("GAS", Date{2026, 10, 1});
    // GAS next falls due on 2026-11-05. From then to kToday is 25 days of November plus 13 of
    // December, the "overdue by 38 days" the script expects. It has no expected amount, so its
    // amount cell is empty.
    schedule("GAS", MakeSchedule(5, 1, std::nullopt, 3, Date{2026, 10, 1}));
    EXPECT_TRUE(session.Pay(gas, 40.1, Date{2026, 10, 5}, Date{2026, 10, 5}).done);
    // PHONE never gets a schedule. It is missing from the due list but still appears in the export
    // of everything, with no schedule record there and no schedule key in JSON.
    add("PHONE", kToday);
    EXPECT_FALSE(session.SetSchedule("CAF\xC9", MakeSchedule(15, 3, 1200, 3, kToday)).done);  // no such bill yet
    add("CAF\xC9", kToday);
    // Due on the 15th every three months from kToday, so the next due date is December 15, two
    // days away. 1200 cents reads as "12.00". The script expects exactly one schedule record for
    // CAFÉ, despite the refused attempt just before.
    schedule("CAF\xC9", MakeSchedule(15, 3, 1200, 3, kToday));
    // The comma and quotes in this name force the CSV writer to quote the cell and double the
    // quotes, which csv.reader must undo.
    add("WATER, \"CITY\"", kToday);
    // Due day 13, set on kToday, so it falls due today. One cent shows as "0.01", and zero
    // reminder days is kept as 0 in the schedules map.
    schedule("WATER, \"CITY\"", MakeSchedule(13, 12, 1, 0, kToday));
}

// The script checks all four exports against one table. The due list is expected in order of next
// due date (November 5, December 13, December 15, January 1), not in bill order. In the export of
// everything, each bill is followed by its schedule record, then its payments. Schedule records
// fill only the last five columns, and every other record leaves those five empty. JSON amounts
// stay text through parse_float=str.
const char* const kReadDueBack = R"PY(
import csv, io, json, sys
path, form, what = sys.argv[1:4]
text = open(path, 'rb').read().decode('utf-8')
due = [
    ['GAS', '2026-11-05', '', 'overdue by 38 days'],
    ['WATER, "CITY"', '2026-12-13', '0.01', 'due today'],
    ['CAFÉ', '2026-12-15', '12.00', 'due in 2 days'],
    ['RENT', '2027-01-01', '525.50', 'paid until December 31, 2026'],
]
schedules = {
    'RENT': ['1', '1', '525.50', '3', '2026-11-01'],
    'GAS': ['5', '1', '', '3', '2026-10-01'],
    'CAFÉ': ['15', '3', '12.00', '3', '2026-12-13'],
    'WATER, "CITY"': ['13', '12', '0.01', '0', '2026-12-13'],
}
schedule_keys = ['due_day', 'period_months', 'expected_amount', 'remind_days', 'set_on']
def number(text):
    return None if text == '' else text
if form == 'csv':
    rows = list(csv.reader(io.StringIO(text, newline=''), strict=True))
    assert '\n' not in text.replace('\r\n', '') and text.endswith('\r\n'), 'line ends are not CR LF'
    if what == 'due':
        assert rows == [['bill', 'next_due', 'expected_amount', 'state']] + due, rows
    else:
        header = ['record', 'bill', 'date', 'amount', 'last_paid', 'last_amount', 'balance', 'status',
                  'account_number', 'contact_numbers', 'notes'] + schedule_keys
        assert rows[0] == header, rows[0]
        assert all(len(r) == len(header) for r in rows), rows
        kinds = [(r[0], r[1]) for r in rows[1:]]
        assert kinds == [('bill', 'RENT'), ('schedule', 'RENT'), ('payment', 'RENT'), ('payment', 'RENT'),
                         ('bill', 'GAS'), ('schedule', 'GAS'), ('payment', 'GAS'), ('bill', 'PHONE'),
                         ('bill', 'CAFÉ'), ('schedule', 'CAFÉ'), ('bill', 'WATER, "CITY"'),
                         ('schedule', 'WATER, "CITY"')], kinds
        for r in rows[1:]:
            if r[0] == 'schedule':
                assert r[2:11] == [''] * 9 and r[11:] == schedules[r[1]], r
            else:
                assert r[11:] == [''] * 5, r
else:
    data = json.loads(text, parse_float=str)
    assert data['person'] == 'ANN', data
    if what == 'due':
        expected = [{'bill': n, 'next_due': d, 'expected_amount': number(a), 'state': s} for n, d, a, s in due]
        assert data['bills'] == expected, data
    else:
        got = {b['bill']: b.get('schedule') for b in data['bills']}
        expected = {n: dict(zip(schedule_keys, v)) for n, v in schedules.items()}
        for s in expected.values():
            for key in ('due_day', 'period_months', 'remind_days'):
                s[key] = int(s[key])
            s['expected_amount'] = number(s['expected_amount'])
        expected['PHONE'] = None
        assert got == expected, got
        assert 'schedule' not in data['bills'][2], 'a bill without a schedule has no schedule key'
        assert len(data['bills'][0]['payments']) == 2 and 'balance' in data['bills'][0], data['bills'][0]
)PY";

// Runs each of the four combinations, CSV or JSON with due or all, over the same bills.
// SCOPED_TRACE names the combination in any failure, and every run must succeed with no messages.
TEST_F(ExportDueTest, DueAndSchedulesReadBackThroughStandardParsers) {
    MakeDueBills();
    const std::pair<ExportFormat, const char*> formats[] = {{ExportFormat::kCsv, "csv"}, {ExportFormat::kJson, "json"}};
    const std::pair<ExportWhat, const char*> whats[] = {{ExportWhat::kDue, "due"}, {ExportWhat::kAll, "all"}};
    for (const auto& [format, formatWord] : formats) {
        for (const auto& [what, whatWord] : whats) {
            SCOPED_TRACE(std::string(formatWord) + " " + whatWord);
            const ExportRun run = Export(format, what);
            ASSERT_EQ(run.status, kExportSucceeded);
            EXPECT_TRUE(run.messages.empty());
            Check(kReadDueBack, run.output, {formatWord, whatWord});
        }
    }
}

// A person without schedules has nothing due, and the export of bills or
// payments never reads the schedule file, so it neither warns of its damage
// nor fails on a file the program leaves alone.
TEST_F(ExportDueTest, ScheduleFileIsReadOnlyForWhatShowsIt) {
    // RENT has no schedule yet, so both due exports hold nothing but their frame: a CSV header
    // line, and a JSON object with an empty bills array.
    Add("RENT", kToday);
    EXPECT_EQ(Export(ExportFormat::kCsv, ExportWhat::kDue).output, "bill,next_due,expected_amount,state\r\n");
    EXPECT_EQ(Export(ExportFormat::kJson, ExportWhat::kDue).output, "{\n  \"person\": \"ANN\",\n  \"bills\": []\n}\n");

    // With due day 20 and kToday the 13th, the row reads next_due 2026-12-20, an empty amount, and
    // "due in 7 days".
    SetSchedule("RENT", MakeSchedule(20, 1, std::nullopt, 3, kToday));
    const std::string written = ScratchDir::Read(files_.SchedulePath());
    // Appends a trailing line that does not read as a schedule. The due export still gives RENT
    // and adds one message naming the file, while the bills export, which never opens that file,
    // has no messages.
    ScratchDir::Write(files_.SchedulePath(), written + "99\tx\r\n");
    const ExportRun damaged = Export(ExportFormat::kCsv, ExportWhat::kDue);
    EXPECT_EQ(damaged.output, "bill,next_due,expected_amount,state\r\nRENT,2026-12-20,,due in 7 days\r\n");
    EXPECT_EQ(damaged.messages, (std::vector<std::string>{
                                    files_.SchedulePath().filename().string() +
                                    " does not read to its end: the schedules read from it were exported, the "
                                    "rest was skipped"}));
    EXPECT_TRUE(Export(ExportFormat::kCsv, ExportWhat::kBills).messages.empty());

    // The schedule file becomes a symbolic link to its own moved contents. Bills and history
    // exports still succeed because they leave the file unread, whereas all, due and the calendar
    // fail and write nothing.
    std::filesystem::rename(files_.SchedulePath(), dir_.Path() / "elsewhere");
    std::filesystem::create_symlink(dir_.Path() / "elsewhere", files_.SchedulePath());
    for (ExportWhat what : {ExportWhat::kBills, ExportWhat::kHistory}) {
        EXPECT_EQ(Export(ExportFormat::kCsv, what).status, kExportSucceeded);
    }
    for (ExportWhat what : {ExportWhat::kAll, ExportWhat::kDue}) {
        const ExportRun run = Export(ExportFormat::kCsv, what);
        EXPECT_EQ(run.status, kExportFailed);
        EXPECT_EQ(run.output, "");
    }
    EXPECT_EQ(Export(ExportFormat::kIcs, ExportWhat::kAll).status, kExportFailed);
}

// Parses the calendar with a real iCalendar parser and expands each event's
// recurrence with dateutil; the expected dates, alarms and texts come as
// JSON from the program's own rules.
const char* const kReadCalendarBack = R"PY(
import datetime, json, sys
import icalendar
from dateutil.rrule import rrulestr
path, expected_path = sys.argv[1:3]
raw = open(path, 'rb').read()
expected = json.load(open(expected_path, encoding='utf-8'))
lines = raw.split(b'\r\n')
assert lines[-1] == b'' and all(b'\n' not in l and b'\r' not in l for l in lines), 'line ends are not CR LF'
assert all(len(l) <= 75 for l in lines), [l for l in lines if len(l) > 75]
assert any(l.startswith(b' ') for l in lines), 'no line was folded'
calendar = icalendar.Calendar.from_ical(raw)
assert calendar['VERSION'] == '2.0' and 'PRODID' in calendar
events = calendar.walk('VEVENT')
assert len(events) == len(expected), len(events)
uids = {}
for event in events:
    name = str(event['SUMMARY'])
    want = expected.pop(name)
    uids[name] = str(event['UID'])
    assert uids[name].endswith('@vendriks'), uids[name]
    assert 'DTSTAMP' in event
    start = event['DTSTART'].dt
    assert type(start) is datetime.date and start.isoformat() == want['dates'][0], (name, start)
    rule = event['RRULE'].to_ical().decode()
    first = datetime.datetime.combine(start, datetime.time())
    end = first.replace(year=first.year + 2, day=1)
    got = [d.date().isoformat() for d in rrulestr(rule, dtstart=first).between(first, end, inc=True)]
    assert got == want['dates'], (name, rule, got, want['dates'])
    description = event.get('DESCRIPTION')
    assert (None if description is None else str(description)) == want['description'], (name, description)
    alarms = event.walk('VALARM')
    assert len(alarms) == 1 and alarms[0]['ACTION'] == 'DISPLAY' and 'DESCRIPTION' in alarms[0], name
    assert alarms[0]['TRIGGER'].dt == datetime.timedelta(days=-want['remind']), (name, alarms[0]['TRIGGER'].dt)
assert not expected, expected
assert len(set(uids.values())) == len(uids), uids
print(json.dumps(uids, sort_keys=True))
)PY";

// Quotes text as a JSON string for the expected file. It escapes only quotes and backslashes, the
// only characters in the test's names that JSON requires escaped, and passes every other byte
// through, so the input must already be UTF-8.
std::string JsonText(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

TEST_F(ExportDueTest, CalendarRecursOnTheDueDatesWithAlarmsAndStableUids) {
    // Every period with due days 29 to 31, which months without that day
    // move to their last, a day every month has, and a name that needs
    // escaping, converting and folding.
    struct Case {
        // The name as the bill stores it, in the files' single-byte text. utf8 is the same name as
        // the calendar and the expected JSON carry it.
        std::string name;
        std::string utf8;
        Schedule schedule;
        // The expected event DESCRIPTION, or nullptr when the event should have none, which
        // becomes null in the expected JSON. Only the case with an expected amount has one.
        const char* description;
    };
    std::vector<Case> cases;
    // Set-on dates rotate over the cases: a 30th, a leap day and the last day of a year. This way
    // the first due date is worked out from different days of the month.
    const Date setOns[] = {Date{2025, 1, 30}, Date{2024, 2, 29}, Date{2025, 12, 31}};
    int n = 0;
    for (int day : {29, 30, 31}) {
        for (int period : kSchedulePeriods) {
            const std::string name = "D" + std::to_string(day) + " EVERY " + std::to_string(period);
            // n counts the cases built so far, so the set-on dates cycle through setOns by index
            // 0, 1, 2, 0, and so on.
            const Date& setOn = setOns[static_cast<std::size_t>(n++) % std::size(setOns)];
            // Even periods get no reminder and odd ones seven days, so some alarms trigger on the
            // due date itself and others a week before.
            cases.push_back({name, name, MakeSchedule(day, period, std::nullopt, period % 2 == 0 ? 0 : 7, setOn),
                             nullptr});
        }
    }
    // The longest name a bill keeps, escaped and made UTF-8, folds the
    // alarm's line.
    cases.push_back({"CAF\xC9 \xC8;,\\\xC9\xC8;,\\\xC9\xC8;,\\\xC9\xC8;,\\\xC9 \"!\"",
                     "CAF\xC3\x89 \xC3\x88;,\\\xC3\x89\xC3\x88;,\\\xC3\x89\xC3\x88;,\\\xC3\x89\xC3\x88;,\\\xC3\x89 \"!\"",
                     MakeSchedule(5, 1, 1234567, 60, Date{2026, 12, 6}), "Expected amount: $12345.67"});
    std::string expected = "{";
    for (const Case& c : cases) {
        Add(c.name, kToday);
        SetSchedule(c.name, c.schedule);
        // The due dates of two years from the first one, as the program has them.
        const Date first = FirstDueDate(c.schedule);
        const Date end{first.year + 2, first.month, 1};
        std::string dates;
        for (long long i = 0; DaysFromCivil(DueDate(c.schedule, i)) <= DaysFromCivil(end); ++i) {
            dates += (i == 0 ? "\"" : ", \"") + IsoDate(DueDate(c.schedule, i)) + "\"";
        }
        // Adds one member keyed by the UTF-8 name. A comma goes before every member but the first,
        // since a size above 1 means something already follows the opening brace.
        expected += (expected.size() > 1 ? ", " : "") + JsonText(c.utf8) + ": {\"dates\": [" + dates +
                    "], \"remind\": " + std::to_string(c.schedule.remindDays) +
                    ", \"description\": " + (c.description ? JsonText(c.description) : "null") + "}";
    }
    // A bill without a schedule gives no event. The script requires the event count to equal the
    // number of expected entries, so an event for this bill would fail the check.
    Add("NO SCHEDULE", kToday);
    const std::filesystem::path expectedPath = dir_.Path() / "expected.json";
    ScratchDir::Write(expectedPath, expected + "}");

    // The command itself, twice, with a payment between: the same UIDs.
    const std::vector<std::string> args = {kProgram, "--data", dir_.Path().string(), "--format=ics", kName};
    const test::ProcessResult before = test::RunProcess(args, "");
    ASSERT_EQ(before.status, kExportSucceeded) << before.err;
    // A payment on bill 0, the first case added, between the two runs. The UIDs must stay the
    // same, so they cannot depend on payments.
    ASSERT_TRUE(session_.Pay(0, 1.0, kToday, kToday).done);
    const test::ProcessResult after = test::RunProcess(args, "");
    ASSERT_EQ(after.status, kExportSucceeded) << after.err;
    std::vector<std::string> uids;
    // Both calendars are checked against the same expected file. The script prints its map from
    // summary to UID with sorted keys, so equal maps give equal text.
    for (const test::ProcessResult* run : {&before, &after}) {
        const std::filesystem::path path = dir_.Path() / "calendar.ics";
        ScratchDir::Write(path, run->out);
        const test::ProcessResult check =
            test::RunProcess({kPython, "-c", kReadCalendarBack, path.string(), expectedPath.string()}, "");
        EXPECT_EQ(check.status, 0) << check.err << run->out;
        uids.push_back(check.out);
    }
    EXPECT_EQ(uids[0], uids[1]);
    EXPECT_FALSE(uids[0].empty());
}

// The calendar goes with what holds the schedules, and is the same for both.
TEST_F(ExportDueTest, CalendarTakesAllOrDue) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
    };
    // With ics, only all and due, the two whats that carry schedules, are accepted, whether given
    // as separate words or joined with '='. Each refusal must state that rule.
    const Case cases[] = {
        {{"--format", "ics", "ANN"}, true},
        {{"--format", "ics", "--what", "due", "ANN"}, true},
        {{"--what=all", "--format=ics", "ANN"}, true},
        {{"--format", "ics", "--what", "bills", "ANN"}, false},
        {{"--what", "history", "--format", "ics", "ANN"}, false},
    };
    for (const Case& c : cases) {
        ExportArguments parsed;
        std::string error;
        EXPECT_EQ(ParseExportArguments(c.args, parsed, error), c.accepted) << c.args[1] << " " << c.args[3];
        if (!c.accepted) {
            EXPECT_NE(error.find("--what is all or due with --format ics"), std::string::npos) << error;
        }
    }
    Add("RENT", kToday);
    SetSchedule("RENT", MakeSchedule(1, 1, std::nullopt, 3, kToday));
    // With one scheduled bill, the calendars for all and for due must match byte for byte.
    EXPECT_EQ(Export(ExportFormat::kIcs, ExportWhat::kAll).output, Export(ExportFormat::kIcs, ExportWhat::kDue).output);
}

TEST(CalendarTextTest, RecurrenceRulesAndUids) {
    // Due days up to 28 exist in every month and map to a plain BYMONTHDAY. A later day lists
    // every day from 28 up to it with BYSETPOS=-1, which picks the last of those the month has. A
    // 31st thus falls on February 28 or 29, April 30, and so on.
    const std::pair<int, const char*> rules[] = {
        {1, "FREQ=MONTHLY;INTERVAL=6;BYMONTHDAY=1"},
        {28, "FREQ=MONTHLY;INTERVAL=6;BYMONTHDAY=28"},
        {29, "FREQ=MONTHLY;INTERVAL=6;BYMONTHDAY=28,29;BYSETPOS=-1"},
        {31, "FREQ=MONTHLY;INTERVAL=6;BYMONTHDAY=28,29,30,31;BYSETPOS=-1"},
    };
    for (const auto& [day, rule] : rules) {
        EXPECT_EQ(RecurrenceRule(MakeSchedule(day, 6, std::nullopt, 3, kToday)), rule) << day;
    }
    // The UID is the key, a hyphen and the name's bytes in lowercase hexadecimal ("A" gives 41,
    // the byte C9 gives c9), ending in @vendriks. Different keys give different UIDs for the same
    // name.
    EXPECT_EQ(EventUid("7", "A\xC9"), "7-41c9@vendriks");
    EXPECT_NE(EventUid("7", "A"), EventUid("17", "A"));
}

}  // namespace
}  // namespace vendriks
