#pragma once

// A person with 100,000 bills, 10,000 of them scheduled, and a history of
// 100,000 payments spread over every bill, in a folder of its own: what the
// login's check of what is due and the Upcoming Bills window read.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/store_files.h"
#include "bills/money.h"
#include "bills/schedule_file.h"
#include "core/user_files.h"
#include "history/history_store.h"

namespace vendriks::bench {

constexpr int kDueBills = 100000;
constexpr int kDueScheduled = 10000;
constexpr int kDuePayments = 100000;
const Date kDueToday{2026, 12, 12};

class DueData {
public:
    // With schedules false the schedule file is left out: the same person
    // before setting any.
    DueData(const std::filesystem::path& dir, const std::string& fileKey, bool schedules) : files_{dir, fileKey} {
        unsigned seed = 4711;
        auto next = [&seed](unsigned range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % range);
        };
        std::string bills = "108\r\n";
        std::vector<ScheduledBill> scheduled;
        for (int i = 0; i < kDueBills; ++i) {
            const std::string name = Name(i);
            bills += name + "\r\n10\r\n00\r\n" + std::to_string(1 + next(12)) + "\r\n" + std::to_string(1 + next(28)) +
                     "\r\n2026\r\n5\r\n00\r\n";
            if (i % (kDueBills / kDueScheduled) != 0) continue;
            Schedule schedule;
            schedule.dueDay = 1 + next(kMaxDueDay);
            schedule.periodMonths = kSchedulePeriods[static_cast<std::size_t>(next(kSchedulePeriods.size()))];
            schedule.remindDays = next(kMaxRemindDays + 1);
            schedule.setOn = Date{2024 + next(3), 1 + next(12), 1 + next(28)};
            if (next(2) == 0) schedule.expectedCents = 1 + next(100000);
            scheduled.push_back({name, schedule});
        }
        WriteAll(files_.BillsPath(), bills);
        std::string history;
        history.reserve(static_cast<std::size_t>(kDuePayments) * 2 * kHistoryRecordSize);
        for (int i = 0; i < kDuePayments; ++i) {
            const Date day{2024 + next(3), 1 + next(12), 1 + next(28)};
            history += Field(BillHeader(Name(next(kDueBills))), kHistoryRecordSize) +
                       Field(PaymentLine(day, FormatMoney(next(100000) / 100.0)), kHistoryRecordSize);
        }
        WriteAll(files_.HistoryPath(), history);
        if (schedules) WriteAll(files_.SchedulePath(), WriteSchedules(scheduled));
    }

    const UserFiles& Files() const { return files_; }

private:
    static std::string Name(int i) { return "BILL " + std::to_string(100000 + i); }

    UserFiles files_;
};

// A fresh folder under the temporary one, removed with the object.
class DueFolder {
public:
    DueFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendriks-due-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~DueFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DueFolder(const DueFolder&) = delete;
    DueFolder& operator=(const DueFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vendriks::bench
