// The bills' schedules live in a file of the person's own, inside the same
// transactions as the other files: made with the first schedule, carried by
// Rename, removed by Delete and Delete All, given back by Undo byte for byte.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bills/schedule_file.h"
#include "session/session.h"
#include "tests/support/data_folder.h"
#include "tests/support/faulty_file_layer.h"

namespace vendriks {
namespace {

const Date kToday{2026, 12, 13};
const std::string kBills =
    "108\r\nPHONE\r\n45\r\n50\r\n11\r\n30\r\n2026\r\n-12\r\n50\r\nRENT\r\n700\r\n0\r\n12\r\n1\r\n2026\r\n0\r\n0\r\n";

Schedule Monthly(int dueDay) {
    Schedule schedule;
    schedule.dueDay = dueDay;
    schedule.periodMonths = 1;
    schedule.expectedCents = 4550;
    schedule.setOn = kToday;
    return schedule;
}

class SessionScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Made());
        test::DataFolder::Write(Files().BillsPath(), kBills);
        session_.Open(Files().fileKey, kToday);
    }

    const UserFiles& Files() const { return folder_.Files(); }
    bool ScheduleFileExists() const { return std::filesystem::exists(Files().SchedulePath()); }
    std::vector<ScheduledBill> OnDisk() const {
        return ReadSchedules(test::DataFolder::Read(Files().SchedulePath())).schedules;
    }
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : folder_.Dir().Names()) {
            // The day's copy, made before the first change, is no part of any change.
            if (name == kBackupsFolderName) continue;
            files[name] = test::DataFolder::Read(folder_.Dir().Path() / name);
        }
        return files;
    }

    test::DataFolder folder_{"1"};
    Session session_{folder_.Dir().Path(), SystemFileLayer()};
};

TEST_F(SessionScheduleTest, TheFileIsMadeWithTheFirstScheduleAndFollowsTheCommands) {
    EXPECT_FALSE(ScheduleFileExists()) << "a person without schedules has no schedule file";
    ASSERT_TRUE(session_.SetSchedule("PHONE", Monthly(30)).done);
    ASSERT_TRUE(session_.SetSchedule("RENT", Monthly(1)).done);
    EXPECT_EQ(OnDisk(), (std::vector<ScheduledBill>{{"PHONE", Monthly(30)}, {"RENT", Monthly(1)}}));
    EXPECT_FALSE(session_.SetSchedule("WATER", Monthly(1)).done) << "no such bill";
    EXPECT_FALSE(session_.SetSchedule("RENT", Monthly(32)).done) << "not a valid schedule";

    ASSERT_TRUE(session_.RenameBill(0, "MOBILE").done);
    EXPECT_EQ(OnDisk(), (std::vector<ScheduledBill>{{"MOBILE", Monthly(30)}, {"RENT", Monthly(1)}}));
    EXPECT_EQ(session_.Schedules(), OnDisk());
    ASSERT_TRUE(session_.DeleteBill(0).done);
    EXPECT_EQ(OnDisk(), (std::vector<ScheduledBill>{{"RENT", Monthly(1)}}));
    ASSERT_TRUE(session_.DeleteAllBills().done);
    EXPECT_FALSE(ScheduleFileExists());
    EXPECT_TRUE(session_.Schedules().empty());

    // A new login reads what was left.
    ASSERT_TRUE(session_.Undo().done);
    session_.Open(Files().fileKey, kToday);
    EXPECT_EQ(session_.Schedules(), (std::vector<ScheduledBill>{{"RENT", Monthly(1)}}));
}

// Each change of a schedule, and each command that carries one, undone
// gives every file back byte for byte, the schedule file's absence too.
// Upcoming bills: the scheduled bills of the list by next due date, judged
// by the dates of their payments; a bill that left the list leaves it.
TEST_F(SessionScheduleTest, UpcomingBillsFollowThePaymentsAndTheList) {
    EXPECT_TRUE(session_.UpcomingBills(kToday).empty());
    Schedule rent = Monthly(1);
    rent.setOn = Date{2026, 11, 1};  // due November 1 and December 1
    ASSERT_TRUE(session_.SetSchedule("RENT", rent).done);
    ASSERT_TRUE(session_.SetSchedule("PHONE", Monthly(15)).done);  // due December 15

    std::vector<UpcomingBill> upcoming = session_.UpcomingBills(kToday);
    ASSERT_EQ(upcoming.size(), 2u);
    EXPECT_EQ(upcoming[0].name, "RENT");
    EXPECT_EQ(DueStatusText(upcoming[0].due), "overdue by 42 days");
    EXPECT_EQ(upcoming[1].name, "PHONE");
    EXPECT_EQ(DueStatusText(upcoming[1].due), "due in 2 days");
    EXPECT_TRUE(upcoming[0].due.remind && upcoming[1].due.remind);

    // A payment made late pays the overdue date; one more pays December's.
    ASSERT_TRUE(session_.Pay(1, 700.0, Date{2026, 11, 20}, kToday).done);
    EXPECT_EQ(DueStatusText(session_.UpcomingBills(kToday)[0].due), "overdue by 12 days");
    ASSERT_TRUE(session_.Pay(1, 700.0, kToday, kToday).done);
    upcoming = session_.UpcomingBills(kToday);
    EXPECT_EQ(upcoming[0].name, "PHONE");
    EXPECT_EQ(DueStatusText(upcoming[1].due), "paid until December 31, 2026");

    ASSERT_TRUE(session_.DeleteBill(0).done);  // PHONE
    upcoming = session_.UpcomingBills(kToday);
    ASSERT_EQ(upcoming.size(), 1u);
    EXPECT_EQ(upcoming[0].name, "RENT");
}

TEST_F(SessionScheduleTest, UndoAndRedoGiveTheScheduleFileBackByteForByte) {
    const std::map<std::string, std::string> start = Folder();
    ASSERT_TRUE(session_.SetSchedule("PHONE", Monthly(30)).done);
    const std::map<std::string, std::string> scheduled = Folder();
    ASSERT_TRUE(session_.SetSchedule("PHONE", Monthly(15)).done);
    ASSERT_TRUE(session_.RenameBill(0, "MOBILE").done);
    ASSERT_TRUE(session_.RemoveSchedule("MOBILE").done);
    EXPECT_FALSE(session_.RemoveSchedule("MOBILE").done) << "nothing to remove";
    ASSERT_TRUE(session_.SetSchedule("RENT", Monthly(1)).done);
    ASSERT_TRUE(session_.DeleteAllBills().done);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(session_.Undo().done) << i;
    EXPECT_EQ(Folder(), scheduled);
    EXPECT_EQ(session_.Schedules(), (std::vector<ScheduledBill>{{"PHONE", Monthly(30)}}));
    ASSERT_TRUE(session_.Undo().done);
    EXPECT_EQ(Folder(), start);
    EXPECT_FALSE(ScheduleFileExists());
    ASSERT_TRUE(session_.Redo().done);
    EXPECT_EQ(Folder(), scheduled);
}

// A schedule file that holds more than the program reads is kept as a
// backup at login, told, and never blocks the login.
TEST_F(SessionScheduleTest, ADamagedScheduleFileIsKeptAtLogin) {
    EXPECT_FALSE(session_.DamagedSchedules());
    const std::string damaged = WriteSchedules({{"PHONE", Monthly(30)}}) + "31\t5\tjunk";
    test::DataFolder::Write(Files().SchedulePath(), damaged);
    session_.Open(Files().fileKey, kToday);
    EXPECT_EQ(session_.Table().GetBillCount(), 2);
    EXPECT_EQ(session_.Schedules(), (std::vector<ScheduledBill>{{"PHONE", Monthly(30)}}));
    const std::filesystem::path backup = Files().SchedulePath().string() + ".backup-1";
    ASSERT_TRUE(session_.DamagedSchedules());
    EXPECT_EQ(session_.DamagedSchedules()->backup, std::optional<std::filesystem::path>(backup));
    EXPECT_EQ(test::DataFolder::Read(backup), damaged);
    ASSERT_TRUE(session_.SetSchedule("RENT", Monthly(1)).done);
    EXPECT_EQ(test::DataFolder::Read(backup), damaged);
    EXPECT_FALSE(std::filesystem::exists(Files().SchedulePath().string() + ".backup-2"));
    EXPECT_EQ(OnDisk(), (std::vector<ScheduledBill>{{"PHONE", Monthly(30)}, {"RENT", Monthly(1)}}));
}

// Stopped at any write of a Rename that carries a schedule, the next start
// finds every file wholly before or wholly after.
TEST_F(SessionScheduleTest, AStopAtAnyWriteLeavesTheScheduleFileWithTheOthers) {
    ASSERT_TRUE(session_.SetSchedule("PHONE", Monthly(30)).done);
    const std::map<std::string, std::string> before = Folder();
    ASSERT_TRUE(session_.RenameBill(0, "MOBILE").done);
    const std::map<std::string, std::string> after = Folder();
    ASSERT_TRUE(session_.Undo().done);
    ASSERT_EQ(Folder(), before);
    for (int at = 1;; ++at) {
        FaultyFileLayer layer;
        Session session(folder_.Dir().Path(), layer);
        session.Open(Files().fileKey, kToday);
        layer.FailAt(FaultyFileLayer::Fault::kCrash, at);
        const bool done = session.RenameBill(0, "MOBILE").done;
        RemoveLeftoverTemporaries(folder_.Dir().Path());
        Session next(folder_.Dir().Path(), SystemFileLayer());
        next.Open(Files().fileKey, kToday);
        const std::map<std::string, std::string> found = Folder();
        EXPECT_TRUE(found == before || found == after) << "stopped at operation " << at;
        EXPECT_EQ(next.Schedules(), ReadSchedules(found.at("schedule1.txt")).schedules);
        if (done) break;
        // The next round starts from the files before the rename again.
        for (const auto& [name, bytes] : before) test::DataFolder::Write(folder_.Dir().Path() / name, bytes);
    }
}

}  // namespace
}  // namespace vendriks
