// An import far beyond normal use: 100,000 payments of 1,000 bills, from
// the spreadsheet CSV and from the export's JSON, read, checked against the
// person's history and committed in one transaction, synced; at most 2 s.
// Then the same file imported again, where every payment is a duplicate.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/file_layer.h"
#include "core/user_files.h"
#include "import/import_reader.h"
#include "import/person_import.h"

namespace vendriks {
namespace {

// With 1,000 bills, each bill gets 100 payments.
constexpr int kPayments = 100000;
constexpr int kBills = 1000;
const Date kToday{2026, 12, 13};

std::string BillName(int i) { return "BILL " + std::to_string(i); }

// The year changes with every i, the month every 27 and the day every 324 (27 × 12). For example,
// i = 1000 gives 2001-02-04.
std::string Day(int i) {
    const int year = 2000 + i % 27;
    const int month = 1 + i / 27 % 12;
    const int day = 1 + i / 324 % 28;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// The cents part runs from 10 to 99, so it always has two digits. For example, i = 0 gives "1.10".
std::string Amount(int i) { return std::to_string(1 + i % 5000) + "." + std::to_string(10 + i % 90); }

std::string PaymentsCsv() {
    std::string csv = "bill,date,amount\r\n";
    // Bills cycle, so payment i belongs to bill i % kBills.
    for (int i = 0; i < kPayments; ++i) csv += BillName(i % kBills) + "," + Day(i) + "," + Amount(i) + "\r\n";
    return csv;
}

// Groups the same payments by bill: bill b gets i = b, b + 1000 and so on, with the same Day and
// Amount, so both formats carry identical data. Commas go before every element but the first.
std::string PaymentsJson() {
    std::string json = "{\"person\": \"ANN\", \"bills\": [\n";
    for (int bill = 0; bill < kBills; ++bill) {
        json += std::string(bill == 0 ? "" : ",\n") + "{\"bill\": \"" + BillName(bill) + "\", \"payments\": [";
        for (int i = bill; i < kPayments; i += kBills) {
            json += std::string(i == bill ? "" : ", ") + "{\"date\": \"" + Day(i) + "\", \"amount\": " + Amount(i) + "}";
        }
        json += "]}";
    }
    return json + "\n]}\n";
}

// An empty person in a folder of its own.
struct Folder {
    UserFiles files;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendriks-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        files = UserFiles{pattern, "1"};
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(files.dataDir, ec);
    }
    // Removing each changeable file returns the person to empty. std::filesystem::remove does not
    // treat a missing file as an error.
    void Empty() const {
        for (const std::string& name : files.ChangeableNames()) std::filesystem::remove(files.dataDir / name);
    }
};

void Import(const UserFiles& files, const std::string& bytes, ImportFormat format) {
    const ImportRead read = ReadImport(bytes, format);
    if (read.failure) std::abort();
    // Every import writes for real through the system file layer. Any failure in reading or
    // importing aborts the run.
    const ImportResult result = ImportIntoPerson(files, read.data, kToday, ImportWriting::kWrite, SystemFileLayer());
    if (result.failure) std::abort();
    benchmark::DoNotOptimize(result.summary.paymentsAdded);
}

void BM_ImportIntoAnEmptyPerson(benchmark::State& state, ImportFormat format) {
    // The input is generated once, outside the timed loop.
    const std::string bytes = format == ImportFormat::kCsv ? PaymentsCsv() : PaymentsJson();
    const Folder folder;
    for (auto _ : state) {
        // Clearing the folder is paused, so only the import itself is timed.
        state.PauseTiming();
        folder.Empty();
        state.ResumeTiming();
        Import(folder.files, bytes, format);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPayments);
}
BENCHMARK_CAPTURE(BM_ImportIntoAnEmptyPerson, csv, ImportFormat::kCsv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportIntoAnEmptyPerson, json, ImportFormat::kJson)->Unit(benchmark::kMillisecond);

void BM_ImportAgainAllDuplicates(benchmark::State& state) {
    const std::string bytes = PaymentsCsv();
    const Folder folder;
    // This untimed first import fills the history, so each timed import meets a person who already
    // holds every payment in the file.
    Import(folder.files, bytes, ImportFormat::kCsv);
    for (auto _ : state) Import(folder.files, bytes, ImportFormat::kCsv);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPayments);
}
BENCHMARK(BM_ImportAgainAllDuplicates)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendriks
