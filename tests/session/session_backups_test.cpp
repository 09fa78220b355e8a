// The dated copies of a person's files as the session makes them, on a
// fixed clock: one copy before the first change of each day, the last
// fourteen days kept, a copy that cannot be made told without stopping the
// change, and a restore that Undo takes back byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bills/schedule_file.h"
#include "history/history_store.h"
#include "session/session.h"
#include "tests/support/data_folder.h"
#include "tests/support/file_faults.h"
#include "tests/support/fixed_clock.h"

namespace vendriks {
namespace {

const Date kFirstDay{2026, 12, 20};
const std::string kBills =
    "108\r\nPHONE\r\n45\r\n50\r\n11\r\n30\r\n2026\r\n-12\r\n50\r\nRENT\r\n700\r\n0\r\n12\r\n1\r\n2026\r\n0\r\n0\r\n";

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

std::string NameOf(const Date& day) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d", day.year, day.month, day.day);
    return name;
}

class SessionBackupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Made());
        test::DataFolder::Write(Files().BillsPath(), kBills);
        session_.Open(Files().fileKey, clock_.Today());
    }

    const UserFiles& Files() const { return folder_.Files(); }
    std::filesystem::path Copies() const { return Files().dataDir / kBackupsFolderName / Files().fileKey; }

    // The person's files by name; a missing one is left out.
    std::map<std::string, std::string> PersonsFiles() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : Files().ChangeableNames()) {
            const std::filesystem::path path = Files().dataDir / name;
            if (std::filesystem::exists(path)) files[name] = test::DataFolder::Read(path);
        }
        return files;
    }

    test::DataFolder folder_{"2"};
    FixedClock clock_{kFirstDay};
    Session session_{folder_.Dir().Path(), SystemFileLayer(), clock_};
};

// Twenty days of work, two changes a day and a second login on one of them:
// one copy a day, made before the day's first change, and the copies of the
// last fourteen days are what is left.
TEST_F(SessionBackupsTest, OneCopyADayBeforeItsFirstChangeAndTheLastFourteenDaysKept) {
    std::vector<std::string> days;
    Date day = kFirstDay;
    for (int i = 0; i < 20; ++i, day = NextDay(day)) {
        clock_.SetToday(day);
        const int billsBefore = session_.Table().GetBillCount();
        ASSERT_TRUE(session_.AddBill("BILL " + std::to_string(i), day).done);
        ASSERT_TRUE(session_.Pay(0, 1.0, day, day).done);
        if (i == 3) session_.Open(Files().fileKey, day);  // the same day's copy is there already
        ASSERT_TRUE(session_.ResetBalance(0).done);
        days.insert(days.begin(), NameOf(day));
        const std::vector<BackupCopy> copies = session_.ListBackups();
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(copies.front().name, NameOf(day));
        EXPECT_EQ(copies.front().counts, std::optional<BackupCounts>(BackupCounts{
                                             static_cast<std::uint64_t>(billsBefore), static_cast<std::uint64_t>(i)}))
            << "the files before the day's first change";
    }
    days.resize(kBackupDaysKept);
    std::vector<std::string> kept;
    for (const BackupCopy& copy : session_.ListBackups()) kept.push_back(copy.name);
    EXPECT_EQ(kept, days);
}

// A copy that cannot be made (the disk takes no file as large as the
// history) is told with the command, which is made all the same; it is told
// once that day, and nothing of it is left.
TEST_F(SessionBackupsTest, ACopyThatCannotBeMadeIsToldOnceAndTheChangeGoesOn) {
    constexpr std::size_t kLimit = 4096;
    test::DataFolder::Write(Files().HistoryPath(), std::string(2 * kLimit, '\0'));
    Outcome added;
    {
        const test::FileSizeLimit fullDisk(kLimit);
        added = session_.AddBill("WATER", clock_.Today());
    }
    const Outcome paid = session_.Pay(0, 5.0, clock_.Today(), clock_.Today());
    EXPECT_TRUE(added.done);
    EXPECT_FALSE(added.failure);
    ASSERT_TRUE(added.backupFailure);
    EXPECT_EQ(added.backupFailure->path, Copies() / NameOf(kFirstDay));
    EXPECT_EQ(added.backupFailure->error, EFBIG);
    EXPECT_TRUE(paid.done);
    EXPECT_FALSE(paid.backupFailure) << "told once";
    EXPECT_TRUE(std::filesystem::is_empty(Copies()));
    EXPECT_TRUE(session_.ListBackups().empty());
}

// A restore puts back the copy's bills, payments, information and
// schedules; Undo gives every file back byte for byte and Redo makes it
// again. The files of the moment before are kept as a copy of their own.
TEST_F(SessionBackupsTest, ARestoreIsOneChangeThatUndoTakesBack) {
    ASSERT_TRUE(session_.Pay(0, 20.0, kFirstDay, kFirstDay).done);  // the day's copy: no history yet
    Schedule monthly;
    monthly.dueDay = 30;
    monthly.periodMonths = 1;
    monthly.setOn = kFirstDay;
    ASSERT_TRUE(session_.SetSchedule("RENT", monthly).done);
    ASSERT_TRUE(session_.SaveBillInfo("RENT", InfoRecord{"ACC", "", ""}, false).done);
    clock_.SetToday(NextDay(kFirstDay));
    ASSERT_TRUE(session_.AddBill("WATER", clock_.Today()).done);  // the next day's copy: schedule and all
    ASSERT_TRUE(session_.DeleteAllBills().done);
    const std::map<std::string, std::string> now = PersonsFiles();
    const std::vector<Bill> rowsNow = session_.Table().Bills();

    // The first day's copy: the two bills, and no other file of theirs.
    ASSERT_TRUE(session_.RestoreBackup(NameOf(kFirstDay)).done);
    EXPECT_EQ(session_.Table().GetBillCount(), 2);
    EXPECT_FALSE(std::filesystem::exists(Files().HistoryPath()));
    EXPECT_FALSE(std::filesystem::exists(Files().InfoPath()));
    EXPECT_FALSE(std::filesystem::exists(Files().SchedulePath()));
    ASSERT_EQ(session_.ListBackups().front().name, NameOf(NextDay(kFirstDay)) + "-2");
    EXPECT_EQ(session_.ListBackups().front().counts, std::optional<BackupCounts>(BackupCounts{0, 0}));

    ASSERT_TRUE(session_.Undo().done);
    EXPECT_EQ(PersonsFiles(), now);
    EXPECT_EQ(session_.Table().Bills(), rowsNow);

    // The next day's copy brings the schedule back, in the file and in the session.
    ASSERT_TRUE(session_.RestoreBackup(NameOf(NextDay(kFirstDay))).done);
    EXPECT_EQ(session_.Schedules(), (std::vector<ScheduledBill>{{"RENT", monthly}}));
    EXPECT_EQ(ReadPaymentLines(Files(), "PHONE").size(), 1u);
    const std::map<std::string, std::string> restored = PersonsFiles();
    ASSERT_TRUE(session_.Undo().done);
    EXPECT_EQ(PersonsFiles(), now);
    EXPECT_TRUE(session_.Schedules().empty());
    ASSERT_TRUE(session_.Redo().done);
    EXPECT_EQ(PersonsFiles(), restored);
}

// When the files of the moment before cannot be kept, nothing is restored.
TEST_F(SessionBackupsTest, ARestoreWhoseFilesBeforeCannotBeKeptChangesNothing) {
    ASSERT_TRUE(session_.AddBill("WATER", kFirstDay).done);
    std::filesystem::remove(Files().SettingsPath());
    std::filesystem::create_directory(Files().SettingsPath());  // no file a copy can take
    const std::map<std::string, std::string> before = PersonsFiles();

    const Outcome outcome = session_.RestoreBackup(NameOf(kFirstDay));
    EXPECT_FALSE(outcome.done);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->path, Files().SettingsPath());
    EXPECT_EQ(PersonsFiles(), before);
    EXPECT_EQ(session_.Table().GetBillCount(), 3);
    EXPECT_EQ(session_.NextUndo()->kind, CommandKind::kAddBill);
    EXPECT_EQ(session_.ListBackups().size(), 1u);

    EXPECT_FALSE(session_.RestoreBackup("2026-12-21").done) << "no such copy";
    EXPECT_FALSE(session_.RestoreBackup("../2").done);
}

}  // namespace
}  // namespace vendriks
