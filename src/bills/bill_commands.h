#pragma once

// What a person can do to his or her bills, as the dialogs and windows ask
// for it: each command with plain values, each one change of the person's
// files that is made whole or not at all. The person's session carries the
// commands out; the dialogs know them through this interface alone.

#include <optional>
#include <string>
#include <vector>

#include "bills/bill_info.h"
#include "bills/bill_table.h"
#include "bills/schedule.h"
#include "bills/schedule_file.h"
#include "core/backup_folder.h"
#include "core/calendar.h"
#include "core/data_file.h"
#include "core/user_files.h"

namespace vendriks {

enum class BalanceDirection { Increase, Decrease };

// How a command went.
struct Outcome {
    // The change is made and on the disk.
    bool done = false;
    // Why it was not: the file that refused it and the system's reason.
    // Every file and row is then as it was before the command.
    std::optional<FileFailure> failure;
    // The day's copy of the person's files, due before this command, could
    // not be made, and why; the command went on without it.
    std::optional<FileFailure> backupFailure;
};

// Told after every command, Undo and Redo, so that open windows follow.
// renamedFrom and renamedTo are set when a bill took another name.
struct SessionChange {
    std::string renamedFrom;
    std::string renamedTo;
};

class SessionObserver {
public:
    virtual void SessionChanged(const SessionChange& change) = 0;

protected:
    ~SessionObserver() = default;
};

class BillCommands {
public:
    // The rows; a view may select them, every other change is a command.
    virtual BillTable& Table() = 0;
    // The files of the person logged in; none before the first login.
    virtual const std::optional<UserFiles>& Files() const = 0;
    // Whether dates are written with the day of the week.
    virtual bool IsShowDay() const = 0;

    // row is a row of Table(); date is the day a payment was made.
    virtual Outcome AddBill(const std::string& storedName, const Date& today) = 0;
    virtual Outcome Pay(int row, double payment, const Date& date, const Date& today) = 0;
    virtual Outcome ChangeBalance(int row, double amount, BalanceDirection direction) = 0;
    virtual Outcome ResetBalance(int row) = 0;
    virtual Outcome RenameBill(int row, const std::string& storedName) = 0;
    virtual Outcome DeleteBill(int row) = 0;
    virtual Outcome DeleteAllBills() = 0;
    // The bill's history and information go.
    virtual Outcome ClearHistory(const std::string& billName) = 0;
    virtual Outcome DeletePayments(const std::string& billName, const std::vector<std::string>& lines) = 0;
    // found: the bill had a record when the window read it.
    virtual Outcome SaveBillInfo(const std::string& billName, const InfoRecord& record, bool found) = 0;

    // The bills' schedules; Rename carries a bill's schedule, Delete takes
    // it away. SetSchedule sets or replaces the schedule of a bill in the
    // list.
    virtual const std::vector<ScheduledBill>& Schedules() const = 0;
    virtual Outcome SetSchedule(const std::string& billName, const Schedule& schedule) = 0;
    virtual Outcome RemoveSchedule(const std::string& billName) = 0;
    // The scheduled bills of the list with their state on today, by next
    // due date, from one reading of the history.
    virtual std::vector<UpcomingBill> UpcomingBills(const Date& today) const = 0;
    // The dated copies of the person's files, the newest first.
    virtual std::vector<BackupCopy> ListBackups() const = 0;
    // Puts back the bills, payments, information and schedules of the copy
    // named copyName, as one change that Undo takes back; the files as they
    // are now are kept as a copy first.
    virtual Outcome RestoreBackup(const std::string& copyName) = 0;

    virtual void AddObserver(SessionObserver* observer) = 0;
    virtual void RemoveObserver(SessionObserver* observer) = 0;

protected:
    ~BillCommands() = default;
};

}  // namespace vendriks
