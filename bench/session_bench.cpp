// Every command of the person's session, its whole durable change included
// (the journal, the writes, the syncs and the journal's removal), at 10,000
// and 100,000 bills with a 100,000-entry payment history; Undo of Delete All;
// and the recovery of a change a stop cut short. The files lie on the disk
// of the temporary folder: CPU time is the program's share, real time adds
// the disk's syncs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bills/bill_date.h"
#include "bills/bill_file.h"
#include "bills/money.h"
#include "core/file_layer.h"
#include "core/journal.h"
#include "history/history_store.h"
#include "history/info_store.h"
#include "session/session.h"

namespace vendriks {
namespace {

constexpr int kBills = 10000;
constexpr int kManyBills = 100000;
constexpr int kHistoryEntries = 100000;
const Date kToday{2026, 12, 13};

std::string BillName(int i) { return "BILL " + std::to_string(100000 + i); }

// A person's folder with count bills, every tenth with information, and a
// history of kHistoryEntries payments spread over them; and a session
// logged in on it. Made once per size, for the whole run.
class World {
public:
    explicit World(int count) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendriks-session-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        files_ = UserFiles{pattern, "1"};
        BillTable table;
        std::vector<Bill> bills;
        for (int i = 0; i < count; ++i) {
            bills.push_back(Bill{BillName(i), FormatBillDate(Date{2026, 1 + i % 12, 1 + i % 28}, false),
                                 FormatMoney(1 + i % 500), FormatMoney(-(i % 1000)), BillStatus::NotPaidThisMonth});
        }
        table.AppendBills(std::move(bills));
        if (!SaveBills(files_, table, SystemFileLayer()).saved) std::abort();
        std::string history;
        history.reserve(static_cast<std::size_t>(kHistoryEntries) * 2 * kHistoryRecordSize);
        for (int e = 0; e < kHistoryEntries; ++e) {
            std::string header = BillHeader(BillName(e % count));
            std::string line = PaymentLine(Date{2026, 1 + e % 12, 1 + e % 28}, "$12.50");
            header.resize(kHistoryRecordSize, '\0');
            line.resize(kHistoryRecordSize, '\0');
            history += header + line;
        }
        WriteFile(files_.HistoryPath(), history);
        std::string info;
        for (int i = 0; i < count; i += 10) {
            std::string record = BillHeader(BillName(i));
            record.resize(kInfoRecordSize, '\0');
            info += record;
        }
        WriteFile(files_.InfoPath(), info);
        session_ = std::make_unique<Session>(files_.dataDir, SystemFileLayer());
        session_->Open(files_.fileKey, kToday);
    }
    ~World() {
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(files_.dataDir, ec);
    }

    Session& Person() { return *session_; }
    const UserFiles& Files() const { return files_; }
    int Middle() const { return session_->Table().GetBillCount() / 2; }

private:
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        if (!SaveFileAtomically(SystemFileLayer(), path, bytes)) std::abort();
    }

    UserFiles files_;
    std::unique_ptr<Session> session_;
};

World& WorldOf(int count) {
    static std::map<int, std::unique_ptr<World>> worlds;
    std::unique_ptr<World>& world = worlds[count];
    if (!world) world = std::make_unique<World>(count);
    return *world;
}

void Check(const Outcome& outcome) {
    if (!outcome.done) std::abort();
}

// Times the command; Undo, untimed, puts the files back for the next round.
void TimeCommand(benchmark::State& state, const std::function<Outcome(World&)>& command) {
    World& world = WorldOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Check(command(world));
        state.PauseTiming();
        Check(world.Person().Undo());
        state.ResumeTiming();
    }
}

void BM_Session_AddBill(benchmark::State& state) {
    TimeCommand(state, [](World& w) { return w.Person().AddBill("WATER", kToday); });
}
void BM_Session_Pay(benchmark::State& state) {
    TimeCommand(state, [](World& w) { return w.Person().Pay(w.Middle(), 25, kToday, kToday); });
}
void BM_Session_ModifyBalance(benchmark::State& state) {
    TimeCommand(state,
                [](World& w) { return w.Person().ChangeBalance(w.Middle(), 25, BalanceDirection::Increase); });
}
void BM_Session_ResetBalance(benchmark::State& state) {
    TimeCommand(state, [](World& w) { return w.Person().ResetBalance(w.Middle() + 1); });
}
void BM_Session_Rename(benchmark::State& state) {
    TimeCommand(state, [](World& w) { return w.Person().RenameBill(w.Middle(), "RENAMED"); });
}
void BM_Session_Delete(benchmark::State& state) {
    TimeCommand(state, [](World& w) { return w.Person().DeleteBill(w.Middle()); });
}
void BM_Session_DeleteAll(benchmark::State& state) {
    TimeCommand(state, [](World& w) { return w.Person().DeleteAllBills(); });
}
void BM_Session_ClearHistory(benchmark::State& state) {
    TimeCommand(state, [](World& w) { return w.Person().ClearHistory(BillName(w.Middle())); });
}
void BM_Session_DeletePayments(benchmark::State& state) {
    TimeCommand(state, [](World& w) {
        return w.Person().DeletePayments(BillName(w.Middle()), {PaymentLine(Date{2026, 1, 1}, "$12.50")});
    });
}
void BM_Session_BillInfo(benchmark::State& state) {
    TimeCommand(state, [](World& w) {
        return w.Person().SaveBillInfo(BillName(0), InfoRecord{"ACCOUNT", "555", "notes"}, true);
    });
}

// Undo and Redo of a payment, each timed.
void BM_Session_UndoRedoPay(benchmark::State& state) {
    World& world = WorldOf(static_cast<int>(state.range(0)));
    Check(world.Person().Pay(world.Middle(), 25, kToday, kToday));
    for (auto _ : state) {
        Check(world.Person().Undo());
        Check(world.Person().Redo());
    }
    Check(world.Person().Undo());
}

// Undo of Delete All: every row and both stores come back.
void BM_Session_UndoDeleteAll(benchmark::State& state) {
    World& world = WorldOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Check(world.Person().DeleteAllBills());
        state.ResumeTiming();
        Check(world.Person().Undo());
    }
}

// A sort by name, its save included; the next round sorts the other way.
void BM_Session_Sort(benchmark::State& state) {
    World& world = WorldOf(static_cast<int>(state.range(0)));
    for (auto _ : state) Check(world.Person().SortBills(kNameColumn));
}

// The start after a stop cut a payment short: its journal is rolled back
// before anything reads the files.
void BM_Session_RecoverPay(benchmark::State& state) {
    World& world = WorldOf(static_cast<int>(state.range(0)));
    const UserFiles& files = world.Files();
    std::string history;
    {
        std::ifstream in(files.HistoryPath(), std::ios::binary);
        history.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The payment's entry at the end goes back to the bytes it holds, so
    // that every round finds the same files.
    const std::uint64_t entry = history.size() - 2 * kHistoryRecordSize;
    Journal journal;
    journal.entries.push_back(JournalEntry{JournalEntry::Kind::kInPlace, files.HistoryPath().filename().string(),
                                           true, history.size(), {JournalRange{entry, history.substr(entry)}}});
    journal.entries.push_back(
        JournalEntry{JournalEntry::Kind::kReplaced, files.BillsPath().filename().string(), true, 0, {}});
    const std::string bytes = WriteJournal(journal);
    for (auto _ : state) {
        state.PauseTiming();
        if (!SaveFileAtomically(SystemFileLayer(), files.JournalPath(), bytes)) std::abort();
        std::filesystem::create_hard_link(files.BillsPath(), KeptCopyOf(files.BillsPath()));
        state.ResumeTiming();
        const RecoveryResult recovered = RecoverJournal(SystemFileLayer(), files.JournalPath(), files.ChangeableNames());
        if (recovered.recovery != Recovery::kRolledBack) std::abort();
    }
}

#define VENDRIKS_SESSION_BENCH(name) \
    BENCHMARK(name)->Arg(kBills)->Arg(kManyBills)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()

VENDRIKS_SESSION_BENCH(BM_Session_AddBill);
VENDRIKS_SESSION_BENCH(BM_Session_Pay);
VENDRIKS_SESSION_BENCH(BM_Session_ModifyBalance);
VENDRIKS_SESSION_BENCH(BM_Session_ResetBalance);
VENDRIKS_SESSION_BENCH(BM_Session_Rename);
VENDRIKS_SESSION_BENCH(BM_Session_Delete);
VENDRIKS_SESSION_BENCH(BM_Session_DeleteAll);
VENDRIKS_SESSION_BENCH(BM_Session_ClearHistory);
VENDRIKS_SESSION_BENCH(BM_Session_DeletePayments);
VENDRIKS_SESSION_BENCH(BM_Session_BillInfo);
VENDRIKS_SESSION_BENCH(BM_Session_UndoRedoPay);
VENDRIKS_SESSION_BENCH(BM_Session_UndoDeleteAll);
VENDRIKS_SESSION_BENCH(BM_Session_Sort);
VENDRIKS_SESSION_BENCH(BM_Session_RecoverPay);

}  // namespace
}  // namespace vendriks
