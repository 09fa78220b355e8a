/*
 * Tests the import command, both through RunImport inside the test process and by running the
 * import program with the password on its standard input. Each test gets a scratch data folder
 * where BOB is added with nothing, while ANN and her bills come from the shared support code. The
 * checks compare the printed summary, what a Session then shows, and an export of BOB against an
 * export of ANN. They also compare snapshots of the folder's files, which must stay the same when
 * an import is refused, finds only duplicates, or is a dry run.
 */
#include "import/import_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bills/schedule.h"
#include "core/file_layer.h"
#include "export/export_command.h"
#include "import/folder_lock.h"
#include "import/import_reader.h"
#include "session/session.h"
#include "tests/support/ann_bills.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/people.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/typed_password.h"

namespace vendriks {
namespace {

const char* const kProgram = VENDRIKS_IMPORT_PROGRAM;
const char* const kBob = "BOB";
const char* const kBobPassword = "pw";
constexpr Date kToday = test::kAnnToday;

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

    // BOB, who has nothing yet and saved no password.
    UserFiles MakeBob() { return UserFiles{dir_.Path(), test::AddPerson(dir_.Path(), kBob, kBobPassword, false)}; }

    // Exports a person's data with the typed password and fails the test unless the export
    // succeeds.
    std::string Export(const std::string& name, const std::string& password, ExportFormat format) {
        ExportArguments arguments;
        arguments.name = name;
        arguments.format = format;
        test::TypedPassword typed(password);
        const ExportRun run = RunExport(arguments, dir_.Path(), typed, kToday);
        EXPECT_EQ(run.status, kExportSucceeded);
        return run.output;
    }

    // Runs the import in process on input as if it came from a file named "bills", with BOB's
    // password typed.
    ImportRun Import(const std::string& input, ImportFormat format, bool dryRun = false) {
        ImportArguments arguments;
        arguments.name = kBob;
        arguments.file = "bills";
        arguments.format = format;
        arguments.dryRun = dryRun;
        test::TypedPassword typed{std::string(kBobPassword)};
        return RunImport(arguments, dir_.Path(), input, typed, kToday, SystemFileLayer());
    }

    test::ProcessResult RunCommand(const std::vector<std::string>& args, const std::string& file,
                                   const std::string& input = std::string(kBobPassword) + "\n") {
        const std::filesystem::path path = dir_.Path() / "import.csv";
        ScratchDir::Write(path, file);
        std::vector<std::string> argv = {kProgram, "--data", dir_.Path().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(kBob);
        argv.push_back(path.string());
        return test::RunProcess(argv, input);
    }

    // Every file of the data folder by name and content, without the import file RunCommand
    // writes, so a run can be checked to change nothing.
    std::map<std::string, std::string> BobsFiles() {
        std::map<std::string, std::string> files = test::FolderSnapshot(dir_.Path());
        files.erase("import.csv");
        return files;
    }

    ScratchDir dir_;
};

// Everything ANN has, with a schedule too, goes into BOB, who had nothing,
// and comes out again the same, in either format.
TEST_F(ImportTest, ExportImportedIntoAnEmptyPersonExportsTheSame) {
    // ANN with her bills, plus a RENT schedule due on the 2nd expecting 52550 cents, set in a
    // Session that closes before the exports.
    const UserFiles ann = test::MakeAnn(dir_.Path(), false);
    {
        Session session(dir_.Path(), SystemFileLayer());
        session.Open(ann.fileKey, kToday);
        Schedule schedule;
        schedule.dueDay = 2;
        schedule.expectedCents = 52550;
        schedule.setOn = Date{2026, 11, 1};
        ASSERT_TRUE(session.SetSchedule("RENT", schedule).done);
    }
    const UserFiles bob = MakeBob();
    for (const auto& [exportFormat, importFormat] : {std::pair{ExportFormat::kJson, ImportFormat::kJson},
                                                      std::pair{ExportFormat::kCsv, ImportFormat::kCsv}}) {
        SCOPED_TRACE(importFormat == ImportFormat::kJson ? "json" : "csv");
        const std::string exported = Export(test::kAnnName, test::kAnnPassword, exportFormat);
        const ImportRun run = Import(exported, importFormat);
        ASSERT_EQ(run.status, kImportSucceeded) << (run.messages.empty() ? "" : run.messages[0]);
        // Everything ANN has is counted: four bills, three payments, two information records and
        // the one schedule.
        EXPECT_EQ(run.output, "bills added: 4, payments added: 3, duplicates skipped: 0, information added: 2, "
                              "schedules added: 1\n");
        std::string again = Export(kBob, kBobPassword, exportFormat);
        const std::string person = "\"person\": \"";
        // JSON exports name their person, and "BOB" is three letters, so replacing the marker plus
        // three characters puts ANN back before the comparison.
        if (exportFormat == ExportFormat::kJson) again.replace(again.find(person + kBob), person.size() + 3, person + "ANN");
        EXPECT_EQ(again, exported);
        // BOB's files are removed so the next format again imports into a person with nothing.
        for (const std::filesystem::path& file : {bob.BillsPath(), bob.HistoryPath(), bob.InfoPath(), bob.SchedulePath(),
                                                  bob.JournalPath()}) {
            std::filesystem::remove(file);
        }
    }
}

// A second import of the same file adds nothing and writes nothing; a
// payment twice in the file and once in the history is added once.
TEST_F(ImportTest, PaymentsAlreadyThereAreSkipped) {
    MakeBob();
    const std::string payments =
        "bill,date,amount\r\nRENT,2026-11-02,500\r\nRENT,2026-12-01,500\r\nGAS,2026-10-05,40.10\r\n";
    // The first import makes RENT and GAS and adds all three payments.
    ASSERT_EQ(Import(payments, ImportFormat::kCsv).output, "bills added: 2, payments added: 3, duplicates skipped: 0\n");
    const std::map<std::string, std::string> before = BobsFiles();
    // The second import finds each row already in the history and leaves every file byte for byte
    // as before.
    EXPECT_EQ(Import(payments, ImportFormat::kCsv).output,
              "bills added: 0, payments added: 0, duplicates skipped: 3\n");
    EXPECT_EQ(BobsFiles(), before);
    // 40.10 and 40.1 are the same 4010 cents; one of the two rows matches the payment already in
    // GAS's history and is skipped, and the other is added.
    const ImportRun twice = Import("bill,date,amount\nGAS,2026-10-05,40.10\nGAS,2026-10-05,40.1\n", ImportFormat::kCsv);
    EXPECT_EQ(twice.output, "bills added: 0, payments added: 1, duplicates skipped: 1\n");
}

// The rows follow the payments as Pay makes them, the earliest first; a
// spreadsheet's own header, extra columns, blank lines and a byte-order
// mark are taken.
TEST_F(ImportTest, SpreadsheetPaymentsChangeTheRowsAsPayDoes) {
    const UserFiles bob = MakeBob();
    {
        Session session(dir_.Path(), SystemFileLayer());
        session.Open(bob.fileKey, kToday);
        ASSERT_TRUE(session.AddBill("RENT", Date{2026, 10, 1}).done);
        // RENT starts with a balance of 1000, so the imported payments show as paying it down.
        ASSERT_TRUE(session.ChangeBalance(0, 1000.0, BalanceDirection::Increase).done);
    }
    // The header starts with a byte-order mark, has spaces around Amount, its own column order, an
    // extra Memo column and BILL in capitals; ",,," is an empty row, one quoted date holds a
    // comma, and WATER is a bill BOB did not have.
    const ImportRun run = Import("\xEF\xBB\xBF" " Amount ,Memo,BILL,Date\r\n"
                                 "25.5,late,RENT,12/01/2026\r\n"
                                 ",,,\r\n"
                                 "500,,RENT,\"November 02, 2026\"\r\n"
                                 "9.99,,WATER,2026-11-30\r\n",
                                 ImportFormat::kCsv);
    ASSERT_EQ(run.status, kImportSucceeded) << run.messages[0];
    Session session(dir_.Path(), SystemFileLayer());
    session.Open(bob.fileKey, kToday);
    ASSERT_EQ(session.Table().GetBillCount(), 2);
    const Bill rent = session.Table().GetBill(0);
    // The latest payment, December 1, shows as RENT's date and amount, and 1000 - 500 - 25.50
    // leaves 474.50.
    EXPECT_EQ(rent.date, "December 01, 2026");
    EXPECT_EQ(rent.amount, "$25.50");
    EXPECT_EQ(rent.balance, "$474.50");
    EXPECT_EQ(rent.status, BillStatus::PaidThisMonth);
    const Bill water = session.Table().GetBill(1);
    EXPECT_EQ(water.amount, "$9.99");
    // WATER starts from nothing, so its one payment leaves it at -9.99, and unlike RENT's December
    // payment its November one does not make it paid this month.
    EXPECT_EQ(water.balance, "$-9.99");
    EXPECT_EQ(water.status, BillStatus::NotPaidThisMonth);
}

TEST(ImportReaderTest, DateAndAmountForms) {
    // Dates are taken as ISO, month/day/year or the long forms, only zero-padded and only real
    // days: 2025 has no 29 February, 1 December 2026 is a Tuesday so the Monday form is refused,
    // and year 0000 is refused.
    const std::pair<const char*, std::optional<Date>> dates[] = {
        {"2026-12-01", Date{2026, 12, 1}},
        {"12/01/2026", Date{2026, 12, 1}},
        {"December 01, 2026", Date{2026, 12, 1}},
        {"Tuesday, December 01, 2026", Date{2026, 12, 1}},
        {"2024-02-29", Date{2024, 2, 29}},
        {"2025-02-29", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-1-01", std::nullopt},
        {"1/2/2026", std::nullopt},
        {"Monday, December 01, 2026", std::nullopt},
        {"December 1, 2026", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, date] : dates) EXPECT_EQ(ParseImportDate(text), date) << text;

    // Amounts have at most two decimals and at most 2147483647 dollars; signs, thousands commas,
    // dollar signs, exponents, a bare point and empty text are refused.
    const std::pair<const char*, std::optional<long long>> amounts[] = {
        {"25", 2500},         {"25.5", 2550},     {"25.50", 2550}, {".5", 50},   {"007.05", 705},
        {"2147483647.99", 214748364799}, {"2147483648", std::nullopt}, {"25.001", std::nullopt},
        {"-5", std::nullopt}, {"1,000", std::nullopt}, {"$5", std::nullopt}, {".", std::nullopt},
        {"", std::nullopt},   {"1e3", std::nullopt},
    };
    for (const auto& [text, cents] : amounts) EXPECT_EQ(ParseCents(text, false), cents) << text;
    // The second argument lets a minus sign through.
    EXPECT_EQ(ParseCents("-12.50", true), -1250);

    // A spreadsheet's line breaks become the information window's; the
    // export's mark of a text comes off.
    const ImportRead read =
        ReadImport("record,bill,notes,account_number\ninformation,GAS,\"a\nb\r\nc\",'+1\n", ImportFormat::kCsv);
    ASSERT_FALSE(read.failure) << *read.failure;
    ASSERT_EQ(read.data.bills.size(), 1u);
    ASSERT_TRUE(read.data.bills[0].info);
    EXPECT_EQ(read.data.bills[0].info->additionalInfo, "a\r\nb\r\nc");
    EXPECT_EQ(read.data.bills[0].info->accountNumber, "+1");
}

// A line that cannot be read is named, and nothing at all is written.
TEST_F(ImportTest, ARefusedLineLeavesEveryFileAsItWas) {
    MakeBob();
    ASSERT_EQ(Import("bill,date,amount\nRENT,2026-11-02,500\n", ImportFormat::kCsv).status, kImportSucceeded);
    const std::map<std::string, std::string> before = BobsFiles();
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"bill,date,amount\nGAS,2026-11-02,40\nGAS,2026-11-31,40\n", "line 3: not a date: 2026-11-31"},
        {"bill,date,amount\nGAS,2026-11-02,40\n\nGAS,2026-11-03,-4\n", "line 4: not an amount paid"},
        {"bill,date,amount,memo\nGAS,2026-11-02,40,\"two\nlines\"\nX\"Y,2026-11-02,40,\n", "line 4: a quote inside a field"},
        {"bill,date,amount\nABCDEFGHIJKLMNOPQRSTUVWXYZ,2026-11-02,40\n", "line 2: the bill list takes no such name"},
        {"bill,date,amount\n   ,2026-11-02,40\n", "line 2: no bill name"},
        {"bill,date,amount\nGAS\x1B[2J,2026-11-02,40\n", "line 2: the bill list takes no such name: GAS\\x1B[2J\n"},
        {"bill,date,amount\n\xE2\x82\xAC,2026-11-02,40\n", "line 2: the text holds a character"},
        {"record,bill,date,amount\ncheque,GAS,2026-11-02,40\n", "line 2: the record is bill, information"},
        {"date,amount\n2026-11-02,40\n", "line 1: the header names no bill column"},
        {"bill,date,amount\n\"GAS,2026-11-02,40\n", "line 2: a quoted field is not closed"},
    };
    for (const Case& c : cases) {
        // Each case runs the program, which must refuse, name the line in its error output, print
        // nothing and change no file.
        const test::ProcessResult run = RunCommand({}, c.file);
        EXPECT_EQ(run.status, kImportRefused) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(BobsFiles(), before) << c.message;
    }
    const ImportRun json = Import("{\"bills\": [\n  {\"bill\": \"GAS\"},\n  {\"bill\": \"GAS\", \"payments\": [}\n]}",
                                  ImportFormat::kJson);
    ASSERT_EQ(json.messages.size(), 1u);
    EXPECT_EQ(json.messages[0].rfind("bills: line 3: ", 0), 0u) << json.messages[0];
    // The line of the bill that cannot be taken, as the export writes one a
    // line, or wherever its object starts.
    const ImportRun value = Import("{\"person\": \"A,[{\", \"bills\": [\n{\"bill\": \"RENT\", \"notes\": \"[x],\"},\n"
                                   "\n  {\"bill\": \"GAS\", \"payments\": [{\"date\": \"2026-11-02\", \"amount\": 0.001}]}]}",
                                   ImportFormat::kJson);
    ASSERT_EQ(value.messages.size(), 1u);
    EXPECT_EQ(value.messages[0], "bills: line 4: not an amount paid (a number above 0 with at most two decimals): 0.001");
    EXPECT_EQ(BobsFiles(), before);
}

// The lock of a copy running in the folder refuses the import; one left by
// a copy that is gone is taken over, and the import lets go of its own.
TEST_F(ImportTest, TheFolderLockRefusesOrIsTakenOver) {
    MakeBob();
    const std::string payments = "bill,date,amount\nRENT,2026-11-02,500\n";
    {
        // The test holds the folder lock itself, as a running program would, so the import must
        // refuse with this exact message and write nothing.
        const FolderLock held(dir_.Path());
        ASSERT_EQ(held.GetState(), FolderLock::State::kTaken);
        const std::map<std::string, std::string> before = BobsFiles();
        const test::ProcessResult run = RunCommand({}, payments);
        EXPECT_EQ(run.status, kImportRefused);
        EXPECT_EQ(run.err, "vendriks-import: Vendriks is running in the data folder " + dir_.Path().string() +
                               "; leave it, then import again\n");
        EXPECT_EQ(BobsFiles(), before);
    }
    // A process number no process has.
    ScratchDir::Write(dir_.Path() / kLockFileNameText, "2147483646\nvendriks\n\n");
    const test::ProcessResult run = RunCommand({}, payments);
    EXPECT_EQ(run.status, kImportSucceeded) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / kLockFileNameText));
}

// A dry run tells, bill by bill, what the import would do, and writes
// nothing; bad arguments end with status 2.
TEST_F(ImportTest, DryRunTellsAndWritesNothing) {
    MakeBob();
    const std::map<std::string, std::string> before = BobsFiles();
    // The dry run reports, for the bill, its creation, its payments and its information, then the
    // summary it would have printed, and the folder stays as it was.
    const test::ProcessResult run =
        RunCommand({"--dry-run"}, "record,bill,date,amount,account_number\nbill,CAF\xC3\x89,,,\"0012\"\n"
                                  "payment,CAF\xC3\x89,2026-11-02,5\ninformation,CAF\xC3\x89,,,'=1\n");
    EXPECT_EQ(run.status, kImportSucceeded) << run.err;
    EXPECT_EQ(run.out, "would add the bill CAF\xC3\x89\nCAF\xC3\x89: would add payments: 1, would skip duplicates: 0\n"
                       "CAF\xC3\x89: would add the information\n"
                       "dry run, nothing written: bills added: 1, payments added: 1, duplicates skipped: 0, "
                       "information added: 1\n");
    EXPECT_EQ(BobsFiles(), before);

    // Option errors end with kImportMisused and a message naming the bad option or format.
    const std::pair<std::vector<std::string>, const char*> misuses[] = {
        {{"--format", "xml"}, "the format is csv or json, not xml"},
        {{"--dry"}, "unknown option --dry"},
    };
    for (const auto& [args, message] : misuses) {
        const test::ProcessResult misused = RunCommand(args, "");
        EXPECT_EQ(misused.status, kImportMisused);
        EXPECT_NE(misused.err.find(message), std::string::npos) << misused.err;
    }
    // A run given only a name, with no data folder or file, is misused too.
    EXPECT_EQ(test::RunProcess({kProgram, "BOB"}, "").status, kImportMisused);
    // A wrong password on standard input refuses the import and names the person.
    const test::ProcessResult wrong = RunCommand({}, "bill,date,amount\n", "nope\n");
    EXPECT_EQ(wrong.status, kImportRefused);
    EXPECT_EQ(wrong.err, "vendriks-import: wrong password for BOB\n");
}

}  // namespace
}  // namespace vendriks
