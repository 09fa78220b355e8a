// The person's session: each command is checked, made on the rows and the
// stores inside one transaction, written with the bill data file and
// committed; a command that does not land is taken back from the rows, and
// one that lands is kept for Undo.

#include "session/session.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "bills/bill_date.h"
#include "bills/bill_file.h"
#include "bills/money.h"
#include "core/backup.h"
#include "core/text_stream.h"
#include "history/history_store.h"

namespace vendriks {

Session::Session(std::filesystem::path dataDir, FileLayer& layer, const Clock& clock)
    : dataDir_(std::move(dataDir)), layer_(layer), users_(dataDir_, layer_), clock_(clock), backups_(clock) {}

// ---------------------------------------------------------------- opening and closing

RecoveryResult Session::Open(const std::string& fileKey, const Date& today) {
    Close();
    if (!IsValidFileKey(fileKey)) return {};  // names no file: nothing is opened
    files_ = UserFiles{dataDir_, fileKey};
    const RecoveryResult recovered = RecoverJournal(layer_, files_->JournalPath(), files_->ChangeableNames());
    LoadSettings(*files_, settings_);
    LoadBills(*files_, table_, today, settings_.showDay);
    LoadSchedules();
    settingsUnsaved_ = false;
    billFileMatchesRows_ = ReadBillFile() == WriteBills(table_);
    return recovered;
}

void Session::Close() {
    // From here on the rows are no longer that person's: nothing may write
    // them into his files until the next login names whose files these are.
    files_.reset();
    backups_.Reset();
    table_.RemoveAllBills();
    schedules_.clear();
    undo_.clear();
    redo_.clear();
}

namespace {

// The whole of a data file, never read through a link; none when it cannot
// be opened or holds more than kMaxDataFileBytes.
std::optional<std::string> ReadWholeDataFile(const std::filesystem::path& path) {
    FilePtr file = OpenForReading(path);
    if (!file) return std::nullopt;
    std::string bytes;
    constexpr std::size_t kChunk = 1 << 16;
    std::size_t got = 0;
    do {
        if (bytes.size() > kMaxDataFileBytes) return std::nullopt;
        bytes.resize(bytes.size() + kChunk);
        got = std::fread(bytes.data() + bytes.size() - kChunk, 1, kChunk, file.get());
        bytes.resize(bytes.size() - kChunk + got);
    } while (got == kChunk);
    return bytes;
}

}  // namespace

std::string Session::ReadBillFile() const { return ReadWholeDataFile(files_->BillsPath()).value_or(std::string()); }

void Session::SetWidths(const ColumnWidths& widths) {
    if (widths != settings_.columnWidths) {
        settings_.columnWidths = widths;
        settingsUnsaved_ = true;
    }
}

void Session::SettleShowDay() {
    if (settings_.showDay != 0 && settings_.showDay != 1) settings_.showDay = 0;
}

// ---------------------------------------------------------------- transactions

Transaction Session::NewTransaction() { return Transaction(layer_, files_->JournalPath()); }

std::optional<FileFailure> Session::FinishStuckChange() {
    // The usual case costs one look at the journal's name.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(files_->JournalPath(), ec))) return std::nullopt;
    const RecoveryResult stuck = RecoverJournal(layer_, files_->JournalPath(), files_->ChangeableNames());
    if (stuck.recovery == Recovery::kFailed || stuck.recovery == Recovery::kDamaged) return stuck.failure;
    return std::nullopt;
}

std::optional<FileFailure> Session::ReplaceBillFile(Transaction& change, const std::optional<std::string>& bytes) {
    if (!billFileMatchesRows_) {
        // A file the program could not read in full is kept as a backup
        // before it is first replaced.
        const SaveBillsResult prepared = PrepareBillsReplacement(*files_);
        if (!prepared.saved) return FileFailure{files_->BillsPath(), prepared.problem, prepared.error};
    }
    change.Replace(files_->BillsPath(), bytes ? *bytes : WriteBills(table_));
    return std::nullopt;
}

std::optional<FileFailure> Session::Commit(Transaction& change, bool billFileWritten) {
    std::optional<FileFailure> failure = change.Commit();
    if (!failure && billFileWritten) NoteBillsWritten(*files_);
    return failure;
}

template <typename StoreChange>
Outcome Session::Run(UndoName name, RowEdit rowEdit, StoreChange storeChange) {
    // The observers hear of the command however it went: a rename that
    // landed names both names, anything else nothing.
    SessionChange told;
    const Outcome outcome = SettleBackup(RunStep(std::move(name), std::move(rowEdit), storeChange, told));
    Tell(told);
    return outcome;
}

template <typename StoreChange>
Outcome Session::RunStep(UndoName name, RowEdit rowEdit, StoreChange& storeChange, SessionChange& told) {
    Outcome outcome;
    if (!files_) return outcome;
    outcome.failure = FinishStuckChange();
    if (outcome.failure) return outcome;
    Transaction change = NewTransaction();
    pendingSchedules_.reset();
    failedFile_ = files_->HistoryPath();
    // A step that fails outside the transaction (a backup copy the disk has
    // no room for) leaves the system's reason in errno; a name no store can
    // hold leaves none.
    errno = 0;
    if (!storeChange(change)) {
        const int error = errno;
        outcome.failure = change.Failure() ? *change.Failure() : FileFailure{failedFile_, FileProblem::kFailed, error};
        return outcome;
    }
    // The files on the disk are still as they were before the command.
    outcome.backupFailure = backups_.BeforeChange(*files_, table_.GetBillCount());
    UndoStep step{std::move(name), std::move(rowEdit), {}, std::nullopt, std::nullopt, std::nullopt};
    if (!billFileMatchesRows_) step.billFileBefore = ReadBillFile();
    ApplyRows(step.rows, true);
    outcome.failure = ReplaceBillFile(change, std::nullopt);
    if (!outcome.failure) outcome.failure = Commit(change, true);
    if (outcome.failure) {
        ApplyRows(step.rows, false);
        return outcome;
    }
    billFileMatchesRows_ = true;
    step.stores = change.TakeChanges();
    if (step.name.kind == CommandKind::kRenameBill) told = SessionChange{step.name.formerName, step.name.billName};
    if (pendingSchedules_) {
        step.schedulesBefore = std::move(schedules_);
        step.schedulesAfter = *pendingSchedules_;
        schedules_ = std::move(*pendingSchedules_);
        scheduleFileDamaged_ = false;
    }
    undo_.push_back(std::move(step));
    if (undo_.size() > kUndoLevels) undo_.pop_front();
    redo_.clear();
    outcome.done = true;
    return outcome;
}

template <typename Edit>
bool Session::EditSchedules(Transaction& change, Edit edit) {
    std::vector<ScheduledBill> edited = pendingSchedules_ ? *pendingSchedules_ : schedules_;
    if (!edit(edited)) return true;  // nothing of theirs changes
    const std::filesystem::path path = files_->SchedulePath();
    // A file that held more than was read is kept before it is replaced.
    if (scheduleFileDamaged_ && !KeepBackupCopy(path)) {
        failedFile_ = path;
        return false;
    }
    if (edited.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !change.Remove(path)) return false;
    } else if (!change.Resize(path, 0) || !change.WriteAt(path, 0, WriteSchedules(edited))) {
        return false;
    }
    pendingSchedules_ = std::move(edited);
    return true;
}

namespace {

// The place of the bill's schedule in schedules; end() when it has none.
std::vector<ScheduledBill>::iterator ScheduleOf(std::vector<ScheduledBill>& schedules, const std::string& billName) {
    return std::find_if(schedules.begin(), schedules.end(),
                        [&](const ScheduledBill& scheduled) { return scheduled.name == billName; });
}

// Edits of the schedules, each false when it changes nothing.
auto RemovingSchedule(const std::string& billName) {
    return [billName](std::vector<ScheduledBill>& schedules) {
        const auto found = ScheduleOf(schedules, billName);
        if (found == schedules.end()) return false;
        schedules.erase(found);
        return true;
    };
}

auto RenamingSchedule(const std::string& from, const std::string& to) {
    return [from, to](std::vector<ScheduledBill>& schedules) {
        const auto found = ScheduleOf(schedules, from);
        if (found == schedules.end()) return false;
        found->name = to;
        return true;
    };
}

}  // namespace

void Session::LoadSchedules() {
    schedules_.clear();
    scheduleFileDamaged_ = false;
    scheduleDamage_.reset();
    const std::filesystem::path path = files_->SchedulePath();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
    const std::optional<std::string> bytes = ReadWholeDataFile(path);
    ReadSchedulesResult read;
    if (bytes) read = ReadSchedules(*bytes);
    schedules_ = std::move(read.schedules);
    if (bytes && read.readToEnd) return;
    // What was not read is kept aside at once; until that has been done, no
    // schedule change writes over the file.
    scheduleDamage_ = ScheduleDamage{path, KeepBackupCopy(path)};
    scheduleFileDamaged_ = !scheduleDamage_->backup;
}

void Session::ApplyRows(RowEdit& edit, bool forward) {
    try {
        edit.Apply(table_, forward);
    } catch (...) {
        // An observer that fails while it is told of the rows must not leave
        // them half changed: the edit is taken back, and nothing is committed.
        try {
            edit.Apply(table_, !forward);
        } catch (...) {
        }
        throw;
    }
}

// ---------------------------------------------------------------- commands

Outcome Session::AddBill(const std::string& storedName, const Date& today) {
    return Run({CommandKind::kAddBill, storedName, {}},
               RowEdit::Insert(table_.GetBillCount(), NewBillRow(storedName, today, IsShowDay())),
               [](Transaction&) { return true; });
}

Outcome Session::Pay(int row, double payment, const Date& date, const Date& today) {
    if (!table_.IsValidRow(row) || !IsPayableAmount(payment)) return {};
    // A payment is dated on a day of the calendar, never after today.
    if (!IsValidDate(date) || DaysFromCivil(date) > DaysFromCivil(today)) return {};
    const Bill bill = table_.GetBill(row);
    const std::string amountText = FormatMoney(payment);
    return Run({CommandKind::kPay, bill.name, {}},
               RowEdit::Change(row, bill, PaidRow(bill, payment, date, today, IsShowDay())),
               [&](Transaction& change) { return AddPaymentRecord(change, *files_, bill.name, amountText, date); });
}

Outcome Session::ChangeBalance(int row, double amount, BalanceDirection direction) {
    if (!table_.IsValidRow(row)) return {};
    const Bill bill = table_.GetBill(row);
    const std::optional<Bill> changed = ChangedBalanceRow(bill, amount, direction);
    if (!changed) return {};
    return Run({CommandKind::kModifyBalance, bill.name, {}}, RowEdit::Change(row, bill, *changed),
               [](Transaction&) { return true; });
}

Outcome Session::ResetBalance(int row) {
    if (!table_.IsValidRow(row)) return {};
    const Bill bill = table_.GetBill(row);
    return Run({CommandKind::kResetBalance, bill.name, {}}, RowEdit::Change(row, bill, ZeroBalanceRow(bill)),
               [](Transaction&) { return true; });
}

Outcome Session::RenameBill(int row, const std::string& storedName) {
    if (!table_.IsValidRow(row)) return {};
    const Bill bill = table_.GetBill(row);
    Bill renamed = bill;
    renamed.name = storedName;
    return Run({CommandKind::kRenameBill, storedName, bill.name}, RowEdit::Change(row, bill, renamed),
               [&](Transaction& change) {
                   return RenameBillRecords(change, *files_, bill.name, storedName) &&
                          EditSchedules(change, RenamingSchedule(bill.name, storedName));
               });
}

Outcome Session::DeleteBill(int row) {
    if (!table_.IsValidRow(row)) return {};
    const Bill bill = table_.GetBill(row);
    return Run({CommandKind::kDeleteBill, bill.name, {}}, RowEdit::Remove(row, bill), [&](Transaction& change) {
        return RemoveBillRecords(change, *files_, bill.name) && EditSchedules(change, RemovingSchedule(bill.name));
    });
}

Outcome Session::DeleteAllBills() {
    return Run({CommandKind::kDeleteAll, {}, {}}, RowEdit::ReplaceAll({}), [&](Transaction& change) {
        return ClearAllRecords(change, *files_) && EditSchedules(change, [](std::vector<ScheduledBill>& schedules) {
                   if (schedules.empty()) return false;
                   schedules.clear();
                   return true;
               });
    });
}

Outcome Session::ClearHistory(const std::string& billName) {
    return Run({CommandKind::kClearHistory, billName, {}}, RowEdit(),
               [&](Transaction& change) { return RemoveBillRecords(change, *files_, billName); });
}

Outcome Session::DeletePayments(const std::string& billName, const std::vector<std::string>& lines) {
    return Run({CommandKind::kDeletePayments, billName, {}}, RowEdit(),
               [&](Transaction& change) { return RemovePayments(change, *files_, billName, lines); });
}

Outcome Session::SaveBillInfo(const std::string& billName, const InfoRecord& record, bool found) {
    return Run({CommandKind::kBillInfo, billName, {}}, RowEdit(), [&](Transaction& change) {
        return found ? RewriteInfoRecord(change, *files_, billName, record)
                     : AppendInfoRecord(change, *files_, billName, record);
    });
}

Outcome Session::SetSchedule(const std::string& billName, const Schedule& schedule) {
    if (!files_ || !IsValidSchedule(schedule) || !IsSchedulableName(billName) || !table_.BillExists(billName)) return {};
    return Run({CommandKind::kSetSchedule, billName, {}}, RowEdit(), [&](Transaction& change) {
        return EditSchedules(change, [&](std::vector<ScheduledBill>& schedules) {
            const auto found = ScheduleOf(schedules, billName);
            if (found == schedules.end()) {
                schedules.push_back(ScheduledBill{billName, schedule});
            } else if (found->schedule == schedule) {
                return false;
            } else {
                found->schedule = schedule;
            }
            return true;
        });
    });
}

std::vector<UpcomingBill> Session::UpcomingBills(const Date& today) const {
    std::vector<UpcomingBill> upcoming;
    if (!files_ || schedules_.empty()) return upcoming;
    std::unordered_map<std::string_view, const Schedule*> byName;
    for (const ScheduledBill& scheduled : schedules_) byName.emplace(scheduled.name, &scheduled.schedule);
    std::vector<std::string> names;
    for (int row = 0; row < table_.GetBillCount(); ++row) {
        const std::string& name = table_.GetBill(row).name;
        const auto found = byName.find(name);
        if (found == byName.end()) continue;
        names.push_back(name);
        upcoming.push_back(UpcomingBill{name, *found->second, DueStatus{}});
        byName.erase(found);  // a name twice in the list is listed once
    }
    // A history that cannot be read leaves each list where the reading
    // stopped: the bills then count as unpaid from there, never as paid.
    std::vector<std::vector<std::string>> lines;
    ReadBillsPaymentLines(*files_, names, StoreFile::Access::ReadExisting, lines);
    std::vector<Date> dates;
    for (std::size_t i = 0; i < upcoming.size(); ++i) {
        dates.clear();
        if (i < lines.size()) {
            for (const std::string& line : lines[i]) {
                if (const std::optional<Date> date = ParseHistoryDate(line)) dates.push_back(*date);
            }
        }
        upcoming[i].due = ComputeDueStatus(upcoming[i].schedule, dates, today);
    }
    SortUpcoming(upcoming);
    return upcoming;
}

Outcome Session::RemoveSchedule(const std::string& billName) {
    std::vector<ScheduledBill> schedules = schedules_;
    if (!RemovingSchedule(billName)(schedules)) return {};  // the bill has none
    return Run({CommandKind::kRemoveSchedule, billName, {}}, RowEdit(),
               [&](Transaction& change) { return EditSchedules(change, RemovingSchedule(billName)); });
}

// ---------------------------------------------------------------- the dated copies

Outcome Session::SettleBackup(Outcome outcome) {
    if (!outcome.done && outcome.backupFailure) {
        outcome.backupFailure.reset();
        backups_.Reset();
    }
    return outcome;
}

std::vector<BackupCopy> Session::ListBackups() const {
    return files_ ? backups_.List(*files_) : std::vector<BackupCopy>();
}

namespace {

// The store at path made to hold bytes, or removed when none.
bool RestoreStore(Transaction& change, const std::filesystem::path& path, const std::optional<std::string>& bytes) {
    if (bytes) return change.Resize(path, 0) && change.WriteAt(path, 0, *bytes);
    std::error_code ec;
    return !std::filesystem::exists(std::filesystem::symlink_status(path, ec)) || change.Remove(path);
}

}  // namespace

Outcome Session::RestoreBackup(const std::string& copyName) {
    Outcome outcome;
    if (!files_) return outcome;
    PersonBackups::Restored restored;
    outcome.failure = backups_.Read(*files_, copyName, restored);
    if (!outcome.failure) outcome.failure = FinishStuckChange();
    if (!outcome.failure) outcome.failure = backups_.BeforeRestore(*files_, table_.GetBillCount());
    if (outcome.failure) return outcome;
    BillTable rows;
    ReadBills(restored.bills.value_or(std::string()), rows, clock_.Today(), settings_.showDay);
    std::vector<ScheduledBill> schedules;
    if (restored.schedule) schedules = ReadSchedules(*restored.schedule).schedules;
    return Run({CommandKind::kRestoreBackup, {}, {}}, RowEdit::ReplaceAll(rows.Bills()), [&](Transaction& change) {
        return RestoreStore(change, files_->HistoryPath(), restored.history) &&
               RestoreStore(change, files_->InfoPath(), restored.info) &&
               EditSchedules(change, [&](std::vector<ScheduledBill>& now) {
                   if (now == schedules) return false;
                   now = schedules;
                   return true;
               });
    });
}

// ---------------------------------------------------------------- not undone

Outcome Session::SortBills(int column) {
    Outcome outcome;
    if (!files_) return outcome;
    const int key = settings_.sortKeys.Toggle(column);
    if (key < 0) return outcome;
    outcome.failure = FinishStuckChange();
    if (outcome.failure) {
        settings_.sortKeys.Toggle(column);
        return outcome;
    }
    outcome.backupFailure = backups_.BeforeChange(*files_, table_.GetBillCount());
    std::vector<Bill> before = table_.Bills();
    table_.SortRows(column, key);
    Transaction change = NewTransaction();
    outcome.failure = ReplaceBillFile(change, std::nullopt);
    if (!outcome.failure) outcome.failure = Commit(change, true);
    if (outcome.failure) {
        settings_.sortKeys.Toggle(column);
        table_.ReplaceBills(std::move(before));
        return SettleBackup(outcome);
    }
    billFileMatchesRows_ = true;
    outcome.done = true;
    return outcome;
}

namespace {

// The date texts of the rows in the form showDay asks for; a text that is
// not a date stays as it is.
void ReformatDates(BillTable& table, bool showDay) {
    std::vector<Bill> bills = table.Bills();
    for (Bill& bill : bills) {
        const BillDateParts date = ParseBillDate(bill.date);
        if (date.day == 0 || date.month == 0 || date.year == 0) continue;
        bill.date = FormatBillDate(date.day, date.month, date.year, showDay);
    }
    table.ReplaceBills(std::move(bills));
}

}  // namespace

Outcome Session::ToggleShowDay() {
    Outcome outcome;
    if (!files_) return outcome;
    outcome.failure = FinishStuckChange();
    if (outcome.failure) return outcome;
    outcome.backupFailure = backups_.BeforeChange(*files_, table_.GetBillCount());
    const int before = settings_.showDay;
    settings_.showDay = IsShowDay() ? 0 : 1;
    ReformatDates(table_, IsShowDay());
    // Saved as leaving saves: the settings and the bills.
    Transaction change = NewTransaction();
    change.Replace(files_->SettingsPath(), WriteSettings(settings_));
    outcome.failure = ReplaceBillFile(change, std::nullopt);
    if (!outcome.failure) outcome.failure = Commit(change, true);
    if (outcome.failure) {
        settings_.showDay = before;
        ReformatDates(table_, IsShowDay());
        return SettleBackup(outcome);
    }
    settingsUnsaved_ = false;
    billFileMatchesRows_ = true;
    outcome.done = true;
    return outcome;
}

Outcome Session::SaveAll() {
    Outcome outcome;
    if (!files_) return outcome;  // nobody has logged in: there is nothing of anyone's to write
    outcome.failure = FinishStuckChange();
    if (outcome.failure) return outcome;
    Transaction change = NewTransaction();
    change.Replace(files_->SettingsPath(), WriteSettings(settings_));
    outcome.failure = ReplaceBillFile(change, std::nullopt);
    if (!outcome.failure) outcome.failure = Commit(change, true);
    if (outcome.failure) return outcome;
    settingsUnsaved_ = false;
    billFileMatchesRows_ = true;
    outcome.done = true;
    return outcome;
}

Outcome Session::SaveSettings() {
    Outcome outcome;
    if (!files_) return outcome;
    outcome.failure = FinishStuckChange();
    if (outcome.failure) return outcome;
    Transaction change = NewTransaction();
    change.Replace(files_->SettingsPath(), WriteSettings(settings_));
    outcome.failure = Commit(change, false);
    if (outcome.failure) return outcome;
    settingsUnsaved_ = false;
    outcome.done = true;
    return outcome;
}

// ---------------------------------------------------------------- undo

std::optional<UndoName> Session::NextUndo() const {
    if (undo_.empty()) return std::nullopt;
    return undo_.back().name;
}

std::optional<UndoName> Session::NextRedo() const {
    if (redo_.empty()) return std::nullopt;
    return redo_.back().name;
}

Outcome Session::ReplayStep(UndoStep& step, bool forward) {
    Outcome outcome;
    outcome.failure = FinishStuckChange();
    if (outcome.failure) return outcome;
    outcome.backupFailure = backups_.BeforeChange(*files_, table_.GetBillCount());
    // The step already knows both sides of the change.
    Transaction change(layer_, files_->JournalPath(), Transaction::Record::kNothing);
    if (!PutBack(change, step.stores, !forward)) {
        outcome.failure = change.Failure() ? *change.Failure() : FileFailure{files_->HistoryPath()};
        return outcome;
    }
    ApplyRows(step.rows, forward);
    // Undo gives back the bytes the file had; they are what the rows write
    // unless the file came from elsewhere.
    const std::optional<std::string> bytes = forward ? std::nullopt : step.billFileBefore;
    outcome.failure = ReplaceBillFile(change, bytes);
    if (!outcome.failure) outcome.failure = Commit(change, !bytes);
    if (outcome.failure) {
        ApplyRows(step.rows, !forward);
        return outcome;
    }
    billFileMatchesRows_ = !bytes;
    if (step.schedulesBefore) schedules_ = forward ? *step.schedulesAfter : *step.schedulesBefore;
    outcome.done = true;
    return outcome;
}

Outcome Session::Undo() { return Replay(undo_, redo_, false); }

Outcome Session::Redo() { return Replay(redo_, undo_, true); }

Outcome Session::Replay(std::deque<UndoStep>& from, std::deque<UndoStep>& to, bool forward) {
    if (!files_ || from.empty()) return {};
    UndoStep& step = from.back();
    const Outcome outcome = SettleBackup(ReplayStep(step, forward));
    SessionChange change;
    if (outcome.done) {
        if (step.name.kind == CommandKind::kRenameBill) {
            change = forward ? SessionChange{step.name.formerName, step.name.billName}
                             : SessionChange{step.name.billName, step.name.formerName};
        }
        to.push_back(std::move(step));
        from.pop_back();
    }
    Tell(change);
    return outcome;
}

// ---------------------------------------------------------------- observers

void Session::AddObserver(SessionObserver* observer) {
    if (observer != nullptr && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void Session::RemoveObserver(SessionObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Session::Tell(const SessionChange& change) {
    // A copy: an observer may go away while it is told (a window closes).
    const std::vector<SessionObserver*> observers = observers_;
    for (SessionObserver* observer : observers) {
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) {
            observer->SessionChanged(change);
        }
    }
}

}  // namespace vendriks
