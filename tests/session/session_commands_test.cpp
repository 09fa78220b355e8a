// The bill commands of a person's session on real files: each changes the
// rows, the bill data file and the record stores together, or, when a file
// refuses it, none of them.

#include "session/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "bills/bill_file.h"
#include "history/history_store.h"
#include "history/info_store.h"
#include "tests/support/data_folder.h"

namespace vendriks {

void PrintTo(const Bill& bill, std::ostream* out) {
    *out << '{' << bill.name << ", " << bill.date << ", " << bill.amount << ", " << bill.balance << ", "
         << static_cast<int>(bill.status) << '}';
}

namespace {

const Date kToday{2031, 3, 1};
const char* const kFileKey = "3";
const char* const kPaid = "$25.00";
const InfoRecord kGasInfo{"ACC-1", "555", "notes"};

// A bill last paid before this month.
Bill OldBill(const std::string& name, const std::string& balance = "$0.00") {
    return Bill{name, "January 05, 2031", "$10.00", balance, BillStatus::NotPaidThisMonth};
}

// Every entry of the folder: a file by its bytes, a folder as such.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        entries[entry.path().filename().string()] =
            entry.is_directory() ? std::string("<folder>") : test::DataFolder::Read(entry.path());
    }
    return entries;
}

// What Undo would take back next, as text.
std::string NextUndoText(const Session& session) {
    const std::optional<UndoName> next = session.NextUndo();
    return next ? std::to_string(static_cast<int>(next->kind)) + " " + next->billName : "none";
}

class SessionCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.Made()); }

    // Logs in on a bill data file that holds rows.
    void Start(const std::vector<Bill>& rows) {
        BillTable table;
        table.AppendBills(rows);
        test::DataFolder::Write(files_.BillsPath(), WriteBills(table));
        session_.Open(kFileKey, kToday);
        ASSERT_EQ(session_.Table().Bills(), rows);
    }

    // The rows the next login reads.
    std::vector<Bill> RowsOnDisk() const {
        Session again(folder_.Dir().Path(), SystemFileLayer());
        again.Open(kFileKey, kToday);
        return again.Table().Bills();
    }

    // The command is made, and on the disk as the rows show it.
    void ExpectDone(const Outcome& outcome) const {
        EXPECT_TRUE(outcome.done);
        EXPECT_FALSE(outcome.failure) << outcome.failure->path;
        EXPECT_EQ(RowsOnDisk(), session_.Table().Bills());
        EXPECT_FALSE(std::filesystem::exists(files_.JournalPath()));
    }

    // GAS, the second row, paid today with its information saved.
    void StartWithPaidGas() {
        Start({OldBill("RENT"), OldBill("GAS", "$-3.00")});
        ExpectDone(session_.Pay(1, 25.0, kToday, kToday));
        ExpectDone(session_.SaveBillInfo("GAS", kGasInfo, false));
    }

    std::vector<std::string> Lines(const std::string& bill) const { return ReadPaymentLines(files_, bill); }

    test::DataFolder folder_{kFileKey};
    const UserFiles& files_ = folder_.Files();
    Session session_{folder_.Dir().Path(), SystemFileLayer()};
};

TEST_F(SessionCommands, RenameCarriesHistoryAndInformationOverAndKeepsTheRow) {
    StartWithPaidGas();
    Bill renamed = session_.Table().GetBill(1);
    renamed.name = "GAS CO";

    ExpectDone(session_.RenameBill(1, "GAS CO"));

    EXPECT_EQ(session_.Table().GetBill(1), renamed);
    EXPECT_EQ(Lines("GAS CO"), std::vector<std::string>{PaymentLine(kToday, kPaid)});
    EXPECT_TRUE(Lines("GAS").empty());
    EXPECT_EQ(ReadInfoRecord(files_, "GAS CO").record.accountNumber, kGasInfo.accountNumber);
    EXPECT_FALSE(ReadInfoRecord(files_, "GAS").found);
}

TEST_F(SessionCommands, DeleteFreesTheRecordsSoANewBillOfThatNameStartsEmpty) {
    StartWithPaidGas();

    ExpectDone(session_.DeleteBill(1));
    EXPECT_EQ(session_.Table().Bills(), std::vector<Bill>{OldBill("RENT")});

    // The new bill goes to the end, unselected; the selection stays.
    session_.Table().SelectBill(0);
    ExpectDone(session_.AddBill("GAS", kToday));
    EXPECT_EQ(session_.Table().Bills(), (std::vector<Bill>{OldBill("RENT"), NewBillRow("GAS", kToday, false)}));
    EXPECT_EQ(session_.Table().GetSelectedRow(), 0);
    EXPECT_FALSE(session_.Table().IsBillSelected(1));
    EXPECT_TRUE(Lines("GAS").empty());
    EXPECT_FALSE(ReadInfoRecord(files_, "GAS").found);
}

TEST_F(SessionCommands, DeleteAllEmptiesTheListAndBothStores) {
    StartWithPaidGas();

    ExpectDone(session_.DeleteAllBills());

    EXPECT_EQ(session_.Table().GetBillCount(), 0);
    ASSERT_TRUE(std::filesystem::exists(files_.HistoryPath()));
    ASSERT_TRUE(std::filesystem::exists(files_.InfoPath()));
    EXPECT_EQ(std::filesystem::file_size(files_.HistoryPath()), 0u);
    EXPECT_EQ(std::filesystem::file_size(files_.InfoPath()), 0u);
}

// A store that does not take a command's change leaves every file and row
// as it was, the other store's part of the change included, so that the list
// never shows what the stores do not hold.
TEST_F(SessionCommands, CommandsWhoseStoreFailsChangeNoFileOrRow) {
    StartWithPaidGas();
    enum Store { kHistory = 1, kInfo = 2 };
    const struct {
        const char* name;
        int stores;  // the stores the command changes
        std::function<Outcome(Session&)> command;
    } cases[] = {
        {"pay", kHistory, [](Session& s) { return s.Pay(1, 5.0, kToday, kToday); }},
        {"rename", kHistory | kInfo, [](Session& s) { return s.RenameBill(1, "OIL"); }},
        {"delete", kHistory | kInfo, [](Session& s) { return s.DeleteBill(1); }},
        {"delete all", kHistory | kInfo, [](Session& s) { return s.DeleteAllBills(); }},
        {"clear history", kHistory | kInfo, [](Session& s) { return s.ClearHistory("GAS"); }},
        {"delete payments", kHistory,
         [](Session& s) { return s.DeletePayments("GAS", {PaymentLine(kToday, kPaid)}); }},
        {"bill information", kInfo, [](Session& s) { return s.SaveBillInfo("GAS", InfoRecord{"X", "", ""}, true); }},
    };
    const std::pair<Store, std::filesystem::path> broken[] = {{kHistory, files_.HistoryPath()},
                                                              {kInfo, files_.InfoPath()}};
    const std::vector<Bill> rows = session_.Table().Bills();
    const std::string undo = NextUndoText(session_);
    for (const auto& [store, path] : broken) {
        // The store cannot be opened: a folder stands at its name.
        std::filesystem::path aside = path;
        aside += ".aside";
        std::filesystem::rename(path, aside);
        std::filesystem::create_directory(path);
        const std::map<std::string, std::string> before = Snapshot(folder_.Dir().Path());
        for (const auto& c : cases) {
            if ((c.stores & store) == 0) continue;
            const Outcome outcome = c.command(session_);
            EXPECT_FALSE(outcome.done) << c.name;
            ASSERT_TRUE(outcome.failure) << c.name;
            EXPECT_EQ(outcome.failure->path, path) << c.name;
            EXPECT_EQ(session_.Table().Bills(), rows) << c.name;
            EXPECT_EQ(Snapshot(folder_.Dir().Path()), before) << c.name;
            EXPECT_EQ(NextUndoText(session_), undo) << c.name;
        }
        std::filesystem::remove(path);
        std::filesystem::rename(aside, path);
    }
}

// A row out of range, a payment that is no money value or a balance beyond
// the money range: the command does nothing, writes nothing and leaves
// nothing to undo.
TEST_F(SessionCommands, CommandsThatCannotApplyChangeNothing) {
    Start({OldBill("GAS", "$5.00")});
    const std::map<std::string, std::string> before = Snapshot(folder_.Dir().Path());
    std::vector<std::pair<std::string, std::function<Outcome(Session&)>>> commands;
    for (int row : {-1, 1, std::numeric_limits<int>::max()}) {
        const std::string at = " at row " + std::to_string(row);
        commands.push_back({"pay" + at, [row](Session& s) { return s.Pay(row, 5.0, kToday, kToday); }});
        commands.push_back(
            {"balance" + at, [row](Session& s) { return s.ChangeBalance(row, 5.0, BalanceDirection::Increase); }});
        commands.push_back({"reset" + at, [row](Session& s) { return s.ResetBalance(row); }});
        commands.push_back({"rename" + at, [row](Session& s) { return s.RenameBill(row, "X"); }});
        commands.push_back({"delete" + at, [row](Session& s) { return s.DeleteBill(row); }});
    }
    for (double payment : {0.0, -5.0, 3e9, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        commands.push_back(
            {"pay " + std::to_string(payment), [payment](Session& s) { return s.Pay(0, payment, kToday, kToday); }});
    }
    commands.push_back(
        {"balance beyond", [](Session& s) { return s.ChangeBalance(0, 9999999999.0, BalanceDirection::Increase); }});

    for (const auto& [name, command] : commands) {
        const Outcome outcome = command(session_);
        EXPECT_FALSE(outcome.done) << name;
        EXPECT_FALSE(outcome.failure) << name;
    }
    EXPECT_EQ(session_.Table().Bills(), std::vector<Bill>{OldBill("GAS", "$5.00")});
    EXPECT_EQ(Snapshot(folder_.Dir().Path()), before);
    EXPECT_FALSE(std::filesystem::exists(files_.HistoryPath()));
    EXPECT_FALSE(session_.NextUndo());
}

// The history keeps the amount as the Amount column shows it, dated the day
// the payment was made, and only for the bill paid.
// A payment older than the one the row shows goes to the history and the
// balance; the row keeps showing the latest.
TEST_F(SessionCommands, PayRecordsTheRoundedAmountOnThePaymentDay) {
    Start({OldBill("GAS", "$100.00")});
    ExpectDone(session_.ToggleShowDay());
    ExpectDone(session_.AddBill("WATER", kToday));
    const Date lastMonth{2031, 2, 27};

    ExpectDone(session_.Pay(0, 25.0, kToday, kToday));
    ExpectDone(session_.Pay(0, 2.999, lastMonth, kToday));

    EXPECT_EQ(session_.Table().GetBill(0),
              (Bill{"GAS", "Saturday, March 01, 2031", "$25.00", "$72.00", BillStatus::PaidThisMonth}));
    EXPECT_EQ(Lines("GAS"), (std::vector<std::string>{PaymentLine(kToday, kPaid), PaymentLine(lastMonth, "$3.00")}));
    EXPECT_TRUE(Lines("WATER").empty());

    // Never after today.
    EXPECT_FALSE(session_.Pay(0, 1.0, Date{2031, 3, 2}, kToday).done);
    EXPECT_EQ(Lines("GAS").size(), 2u);
}

}  // namespace
}  // namespace vendriks
