// The bill data file and the bill list at 10,000 bills, far beyond normal use:
// loading, saving, sorting by each column and computing the totals, each
// beside the time to read the same file into memory in one sequential pass.
// A few cases run at 100,000 bills as well, to show how their cost grows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bills/bill_date.h"
#include "bills/bill_file.h"
#include "bills/bill_sort.h"
#include "bills/money.h"
#include "bills/settings_file.h"
#include "bills/totals.h"
#include "core/file_layer.h"

namespace vendriks {
namespace {

constexpr int kBills = 10000;
// Ten times as many, for the cases that show how a cost grows.
constexpr int kManyBills = 100000;
const Date kToday{2026, 12, 12};

// A data directory that lives as long as the benchmark run.
const UserFiles& BenchFiles() {
    static const UserFiles files = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendriks-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(BenchFiles().dataDir); });
        return UserFiles{pattern, "1"};
    }();
    return files;
}

// Bills in no particular order, with names, dates, amounts and balances of
// every shape, as a person's list would hold them.
BillTable MakeBills(int count = kBills) {
    BillTable table;
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < count; ++i) {
        const Date date{1998 + static_cast<int>(next(30)), 1 + static_cast<int>(next(12)),
                        1 + static_cast<int>(next(28))};
        const double amount = next(100000) / 100.0;
        const double balance = (static_cast<double>(next(2000000)) - 1000000.0) / 100.0;
        Bill bill;
        bill.name = "Bill " + std::to_string(next(1000000)) + " " + std::to_string(i);
        bill.date = FormatBillDate(date, true);
        bill.amount = FormatMoney(amount);
        bill.balance = FormatMoney(balance);
        bill.status = StatusFor(date.month, date.year, 0, 1, kToday);
        table.AppendBill(bill);
    }
    return table;
}

const BillTable& Bills() {
    static const BillTable bills = MakeBills();
    return bills;
}

const BillTable& ManyBills() {
    static const BillTable bills = MakeBills(kManyBills);
    return bills;
}

// The table of the size a case is run at.
const BillTable& BillsOfCount(int count) { return count == kManyBills ? ManyBills() : Bills(); }

void WriteBillFile() {
    if (!SaveFileAtomically(SystemFileLayer(), BenchFiles().BillsPath(), WriteBills(Bills()))) {
        std::abort();
    }
}

void BM_BillFile_ReadSequentially(benchmark::State& state) {
    WriteBillFile();
    std::string bytes;
    for (auto _ : state) {
        bytes.clear();
        std::FILE* file = std::fopen(BenchFiles().BillsPath().c_str(), "rb");
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
        std::fclose(file);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BillFile_ReadSequentially)->Unit(benchmark::kMillisecond);

void BM_BillFile_LoadBills(benchmark::State& state) {
    WriteBillFile();
    for (auto _ : state) {
        BillTable table;
        const LoadBillsResult result = LoadBills(BenchFiles(), table, kToday, 1);
        if (table.GetBillCount() != kBills || !result.readToEnd) state.SkipWithError("load incomplete");
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_BillFile_LoadBills)->Unit(benchmark::kMillisecond);

// Both files, each written to a new file, flushed to the disk and renamed,
// after the old bill file has been checked for bills a load would drop.
void BM_BillFile_SaveAll(benchmark::State& state) {
    WriteBillFile();
    Settings settings;
    for (auto _ : state) {
        const SaveAllResult result = SaveAll(BenchFiles(), settings, Bills(), SystemFileLayer());
        if (!result.settingsSaved || !result.bills.saved) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_BillFile_SaveAll)->Unit(benchmark::kMillisecond);

// The parts of SaveAll: the check of the old file, the bytes, and the
// atomic replacement with its flushes to the disk.
void BM_BillFile_CheckReadsToEnd(benchmark::State& state) {
    WriteBillFile();
    for (auto _ : state) {
        if (!BillFileReadsToEnd(BenchFiles().BillsPath())) state.SkipWithError("not read to end");
    }
}
BENCHMARK(BM_BillFile_CheckReadsToEnd)->Unit(benchmark::kMillisecond);

void BM_BillFile_SaveFileAtomically(benchmark::State& state) {
    const std::string bytes = WriteBills(Bills());
    for (auto _ : state) {
        if (!SaveFileAtomically(SystemFileLayer(), BenchFiles().BillsPath(), bytes)) {
            state.SkipWithError("save failed");
        }
    }
}
BENCHMARK(BM_BillFile_SaveFileAtomically)->Unit(benchmark::kMillisecond);

// The bytes alone, without touching the disk.
void BM_BillFile_WriteBills(benchmark::State& state) {
    const BillTable& bills = BillsOfCount(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = WriteBills(bills);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_BillFile_WriteBills)->Arg(kBills)->Arg(kManyBills)->Unit(benchmark::kMillisecond);

// What writing the bytes is measured against: a copy of the same bytes into
// a new string, allocated once.
void BM_BillFile_CopyBytes(benchmark::State& state) {
    const std::string bytes = WriteBills(BillsOfCount(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BillFile_CopyBytes)->Arg(kBills)->Arg(kManyBills)->Unit(benchmark::kMillisecond);

// One click on a column header: keys 0 to 3 are the first click, 4 to 7 the
// second. Each sort starts from the unsorted list.
void BM_BillFile_SortRows(benchmark::State& state) {
    const int key = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BillTable table = Bills();
        state.ResumeTiming();
        table.SortRows(key % kBillColumnCount, key);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_BillFile_SortRows)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// A click on a column header at 100,000 bills, with the save that follows
// it: the file is checked, written anew and flushed to the disk.
void BM_BillFile_SortAndSave100k(benchmark::State& state) {
    const BillTable& many = ManyBills();
    const UserFiles files{BenchFiles().dataDir, "2"};
    Settings settings;
    if (!SaveAll(files, settings, many, SystemFileLayer()).bills.saved) std::abort();
    const int key = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BillTable table = many;
        state.ResumeTiming();
        table.SortRows(key % kBillColumnCount, key);
        if (!SaveAll(files, settings, table, SystemFileLayer()).bills.saved) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_BillFile_SortAndSave100k)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_BillFile_ComputeTotals(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ComputeTotals(Bills(), kToday));
}
BENCHMARK(BM_BillFile_ComputeTotals)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendriks
