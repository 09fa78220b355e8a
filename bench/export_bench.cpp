// The export of a person far beyond normal use, 100,000 bills with a history
// store of 100,000 entries and 10,000 information records, beside the time
// to read the same files with the program's own readers (the bill list as a
// login loads it, both stores scanned once for every bill) and to read their
// bytes sequentially.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/store_files.h"
#include "bills/bill_date.h"
#include "bills/bill_file.h"
#include "bills/money.h"
#include "export/export_format.h"
#include "export/person_export.h"
#include "history/history_store.h"
#include "history/info_store.h"

namespace vendriks {
namespace {

using bench::Field;
using bench::WriteAll;

// Sizes of the one person every export benchmark reads: a bill count equal to the history entry
// count, and one information record for every tenth bill.
constexpr int kBills = 100000;
constexpr int kHistoryEntries = 100000;
constexpr int kInfoRecords = 10000;
const Date kToday{2026, 12, 12};

// Names are distinct for each index, so each bill, history header and information header refers to
// exactly one bill.
std::string BillName(int i) { return "BILL " + std::to_string(i); }

// A person's three files in a folder that lives as long as the run.
struct Person {
    UserFiles files;
    std::size_t bytes = 0;

    // Builds the three files once. mkdtemp fills in the XXXXXX of the pattern with a new folder,
    // and any failure aborts the whole run.
    Person() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendriks-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        files = UserFiles{pattern, "1"};
        // The bill file is the version line followed by eight CRLF-ended lines per bill.
        std::string bills = std::to_string(kCurrentFileVersion) + "\r\n";
        for (int i = 0; i < kBills; ++i) {
            // i % 29 gives 0 to 28, so years run from 1998 to 2026, and days stop at 28, so every
            // date exists in every month. For example, i = 30 gives 1999-07-03.
            const Date date{1998 + i % 29, 1 + i % 12, 1 + i % 28};
            bills += BillName(i) + "\r\n" + std::to_string(i % 1000) + "\r\n" + std::to_string(i % 100) + "\r\n" +
                     std::to_string(date.month) + "\r\n" + std::to_string(date.day) + "\r\n" +
                     std::to_string(date.year) + "\r\n" + std::to_string(i % 5000 - 2500) + "\r\n" +
                     std::to_string(i % 100) + "\r\n";
        }
        std::string history;
        for (int i = 0; i < kHistoryEntries; ++i) {
            const Date day{2000 + i % 27, 1 + i % 12, 1 + i % 28};
            // Each history entry is two fixed-size records: the bill header, then one payment
            // line. Because 7 shares no factor with 100,000, i * 7 % kBills visits every bill
            // once, so each bill gets exactly one payment. The amount i % 100000 / 100.0 turns i =
            // 12345 into 123.45.
            history += Field(BillHeader(BillName(i * 7 % kBills)), kHistoryRecordSize) +
                       Field(PaymentLine(day, FormatMoney(i % 100000 / 100.0)), kHistoryRecordSize);
        }
        std::string info;
        for (int i = 0; i < kInfoRecords; ++i) {
            // Records go to bills 0, 10, 20 up to 99,990. The contact and note fields hold CRLF
            // line breaks and double quotes, so the formatted output has to carry both.
            info += Field(BillHeader(BillName(i * 10)), kInfoHeaderSize) +
                    Field("Account " + std::to_string(i), kAccountNumberSize) +
                    Field("555-0100\r\n555-0101", kContactNumbersSize) +
                    Field("Paid by check, \"on time\".\r\nDue on the 1st.", kAdditionalInfoSize);
        }
        WriteAll(files.BillsPath(), bills);
        WriteAll(files.HistoryPath(), history);
        WriteAll(files.InfoPath(), info);
        // The total input size is what SetCounters reports per iteration.
        bytes = bills.size() + history.size() + info.size();
    }
    ~Person() {
        std::error_code ec;
        // The error_code overload keeps the removal from throwing at exit.
        std::filesystem::remove_all(files.dataDir, ec);
    }
};

const Person& ThePerson() {
    // A function-local static is built on first use, shared by every benchmark and destroyed at
    // exit.
    static const Person person;
    return person;
}

// Throughput always counts the same input bytes, so all three benchmarks report comparable bytes
// per second.
void SetCounters(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(ThePerson().bytes));
}

std::size_t ReadBytes(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) std::abort();
    // A static buffer is shared between calls and so is not reentrant. It keeps 256 KiB off the
    // stack.
    static char buffer[256 * 1024];
    std::size_t total = 0;
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) total += got;
    std::fclose(file);
    return total;
}

void BM_ExportFiles_ReadSequentially(benchmark::State& state) {
    const UserFiles& files = ThePerson().files;
    for (auto _ : state) {
        // The summed sizes go to DoNotOptimize so the reads cannot be dropped.
        benchmark::DoNotOptimize(ReadBytes(files.BillsPath()) + ReadBytes(files.HistoryPath()) +
                                 ReadBytes(files.InfoPath()));
    }
    SetCounters(state);
}
BENCHMARK(BM_ExportFiles_ReadSequentially)->Unit(benchmark::kMillisecond);

// The files read with the program's readers, nothing more: the reading that
// any export has to do.
void BM_ExportFiles_ReadWithTheProgramsReaders(benchmark::State& state) {
    const UserFiles& files = ThePerson().files;
    for (auto _ : state) {
        BillTable table;
        LoadBills(files, table, kToday, 0);
        std::vector<std::string> names;
        names.reserve(table.Bills().size());
        // Names are taken in the table's order and given to both store readers, which scan each
        // store for them.
        for (const Bill& bill : table.Bills()) names.push_back(bill.name);
        std::vector<std::vector<std::string>> lines;
        std::vector<InfoLookup> records;
        // Both readers must succeed on files that already exist; otherwise the run aborts rather
        // than timing a failure.
        if (!ReadBillsPaymentLines(files, names, StoreFile::Access::ReadExisting, lines) ||
            !ReadBillsInfoRecords(files, names, StoreFile::Access::ReadExisting, records)) {
            std::abort();
        }
        benchmark::DoNotOptimize(lines.data());
        benchmark::DoNotOptimize(records.data());
    }
    SetCounters(state);
}
BENCHMARK(BM_ExportFiles_ReadWithTheProgramsReaders)->Unit(benchmark::kMillisecond);

// The whole export but writing it out: reading, converting and formatting.
void BM_Export(benchmark::State& state, ExportFormat format) {
    const UserFiles& files = ThePerson().files;
    std::size_t outputBytes = 0;
    for (auto _ : state) {
        const PersonExport data = ReadPersonExport(files, kToday);
        // A failed read or a bill count other than kBills aborts, so the timings only ever cover a
        // complete export.
        if (data.failure || data.bills.size() != kBills) std::abort();
        const std::string output = FormatExport(data, "ANN", format, ExportWhat::kAll);
        outputBytes = output.size();
        benchmark::DoNotOptimize(output.data());
    }
    // Reported in millions of bytes, taken from the last iteration's output.
    state.counters["output_mb"] = static_cast<double>(outputBytes) / 1e6;
    SetCounters(state);
}
// Registers BM_Export/csv and BM_Export/json, each passing its format to BM_Export.
BENCHMARK_CAPTURE(BM_Export, csv, ExportFormat::kCsv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, json, ExportFormat::kJson)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendriks
