/*
 * Tests the export both in process through RunExport and as a command run in a child process,
 * using ANN's bills from the shared support code and people and files that single tests make. Each
 * test gets a fresh scratch folder. In-process runs take their password from TypedPassword, which
 * counts how often it was asked, and Python's csv and json modules read the output back through
 * kReadBack. Command runs are judged by exit status, by messages on stderr with nothing on stdout,
 * and by the data folder being left unchanged. The last test checks the money, date, name and
 * folder conversions directly.
 */
#include "export/export_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "accounts/users_file.h"
#include "core/file_layer.h"
#include "export/person_export.h"
#include "history/history_store.h"
#include "history/info_store.h"
#include "session/session.h"
#include "tests/support/ann_bills.h"
#include "tests/support/committed_change.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/people.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/typed_password.h"

namespace vendriks {
namespace {

// The command's path, fixed at build time, used by the tests that run the program itself.
const char* const kProgram = VENDRIKS_EXPORT_PROGRAM;
// Python runs kReadBack with -c; the format, the what and the output path follow in that order,
// unlike the due tests' script, which takes the path first.
const char* const kPython = "/usr/bin/python3";
const char* const kName = test::kAnnName;
const char* const kPassword = test::kAnnPassword;
// ANN's name, password and day come from the support code that builds her bills, so the expected
// rows in kReadBack hold only for this day.
constexpr Date kToday = test::kAnnToday;

using test::MakeAnn;
using test::TypedPassword;

// Reads an export back with Python's own csv and json modules and compares
// it with ANN's bills; prints what differs and fails otherwise. In CSV a
// text a spreadsheet would run as a formula starts with an apostrophe, a
// text of digits is quoted, and the amount column of everything sums the
// payments once.
const char* const kReadBack = R"PY(
import csv, io, json, sys
form, what, path = sys.argv[1:4]
raw = open(path, 'rb').read()
text = raw.decode('utf-8')
info = ['account_number', 'contact_numbers', 'notes']
row = ['last_paid', 'last_amount', 'balance', 'status']
bills = [
    ('RENT', ['2026-12-13', '525.50', '-1025.50', 'paid this month'], ['', '', ''],
     [('2026-11-02', '500.00'), ('2026-12-13', '525.50')]),
    ('GAS', ['2026-10-05', '40.10', '59.90', 'not paid this month'],
     ['00071234', '+1-555-0100', 'Meter, back door\r\nSay "gas"'], [('2026-10-05', '40.10')]),
    ('CAFÉ', ['', '', '0.00', 'nothing paid this month'], ['', '', 'crème, "brûlée"'], []),
    ('=1+1', ['', '', '0.00', 'nothing paid this month'], ['', '', ''], []),
]
def guarded(t):
    return "'" + t if t[:1] in ('=', '+', '-', '@', '\t', '\r', "'") else t
if form == 'csv':
    assert not raw.startswith(b'\xef\xbb\xbf'), 'a byte-order mark without --bom'
    rows = list(csv.reader(io.StringIO(text, newline=''), strict=True))
    expected = []
    if what == 'all':
        expected.append(['record', 'bill', 'date', 'amount'] + row + info)
        for name, r, i, payments in bills:
            expected.append(['bill', guarded(name), '', ''] + r + ['', '', ''])
            if any(i):
                expected.append(['information', guarded(name), '', ''] + [''] * 4 + [guarded(t) for t in i])
            expected += [['payment', guarded(name), d, a] + [''] * 7 for d, a in payments]
        amounts = [float(r[3]) for r in rows[1:] if r[3] != '']
        paid = [float(a) for _, _, _, payments in bills for _, a in payments]
        assert abs(sum(amounts) - sum(paid)) < 0.005 and len(amounts) == len(paid), (amounts, paid)
    elif what == 'bills':
        expected.append(['bill'] + row + info)
        expected += [[guarded(name)] + r + [guarded(t) for t in i] for name, r, i, _ in bills]
    else:
        expected.append(['bill', 'date', 'amount'])
        expected += [[guarded(name), d, a] for name, _, _, payments in bills for d, a in payments]
    assert rows == expected, rows
    assert what == 'history' or ',"00071234",' in text, 'digits not quoted'
    assert '\n' not in text.replace('\r\n', '') and text.endswith('\r\n'), 'line ends are not CR LF'
else:
    data = json.loads(text, parse_float=str)
    expected = []
    for name, r, i, payments in bills:
        bill = {'bill': name}
        if what != 'history':
            bill.update(zip(row, [t if t != '' else None for t in r[:2]] + r[2:]))
            bill.update(zip(info, i))
        if what != 'bills':
            bill['payments'] = [{'date': d, 'amount': a} for d, a in payments]
        expected.append(bill)
    assert data == {'person': 'ANN', 'bills': expected}, data
)PY";

// The fixture gives each test an empty scratch folder and two ways to export it: in process with a
// chosen password answer, or as the command with given arguments and input.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

    // typed is what the password source hands back, with std::nullopt standing for nothing
    // readable. The default is ANN's correct password.
    ExportRun Export(ExportFormat format, ExportWhat what, std::optional<std::string> typed = kPassword,
                     const std::string& name = kName) {
        ExportArguments arguments;
        arguments.format = format;
        arguments.what = what;
        arguments.name = name;
        TypedPassword password(std::move(typed));
        return RunExport(arguments, dir_.Path(), password, kToday);
    }

    // Puts the program path in front of the arguments and runs it with input on standard input.
    // The environment entries go to RunProcess for the child.
    test::ProcessResult RunCommand(std::vector<std::string> args, const std::string& input,
                                   const std::vector<std::string>& environment = {}) {
        args.insert(args.begin(), kProgram);
        return test::RunProcess(args, input, environment);
    }

    std::vector<std::string> DataArgs(const std::string& name = kName) {
        return {"--data", dir_.Path().string(), name};
    }

    ScratchDir dir_;
};

// Exports ANN in both formats and all three whats. Each result is written to one file and read
// back by kReadBack, whose assertion text reaches the failure report with the export.
TEST_F(ExportTest, BothFormatsReadBackThroughStandardParsers) {
    MakeAnn(dir_.Path(), false);
    const std::filesystem::path output = dir_.Path() / "export.out";
    const std::pair<ExportFormat, const char*> formats[] = {{ExportFormat::kCsv, "csv"}, {ExportFormat::kJson, "json"}};
    const std::pair<ExportWhat, const char*> whats[] = {
        {ExportWhat::kAll, "all"}, {ExportWhat::kBills, "bills"}, {ExportWhat::kHistory, "history"}};
    for (const auto& [format, formatWord] : formats) {
        for (const auto& [what, whatWord] : whats) {
            const ExportRun run = Export(format, what);
            ASSERT_EQ(run.status, kExportSucceeded) << formatWord << " " << whatWord;
            EXPECT_TRUE(run.messages.empty());
            ScratchDir::Write(output, run.output);
            const test::ProcessResult check =
                test::RunProcess({kPython, "-c", kReadBack, formatWord, whatWord, output.string()}, "");
            EXPECT_EQ(check.status, 0) << formatWord << " " << whatWord << "\n" << check.err << run.output;
        }
    }
}

// The password goes in as the login takes it: asked only when it is not
// saved, case kept, a name folded to capitals.
TEST_F(ExportTest, PasswordIsAskedUnlessSavedAndMustMatch) {
    MakeAnn(dir_.Path(), false);
    // name is passed as typed on the command line; message is a part of the one message expected,
    // or nullptr when the export should succeed.
    struct Case {
        const char* name;
        std::optional<std::string> typed;
        int status;
        const char* message;
    };
    // Names are folded before lookup, so "ann" finds ANN and "bob" is reported as BOB. ANN's
    // password is "Secret pw", as the bom run below shows. One differing only in a capital, or
    // with a trailing space, is refused because it is neither folded nor trimmed. The last name
    // fails because LoginNameFromTyped refuses its character, as tested below.
    const Case cases[] = {
        {"ann", kPassword, kExportSucceeded, nullptr},
        {"ANN", "secret pw", kExportFailed, "wrong password for ANN"},
        {"ANN", "Secret pw ", kExportFailed, "wrong password for ANN"},
        {"ANN", std::nullopt, kExportFailed, "no password could be read"},
        {"bob", kPassword, kExportFailed, "no person has the login name BOB in "},
        {"NULL", kPassword, kExportFailed, "\"NULL\" is not a login name"},
        {"", kPassword, kExportFailed, "\"\" is not a login name"},
        {"ANN\xC5\x82", kPassword, kExportFailed, "is not a login name"},
    };
    for (const Case& c : cases) {
        const ExportRun run = Export(ExportFormat::kCsv, ExportWhat::kAll, c.typed, c.name);
        EXPECT_EQ(run.status, c.status) << c.name;
        // Every failure gives exactly one message containing the expected words, and no output at
        // all.
        if (c.message) {
            ASSERT_EQ(run.messages.size(), 1u) << c.name;
            EXPECT_NE(run.messages[0].find(c.message), std::string::npos) << run.messages[0];
            EXPECT_TRUE(run.output.empty());
        }
    }
    // Once the users file marks ANN's password as saved, an export with default arguments
    // succeeds, and the source, which has nothing to give, is never asked.
    UsersFile(dir_.Path()).SetSavePassword(kName, true);
    ExportArguments arguments;
    arguments.name = kName;
    TypedPassword password(std::nullopt);
    EXPECT_EQ(RunExport(arguments, dir_.Path(), password, kToday).status, kExportSucceeded);
    EXPECT_EQ(password.asked, 0);
}

// Run as a script runs it: the password on a line of standard input, the
// data folder the launcher's, and the folder exactly as it was afterwards,
// no history or information store made for a person who has none.
TEST_F(ExportTest, CommandTakesThePasswordFromAPipeAndLeavesTheFolderAlone) {
    // The data folder is vendriks under the folder given as XDG_DATA_HOME, where
    // LauncherDataFolder finds it since no --data is passed.
    const std::filesystem::path data = dir_.Path() / "vendriks";
    std::filesystem::create_directory(data);
    const UserFiles files = UserFiles{data, test::AddPerson(data, "BOB", "pw", false)};
    Session bob(data, SystemFileLayer());
    bob.Open(files.fileKey, kToday);
    ASSERT_TRUE(bob.AddBill("WATER", kToday).done);
    // BOB's folder, with one bill written through a Session, is recorded file by file before the
    // command, so the export alone must leave every file and its contents as they were.
    const std::map<std::string, std::string> before = test::FolderSnapshot(data);

    const test::ProcessResult run =
        RunCommand({"--format", "json", "bob"}, "pw\n", {"XDG_DATA_HOME=" + dir_.Path().string()});
    EXPECT_EQ(run.status, kExportSucceeded) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\"bill\": \"WATER\""), std::string::npos) << run.out;
    // No history or information file may be created for BOB, who has none.
    EXPECT_FALSE(std::filesystem::exists(files.HistoryPath()));
    EXPECT_FALSE(std::filesystem::exists(files.InfoPath()));
    EXPECT_EQ(test::FolderSnapshot(data), before);
}

TEST_F(ExportTest, CommandErrorsEndWithAMessageAndNoOutput) {
    MakeAnn(dir_.Path(), false);
    const std::string folder = dir_.Path().string();
    struct Case {
        std::vector<std::string> args;
        const char* input;
        int status;
        const char* message;
    };
    // Refusals of the login or data end with kExportFailed, and misuse of the options with
    // kExportMisused. Either way the message goes to stderr and stdout stays empty.
    const Case cases[] = {
        {{"--data", folder, "ANN"}, "wrong\n", kExportFailed, "vendriks-export: wrong password for ANN\n"},
        {{"--data", folder, "ANN"}, "", kExportFailed, "vendriks-export: no password could be read\n"},
        {{"--data", folder, "ZED"}, "", kExportFailed, "vendriks-export: no person has the login name ZED in "},
        {{"--data", folder + "/none", "ANN"}, "", kExportFailed, "vendriks-export: there is no data folder "},
        {{"--data", folder, "--format", "xml", "ANN"}, "", kExportMisused, "the format is csv, json or ics, not xml"},
        {{"--data", folder, "--what=bill", "ANN"}, "", kExportMisused, "bills, history, all or due, not bill"},
        {{"--data", folder, "--colour", "ANN"}, "", kExportMisused, "unknown option --colour"},
        {{"--data", folder}, "", kExportMisused, "no login name given"},
        {{"--data", folder, "ANN", "BOB"}, "", kExportMisused, "only one login name may be given"},
        {{"--data"}, "", kExportMisused, "a value must follow --data"},
        {{"--data", folder, "--bom", "--format", "json", "ANN"}, "", kExportMisused, "--bom goes with --format csv only"},
    };
    for (const Case& c : cases) {
        const test::ProcessResult run = RunCommand(c.args, c.input);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // --help alone needs no data folder or name and succeeds.
    EXPECT_EQ(RunCommand({"--help"}, "").status, kExportSucceeded);
    // --bom puts the UTF-8 byte-order mark before the CSV header. No --format is given, and the
    // bills header follows the mark directly, so CSV is the default.
    const test::ProcessResult marked = RunCommand({"--data", folder, "--bom", "--what", "bills", "ANN"}, "Secret pw\n");
    EXPECT_EQ(marked.status, kExportSucceeded) << marked.err;
    EXPECT_EQ(marked.out.rfind("\xEF\xBB\xBF" "bill,last_paid,", 0), 0u) << marked.out;
}

// On a terminal the prompt shows and what is typed does not; a pseudo
// terminal stands in for the person's.
TEST_F(ExportTest, CommandAsksOnTheTerminalWithoutEcho) {
    MakeAnn(dir_.Path(), false);
    for (const std::string& typed : {std::string(kPassword), std::string("Wrong pw")}) {
        // The master side of a new pseudo terminal. O_NOCTTY keeps it from becoming the test's own
        // controlling terminal.
        const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        ASSERT_EQ(grantpt(terminal), 0);
        ASSERT_EQ(unlockpt(terminal), 0);
        const std::string side = ptsname(terminal);
        int out[2];
        // Standard output goes to a pipe rather than the terminal, so the export text stays apart
        // from the prompt and messages shown there.
        ASSERT_EQ(pipe(out), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            // setsid makes the child a session leader with no terminal, so opening the slave
            // without O_NOCTTY gives it the pseudo terminal as its controlling terminal.
            setsid();
            const int slave = open(side.c_str(), O_RDWR);
            dup2(slave, STDIN_FILENO);
            dup2(slave, STDERR_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(kProgram, kProgram, "--data", dir_.Path().c_str(), kName, static_cast<char*>(nullptr));
            // Runs only when execl fails. _exit leaves the test process's handlers and buffers
            // untouched in the forked copy, and 127 marks the failure.
            _exit(127);
        }
        // The parent closes its write end so the pipe reports end of file once the child, the only
        // other holder, exits.
        close(out[1]);
        // Everything the terminal shows until the program ends.
        std::string shown;
        bool typedIn = false;
        // Reads the terminal until it reports end or error after the child is gone, or for at most
        // 20 seconds. Each poll waits 100 ms, so the deadline is checked even when nothing
        // arrives.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd fd{terminal, POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got <= 0) break;
            shown.append(buffer, static_cast<std::size_t>(got));
            // The answer is typed once, and only after the full prompt has appeared.
            if (!typedIn && shown.find("Password for ANN: ") != std::string::npos) {
                const std::string line = typed + "\n";
                ASSERT_EQ(write(terminal, line.data(), line.size()), static_cast<ssize_t>(line.size()));
                typedIn = true;
            }
        }
        std::string output;
        char buffer[4096];
        // Reads the export only after the terminal loop. The read ends at end of file, which comes
        // once the child has exited.
        for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(got));
        close(out[0]);
        close(terminal);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(typedIn) << shown;
        // The typed text must never appear among what the terminal showed, meaning echo was off
        // while it was read.
        EXPECT_EQ(shown.find(typed), std::string::npos) << "the password showed: " << shown;
        if (typed == kPassword) {
            EXPECT_EQ(WEXITSTATUS(status), kExportSucceeded) << shown;
            // With no options the export is CSV of everything, whose header begins with
            // record,bill,date.
            EXPECT_EQ(output.rfind("record,bill,date", 0), 0u) << output;
        } else {
            EXPECT_EQ(WEXITSTATUS(status), kExportFailed);
            EXPECT_NE(shown.find("wrong password for ANN"), std::string::npos) << shown;
            EXPECT_EQ(output, "");
        }
    }
}

// Damaged files give what the program would load, and a line for each file
// that held something left out.
TEST_F(ExportTest, DamagedFilesExportWhatTheProgramLoads) {
    const UserFiles files = UserFiles{dir_.Path(), test::AddPerson(dir_.Path(), kName, kPassword, true)};
    // A bills file whose RENT record is followed by text that does not make a whole bill. The
    // export keeps RENT alone and reports the file.
    ScratchDir::Write(files.BillsPath(),
                      "108\r\nRENT\r\n25\r\n0\r\n12\r\n1\r\n2026\r\n-25\r\n0\r\nGAS\r\n4\r\nX\r\n");
    // Writes two payment records, one with "$25.00" and one with "twenty", and one information
    // record, in a single committed change. The export keeps the $25.00 payment and counts the
    // other as a skipped line.
    ASSERT_TRUE(test::Committed(files, [&](Transaction& change) {
        return AddPaymentRecord(change, files, "RENT", "$25.00", Date{2026, 12, 1}) &&
               AddPaymentRecord(change, files, "RENT", "twenty", Date{2026, 12, 2}) &&
               AppendInfoRecord(change, files, "RENT", InfoRecord{"A-1", "", ""});
    }));
    std::string info = ScratchDir::Read(files.InfoPath());
    // Appending the information file's first 100 bytes leaves a record cut short at the end. That
    // record is skipped with its own message, while the whole record before it, A-1, is still
    // exported.
    ScratchDir::Write(files.InfoPath(), info + info.substr(0, 100));

    const ExportRun run = Export(ExportFormat::kCsv, ExportWhat::kAll);
    ASSERT_EQ(run.status, kExportSucceeded);
    EXPECT_EQ(run.output,
              "record,bill,date,amount,last_paid,last_amount,balance,status,account_number,contact_numbers,notes\r\n"
              "bill,RENT,,,2026-12-01,25.00,-25.00,paid this month,,,\r\n"
              "information,RENT,,,,,,,A-1,,\r\n"
              "payment,RENT,2026-12-01,25.00,,,,,,,\r\n");
    // One message per damaged file, in the order bills, history, information.
    EXPECT_EQ(run.messages, (std::vector<std::string>{
                                "usr1.dat does not read to its end: the bills Vendriks shows from it were "
                                "exported, the rest was skipped",
                                "history1.dat: 1 payment line(s) holding no date and amount were skipped",
                                "info1.dat ends in a record cut short, which was skipped"}));
}

TEST_F(ExportTest, FilesTheProgramLeavesAloneAreNotRead) {
    const UserFiles files = UserFiles{dir_.Path(), test::AddPerson(dir_.Path(), kName, kPassword, true)};
    // The history file is a symbolic link to a system file. The export fails with one message
    // naming the history file and writes nothing.
    std::filesystem::create_symlink("/etc/passwd", files.HistoryPath());
    ExportRun run = Export(ExportFormat::kJson, ExportWhat::kAll);
    EXPECT_EQ(run.status, kExportFailed);
    EXPECT_EQ(run.output, "");
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].rfind("history1.dat could not be read: ", 0), 0u) << run.messages[0];

    const std::filesystem::path users = UsersFile(dir_.Path()).Path();
    // The users file is moved and replaced by a link to it. The content is the same, yet the
    // export is refused, so a link is refused for being a link, not for where it points.
    std::filesystem::rename(users, dir_.Path() / "elsewhere");
    std::filesystem::create_symlink(dir_.Path() / "elsewhere", users);
    run = Export(ExportFormat::kJson, ExportWhat::kAll);
    EXPECT_EQ(run.status, kExportFailed);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].rfind("Vendriks.usr could not be read: ", 0), 0u) << run.messages[0];
}

// The files' characters go out as UTF-8, the euro sign and the bytes the
// code page leaves unassigned too, in names and notes alike.
TEST_F(ExportTest, FileTextGoesOutAsUtf8) {
    const UserFiles files = UserFiles{dir_.Path(), test::AddPerson(dir_.Path(), kName, kPassword, true)};
    Session ann(dir_.Path(), SystemFileLayer());
    ann.Open(files.fileKey, kToday);
    // A name in the files' single-byte text, including the bytes 0x80 and 0xCB, which the output
    // must hold as multibyte UTF-8.
    const std::string name = "GAS \x80" "5 ZO\xCB";
    ASSERT_TRUE(ann.AddBill(name, kToday).done);
    // Notes of four bytes, two of which the code page leaves unassigned. Those two come out as
    // two-byte UTF-8 sequences instead of being dropped, as the expected text shows.
    ASSERT_TRUE(ann.SaveBillInfo(name, InfoRecord{"", "", "\x93\x81\x9D\x94"}, false).done);
    const ExportRun run = Export(ExportFormat::kJson, ExportWhat::kBills);
    ASSERT_EQ(run.status, kExportSucceeded);
    EXPECT_NE(run.output.find("\"GAS \xE2\x82\xAC" "5 ZO\xC3\x8B\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"\xE2\x80\x9C\xC2\x81\xC2\x9D\xE2\x80\x9D\""), std::string::npos) << run.output;
}

TEST(ExportTextTest, MoneyDatesAndNames) {
    // Money text must start with $, may have one minus after it, and then needs digits with at
    // most one dot, which must have digits on both sides. Leading zeros are dropped ("$007.5"
    // gives 7.5), and no decimals are added ("$12" gives 12).
    const std::pair<const char*, std::optional<std::string>> money[] = {
        {"$25.00", "25.00"}, {"$-1025.50", "-1025.50"}, {"$007.5", "7.5"}, {"$0.00", "0.00"}, {"$12", "12"},
        {"25.00", std::nullopt}, {"$", std::nullopt}, {"$1.", std::nullopt}, {"$.5", std::nullopt},
        {"$1.2.3", std::nullopt}, {"$--1.00", std::nullopt}, {"$1e5", std::nullopt},
    };
    for (const auto& [text, decimal] : money) EXPECT_EQ(MoneyDecimal(text), decimal) << text;

    // A payment line needs MM/DD/YYYY with two-digit month and day and a real date (2024 has
    // February 29, 2025 does not). It also needs exactly four spaces before "Payment made -------
    // " and an amount that MoneyDecimal takes.
    const std::pair<const char*, std::optional<std::string>> lines[] = {
        {"12/01/2026    Payment made ------- $25.00", "2026-12-01 25.00"},
        {"02/29/2024    Payment made ------- $0.01", "2024-02-29 0.01"},
        {"02/29/2025    Payment made ------- $0.01", std::nullopt},
        {"12/01/2026    Payment made ------- twenty", std::nullopt},
        {"12/01/2026  Payment made ------- $25.00", std::nullopt},
        {"1/1/2026    Payment made ------- $25.00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [line, expected] : lines) {
        const std::optional<ExportedPayment> payment = ParsePaymentLine(line);
        // Joins the parsed ISO date and decimal amount with a space so each case compares as one
        // string, or as nothing when the line is refused.
        EXPECT_EQ(payment ? std::optional<std::string>(payment->date + " " + payment->amount) : std::nullopt, expected)
            << line;
    }

    // Typed names are UTF-8, turned into the files' single-byte capitals and cut to 25 characters,
    // so 27 typed characters keep the first 25. A character the files cannot hold, a lone lead
    // byte and an overlong encoding are all refused.
    const std::pair<const char*, std::optional<std::string>> names[] = {
        {"ann", "ANN"}, {"caf\xC3\xA9", "CAF\xC9"}, {"\xC3\xBF\xC3\x9F", "\x9F\xDF"},
        {"\xC5\xA1\xC5\x93", "\x8A\x8C"}, {"abcdefghijklmnopqrstuvwxyz0", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"\xE2\x82\xAC", "\x80"}, {"\xC5\x82", std::nullopt}, {"\xC3", std::nullopt}, {"\xC0\x80", std::nullopt},
    };
    for (const auto& [typed, name] : names) EXPECT_EQ(LoginNameFromTyped(typed), name) << typed;
    // The password keeps its case and is turned into the same single-byte text as the files.
    EXPECT_EQ(PasswordFromTyped("Pw\xC3\xA9"), "Pw\xE9");

    // Following the XDG base directory rules, the data folder is vendriks under XDG_DATA_HOME, or
    // under HOME/.local/share when that variable is empty. With neither variable set there is no
    // folder.
    EXPECT_EQ(LauncherDataFolder("/x", "/home/a"), std::filesystem::path("/x/vendriks"));
    EXPECT_EQ(LauncherDataFolder("", "/home/a"), std::filesystem::path("/home/a/.local/share/vendriks"));
    EXPECT_EQ(LauncherDataFolder(nullptr, nullptr), std::nullopt);
}

}  // namespace
}  // namespace vendriks
