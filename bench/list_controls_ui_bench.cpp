// Filling sorted list boxes and drop-down lists with many lines at once: a
// payment history store holds up to 100,000 entries, and each fill must stay
// linear beyond its sort. The widgets run on the offscreen platform.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/list_controls.h"

namespace {

// Payment lines in no order, with lines that differ only in case.
std::vector<QString> PaymentLines(int count) {
    std::vector<QString> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int scrambled = static_cast<int>((static_cast<long long>(i) * 7919) % count);
        lines.push_back(QStringLiteral("%1/%2/%3  $%4.%5 %6")
                            .arg(1 + scrambled % 12, 2, 10, QLatin1Char('0'))
                            .arg(1 + scrambled % 28, 2, 10, QLatin1Char('0'))
                            .arg(1990 + scrambled % 40)
                            .arg(scrambled)
                            .arg(scrambled % 100, 2, 10, QLatin1Char('0'))
                            .arg(i % 2 == 0 ? QStringLiteral("paid") : QStringLiteral("PAID")));
    }
    return lines;
}

void BM_ListBox_SortedBulkFill(benchmark::State& state) {
    const std::vector<QString> lines = PaymentLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        vendriks::fw::ListBox list(true, false);
        list.AddStrings(lines);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListBox_SortedBulkFill)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_DropDownList_SortedBulkFill(benchmark::State& state) {
    const std::vector<QString> lines = PaymentLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        vendriks::fw::ComboBox combo(vendriks::fw::ComboBox::Style::DropDownList, true);
        combo.AddStrings(lines);
        benchmark::DoNotOptimize(combo.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DropDownList_SortedBulkFill)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
