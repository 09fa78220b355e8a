#pragma once

// The person's session: who is logged in, his or her files, the bill rows,
// the settings and the undo history, without any window. Every command that
// changes data is one transaction across all the files it touches: it is
// on the disk, synced, when the command returns, or, when a file refuses
// it, undone in memory and on the disk alike. Windows and dialogs collect
// input, call the commands with plain values and repaint when told.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "accounts/users_file.h"
#include "bills/bill_commands.h"
#include "bills/bill_table.h"
#include "bills/schedule_file.h"
#include "bills/settings_file.h"
#include "commands/bill_rules.h"
#include "core/backup_folder.h"
#include "core/calendar.h"
#include "core/clock.h"
#include "core/data_file.h"
#include "core/file_layer.h"
#include "core/journal.h"
#include "core/transaction.h"
#include "core/user_files.h"
#include "history/info_store.h"
#include "session/person_backups.h"
#include "session/row_edit.h"

namespace vendriks {

// The commands that Undo takes back, by what the person did.
enum class CommandKind {
    kAddBill,
    kPay,
    kModifyBalance,
    kResetBalance,
    kRenameBill,
    kDeleteBill,
    kDeleteAll,
    kClearHistory,
    kDeletePayments,
    kBillInfo,
    kSetSchedule,
    kRemoveSchedule,
    kRestoreBackup,
};

// What Undo or Redo would take back or make again: the command and the
// bill it was on (empty for Delete All).
struct UndoName {
    CommandKind kind = CommandKind::kAddBill;
    std::string billName;
    // Rename: the name the bill had before.
    std::string formerName;
};

class Session final : public BillCommands {
public:
    // At least this many commands can be undone within one login.
    static constexpr std::size_t kUndoLevels = 100;

    // dataDir holds every data file; every write goes through layer; the
    // copies of the files are dated by clock.
    Session(std::filesystem::path dataDir, FileLayer& layer, const Clock& clock = TheSystemClock());
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- the person
    UsersFile& Users() { return users_; }
    const std::string& LoginName() const { return loginName_; }
    void SetLoginName(const std::string& name) { loginName_ = name; }

    // Opens the files of the person with fileKey: a change a stop cut short
    // is rolled back first, before anything reads them; then the settings
    // and the bills load (rows dated against today).
    RecoveryResult Open(const std::string& fileKey, const Date& today);
    // Log-out: the rows are emptied and the undo history forgotten.
    void Close();
    const std::optional<UserFiles>& Files() const override { return files_; }

    // ---- the rows and the settings
    // The view may select rows; every other change goes through a command.
    BillTable& Table() override { return table_; }
    const BillTable& Table() const { return table_; }
    bool IsShowDay() const override { return settings_.showDay == 1; }
    // The list's column widths, saved with the settings.
    const ColumnWidths& Widths() const { return settings_.columnWidths; }
    void SetWidths(const ColumnWidths& widths);
    // A show-day value neither 0 nor 1 (from a damaged file) counts as 0.
    void SettleShowDay();

    // ---- the commands that Undo takes back; row is a row of Table()
    Outcome AddBill(const std::string& storedName, const Date& today) override;
    // date: the day the payment was made.
    Outcome Pay(int row, double payment, const Date& date, const Date& today) override;
    Outcome ChangeBalance(int row, double amount, BalanceDirection direction) override;
    Outcome ResetBalance(int row) override;
    Outcome RenameBill(int row, const std::string& storedName) override;
    Outcome DeleteBill(int row) override;
    Outcome DeleteAllBills() override;
    // The bill's history and information go.
    Outcome ClearHistory(const std::string& billName) override;
    Outcome DeletePayments(const std::string& billName, const std::vector<std::string>& lines) override;
    // found: the bill had a record when the window read it.
    Outcome SaveBillInfo(const std::string& billName, const InfoRecord& record, bool found) override;

    // ---- the bills' schedules, kept in a file of the person's that is made
    // when the first schedule is set; Rename carries a bill's schedule,
    // Delete and Delete All remove it, Undo gives it back.
    const std::vector<ScheduledBill>& Schedules() const override { return schedules_; }
    // Sets or replaces the schedule of the bill in the list named billName;
    // nothing is done for a schedule that is not valid.
    Outcome SetSchedule(const std::string& billName, const Schedule& schedule) override;
    Outcome RemoveSchedule(const std::string& billName) override;
    std::vector<UpcomingBill> UpcomingBills(const Date& today) const override;
    // What the login found when the schedule file held more than could be
    // read: the file, and the copy of it kept beside it (none when no copy
    // could be made; the file is then never written over).
    struct ScheduleDamage {
        std::filesystem::path file;
        std::optional<std::filesystem::path> backup;
    };
    const std::optional<ScheduleDamage>& DamagedSchedules() const { return scheduleDamage_; }

    // ---- the dated copies of the person's files: one is made before the
    // first change of each day; a restore is undone like any command.
    std::vector<BackupCopy> ListBackups() const override;
    Outcome RestoreBackup(const std::string& copyName) override;

    // ---- commands that are not undone, saved all the same
    Outcome SortBills(int column);
    Outcome ToggleShowDay();
    // The settings and the bills, as Save Changes and leaving write them.
    Outcome SaveAll();
    // The settings alone: all that can be unsaved, as every command is on
    // the disk when it ends.
    Outcome SaveSettings();
    // Whether the settings changed since they were last written.
    bool HasUnsavedSettings() const { return settingsUnsaved_; }

    // ---- undo
    std::optional<UndoName> NextUndo() const;
    std::optional<UndoName> NextRedo() const;
    Outcome Undo();
    Outcome Redo();

    void AddObserver(SessionObserver* observer) override;
    void RemoveObserver(SessionObserver* observer) override;

private:
    struct UndoStep {
        UndoName name;
        RowEdit rows;
        std::vector<FileChange> stores;
        // The bill data file's bytes before the command, when they were not
        // what the rows write (a file written elsewhere): Undo gives them back.
        std::optional<std::string> billFileBefore;
        // The schedules before and after, when the command changed them (the
        // file's bytes come back with the stores').
        std::optional<std::vector<ScheduledBill>> schedulesBefore;
        std::optional<std::vector<ScheduledBill>> schedulesAfter;
    };

    // Runs one command: storeChange puts its store writes into the
    // transaction, rowEdit is made on the rows; then the bill data file is
    // written from the rows and everything is committed. On a failure the
    // rows are put back. A step for Undo is kept when done.
    template <typename StoreChange>
    Outcome Run(UndoName name, RowEdit rowEdit, StoreChange storeChange);
    // Run's work, before the observers are told what told says.
    template <typename StoreChange>
    Outcome RunStep(UndoName name, RowEdit rowEdit, StoreChange& storeChange, SessionChange& told);
    // The schedules with the change made, and the rewrite of their file
    // inside the transaction; none when the change leaves them as they are.
    template <typename Edit>
    bool EditSchedules(Transaction& change, Edit edit);
    void LoadSchedules();
    // Makes the row edit; when an observer throws, the rows go back first.
    void ApplyRows(RowEdit& edit, bool forward);
    // Undo (backward) or Redo (forward) of the last step of from, which
    // then goes to the end of to.
    Outcome Replay(std::deque<UndoStep>& from, std::deque<UndoStep>& to, bool forward);
    Outcome ReplayStep(UndoStep& step, bool forward);
    // Writes the rows into the transaction as the new bill data file.
    std::optional<FileFailure> ReplaceBillFile(Transaction& change, const std::optional<std::string>& bytes);
    std::optional<FileFailure> Commit(Transaction& change, bool billFileWritten);
    Transaction NewTransaction();
    // A change whose files could not be put back when it failed is rolled
    // back before the next one reads them; its failure when it still fails.
    std::optional<FileFailure> FinishStuckChange();
    void Tell(const SessionChange& change);
    // A command that failed tells its own failure, whose cause is often the
    // day's copy's too: that copy is then tried again by the next command.
    Outcome SettleBackup(Outcome outcome);
    std::string ReadBillFile() const;

    std::filesystem::path dataDir_;
    FileLayer& layer_;
    UsersFile users_;
    std::string loginName_;
    std::optional<UserFiles> files_;
    BillTable table_;
    Settings settings_;
    bool settingsUnsaved_ = false;
    std::vector<ScheduledBill> schedules_;
    // The schedule file holds more than was read: it is kept as a backup
    // before it is first written.
    bool scheduleFileDamaged_ = false;
    std::optional<ScheduleDamage> scheduleDamage_;
    // Set by EditSchedules for the command under way.
    std::optional<std::vector<ScheduledBill>> pendingSchedules_;
    // The file a command names when its store change fails without the
    // system's reason.
    std::filesystem::path failedFile_;
    // The bill data file holds exactly what WriteBills makes of the rows.
    bool billFileMatchesRows_ = false;
    std::deque<UndoStep> undo_;
    std::deque<UndoStep> redo_;
    std::vector<SessionObserver*> observers_;
    const Clock& clock_;
    PersonBackups backups_;
};

}  // namespace vendriks
