// The bill list at 10,000 bills, far beyond normal use: every header click,
// totals refresh and name check must stay well inside one frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bills/bill_date.h"
#include "bills/bill_table.h"
#include "bills/money.h"
#include "bills/totals.h"
#include "commands/bill_rules.h"

namespace {

constexpr int kManyBills = 10000;
const vendriks::Date kBenchToday{2031, 3, 1};

// Each scrambled value appears exactly once, because 7919 and 10,000 share no factor, so names are
// unique; for i = 1, scrambled is 7919, giving BILL 7919 dated 2029-12-24.
vendriks::BillTable MakeTable(int count) {
    vendriks::BillTable table;
    for (int i = 0; i < count; ++i) {
        // Scrambled values, so that no sort starts from an ordered list.
        const int scrambled = (i * 7919) % count;
        const vendriks::Date date{1990 + scrambled % 40, 1 + scrambled % 12, 1 + scrambled % 28};
        // Alternating rows pass true and false to FormatBillDate, so both date forms appear in
        // every column sort.
        table.AppendBill(vendriks::Bill{"BILL " + std::to_string(scrambled), vendriks::FormatBillDate(date, i % 2 == 0),
                                        vendriks::FormatMoney(scrambled * 1.37),
                                        vendriks::FormatMoney(scrambled * -0.91 + 500.0),
                                        vendriks::BillStatus::PaidThisMonth});
    }
    return table;
}

void BM_SortRows(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    // Built once; each round copies it untimed, since SortRows works in place and a second sort
    // would start from sorted rows.
    const vendriks::BillTable original = MakeTable(kManyBills);
    for (auto _ : state) {
        state.PauseTiming();
        vendriks::BillTable table = original;
        state.ResumeTiming();
        // The column also serves as the sort key.
        table.SortRows(column, column);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_SortRows)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ComputeTotals(benchmark::State& state) {
    const vendriks::BillTable table = MakeTable(kManyBills);
    for (auto _ : state) benchmark::DoNotOptimize(vendriks::ComputeTotals(table, kBenchToday));
}
BENCHMARK(BM_ComputeTotals)->Unit(benchmark::kMillisecond);

void BM_CheckNewBillName(benchmark::State& state) {
    const vendriks::BillTable table = MakeTable(kManyBills);
    // Every name is BILL followed by a number, so no bill matches this text.
    for (auto _ : state) benchmark::DoNotOptimize(vendriks::CheckNewBillName(table, "  NOT IN THE LIST"));
}
BENCHMARK(BM_CheckNewBillName)->Unit(benchmark::kMicrosecond);

}  // namespace
