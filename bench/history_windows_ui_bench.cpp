// The payment history and bill information windows through the real main
// window (offscreen), at sizes far beyond normal use: a history store of
// 100,000 entries and an information store of 10,000 records. Opening counts
// everything up to a shown window: the command, reading the stores, filling
// the list, showing and the events that follow. Closing and putting the
// stores back are left out of the times.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "accounts/users_file.h"
#include "history/history_store.h"
#include "history/info_store.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"
#include "tests/support/people.h"
#include "tests/support/ui_scripted_user.h"
#include "bench/store_files.h"

namespace vendriks {
namespace {

namespace cmd = res::cmd;

constexpr int kHistoryEntries = 100000;
constexpr int kInfoRecords = 10000;
// Bills 0 to 99 share the history store's entries round by round; the
// entries of bills 0 to 9 belong to one big bill instead.
constexpr int kRoundBills = 100;
constexpr int kBigShare = 10;
constexpr int kDeletedLines = 1000;
const char* const kBigBill = "Big";

std::string BillName(int n) { return "Bill " + std::to_string(n); }

using bench::Field;
using bench::WriteAll;

// ANNA's files in a fresh folder: the bills (the big one first, then bills
// 10 to 99), the two stores, and the history store's bytes to put back.
struct Data {
    std::filesystem::path dir;
    UserFiles files;
    std::string history;

    Data() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendriks-ui-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        files = UserFiles{dir, test::AddPerson(dir, "ANNA", "pw", true)};

        std::string bills = "108\r\n";
        const auto addBill = [&](const std::string& name) { bills += name + "\r\n10\r\n00\r\n12\r\n1\r\n2026\r\n5\r\n00\r\n"; };
        addBill(kBigBill);
        for (int n = kBigShare; n < kRoundBills; ++n) addBill(BillName(n));
        WriteAll(files.BillsPath(), bills);

        // Payments on random days of random amounts, so the lists sort.
        std::mt19937 random(7);
        for (int i = 0; i < kHistoryEntries; ++i) {
            const int n = i % kRoundBills;
            const std::string bill = n < kBigShare ? kBigBill : BillName(n);
            const Date day{1990 + static_cast<int>(random() % 37), 1 + static_cast<int>(random() % 12),
                           1 + static_cast<int>(random() % 28)};
            const std::string amount = "$" + std::to_string(random() % 1000) + "." + std::to_string(10 + random() % 90);
            history += Field(BillHeader(bill), kHistoryRecordSize) + Field(PaymentLine(day, amount), kHistoryRecordSize);
        }
        RestoreHistory();
        // The bills' records come last, after thousands of others.
        std::string info;
        for (int i = 0; i < kInfoRecords; ++i) {
            info += Field(BillHeader("Other " + std::to_string(i)), kInfoHeaderSize) +
                    Field("Account " + std::to_string(i), kAccountNumberSize) +
                    Field("555-0100\r\n555-0101", kContactNumbersSize) + Field("Notes", kAdditionalInfoSize);
        }
        for (const std::string& bill : {std::string(kBigBill), BillName(50)}) {
            info += Field(BillHeader(bill), kInfoHeaderSize) + Field("AC-1", kAccountNumberSize) +
                    Field("555-0100", kContactNumbersSize) + Field("Notes", kAdditionalInfoSize);
        }
        WriteAll(files.InfoPath(), info);
    }
    ~Data() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void RestoreHistory() const { WriteAll(files.HistoryPath(), history); }
};

const Data& TheData() {
    static const Data data;
    return data;
}

// ANNA logged in on a main window of her own for each run of a benchmark.
class WindowsBench : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        user_ = std::make_unique<test::ScriptedUser>();
        main_ = std::make_unique<CMainDlg>(TheData().dir);
        user_->ExpectDialog(res::kDlgLogin).Type(res::login::kNameCombo, "ANNA").Click(res::kIdOk);
        main_->Create();
        main_->show();
        test::ProcessEvents();  // the first paint logs in
        if (!user_->Done() || main_->Table().GetBillCount() == 0) std::abort();
    }
    void TearDown(benchmark::State&) override {
        user_->ExpectHelp(fw::HelpCommand::Quit);
        main_->SendCommand(fw::kIdCancel);
        test::ProcessEvents();
        main_.reset();
        user_.reset();
    }

protected:
    void SelectBill(const std::string& name) {
        for (int row = 0; row < main_->Table().GetBillCount(); ++row) {
            if (main_->Table().GetBillText(row, kNameColumn) == name) {
                main_->Table().SelectBill(row);
                return;
            }
        }
        std::abort();
    }
    fw::Dialog* OpenWindow(int commandId, int templateId) {
        main_->SendCommand(commandId);
        test::ProcessEvents();
        fw::Dialog* opened = test::OpenWindow(templateId);
        if (opened == nullptr) std::abort();
        return opened;
    }
    static void CloseWindow(fw::Dialog* window, int how) {
        window->SendCommand(how);
        test::ProcessEvents();
    }
    static const std::string& BillOf(const benchmark::State& state) {
        static const std::string big = kBigBill;
        static const std::string round = BillName(50);
        return state.range(0) == 0 ? round : big;
    }
    static void SetLabel(benchmark::State& state) {
        state.SetLabel(state.range(0) == 0 ? "1,000 lines" : "10,000 lines");
    }

    std::unique_ptr<test::ScriptedUser> user_;
    std::unique_ptr<CMainDlg> main_;
};

BENCHMARK_DEFINE_F(WindowsBench, OpenHistoryWindow)(benchmark::State& state) {
    SelectBill(BillOf(state));
    for (auto _ : state) {
        fw::Dialog* window = OpenWindow(cmd::kPaymentHistory, res::kDlgHistory);
        state.PauseTiming();
        CloseWindow(window, fw::kIdOk);
        state.ResumeTiming();
    }
    SetLabel(state);
}
BENCHMARK_REGISTER_F(WindowsBench, OpenHistoryWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(WindowsBench, OpenInfoWindow)(benchmark::State& state) {
    SelectBill(BillOf(state));
    for (auto _ : state) {
        fw::Dialog* window = OpenWindow(cmd::kBillInfo, res::kDlgBillInfo);
        state.PauseTiming();
        CloseWindow(window, fw::kIdCancel);
        SelectBill(BillOf(state));  // Cancel clears the selection
        state.ResumeTiming();
    }
    SetLabel(state);
}
BENCHMARK_REGISTER_F(WindowsBench, OpenInfoWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every line of the 1,000-line bill, or every tenth line of the big one.
BENCHMARK_DEFINE_F(WindowsBench, DeleteSelected1000Lines)(benchmark::State& state) {
    SelectBill(BillOf(state));
    const int step = state.range(0) == 0 ? 1 : 10;
    for (auto _ : state) {
        state.PauseTiming();
        fw::Dialog* window = OpenWindow(cmd::kPaymentHistory, res::kDlgHistory);
        for (int i = 0; i < kDeletedLines; ++i) window->ListSetSel(res::history::kList, i * step, true);
        state.ResumeTiming();
        window->SendCommand(cmd::kDeleteSelected);
        test::ProcessEvents();
        state.PauseTiming();
        if (!window->ListGetSelItems(res::history::kList, -1).empty()) std::abort();
        CloseWindow(window, fw::kIdOk);
        TheData().RestoreHistory();
        state.ResumeTiming();
    }
    SetLabel(state);
}
BENCHMARK_REGISTER_F(WindowsBench, DeleteSelected1000Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendriks
