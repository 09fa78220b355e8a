// The record stores at sizes far beyond normal use: a history store of
// 100,000 entries (16 MB) and an information store of 10,000 records. Every
// benchmark carries the time to read the same file sequentially into memory
// as the counter seq_read_ms, so the ratio of a scan to a plain read shows.
// A change is measured as its command makes it, commit included: the
// journal, the writes in place and the syncs.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "history/history_store.h"
#include "history/info_store.h"
#include "bench/store_files.h"

namespace vendriks {
namespace {

constexpr int kHistoryEntries = 100000;
constexpr int kHistoryBills = 1000;  // each bill has one entry in every 1,000
constexpr int kBigBillShare = 10;    // the big bill holds one entry in 10
constexpr int kInfoRecords = 10000;
const Date kToday{2026, 12, 12};
const char* const kAmount = "$12.34";

std::string BillName(int n) { return "Bill " + std::to_string(n); }

using bench::Committed;
using bench::Field;
using bench::WriteAll;

void WriteAt(const std::filesystem::path& path, std::size_t offset, const char* data, std::size_t size) {
    std::FILE* file = std::fopen(path.string().c_str(), "r+b");
    if (!file || std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0 ||
        std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::fclose(file);
}

// Reads the whole file into memory in large blocks, the yardstick of a scan.
std::vector<char> ReadWholeFile(const std::filesystem::path& path) {
    std::vector<char> bytes(std::filesystem::file_size(path));
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) std::abort();
    std::size_t done = 0;
    std::size_t got = 0;
    while (done < bytes.size() && (got = std::fread(bytes.data() + done, 1, bytes.size() - done, file)) > 0) done += got;
    std::fclose(file);
    return bytes;
}

double SequentialReadMs(const std::filesystem::path& path) {
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReadWholeFile(path).data());
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Two stores built once per run in a fresh folder, with the bytes they
// started with, so that a benchmark can put back what it changed.
struct Stores {
    UserFiles files;
    std::string history;
    std::string info;
    double historyReadMs = 0;
    double infoReadMs = 0;

    Stores() {
        std::string dir = (std::filesystem::temp_directory_path() / "vendriks-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        files = UserFiles{dir, "1"};
        const std::string line = Field(PaymentLine(kToday, kAmount), kHistoryRecordSize);
        for (int i = 0; i < kHistoryEntries; ++i) {
            const std::string bill = i % kBigBillShare == 0 ? "Big" : BillName(i % kHistoryBills);
            history += Field(BillHeader(bill), kHistoryRecordSize) + line;
        }
        for (int i = 0; i < kInfoRecords; ++i) {
            info += Field(BillHeader(BillName(i)), kInfoHeaderSize) + Field("Account " + std::to_string(i), kAccountNumberSize) +
                    Field("555-0100\r\n555-0101", kContactNumbersSize) + Field("Notes", kAdditionalInfoSize);
        }
        RestoreHistory();
        WriteAll(files.InfoPath(), info);
        historyReadMs = SequentialReadMs(files.HistoryPath());
        infoReadMs = SequentialReadMs(files.InfoPath());
    }
    ~Stores() {
        std::error_code ec;
        std::filesystem::remove_all(files.dataDir, ec);
    }
    void RestoreHistory() const { WriteAll(files.HistoryPath(), history); }
    // Puts back one entry of the history store as it was built.
    void RestoreEntry(std::size_t entry) const {
        const std::size_t offset = entry * 2 * kHistoryRecordSize;
        WriteAt(files.HistoryPath(), offset, history.data() + offset, 2 * kHistoryRecordSize);
    }
};

const Stores& TheStores() {
    static const Stores stores;
    return stores;
}

// A bill with one entry in every 1,000, the last of them near the end.
const std::string kTypicalBill = BillName(kHistoryBills - 1);
constexpr std::size_t kTypicalBillEntries = kHistoryEntries / kHistoryBills;

void SetHistoryCounters(benchmark::State& state) {
    state.counters["seq_read_ms"] = TheStores().historyReadMs;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(TheStores().history.size()));
}

void SetInfoCounters(benchmark::State& state) {
    state.counters["seq_read_ms"] = TheStores().infoReadMs;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(TheStores().info.size()));
}

void BM_HistorySequentialRead(benchmark::State& state) {
    const Stores& stores = TheStores();
    for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(stores.files.HistoryPath()).data());
    SetHistoryCounters(state);
}
BENCHMARK(BM_HistorySequentialRead)->Unit(benchmark::kMillisecond);

// No free record: the whole file is scanned and the entry lands at the end.
void BM_HistoryAddPayment(benchmark::State& state) {
    const Stores& stores = TheStores();
    for (auto _ : state) {
        if (!Committed(stores.files, [&](Transaction& change) {
                return AddPaymentRecord(change, stores.files, kTypicalBill, kAmount, kToday);
            })) {
            std::abort();
        }
        state.PauseTiming();
        std::filesystem::resize_file(stores.files.HistoryPath(), stores.history.size());
        state.ResumeTiming();
    }
    SetHistoryCounters(state);
}
BENCHMARK(BM_HistoryAddPayment)->Unit(benchmark::kMillisecond);

// Frees a bill's 100 entries, or the 10,000 of the big bill, and scans the
// information store for its record (as do the renames below).
void BM_HistoryRemoveBill(benchmark::State& state) {
    const Stores& stores = TheStores();
    const bool big = state.range(0) != 0;
    const std::string bill = big ? "Big" : kTypicalBill;
    for (auto _ : state) {
        if (!Committed(stores.files, [&](Transaction& change) { return RemoveBillRecords(change, stores.files, bill); })) {
            std::abort();
        }
        state.PauseTiming();
        stores.RestoreHistory();
        WriteAll(stores.files.InfoPath(), stores.info);
        state.ResumeTiming();
    }
    SetHistoryCounters(state);
    state.counters["entries"] = static_cast<double>(big ? kHistoryEntries / kBigBillShare : kTypicalBillEntries);
}
BENCHMARK(BM_HistoryRemoveBill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Renames back and forth, so every iteration rewrites the same headers.
void BM_HistoryRenameBill(benchmark::State& state) {
    const Stores& stores = TheStores();
    const bool big = state.range(0) != 0;
    std::string from = big ? "Big" : kTypicalBill;
    std::string to = "Renamed";
    for (auto _ : state) {
        if (!Committed(stores.files,
                       [&](Transaction& change) { return RenameBillRecords(change, stores.files, from, to); })) {
            std::abort();
        }
        std::swap(from, to);
    }
    stores.RestoreHistory();
    WriteAll(stores.files.InfoPath(), stores.info);
    SetHistoryCounters(state);
}
BENCHMARK(BM_HistoryRenameBill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The only entry whose line matches is the last one in the file.
void BM_HistoryRemovePayment(benchmark::State& state) {
    const Stores& stores = TheStores();
    const std::size_t last = kHistoryEntries - 1;
    const std::string bill = BillName(static_cast<int>(last % kHistoryBills));
    const std::string line = PaymentLine(kToday, "$99.99");
    WriteAt(stores.files.HistoryPath(), last * 2 * kHistoryRecordSize + kHistoryRecordSize,
            Field(line, kHistoryRecordSize).data(), kHistoryRecordSize);
    for (auto _ : state) {
        if (!Committed(stores.files,
                       [&](Transaction& change) { return RemovePayments(change, stores.files, bill, {line}); })) {
            std::abort();
        }
        state.PauseTiming();
        WriteAt(stores.files.HistoryPath(), last * 2 * kHistoryRecordSize, Field(BillHeader(bill), kHistoryRecordSize).data(), kHistoryRecordSize);
        WriteAt(stores.files.HistoryPath(), last * 2 * kHistoryRecordSize + kHistoryRecordSize,
                Field(line, kHistoryRecordSize).data(), kHistoryRecordSize);
        state.ResumeTiming();
    }
    stores.RestoreEntry(last);
    SetHistoryCounters(state);
}
BENCHMARK(BM_HistoryRemovePayment)->Unit(benchmark::kMillisecond);

// Frees many payment lines of the big bill in one pass: 1,000 of its equal
// lines (its first 1,000 entries), or all 10,000 (the whole file).
void BM_HistoryRemovePayments(benchmark::State& state) {
    const Stores& stores = TheStores();
    const std::vector<std::string> lines(static_cast<std::size_t>(state.range(0)), PaymentLine(kToday, kAmount));
    for (auto _ : state) {
        if (!Committed(stores.files,
                       [&](Transaction& change) { return RemovePayments(change, stores.files, "Big", lines); })) {
            std::abort();
        }
        state.PauseTiming();
        stores.RestoreHistory();
        state.ResumeTiming();
    }
    SetHistoryCounters(state);
}
BENCHMARK(BM_HistoryRemovePayments)->Arg(1000)->Arg(kHistoryEntries / kBigBillShare)->Unit(benchmark::kMillisecond);

void BM_HistoryReadPaymentLines(benchmark::State& state) {
    const Stores& stores = TheStores();
    const std::string bill = state.range(0) != 0 ? "Big" : kTypicalBill;
    std::size_t lines = 0;
    for (auto _ : state) lines = ReadPaymentLines(stores.files, bill).size();
    SetHistoryCounters(state);
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_HistoryReadPaymentLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_InfoSequentialRead(benchmark::State& state) {
    const Stores& stores = TheStores();
    for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(stores.files.InfoPath()).data());
    SetInfoCounters(state);
}
BENCHMARK(BM_InfoSequentialRead)->Unit(benchmark::kMillisecond);

// The last record of the store, so the scan runs through all of it.
void BM_InfoRead(benchmark::State& state) {
    const Stores& stores = TheStores();
    const std::string bill = BillName(kInfoRecords - 1);
    for (auto _ : state) {
        if (!ReadInfoRecord(stores.files, bill).found) std::abort();
    }
    SetInfoCounters(state);
}
BENCHMARK(BM_InfoRead)->Unit(benchmark::kMillisecond);

void BM_InfoRewrite(benchmark::State& state) {
    const Stores& stores = TheStores();
    const std::string bill = BillName(kInfoRecords - 1);
    const InfoRecord texts{"Account 2", "555-0199", "Other notes"};
    for (auto _ : state) {
        if (!Committed(stores.files,
                       [&](Transaction& change) { return RewriteInfoRecord(change, stores.files, bill, texts); })) {
            std::abort();
        }
    }
    WriteAll(stores.files.InfoPath(), stores.info);
    SetInfoCounters(state);
}
BENCHMARK(BM_InfoRewrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendriks
