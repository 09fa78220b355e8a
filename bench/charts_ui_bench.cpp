// The charts at sizes far beyond normal use: a history of 100,000 payments.
// The history chart is timed from the store's lines to a drawn picture (the
// months summed, the bars and the table made, the chart painted), and must
// stay within 100 ms; the spending window from the command to a shown
// window, with the store read once for all 100 bills and each bill a part of
// the bars.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/app_clock.h"
#include "framework/bar_chart.h"
#include "history/history_store.h"
#include "history/payment_months.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"
#include "tests/support/people.h"
#include "tests/support/ui_scripted_user.h"
#include "bench/store_files.h"

namespace vendriks {
namespace {

constexpr int kHistoryEntries = 100000;
constexpr int kBills = 100;
constexpr int kChartMonths = 24;
constexpr int kChartWidth = 440;
constexpr int kChartHeight = 300;

std::string BillName(int n) { return "Bill " + std::to_string(n); }

// Payments on random days of the last two years, of random amounts.
std::string PaymentOnRandomDay(std::mt19937& random, const Date& today) {
    const int monthsBack = static_cast<int>(random() % kChartMonths);
    const int month = (today.month - 1 - monthsBack % 12 + 12) % 12 + 1;
    const int year = today.year - monthsBack / 12 - (month > today.month ? 1 : 0);
    const Date day{year, month, 1 + static_cast<int>(random() % 28)};
    return PaymentLine(day, "$" + std::to_string(random() % 1000) + "." + std::to_string(10 + random() % 90));
}

// ANNA's bills and a store of kHistoryEntries payments shared among them.
struct Data {
    std::filesystem::path dir;
    UserFiles files;
    std::vector<std::string> oneBillLines;

    Data() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendriks-chart-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        files = UserFiles{dir, test::AddPerson(dir, "ANNA", "pw", true)};
        std::string bills = "108\r\n";
        for (int n = 0; n < kBills; ++n) bills += BillName(n) + "\r\n10\r\n00\r\n12\r\n1\r\n2026\r\n5\r\n00\r\n";
        bench::WriteAll(files.BillsPath(), bills);
        std::mt19937 random(7);
        const Date today = fw::AppClock().Today();
        std::string history;
        for (int i = 0; i < kHistoryEntries; ++i) {
            const std::string line = PaymentOnRandomDay(random, today);
            oneBillLines.push_back(line);
            history += bench::Field(BillHeader(BillName(i % kBills)), kHistoryRecordSize) +
                       bench::Field(line, kHistoryRecordSize);
        }
        bench::WriteAll(files.HistoryPath(), history);
    }
    ~Data() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const Data& TheData() {
    static const Data data;
    return data;
}

// One bill's 100,000 lines, as the history window has read them, to a drawn
// chart of its last 24 months.
void HistoryChartOf100000Payments(benchmark::State& state) {
    const std::vector<std::string>& lines = TheData().oneBillLines;
    fw::BarChart chart;
    chart.resize(kChartWidth, kChartHeight);
    chart.show();
    test::ProcessEvents();
    for (auto _ : state) {
        const MonthSpan span = MonthSpan::EndingWith(fw::AppClock().Today(), kChartMonths);
        const std::vector<long long> sums = SumByMonth(ReadPaymentAmounts(lines), span);
        fw::BarChartData data;
        fw::BarChartSeries paid;
        for (int i = 0; i < span.Count(); ++i) {
            const long long cents = sums[static_cast<std::size_t>(i)];
            data.names.push_back(QString::fromStdString(MonthYearText(span.MonthAt(i))));
            paid.values.push_back(static_cast<double>(cents) / 100.0);
            paid.texts.push_back(QString::fromStdString(CentsText(cents)));
        }
        data.labels = data.names;
        data.groups = {{QStringLiteral("Before"), kChartMonths / 2}, {QStringLiteral("After"), kChartMonths / 2}};
        data.totals = paid.texts;
        data.series.push_back(std::move(paid));
        chart.SetData(std::move(data));
        test::ProcessEvents();  // the chart lays its bars out
        benchmark::DoNotOptimize(chart.grab());
    }
}
BENCHMARK(HistoryChartOf100000Payments)->Unit(benchmark::kMillisecond);

// ANNA logged in on a main window for each run.
class SpendingBench : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        user_ = std::make_unique<test::ScriptedUser>();
        main_ = std::make_unique<CMainDlg>(TheData().dir);
        user_->ExpectDialog(res::kDlgLogin).Type(res::login::kNameCombo, "ANNA").Click(res::kIdOk);
        main_->Create();
        main_->show();
        test::ProcessEvents();  // the first paint logs in
        if (!user_->Done() || main_->Table().GetBillCount() != kBills) std::abort();
    }
    void TearDown(benchmark::State&) override {
        user_->ExpectHelp(fw::HelpCommand::Quit);
        main_->SendCommand(fw::kIdCancel);
        test::ProcessEvents();
        main_.reset();
        user_.reset();
    }

protected:
    std::unique_ptr<test::ScriptedUser> user_;
    std::unique_ptr<CMainDlg> main_;
};

// 100 bills stacked, 1,000 payments each.
BENCHMARK_DEFINE_F(SpendingBench, OpenSpendingWindowOf100000Payments)(benchmark::State& state) {
    for (auto _ : state) {
        main_->SendCommand(res::cmd::kSpending);
        test::ProcessEvents();
        fw::Dialog* window = test::OpenWindow(res::kDlgSpending);
        if (window == nullptr) std::abort();
        state.PauseTiming();
        window->SendCommand(fw::kIdOk);
        test::ProcessEvents();
        state.ResumeTiming();
    }
}
BENCHMARK_REGISTER_F(SpendingBench, OpenSpendingWindowOf100000Payments)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendriks
