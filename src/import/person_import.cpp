/*
 * Adds imported bills, payments, information and schedules to one person's files. It first reads
 * the bill, settings and schedule files, then the history and information records of just the
 * imported names. PlanImport then makes every row change in the in-memory table and gathers the
 * store records and the schedule list to write. Whether the rows changed is found by writing the
 * table out before and after planning and comparing the bytes. Only in a real run, and only when
 * something changed, are all writes staged in one Transaction and committed together.
 */
#include "import/person_import.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "bills/bill_date.h"
#include "bills/bill_file.h"
#include "bills/bill_table.h"
#include "bills/money.h"
#include "bills/schedule_file.h"
#include "bills/settings_file.h"
#include "commands/bill_rules.h"
#include "core/backup.h"
#include "core/data_file.h"
#include "core/text_stream.h"
#include "core/transaction.h"
#include "export/single_byte_text.h"
#include "history/history_store.h"
#include "history/info_store.h"
#include "import/import_texts.h"

namespace vendriks {
namespace {

namespace texts = import_texts;


// Only the file's name goes into the message, not its folder.
std::string Unread(const std::filesystem::path& path, const std::string& reason) {
    return path.filename().string() + texts::kFileUnread + reason;
}

// The whole file, "" when it is missing; nothing, with why, when it cannot
// be read.
std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::optional<std::string>& failure) {
    std::error_code ec;
    // A missing file reads as empty, so a person without that file is treated as having nothing in
    // it. symlink_status does not follow links, so a dangling link counts as present and ProblemAt
    // then judges it.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return std::string();
    if (const FileProblem problem = ProblemAt(path); problem != FileProblem::kNone) {
        failure = Unread(path, FileProblemReason(problem));
        return std::nullopt;
    }
    errno = 0;
    FilePtr file = OpenForReading(path);
    if (!file) {
        failure = Unread(path, std::strerror(errno != 0 ? errno : EIO));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    // There is no size cap here, unlike the command's reading of the import file.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, got);
    if (std::ferror(file.get())) {
        // A read error is reported as EIO whatever errno holds.
        failure = Unread(path, std::strerror(EIO));
        return std::nullopt;
    }
    return bytes;
}

std::string MoneyOfCents(long long cents) {
    // The cents are split by sign and size. For example, -1205 has a magnitude of 1205 and becomes
    // ComposeMoney(12, 5, true).
    const long long magnitude = cents < 0 ? -cents : cents;
    return ComposeMoney(magnitude / kCentsPerDollar, magnitude % kCentsPerDollar, cents < 0);
}

// For example, 1205 gives 12.05, the value PaidRow takes.
double ValueOfCents(long long cents) { return static_cast<double>(cents) / kCentsPerDollar; }

// The row of a bill the import adds: the export's row when it wrote one,
// else the row Add Bill makes today.
Bill NewRow(const ImportedBill& imported, const Date& today, bool showDay) {
    // Fields the export does not give keep Add Bill's values. lastCents is read only under
    // lastPaid, relying on the reader setting both together.
    Bill row = NewBillRow(imported.name, today, showDay);
    if (!imported.row) return row;
    row.balance = MoneyOfCents(imported.row->balanceCents);
    if (imported.row->lastPaid) {
        const Date& paid = *imported.row->lastPaid;
        const long long cents = *imported.row->lastCents;
        row.date = FormatBillDate(paid, showDay);
        row.amount = MoneyOfCents(cents);
        // The cents are split for StatusFor: 4550 gives 45 dollars and 50 cents, judged by the
        // paid date's month and year.
        row.status = StatusFor(paid.month, paid.year, cents / kCentsPerDollar, cents % kCentsPerDollar, today);
    }
    return row;
}

// The person's files as read before the import.
struct PersonFiles {
    BillTable table;
    // These are the bill file's bytes as read. They are later compared with the table written
    // back, to tell whether the program reads the file in full.
    std::string billBytes;
    bool showDay = false;
    std::vector<ScheduledBill> schedules;
    // This is false when the schedule file held more than ReadSchedules took. The file is then
    // backed up before being replaced.
    bool schedulesReadToEnd = true;
};

std::optional<std::string> ReadPerson(const UserFiles& files, const Date& today, PersonFiles& person) {
    std::optional<std::string> failure;
    const std::optional<std::string> bills = ReadWhole(files.BillsPath(), failure);
    if (!bills) return failure;
    const std::optional<std::string> settingsBytes = ReadWhole(files.SettingsPath(), failure);
    if (!settingsBytes) return failure;
    const std::optional<std::string> scheduleBytes = ReadWhole(files.SchedulePath(), failure);
    if (!scheduleBytes) return failure;
    // The settings' layout follows the bill file's version; the dates are
    // read again in the long form when the person shows the day.
    Settings settings;
    // The first ReadBills passes 0 only to learn the file version that the settings layout depends
    // on.
    ReadSettings(*settingsBytes, ReadBills(*bills, person.table, today, 0).fileVersion, settings);
    person.showDay = settings.showDay == 1;
    if (person.showDay) {
        // The table is cleared first, or the long-form read would append every bill a second time.
        person.table.RemoveAllBills();
        ReadBills(*bills, person.table, today, settings.showDay);
    }
    person.billBytes = *bills;
    ReadSchedulesResult schedules = ReadSchedules(*scheduleBytes);
    person.schedules = std::move(schedules.schedules);
    person.schedulesReadToEnd = schedules.readToEnd;
    return std::nullopt;
}

std::string StoreFailure(const Transaction& change, const std::filesystem::path& file) {
    // The transaction's own failure is preferred. Without one, the message names the given file.
    const FileFailure failure = change.Failure() ? *change.Failure() : FileFailure{file};
    return failure.path.filename().string() + ": " + DescribeFileProblem(failure.problem, failure.error);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// What the stores hold for each bill of the import, in its order.
struct StoredRecords {
    std::vector<std::vector<std::string>> lines;
    std::vector<InfoLookup> infos;
};

std::optional<std::string> ReadStoredRecords(const UserFiles& files, const ImportedData& data, StoredRecords& stored) {
    std::vector<std::string> names;
    names.reserve(data.bills.size());
    for (const ImportedBill& bill : data.bills) names.push_back(bill.name);
    // Only stores that exist are read, and the names are passed so the records come back per
    // imported bill.
    if (Exists(files.HistoryPath()) &&
        !ReadBillsPaymentLines(files, names, StoreFile::Access::ReadExisting, stored.lines)) {
        return Unread(files.HistoryPath(), std::strerror(errno != 0 ? errno : EIO));
    }
    if (Exists(files.InfoPath()) && !ReadBillsInfoRecords(files, names, StoreFile::Access::ReadExisting, stored.infos)) {
        return Unread(files.InfoPath(), std::strerror(errno != 0 ? errno : EIO));
    }
    // Resizing gives every imported bill an entry, even when a store is missing, so PlanImport can
    // index by bill.
    stored.lines.resize(names.size());
    stored.infos.resize(names.size());
    return std::nullopt;
}

// The change an import makes: the rows as they become, and what goes into
// the stores and the schedule file.
struct ImportPlan {
    ImportSummary summary;
    std::vector<NewPaymentRecord> payments;
    std::vector<std::pair<std::string, InfoRecord>> infos;
    std::vector<ScheduledBill> schedules;
    bool schedulesChanged = false;
};

// The payments of the bill that are not in its lines already, the earliest
// first; each line there stands for one payment imported.
std::vector<ImportedPayment> NewPayments(const ImportedBill& imported, const std::vector<std::string>& lines,
                                         std::size_t& skipped) {
    // The lines are counted, not just recorded, so duplicates match one for one. With two
    // identical lines stored and three imported, two are skipped and one is added.
    std::unordered_map<std::string, std::size_t> there;
    for (const std::string& line : lines) ++there[line];
    std::vector<ImportedPayment> adding;
    for (const ImportedPayment& payment : imported.payments) {
        const auto match = there.find(PaymentLine(payment.date, MoneyOfCents(payment.cents)));
        if (match != there.end() && match->second > 0) {
            --match->second;
            ++skipped;
        } else {
            adding.push_back(payment);
        }
    }
    // A stable sort on day numbers keeps same-day payments in their read order, so PaidRow applies
    // them earliest first.
    std::stable_sort(adding.begin(), adding.end(), [](const ImportedPayment& a, const ImportedPayment& b) {
        return DaysFromCivil(a.date) < DaysFromCivil(b.date);
    });
    return adding;
}

// Makes the import's change on the rows of person and tells the rest in the plan.
ImportPlan PlanImport(const ImportedData& data, const StoredRecords& stored, const Date& today, PersonFiles& person) {
    ImportPlan plan;
    // The plan starts from the stored schedules. New ones are appended and the whole list is
    // rewritten.
    plan.schedules = person.schedules;
    ImportSummary& summary = plan.summary;
    // The first row of each name.
    std::unordered_map<std::string, int> rows;
    // emplace keeps the first row when the table holds a name more than once.
    for (int row = 0; row < person.table.GetBillCount(); ++row) rows.emplace(person.table.GetBill(row).name, row);
    for (std::size_t i = 0; i < data.bills.size(); ++i) {
        const ImportedBill& imported = data.bills[i];
        // The bill list's single-byte name is used for lookups and records. The UTF-8 form is only
        // for the summary lines.
        const std::string shownName = SingleByteToUtf8(imported.name);
        auto found = rows.find(imported.name);
        const bool added = found == rows.end();
        if (added) {
            person.table.AppendBill(NewRow(imported, today, person.showDay));
            // The new row's index goes into the map so that found points at it below.
            found = rows.emplace(imported.name, person.table.GetBillCount() - 1).first;
            ++summary.billsAdded;
            summary.changes.push_back(texts::kWouldAddBill + shownName);
        }
        std::size_t skipped = 0;
        const std::vector<ImportedPayment> adding = NewPayments(imported, stored.lines[i], skipped);
        // The export's row of a bill it adds already tells its payments.
        const bool rowFollows = !added || !imported.row;
        Bill row = person.table.GetBill(found->second);
        for (const ImportedPayment& payment : adding) {
            plan.payments.push_back(NewPaymentRecord{imported.name, MoneyOfCents(payment.cents), payment.date});
            if (rowFollows) row = PaidRow(row, ValueOfCents(payment.cents), payment.date, today, person.showDay);
        }
        // The row is written back only when a payment altered it.
        if (row != person.table.GetBill(found->second)) person.table.SetBillRow(found->second, row);
        summary.paymentsAdded += adding.size();
        summary.duplicatesSkipped += skipped;
        if (!adding.empty() || skipped > 0) {
            summary.changes.push_back(shownName + texts::kWouldAddPayments + std::to_string(adding.size()) +
                                      texts::kWouldSkip + std::to_string(skipped));
        }
        // Information is taken only when the store holds no record for the bill.
        if (imported.info && !stored.infos[i].found) {
            plan.infos.emplace_back(imported.name, *imported.info);
            ++summary.infoAdded;
            summary.changes.push_back(shownName + texts::kWouldAddInfo);
        }
        const bool scheduled = std::any_of(plan.schedules.begin(), plan.schedules.end(),
                                           [&](const ScheduledBill& s) { return s.name == imported.name; });
        // A schedule for a name IsSchedulableName refuses is dropped without being counted.
        if (imported.schedule && !scheduled && IsSchedulableName(imported.name)) {
            plan.schedules.push_back(ScheduledBill{imported.name, *imported.schedule});
            plan.schedulesChanged = true;
            ++summary.schedulesAdded;
            summary.changes.push_back(shownName + texts::kWouldAddSchedule);
        }
    }
    return plan;
}

// Writes the plan and the rows in one transaction; the failure, if any.
std::optional<std::string> WriteImport(const UserFiles& files, const ImportPlan& plan, const PersonFiles& person,
                                       bool rowsChanged, bool billFileAsWritten, FileLayer& layer) {
    // Every write below goes through change, and nothing is final until Commit. Any step that
    // fails returns its reason before Commit is reached.
    Transaction change(layer, files.JournalPath(), Transaction::Record::kNothing);
    if (!AddPaymentRecords(change, files, plan.payments)) return StoreFailure(change, files.HistoryPath());
    for (const auto& [name, info] : plan.infos) {
        if (!AppendInfoRecord(change, files, name, info)) return StoreFailure(change, files.InfoPath());
    }
    if (plan.schedulesChanged) {
        const std::filesystem::path path = files.SchedulePath();
        // A file that held more than was read is kept before it is replaced.
        if (!person.schedulesReadToEnd && !KeepBackupCopy(path)) {
            return path.filename().string() + ": " + DescribeFileProblem(FileProblem::kNoBackup, 0);
        }
        // Cutting the file to zero length before writing at offset 0 replaces its whole content
        // with the new list.
        if (!change.Resize(path, 0) || !change.WriteAt(path, 0, WriteSchedules(plan.schedules))) {
            return StoreFailure(change, path);
        }
    }
    if (rowsChanged) {
        // A bill file the program could not read in full is kept first.
        if (!billFileAsWritten) {
            const SaveBillsResult prepared = PrepareBillsReplacement(files);
            if (!prepared.saved) {
                return files.BillsPath().filename().string() + ": " +
                       DescribeFileProblem(prepared.problem, prepared.error);
            }
        }
        change.Replace(files.BillsPath(), WriteBills(person.table));
    }
    if (const std::optional<FileFailure> failure = change.Commit()) {
        return failure->path.filename().string() + ": " + DescribeFileProblem(failure->problem, failure->error);
    }
    // NoteBillsWritten runs only after a successful commit.
    if (rowsChanged) NoteBillsWritten(files);
    return std::nullopt;
}

}  // namespace

ImportResult ImportIntoPerson(const UserFiles& files, const ImportedData& data, const Date& today,
                              ImportWriting writing, FileLayer& layer) {
    ImportResult result;
    PersonFiles person;
    StoredRecords stored;
    if ((result.failure = ReadPerson(files, today, person))) return result;
    if ((result.failure = ReadStoredRecords(files, data, stored))) return result;
    // This snapshot must be taken before PlanImport changes person.table. It serves both to detect
    // row changes and to judge whether the file was read in full.
    const std::string billBytesBefore = WriteBills(person.table);
    const ImportPlan plan = PlanImport(data, stored, today, person);
    result.summary = plan.summary;
    const bool rowsChanged = WriteBills(person.table) != billBytesBefore;
    // A run with nothing to change writes nothing, even with kWrite, but the summary is still
    // returned.
    const bool changes = rowsChanged || !plan.payments.empty() || !plan.infos.empty() || plan.schedulesChanged;
    if (writing == ImportWriting::kWrite && changes) {
        // Equal bytes mean the bill file is exactly what the program would write from what it
        // read.
        result.failure = WriteImport(files, plan, person, rowsChanged, person.billBytes == billBytesBefore, layer);
    }
    return result;
}

}  // namespace vendriks
