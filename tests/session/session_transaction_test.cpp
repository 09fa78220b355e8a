// A command of the session is all or nothing across the person's files,
// whatever stops it, and Undo and Redo give the files back byte for byte.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/journal.h"
#include "session/session.h"
#include "tests/support/data_folder.h"
#include "tests/support/faulty_file_layer.h"
#include "tests/support/store_bytes.h"

namespace vendriks {
namespace {

using test::HistoryEntry;
using test::InfoRecordBytes;
using test::PaymentLineText;
using Fault = FaultyFileLayer::Fault;

const Date kToday{2026, 12, 13};

// Three bills, their payments and information, as the program writes them;
// and the same bills with bare line ends, as another editor leaves them.
const std::string kBills =
    "108\r\nPHONE\r\n45\r\n50\r\n11\r\n30\r\n2026\r\n-12\r\n50\r\nRENT\r\n700\r\n0\r\n12\r\n1\r\n2026\r\n0\r\n0\r\n"
    "GAS\r\n20\r\n5\r\n1\r\n15\r\n2026\r\n3\r\n7\r\n";
const std::string kBillsLf =
    "108\nPHONE\n45\n50\n11\n30\n2026\n-12\n50\nRENT\n700\n00\n12\n1\n2026\n0\n00\nGAS\n20\n05\n1\n15\n2026\n3\n07\n";
const std::string kHistory = HistoryEntry("PHONE", PaymentLineText("11/30/2026", "$45.50")) +
                             HistoryEntry("GAS", PaymentLineText("01/15/2026", "$20.05")) +
                             HistoryEntry("PHONE", PaymentLineText("10/30/2026", "$10.00"));
const std::string kInfo = InfoRecordBytes("GAS", "ACCOUNT 7", "", "") + InfoRecordBytes("PHONE", "ACCOUNT 1", "555", "");

// A command as the windows give it, on the session's rows as loaded.
struct Command {
    const char* name;
    std::function<Outcome(Session&)> run;
};

const Command kCommands[] = {
    {"Add", [](Session& s) { return s.AddBill("WATER", kToday); }},
    {"Pay", [](Session& s) { return s.Pay(0, 12.5, kToday, kToday); }},
    {"Modify Balance", [](Session& s) { return s.ChangeBalance(2, 5, BalanceDirection::Decrease); }},
    {"Reset Balance", [](Session& s) { return s.ResetBalance(0); }},
    {"Rename", [](Session& s) { return s.RenameBill(0, "MOBILE"); }},
    {"Delete", [](Session& s) { return s.DeleteBill(0); }},
    {"Delete All", [](Session& s) { return s.DeleteAllBills(); }},
    {"Clear History", [](Session& s) { return s.ClearHistory("PHONE"); }},
    {"Delete Payments",
     [](Session& s) { return s.DeletePayments("PHONE", {PaymentLineText("10/30/2026", "$10.00")}); }},
    {"Info", [](Session& s) { return s.SaveBillInfo("GAS", InfoRecord{"ACCOUNT 8", "", "notes"}, true); }},
};

const Command& CommandNamed(const std::string& name) {
    for (const Command& command : kCommands) {
        if (name == command.name) return command;
    }
    throw std::invalid_argument(name);
}

class SessionTransactionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.Made()); }

    // The person's files as the test starts them.
    void PutFiles(const std::string& bills = kBills) {
        for (const std::string& name : folder_.Dir().Names()) {
            std::filesystem::remove_all(folder_.Dir().Path() / name);
        }
        test::DataFolder::Write(Files().BillsPath(), bills);
        test::DataFolder::Write(Files().HistoryPath(), kHistory);
        test::DataFolder::Write(Files().InfoPath(), kInfo);
    }

    // Every file of the folder with its bytes: the person's four files, and
    // anything a change left beside them.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : folder_.Dir().Names()) {
            // The day's copy, made before the first change, is no part of any change.
            if (name == kBackupsFolderName) continue;
            files[name] = test::DataFolder::Read(folder_.Dir().Path() / name);
        }
        return files;
    }

    const UserFiles& Files() const { return folder_.Files(); }

    static std::string Names(const std::map<std::string, std::string>& files) {
        std::string names;
        for (const auto& [name, bytes] : files) names += name + " (" + std::to_string(bytes.size()) + ") ";
        return names;
    }

    // A session opened on the folder, as a login opens it.
    std::unique_ptr<Session> OpenSession(FileLayer& layer = SystemFileLayer()) {
        auto session = std::make_unique<Session>(folder_.Dir().Path(), layer);
        session->Open(Files().fileKey, kToday);
        return session;
    }

    test::DataFolder folder_{"1"};
};

// Killed at every file operation of the command, the next login finds every
// file wholly as it was before the command or wholly as after it, and no
// journal or copy left behind.
TEST_F(SessionTransactionTest, AStopAtAnyWriteLeavesTheFilesWhollyBeforeOrAfter) {
    for (const char* name : {"Pay", "Delete", "Rename", "Delete All"}) {
        SCOPED_TRACE(name);
        const Command& command = CommandNamed(name);
        PutFiles();
        OpenSession();  // the files as a login leaves them
        const std::map<std::string, std::string> before = Folder();
        ASSERT_TRUE(command.run(*OpenSession()).done);
        const std::map<std::string, std::string> after = Folder();
        ASSERT_NE(before, after);

        int stops = 0;
        for (int at = 1;; ++at) {
            PutFiles();
            OpenSession();
            ASSERT_EQ(Folder(), before);
            FaultyFileLayer layer;
            const std::unique_ptr<Session> session = OpenSession(layer);
            layer.FailAt(Fault::kCrash, at);
            const bool done = command.run(*session).done;
            // The next start clears what the stop left and recovers.
            RemoveLeftoverTemporaries(folder_.Dir().Path());
            OpenSession();
            const std::map<std::string, std::string> found = Folder();
            EXPECT_TRUE(found == before || found == after) << "stopped at operation " << at << ": " << Names(found);
            if (done) break;
            ++stops;
        }
        EXPECT_GT(stops, 5) << "the command has that many steps to stop at";
    }
}

// On a full disk, whichever write finds it full, the command is undone: the
// rows and every file are as they were, the failure names the file and
// the system's reason, and the next command works once there is room.
TEST_F(SessionTransactionTest, AFullDiskUndoesTheCommandAndTellsWhy) {
    for (const char* name : {"Pay", "Delete", "Rename", "Delete All"}) {
        SCOPED_TRACE(name);
        const Command& command = CommandNamed(name);
        for (int at = 1; at < 40; ++at) {
            PutFiles();
            FaultyFileLayer layer;
            layer.SetMaxWrite(100);  // every write takes several calls
            const std::unique_ptr<Session> session = OpenSession(layer);
            const std::map<std::string, std::string> before = Folder();
            const std::vector<Bill> rows = session->Table().Bills();
            layer.FailAt(Fault::kFullDisk, at);
            const Outcome outcome = command.run(*session);
            if (outcome.done) break;
            ASSERT_TRUE(outcome.failure) << at;
            EXPECT_EQ(outcome.failure->error, ENOSPC) << at;
            EXPECT_EQ(Folder(), before) << at;
            EXPECT_EQ(session->Table().Bills(), rows) << at;
            EXPECT_FALSE(session->NextUndo()) << at;
            layer.FailAt(Fault::kNone, 0);
            EXPECT_TRUE(command.run(*session).done) << at;
        }
    }
}

// Undo gives back every file byte for byte, Redo the command's result, for
// every command that Undo covers; a file written elsewhere (bare line ends)
// comes back as it was too.
TEST_F(SessionTransactionTest, UndoAndRedoGiveTheFilesBackByteForByte) {
    for (const std::string& bills : {kBills, kBillsLf}) {
        for (const Command& command : kCommands) {
            SCOPED_TRACE(std::string(command.name) + (bills == kBills ? "" : ", bare line ends"));
            PutFiles(bills);
            const std::unique_ptr<Session> session = OpenSession();
            const std::map<std::string, std::string> before = Folder();
            const std::vector<Bill> rows = session->Table().Bills();
            ASSERT_TRUE(command.run(*session).done);
            const std::map<std::string, std::string> after = Folder();
            const std::vector<Bill> rowsAfter = session->Table().Bills();
            ASSERT_TRUE(session->Undo().done);
            EXPECT_EQ(Folder(), before);
            EXPECT_EQ(session->Table().Bills(), rows);
            ASSERT_TRUE(session->Redo().done);
            EXPECT_EQ(Folder(), after);
            EXPECT_EQ(session->Table().Bills(), rowsAfter);
        }
    }
}

TEST_F(SessionTransactionTest, ThreeCommandsUndoneInARowGiveBackTheFilesTheyStartedFrom) {
    PutFiles();
    const std::unique_ptr<Session> session = OpenSession();
    const std::map<std::string, std::string> start = Folder();
    ASSERT_TRUE(session->Pay(1, 30, kToday, kToday).done);
    ASSERT_TRUE(session->RenameBill(1, "LEASE").done);
    ASSERT_TRUE(session->DeleteAllBills().done);
    EXPECT_EQ(session->NextUndo()->kind, CommandKind::kDeleteAll);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(session->Undo().done) << i;
    EXPECT_EQ(Folder(), start);
    EXPECT_FALSE(session->NextUndo());
    EXPECT_EQ(session->NextRedo()->kind, CommandKind::kPay);
    EXPECT_EQ(session->NextRedo()->billName, "RENT");
    // A new command forgets what could have been done again.
    ASSERT_TRUE(session->AddBill("WATER", kToday).done);
    EXPECT_FALSE(session->NextRedo());
}

// Undo finds its bill by name after a sort moved it; a log-out forgets the
// undo history; at least the promised number of commands can be undone.
TEST_F(SessionTransactionTest, UndoFollowsASortAndEndsWithTheLogin) {
    PutFiles();
    std::unique_ptr<Session> session = OpenSession();
    ASSERT_TRUE(session->Pay(0, 1, kToday, kToday).done);
    ASSERT_TRUE(session->SortBills(kNameColumn).done);
    ASSERT_EQ(session->Table().GetBillText(1, kNameColumn), "PHONE");
    ASSERT_TRUE(session->Undo().done);
    EXPECT_EQ(session->Table().GetBillText(1, kAmountColumn), "$45.50");
    EXPECT_EQ(session->Table().GetBillText(1, kBalanceColumn), "$-12.50");

    for (std::size_t i = 0; i < Session::kUndoLevels + 5; ++i) {
        ASSERT_TRUE(session->ChangeBalance(2, 1, BalanceDirection::Increase).done);
    }
    std::size_t undone = 0;
    while (session->NextUndo() && session->Undo().done) ++undone;
    EXPECT_EQ(undone, Session::kUndoLevels);

    ASSERT_TRUE(session->Pay(0, 1, kToday, kToday).done);
    session->Open(Files().fileKey, kToday);  // the next login
    EXPECT_FALSE(session->NextUndo());
}

// A journal that a stop cut short, or that is not the program's, changes no
// file: it is kept aside and told.
TEST_F(SessionTransactionTest, ADamagedJournalLeavesTheFilesAsTheyAre) {
    Journal journal;
    journal.entries.push_back(JournalEntry{JournalEntry::Kind::kInPlace, Files().HistoryPath().filename().string(),
                                           true, 160, {JournalRange{0, std::string(160, 'x')}}});
    const std::string whole = WriteJournal(journal);
    Journal foreign;
    foreign.entries.push_back(JournalEntry{JournalEntry::Kind::kInPlace, "Vendriks.usr", true, 0, {}});
    for (const std::string& bytes : {whole.substr(0, whole.size() - 5), std::string("garbage"), WriteJournal(foreign)}) {
        PutFiles();
        OpenSession();
        const std::map<std::string, std::string> before = Folder();
        test::DataFolder::Write(Files().JournalPath(), bytes);
        Session session(folder_.Dir().Path(), SystemFileLayer());
        const RecoveryResult recovered = session.Open(Files().fileKey, kToday);
        EXPECT_EQ(recovered.recovery, Recovery::kDamaged);
        std::map<std::string, std::string> after = Folder();
        const std::string kept = Files().JournalPath().filename().string() + ".backup-1";
        EXPECT_EQ(after[kept], bytes);
        after.erase(kept);
        EXPECT_EQ(after, before);
    }
    // The whole journal is rolled back.
    PutFiles();
    test::DataFolder::Write(Files().JournalPath(), whole);
    Session session(folder_.Dir().Path(), SystemFileLayer());
    EXPECT_EQ(session.Open(Files().fileKey, kToday).recovery, Recovery::kRolledBack);
    EXPECT_EQ(test::DataFolder::Read(Files().HistoryPath()), std::string(160, 'x'));
    EXPECT_FALSE(std::filesystem::exists(Files().JournalPath()));
}

// The program's start rolls back every person's change that a stop cut
// short, before anyone logs in; a journal that cannot be read is left for
// its person's login to tell of.
TEST_F(SessionTransactionTest, TheStartRollsBackEveryLeftoverJournalBeforeAnyLogin) {
    PutFiles();
    OpenSession();
    const std::map<std::string, std::string> before = Folder();
    int rolledBack = 0;
    for (int at = 1;; ++at) {
        FaultyFileLayer layer;
        const std::unique_ptr<Session> session = OpenSession(layer);
        layer.FailAt(Fault::kCrash, at);
        if (session->DeleteAllBills().done) break;
        const bool leftOver = std::filesystem::exists(Files().JournalPath());
        RemoveLeftoverTemporaries(folder_.Dir().Path());
        rolledBack += RecoverLeftoverJournals(SystemFileLayer(), folder_.Dir().Path());
        EXPECT_FALSE(std::filesystem::exists(Files().JournalPath())) << at;
        const std::map<std::string, std::string> found = Folder();
        if (leftOver) {
            EXPECT_EQ(found, before) << at;
        }
        PutFiles();
        OpenSession();
    }
    EXPECT_GT(rolledBack, 0);

    test::DataFolder::Write(Files().JournalPath(), "cut short");
    EXPECT_EQ(RecoverLeftoverJournals(SystemFileLayer(), folder_.Dir().Path()), 0);
    EXPECT_EQ(test::DataFolder::Read(Files().JournalPath()), "cut short");
}

TEST(JournalFileKey, NamesOnlyAPersonsJournal) {
    EXPECT_EQ(JournalFileKey("usr12.journal"), std::optional<std::string>("12"));
    for (const char* name : {"usr.journal", "usrx.journal", "usr1.journal.backup-1", "usr1.dat", "history1.journal",
                             "usr1.journal.tmp-1-1"}) {
        EXPECT_EQ(JournalFileKey(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace vendriks
