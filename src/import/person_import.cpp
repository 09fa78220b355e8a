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


std::string Unread(const std::filesystem::path& path, const std::string& reason) {
    return path.filename().string() + texts::kFileUnread + reason;
}

// The whole file, "" when it is missing; nothing, with why, when it cannot
// be read.
std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::optional<std::string>& failure) {
    std::error_code ec;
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
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, got);
    if (std::ferror(file.get())) {
        failure = Unread(path, std::strerror(EIO));
        return std::nullopt;
    }
    return bytes;
}

std::string MoneyOfCents(long long cents) {
    const long long magnitude = cents < 0 ? -cents : cents;
    return ComposeMoney(magnitude / kCentsPerDollar, magnitude % kCentsPerDollar, cents < 0);
}

double ValueOfCents(long long cents) { return static_cast<double>(cents) / kCentsPerDollar; }

// The row of a bill the import adds: the export's row when it wrote one,
// else the row Add Bill makes today.
Bill NewRow(const ImportedBill& imported, const Date& today, bool showDay) {
    Bill row = NewBillRow(imported.name, today, showDay);
    if (!imported.row) return row;
    row.balance = MoneyOfCents(imported.row->balanceCents);
    if (imported.row->lastPaid) {
        const Date& paid = *imported.row->lastPaid;
        const long long cents = *imported.row->lastCents;
        row.date = FormatBillDate(paid, showDay);
        row.amount = MoneyOfCents(cents);
        row.status = StatusFor(paid.month, paid.year, cents / kCentsPerDollar, cents % kCentsPerDollar, today);
    }
    return row;
}

// The person's files as read before the import.
struct PersonFiles {
    BillTable table;
    std::string billBytes;
    bool showDay = false;
    std::vector<ScheduledBill> schedules;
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
    ReadSettings(*settingsBytes, ReadBills(*bills, person.table, today, 0).fileVersion, settings);
    person.showDay = settings.showDay == 1;
    if (person.showDay) {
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
    const FileFailure failure = change.Failure() ? *change.Failure() : FileFailure{file};
    return failure.path.filename().string() + ": " + DescribeFileProblem(failure.problem, failure.error);
}

}  // namespace

ImportResult ImportIntoPerson(const UserFiles& files, const ImportedData& data, const Date& today,
                              ImportWriting writing, FileLayer& layer) {
    ImportResult result;
    PersonFiles person;
    if ((result.failure = ReadPerson(files, today, person))) return result;
    const std::string billBytesBefore = WriteBills(person.table);

    // The first row of each name, and what the stores hold for the bills.
    std::unordered_map<std::string, int> rows;
    std::vector<std::string> names;
    for (int row = 0; row < person.table.GetBillCount(); ++row) {
        rows.emplace(person.table.GetBill(row).name, row);
    }
    for (const ImportedBill& bill : data.bills) names.push_back(bill.name);
    std::vector<std::vector<std::string>> lines;
    std::vector<InfoLookup> infos;
    std::error_code ec;
    const auto exists = [&](const std::filesystem::path& path) {
        return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
    };
    if (exists(files.HistoryPath()) &&
        !ReadBillsPaymentLines(files, names, StoreFile::Access::ReadExisting, lines)) {
        result.failure = Unread(files.HistoryPath(), std::strerror(errno != 0 ? errno : EIO));
        return result;
    }
    if (exists(files.InfoPath()) && !ReadBillsInfoRecords(files, names, StoreFile::Access::ReadExisting, infos)) {
        result.failure = Unread(files.InfoPath(), std::strerror(errno != 0 ? errno : EIO));
        return result;
    }
    lines.resize(names.size());
    infos.resize(names.size());

    ImportSummary& summary = result.summary;
    std::vector<NewPaymentRecord> newPayments;
    std::vector<std::pair<std::string, InfoRecord>> newInfos;
    std::vector<ScheduledBill> schedules = person.schedules;
    bool schedulesChanged = false;
    for (std::size_t i = 0; i < data.bills.size(); ++i) {
        const ImportedBill& imported = data.bills[i];
        const std::string shownName = SingleByteToUtf8(imported.name);
        auto found = rows.find(imported.name);
        const bool added = found == rows.end();
        if (added) {
            person.table.AppendBill(NewRow(imported, today, person.showDay));
            found = rows.emplace(imported.name, person.table.GetBillCount() - 1).first;
            ++summary.billsAdded;
            summary.changes.push_back(texts::kWouldAddBill + shownName);
        }
        // Each line already there stands for one payment imported.
        std::unordered_map<std::string, std::size_t> there;
        for (const std::string& line : lines[i]) ++there[line];
        std::vector<ImportedPayment> adding;
        std::size_t skipped = 0;
        for (const ImportedPayment& payment : imported.payments) {
            const auto match = there.find(PaymentLine(payment.date, MoneyOfCents(payment.cents)));
            if (match != there.end() && match->second > 0) {
                --match->second;
                ++skipped;
            } else {
                adding.push_back(payment);
            }
        }
        std::stable_sort(adding.begin(), adding.end(), [](const ImportedPayment& a, const ImportedPayment& b) {
            return DaysFromCivil(a.date) < DaysFromCivil(b.date);
        });
        // The export's row of a bill it adds already tells its payments.
        const bool rowFollows = !added || !imported.row;
        Bill row = person.table.GetBill(found->second);
        for (const ImportedPayment& payment : adding) {
            const std::string amountText = MoneyOfCents(payment.cents);
            newPayments.push_back(NewPaymentRecord{imported.name, amountText, payment.date});
            if (rowFollows) row = PaidRow(row, ValueOfCents(payment.cents), payment.date, today, person.showDay);
        }
        if (row != person.table.GetBill(found->second)) person.table.SetBillRow(found->second, row);
        summary.paymentsAdded += adding.size();
        summary.duplicatesSkipped += skipped;
        if (!adding.empty() || skipped > 0) {
            summary.changes.push_back(shownName + texts::kWouldAddPayments + std::to_string(adding.size()) +
                                      texts::kWouldSkip + std::to_string(skipped));
        }
        if (imported.info && !infos[i].found) {
            newInfos.emplace_back(imported.name, *imported.info);
            infos[i].found = true;
            ++summary.infoAdded;
            summary.changes.push_back(shownName + texts::kWouldAddInfo);
        }
        const bool scheduled = std::any_of(schedules.begin(), schedules.end(),
                                           [&](const ScheduledBill& s) { return s.name == imported.name; });
        if (imported.schedule && !scheduled && IsSchedulableName(imported.name)) {
            schedules.push_back(ScheduledBill{imported.name, *imported.schedule});
            schedulesChanged = true;
            ++summary.schedulesAdded;
            summary.changes.push_back(shownName + texts::kWouldAddSchedule);
        }
    }
    const bool rowsChanged = WriteBills(person.table) != billBytesBefore;
    if (writing == ImportWriting::kDryRun) return result;
    if (!rowsChanged && newPayments.empty() && newInfos.empty() && !schedulesChanged) return result;

    Transaction change(layer, files.JournalPath(), Transaction::Record::kNothing);
    if (!AddPaymentRecords(change, files, newPayments)) {
        result.failure = StoreFailure(change, files.HistoryPath());
        return result;
    }
    for (const auto& [name, info] : newInfos) {
        if (!AppendInfoRecord(change, files, name, info)) {
            result.failure = StoreFailure(change, files.InfoPath());
            return result;
        }
    }
    if (schedulesChanged) {
        const std::filesystem::path path = files.SchedulePath();
        // A file that held more than was read is kept before it is replaced.
        if (!person.schedulesReadToEnd && !KeepBackupCopy(path)) {
            result.failure = path.filename().string() + ": " + DescribeFileProblem(FileProblem::kNoBackup, 0);
            return result;
        }
        if (!change.Resize(path, 0) || !change.WriteAt(path, 0, WriteSchedules(schedules))) {
            result.failure = StoreFailure(change, path);
            return result;
        }
    }
    if (rowsChanged) {
        // A bill file the program could not read in full is kept first.
        if (person.billBytes != billBytesBefore) {
            const SaveBillsResult prepared = PrepareBillsReplacement(files);
            if (!prepared.saved) {
                result.failure = files.BillsPath().filename().string() + ": " +
                                 DescribeFileProblem(prepared.problem, prepared.error);
                return result;
            }
        }
        change.Replace(files.BillsPath(), WriteBills(person.table));
    }
    if (const std::optional<FileFailure> failure = change.Commit()) {
        result.failure = failure->path.filename().string() + ": " + DescribeFileProblem(failure->problem, failure->error);
        return result;
    }
    if (rowsChanged) NoteBillsWritten(files);
    return result;
}

}  // namespace vendriks
