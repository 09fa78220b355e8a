/*
 * Gathers one person's bills, schedules, payment histories and bill information into a
 * PersonExport in a fixed order: bills, then schedules when asked for, then payments with due
 * states, then information. The bill list from the first step sets the order for everything after
 * it, because payment lines and info records are matched to bills by index and schedules by name.
 * A step that cannot read its file sets result.failure, and the chain stops, keeping what earlier
 * steps gave. A file that reads but holds bad records adds a sentence to result.skipped instead.
 * IsoDate, MoneyDecimal and ParsePaymentLine turn the stores' texts into the export's forms.
 */
#include "export/person_export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include "bills/bill_date.h"
#include "bills/bill_file.h"
#include "bills/bill_table.h"
#include "bills/schedule_file.h"
#include "core/data_file.h"
#include "core/text_stream.h"
#include "export/export_texts.h"
#include "export/single_byte_text.h"
#include "history/history_store.h"

namespace vendriks {
namespace {

namespace texts = export_texts;

// The dates are read in the short form; the export writes them anew.
constexpr int kShortDates = 0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One or more digits and nothing else.
bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// The last width digits of a value of at least 0, leading zeros kept.
void PutDigits(std::string& text, std::size_t at, std::size_t width, int value) {
    // Works from the rightmost place leftwards, dividing by 10 each step. With width 4 and value
    // 726 it writes "0726"; a wider value keeps only its last width digits.
    for (std::size_t i = at + width; i-- > at; value /= 10) text[i] = static_cast<char>('0' + value % 10);
}

std::string BareName(const std::filesystem::path& path) { return path.filename().string(); }

// Whether a file is there to read: a missing one holds nothing, and one the
// program leaves alone (a link, not a regular file) is an error.
enum class Presence { kMissing, kPresent, kRefused };

Presence PresenceOf(const std::filesystem::path& path, PersonExport& result) {
    // Cleared so that a failure told with kFailed does not report an errno left over from an
    // earlier call.
    errno = 0;
    const FileProblem problem = ProblemAt(path);
    if (problem != FileProblem::kNone) {
        result.failure = BareName(path) + texts::kCouldNotRead +
                         SystemReason(problem, problem == FileProblem::kFailed ? errno : 0);
        return Presence::kRefused;
    }
    std::error_code ec;
    // symlink_status reports a dangling link as a link, not as not_found, so such a link counts as
    // present and is not taken for a missing file. Any other outcome also counts as present.
    return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found
               ? Presence::kMissing
               : Presence::kPresent;
}

void FailReading(const std::filesystem::path& path, int error, PersonExport& result) {
    result.failure = BareName(path) + texts::kCouldNotRead + std::strerror(error);
}

void FailTooLarge(const std::filesystem::path& path, PersonExport& result) {
    result.failure = BareName(path) + texts::kCouldNotRead + DescribeFileProblemAt(path, FileProblem::kTooLarge, 0);
}

// The bytes of the whole file, none when it is missing; nothing, with the
// failure told in result, when it cannot be read or holds more than
// kMaxDataFileBytes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, PersonExport& result) {
    const Presence presence = PresenceOf(path, result);
    if (presence == Presence::kRefused) return std::nullopt;
    // An empty text rather than nothing, so the caller parses it as a store with no records
    // instead of failing.
    if (presence == Presence::kMissing) return std::string();
    // Checked before opening, so a file already known to be too large is never read into memory.
    if (OversizeOf(path)) {
        FailTooLarge(path, result);
        return std::nullopt;
    }
    errno = 0;
    FilePtr file = OpenForReading(path);
    if (!file) {
        FailReading(path, errno, result);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        // Checked as it is read, for a file that grows while it is read.
        if (bytes.size() + got > kMaxDataFileBytes) {
            FailTooLarge(path, result);
            return std::nullopt;
        }
        bytes.append(buffer, got);
    }
    // fread returning 0 ends the loop both at the end of the file and on an error, so ferror tells
    // the two apart. EIO is reported because errno is not consulted here.
    if (std::ferror(file.get())) {
        FailReading(path, EIO, result);
        return std::nullopt;
    }
    return bytes;
}

// A size that is not a multiple of recordSize means the last record is partial: 250 bytes with
// 100-byte records leaves 50. When the size cannot be read, no note is made.
void NoteCutShortRecord(const std::filesystem::path& path, std::uintmax_t recordSize, PersonExport& result) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size % recordSize != 0) result.skipped.push_back(BareName(path) + texts::kCutShortRecord);
}

// Reads one store with reader unless it is missing; false when it could not
// be read.
template <typename Reader>
bool ReadStore(const std::filesystem::path& path, std::uintmax_t recordSize, PersonExport& result, Reader reader) {
    const Presence presence = PresenceOf(path, result);
    if (presence == Presence::kRefused) return false;
    if (presence == Presence::kMissing) return true;
    errno = 0;
    if (!reader()) {
        // The reader may fail without setting errno, and strerror(0) would read as success, so EIO
        // is used in that case.
        FailReading(path, errno != 0 ? errno : EIO, result);
        return false;
    }
    NoteCutShortRecord(path, recordSize, result);
    return true;
}

bool AddBills(const UserFiles& files, const Date& today, PersonExport& result) {
    const std::optional<std::string> bytes = ReadWholeFile(files.BillsPath(), result);
    if (!bytes) return false;
    BillTable table;
    // A file that stops early still gives the bills read before that point; the person is only
    // told.
    if (!ReadBills(*bytes, table, today, kShortDates).readToEnd) {
        result.skipped.push_back(BareName(files.BillsPath()) + texts::kBillsSkipped);
    }
    result.bills.reserve(static_cast<std::size_t>(table.GetBillCount()));
    for (const Bill& bill : table.Bills()) {
        const BillDateParts date = ParseBillDate(bill.date);
        const std::optional<std::string> amount = MoneyDecimal(bill.amount);
        const std::optional<std::string> balance = MoneyDecimal(bill.balance);
        // A bill with an unreadable amount or balance is dropped whole, so result.bills can be
        // shorter than the table. BillNames is built afterwards, so payments and information are
        // looked up only for the bills that were kept.
        if (!amount || !balance) {
            result.skipped.push_back(BareName(files.BillsPath()) + texts::kBillSkippedStart + SingleByteToUtf8(bill.name) +
                                     texts::kBillSkippedEnd);
            continue;
        }
        ExportedBill exported;
        exported.name = bill.name;
        exported.lastPaymentDate = IsoDate(Date{date.year, date.month, date.day});
        exported.amount = *amount;
        exported.balance = *balance;
        exported.status = bill.status;
        result.bills.push_back(std::move(exported));
    }
    return true;
}

std::vector<std::string> BillNames(const PersonExport& result) {
    std::vector<std::string> names;
    names.reserve(result.bills.size());
    for (const ExportedBill& bill : result.bills) names.push_back(bill.name);
    return names;
}

// Gives each bill in the list its schedule; schedules of bills no longer in
// the list are left out, as the program shows none for them.
bool AddSchedules(const UserFiles& files, PersonExport& result) {
    const std::optional<std::string> bytes = ReadWholeFile(files.SchedulePath(), result);
    if (!bytes) return false;
    ReadSchedulesResult read = ReadSchedules(*bytes);
    if (!read.readToEnd) result.skipped.push_back(BareName(files.SchedulePath()) + texts::kSchedulesSkipped);
    // The keys view names inside read.schedules, which lives until the end of the function.
    // emplace keeps the first schedule when a name appears twice.
    std::map<std::string_view, const Schedule*> byName;
    for (const ScheduledBill& scheduled : read.schedules) byName.emplace(scheduled.name, &scheduled.schedule);
    for (ExportedBill& bill : result.bills) {
        const auto found = byName.find(bill.name);
        // due stays at its default here; AddDueStates fills it once the payment lines are read.
        if (found != byName.end()) bill.schedule = ExportedSchedule{*found->second, DueStatus{}};
    }
    return true;
}

// The due state of each scheduled bill from the dates its payment lines
// start with, as the program judges it; lines is empty when there is no
// history store.
void AddDueStates(const std::vector<std::vector<std::string>>& lines, const Date& today, PersonExport& result) {
    std::vector<Date> dates;
    for (std::size_t i = 0; i < result.bills.size(); ++i) {
        std::optional<ExportedSchedule>& schedule = result.bills[i].schedule;
        if (!schedule) continue;
        dates.clear();
        // lines is shorter than the bill list when there is no history store, and such bills get
        // their due state from an empty list of dates.
        if (i < lines.size()) {
            for (const std::string& line : lines[i]) {
                // Only the leading date is needed here, so a line that ParsePaymentLine later
                // rejects still counts toward the due state when its date parses.
                if (const std::optional<Date> date = ParseHistoryDate(line)) dates.push_back(*date);
            }
        }
        schedule->due = ComputeDueStatus(schedule->schedule, dates, today);
    }
}

bool AddPayments(const UserFiles& files, const std::vector<std::string>& names, const Date& today,
                 PersonExport& result) {
    std::vector<std::vector<std::string>> lines;
    const bool read = ReadStore(files.HistoryPath(), kHistoryRecordSize, result, [&] {
        return ReadBillsPaymentLines(files, names, StoreFile::Access::ReadExisting, lines);
    });
    if (!read) return false;
    // Runs before the lines are parsed as payments, so the due states use every dated line and not
    // only the ones that are exported.
    AddDueStates(lines, today, result);
    std::size_t unreadable = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // lines[i] is taken as the history of result.bills[i], the i-th entry of names.
        std::vector<ExportedPayment>& payments = result.bills[i].payments;
        payments.reserve(lines[i].size());
        for (const std::string& line : lines[i]) {
            std::optional<ExportedPayment> payment = ParsePaymentLine(line);
            if (payment) {
                payments.push_back(std::move(*payment));
            } else {
                ++unreadable;
            }
        }
    }
    // All unreadable lines of the store are told in one sentence, by count only.
    if (unreadable > 0) {
        result.skipped.push_back(BareName(files.HistoryPath()) + texts::kLinesSkippedStart +
                                 std::to_string(unreadable) + texts::kLinesSkippedEnd);
    }
    return true;
}

bool AddInformation(const UserFiles& files, const std::vector<std::string>& names, PersonExport& result) {
    std::vector<InfoLookup> records;
    const bool read = ReadStore(files.InfoPath(), kInfoRecordSize, result, [&] {
        return ReadBillsInfoRecords(files, names, StoreFile::Access::ReadExisting, records);
    });
    if (!read) return false;
    // records[i] goes to result.bills[i] by index, just as the payment lines do.
    for (std::size_t i = 0; i < records.size(); ++i) result.bills[i].info = std::move(records[i].record);
    return true;
}

}  // namespace

// For example, {2026, 3, 7} gives "2026-03-07"; a year above 9999 keeps only its last four digits.
std::string IsoDate(const Date& date) {
    // Written digit by digit: an export writes one for every bill and payment.
    std::string text = "0000-00-00";
    PutDigits(text, 0, 4, date.year);
    PutDigits(text, 5, 2, date.month);
    PutDigits(text, 8, 2, date.day);
    return text;
}

// For example, "$000.75" gives "0.75", since the last zero of the dollars is kept. "$12." and
// "$.50" give nothing, because the cents or the dollars are then empty and not digits. The cents
// are copied as they are and never padded.
std::optional<std::string> MoneyDecimal(std::string_view money) {
    if (money.empty() || money.front() != '$') return std::nullopt;
    money.remove_prefix(1);
    std::string decimal;
    if (!money.empty() && money.front() == '-') {
        decimal += '-';
        money.remove_prefix(1);
    }
    const std::size_t point = money.find('.');
    std::string_view dollars = money.substr(0, point);
    const std::string_view cents = point == std::string_view::npos ? std::string_view() : money.substr(point + 1);
    if (!IsDigits(dollars) || (point != std::string_view::npos && !IsDigits(cents))) return std::nullopt;
    while (dollars.size() > 1 && dollars.front() == '0') dollars.remove_prefix(1);
    decimal += dollars;
    if (point != std::string_view::npos) {
        decimal += '.';
        decimal += cents;
    }
    return decimal;
}

std::optional<ExportedPayment> ParsePaymentLine(std::string_view line) {
    // "%m/%d/%Y", then kPaymentMadeText, then the amount text.
    const std::optional<Date> date = ParseHistoryDate(line);
    if (!date) return std::nullopt;
    const std::string_view rest = line.substr(kHistoryDateLength);
    const std::string_view madeText = kPaymentMadeText;
    // substr clamps at the end of the text, so a rest shorter than the made text simply compares
    // unequal.
    if (rest.substr(0, madeText.size()) != madeText) return std::nullopt;
    // The money text must follow the made text directly and end the line; any character after it,
    // such as a trailing space, makes the line unreadable.
    std::optional<std::string> amount = MoneyDecimal(rest.substr(madeText.size()));
    if (!amount) return std::nullopt;
    return ExportedPayment{IsoDate(*date), std::move(*amount)};
}

// AddInformation runs last, so its result is not checked; any failure it had is already in
// result.failure.
PersonExport ReadPersonExport(const UserFiles& files, const Date& today, ScheduleReading schedules) {
    PersonExport result;
    if (!AddBills(files, today, result)) return result;
    // With kSkip every bill's schedule stays empty and the schedule file is never touched.
    if (schedules == ScheduleReading::kRead && !AddSchedules(files, result)) return result;
    const std::vector<std::string> names = BillNames(result);
    if (!AddPayments(files, names, today, result)) return result;
    AddInformation(files, names, result);
    return result;
}

}  // namespace vendriks
