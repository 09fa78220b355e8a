// The day's copy of a person's files, at 10,000 and 100,000 bills with a
// 100,000-entry payment history: the copy alone (with the pruning of the day
// that leaves the kept days), a payment that is the first change of its day
// (the copy and the command's transaction together), the list of fourteen
// copies that Restore Backup shows, and a restore of a day's copy. Each round
// is a new day on a fixed clock. The files lie on the disk of the temporary
// folder: CPU time is the program's share, real time adds the disk's syncs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/store_files.h"
#include "bills/bill_date.h"
#include "bills/bill_file.h"
#include "bills/money.h"
#include "history/history_store.h"
#include "session/person_backups.h"
#include "session/session.h"
#include "tests/support/fixed_clock.h"

namespace vendriks {
namespace {

constexpr int kBills = 10000;
constexpr int kManyBills = 100000;
constexpr int kHistoryEntries = 100000;
const Date kFirstDay{2026, 12, 13};

std::string BillName(int i) { return "BILL " + std::to_string(100000 + i); }

Date NextDay(Date day) {
    if (++day.day > DaysInMonth(day.year, day.month)) {
        day.day = 1;
        if (++day.month > 12) {
            day.month = 1;
            ++day.year;
        }
    }
    return day;
}

// A person's folder with count bills and a history of kHistoryEntries
// payments spread over them, a clock that a round moves on by a day, and a
// session logged in on it. Made once per size, for the whole run.
class World {
public:
    explicit World(int count) : clock_(kFirstDay) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendriks-backup-bench-XXXXXX").string();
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
            history += bench::Field(BillHeader(BillName(e % count)), kHistoryRecordSize);
            history += bench::Field(PaymentLine(Date{2026, 1 + e % 12, 1 + e % 28}, "$12.50"), kHistoryRecordSize);
        }
        bench::WriteAll(files_.HistoryPath(), history);
        session_ = std::make_unique<Session>(files_.dataDir, SystemFileLayer(), clock_);
        session_->Open(files_.fileKey, kFirstDay);
    }
    ~World() {
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(files_.dataDir, ec);
    }

    Session& Person() { return *session_; }
    const UserFiles& Files() const { return files_; }
    FixedClock& Clock() { return clock_; }
    void NextDayComes() { clock_.SetToday(NextDay(clock_.Today())); }

private:
    UserFiles files_;
    FixedClock clock_;
    std::unique_ptr<Session> session_;
};

World& WorldOf(int count) {
    static std::map<int, std::unique_ptr<World>> worlds;
    std::unique_ptr<World>& world = worlds[count];
    if (!world) world = std::make_unique<World>(count);
    return *world;
}

void Check(const Outcome& outcome) {
    if (!outcome.done || outcome.backupFailure) std::abort();
}

// The copy alone, as the first change of each day makes it.
void BM_Backup_DailyCopy(benchmark::State& state) {
    World& world = WorldOf(static_cast<int>(state.range(0)));
    PersonBackups backups(world.Clock());
    for (auto _ : state) {
        state.PauseTiming();
        world.NextDayComes();
        state.ResumeTiming();
        if (backups.BeforeChange(world.Files(), static_cast<std::size_t>(state.range(0)))) std::abort();
    }
}

// A payment that is the day's first change: its copy and its transaction.
void BM_Backup_PayFirstOfTheDay(benchmark::State& state) {
    World& world = WorldOf(static_cast<int>(state.range(0)));
    const int middle = static_cast<int>(state.range(0)) / 2;
    for (auto _ : state) {
        state.PauseTiming();
        world.NextDayComes();
        state.ResumeTiming();
        Check(world.Person().Pay(middle, 25, world.Clock().Today(), world.Clock().Today()));
        state.PauseTiming();
        Check(world.Person().Undo());
        state.ResumeTiming();
    }
}

// The list Restore Backup shows, with the copies of the days kept.
void BM_Backup_List(benchmark::State& state) {
    World& world = WorldOf(static_cast<int>(state.range(0)));
    PersonBackups backups(world.Clock());
    while (backups.List(world.Files()).size() < static_cast<std::size_t>(kBackupDaysKept)) {
        world.NextDayComes();
        if (backups.BeforeChange(world.Files(), static_cast<std::size_t>(state.range(0)))) std::abort();
    }
    for (auto _ : state) benchmark::DoNotOptimize(backups.List(world.Files()));
}

// A restore of the newest copy, its own copy of the moment before included;
// Undo, untimed, puts the files back.
void BM_Backup_Restore(benchmark::State& state) {
    World& world = WorldOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        world.NextDayComes();
        Check(world.Person().AddBill("WATER", world.Clock().Today()));  // the day's copy
        const std::string newest = world.Person().ListBackups().front().name;
        state.ResumeTiming();
        Check(world.Person().RestoreBackup(newest));
        state.PauseTiming();
        Check(world.Person().Undo());
        Check(world.Person().Undo());
        state.ResumeTiming();
    }
}

#define VENDRIKS_BACKUP_BENCH(name) \
    BENCHMARK(name)->Arg(kBills)->Arg(kManyBills)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()

VENDRIKS_BACKUP_BENCH(BM_Backup_DailyCopy);
VENDRIKS_BACKUP_BENCH(BM_Backup_PayFirstOfTheDay);
VENDRIKS_BACKUP_BENCH(BM_Backup_List);
VENDRIKS_BACKUP_BENCH(BM_Backup_Restore);

}  // namespace
}  // namespace vendriks
