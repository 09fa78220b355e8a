// The bill commands end to end on the real main window, at sizes far beyond
// normal use: 10,000 bills, a history store of 100,000 entries and an
// information store of 10,000 records; a sort at 100,000 bills too. Each
// command is sent as its menu item sends it, and the scripted user answers
// its dialog or question on the offscreen platform: the time is what a
// person waits for, from the command to the dialog's end and the save of
// the changed list that ends every command.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bills/bill_date.h"
#include "bills/bill_file.h"
#include "bills/bill_table.h"
#include "bills/money.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/people.h"
#include "framework/app_clock.h"
#include "framework/dialog_units.h"
#include "framework/report_list_view.h"
#include "framework/templates.h"
#include "history/history_store.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/ui_scripted_user.h"
#include "bench/ui_bench_support.h"

namespace vendriks {
namespace {

namespace cmd = res::cmd;

constexpr int kBills = 10000;
constexpr int kHistoryEntries = 100000;
const Date kToday{2026, 12, 12};

std::string BillName(int n) { return "BILL " + std::to_string(n); }

std::vector<Bill> ManyBills(int count = kBills) {
    std::vector<Bill> bills;
    for (int i = 0; i < count; ++i) {
        const Date paid{2000 + i % 27, 1 + i % 12, 1 + i % 28};
        bills.push_back(Bill{BillName(i), FormatBillDate(paid, false), FormatMoney(i * 1.37),
                             FormatMoney(500.0 - i * 0.91), BillStatus::NotPaidThisMonth});
    }
    return bills;
}

std::string Field(const std::string& text, std::size_t size) {
    std::string field = text;
    field.resize(size, '\0');
    return field;
}

// Ten payments of every bill, interleaved as they were made.
std::string ManyHistoryEntries() {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kHistoryEntries) * 2 * kHistoryRecordSize);
    for (int i = 0; i < kHistoryEntries; ++i) {
        bytes += Field(BillHeader(BillName(i % kBills)), kHistoryRecordSize);
        bytes += Field(PaymentLine(kToday, "$12.34"), kHistoryRecordSize);
    }
    return bytes;
}

std::string ManyInfoRecords() {
    std::string bytes;
    for (int i = 0; i < kBills; ++i) {
        bytes += Field(BillHeader(BillName(i)), 80) + Field("ACCOUNT " + std::to_string(i), 480);
    }
    return bytes;
}

void WriteToDisk(const std::filesystem::path& path, const std::string& bytes) {
    ScratchDir::Write(path, bytes);
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) std::abort();
    ::close(fd);
}

// One person, ANNA, logged in on a shown main window with the big list and
// stores; the scripted user answers what the commands show.
class Bench {
public:
    explicit Bench(int billCount = kBills) : clock_(kToday), window_(dir_.Path()) {
        fw::SetAppClock(&clock_);
        files_ = UserFiles{dir_.Path(), test::AddPerson(dir_.Path(), "ANNA", "pw", true)};

        BillTable table;
        table.AppendBills(ManyBills(billCount));
        ScratchDir::Write(files_.BillsPath(), WriteBills(table));
        RefillStores();

        // The window's first paint starts the login, as in the program.
        user_.ExpectDialog(res::kDlgLogin).Type(res::login::kNameCombo, "ANNA").Click(res::kIdOk);
        window_.InitialiseForRun();
        window_.show();
        test::ProcessEvents();
        if (!user_.Done() || window_.Table().GetBillCount() != billCount) std::abort();
    }

    // The person leaves as with Exit, which saves.
    ~Bench() {
        user_.ExpectHelp(fw::HelpCommand::Quit);
        window_.SendCommand(cmd::kExit);
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    CMainDlg& Window() { return window_; }
    test::ScriptedUser& User() { return user_; }

    // The stores as a person has them: written long ago, so on the disk
    // and not waiting in the cache to be written.
    void RefillStores() {
        WriteToDisk(files_.HistoryPath(), ManyHistoryEntries());
        WriteToDisk(files_.InfoPath(), ManyInfoRecords());
    }

    // Sends the command as its menu item does; false when the script was
    // not played to its end.
    bool Run(int command) {
        window_.SendCommand(command);
        test::ProcessEvents();
        const bool played = user_.Done();
        user_.ForgetSteps();
        return played;
    }

private:
    test::ScriptedUser user_;
    FixedClock clock_;
    ScratchDir dir_;
    UserFiles files_;
    CMainDlg window_;
};

// Made at the first benchmark of its size, one at a time (each has the
// scripted user the program talks to), and gone before the application is.
std::unique_ptr<Bench> theBench;
int theBenchSize = 0;

Bench& TheBench(int billCount = kBills) {
    if (theBench && theBenchSize != billCount) theBench.reset();
    if (!theBench) {
        if (theBenchSize == 0) bench::AtBenchEnd([] { theBench.reset(); });
        theBench = std::make_unique<Bench>(billCount);
        theBenchSize = billCount;
    }
    return *theBench;
}

// Selects a row spread over the list, outside the time measured.
void SelectSpreadRow(benchmark::State& state, std::int64_t n) {
    state.PauseTiming();
    CMainDlg& w = TheBench().Window();
    w.Table().SelectBill(static_cast<int>((n * 7919) % w.Table().GetBillCount()));
    state.ResumeTiming();
}

void Check(benchmark::State& state, bool played) {
    if (!played) state.SkipWithError("the command did not show what the script answers");
}

void BM_Pay(benchmark::State& state) {
    Bench& b = TheBench();
    static std::int64_t n = 0;  // names stay new over every run
    for (auto _ : state) {
        SelectSpreadRow(state, n++);
        b.User().ExpectDialog(res::kDlgPay).Type(res::pay::kAmountEdit, "12.34").Click(res::kIdOk);
        Check(state, b.Run(cmd::kPayBill));
    }
}

void BM_ModifyBalance(benchmark::State& state) {
    Bench& b = TheBench();
    static std::int64_t n = 0;  // names stay new over every run
    for (auto _ : state) {
        SelectSpreadRow(state, n++);
        b.User().ExpectDialog(res::kDlgBalance).Type(res::balance::kAmountEdit, "5").Click(res::kIdOk);
        Check(state, b.Run(cmd::kModifyBalance));
    }
}

void BM_ResetBalance(benchmark::State& state) {
    Bench& b = TheBench();
    static std::int64_t n = 0;  // names stay new over every run
    for (auto _ : state) {
        SelectSpreadRow(state, n++);
        b.User().ExpectMessage("Reset Balance to $0.00?", b.Window().Table().GetSelectedBillText(kNameColumn),
                               fw::MessageIcon::Question, fw::MessageButtons::YesNo, fw::kIdYes);
        Check(state, b.Run(cmd::kResetBalance));
    }
}

void BM_AddBill(benchmark::State& state) {
    Bench& b = TheBench();
    static std::int64_t n = 0;  // names stay new over every run
    for (auto _ : state) {
        b.User().ExpectDialog(res::kDlgAddBill).Type(res::add_bill::kNameEdit, "NEW " + std::to_string(n++)).Click(
            res::kIdOk);
        Check(state, b.Run(cmd::kAddBill));
        state.PauseTiming();
        b.Window().Table().RemoveBillRow(b.Window().Table().GetBillCount() - 1);  // the list keeps its size
        state.ResumeTiming();
    }
}

void BM_Rename(benchmark::State& state) {
    Bench& b = TheBench();
    static std::int64_t n = 0;  // names stay new over every run
    for (auto _ : state) {
        SelectSpreadRow(state, n);
        b.User().ExpectDialog(res::kDlgRename).Type(res::rename::kNewNameEdit, "RENAMED " + std::to_string(n++)).Click(
            res::kIdOk);
        Check(state, b.Run(cmd::kRenameBill));
    }
}

void BM_Delete(benchmark::State& state) {
    Bench& b = TheBench();
    static std::int64_t n = 0;  // names stay new over every run
    for (auto _ : state) {
        SelectSpreadRow(state, n);
        const int row = b.Window().Table().GetSelectedRow();
        b.User().ExpectDialog(res::kDlgDelete).Click(res::kIdOk);
        Check(state, b.Run(cmd::kDeleteBill));
        state.PauseTiming();
        // A new bill takes the place of the one deleted, so the list keeps its size.
        b.Window().Table().InsertBillRow(row, Bill{"AGAIN " + std::to_string(n++), "December 12, 2026", "$1.00", "$2.00",
                                           BillStatus::PaidThisMonth});
        state.ResumeTiming();
    }
}

void BM_DeleteAll(benchmark::State& state) {
    Bench& b = TheBench();
    const std::vector<Bill> bills = ManyBills();
    for (auto _ : state) {
        state.PauseTiming();
        b.Window().Table().ReplaceBills(bills);
        b.RefillStores();
        state.ResumeTiming();
        b.User().ExpectMessage("ARE YOU SURE YOU WANT TO DELETE ALL BILLS FROM THIS LIST?", "Delete all",
                               fw::MessageIcon::Exclamation, fw::MessageButtons::YesNo, fw::kIdYes);
        Check(state, b.Run(cmd::kDeleteAll));
    }
}

// A click on a column title: the sort, the list shown anew and the save
// of the sorted list. Each click turns the order round.
void BM_Sort(benchmark::State& state) {
    Bench& b = TheBench(static_cast<int>(state.range(0)));
    fw::ReportListView* list = b.Window().GetListView(res::main_dlg::kBillList);
    for (auto _ : state) {
        emit list->HeaderClicked(kNameColumn);
        test::ProcessEvents();
    }
}

// Show Day: the settings and the bills saved, and the bills loaded again.
void BM_ShowDay(benchmark::State& state) {
    Bench& b = TheBench();
    for (auto _ : state) {
        Check(state, b.Run(cmd::kShowDay));
    }
}

BENCHMARK(BM_Pay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyBalance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResetBalance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddBill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rename)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Arg(kBills)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowDay)->Unit(benchmark::kMillisecond);
// Refilling 22 MB of stores between runs is slow; a few runs tell enough.
BENCHMARK(BM_DeleteAll)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace vendriks
