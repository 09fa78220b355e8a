/*
 * Reads an export of bills, given as CSV or JSON bytes, into ImportedData: for each bill a row
 * with its last payment and balance, optional information, an optional schedule and a list of
 * payments. ReadImport drops a byte order mark and picks ReadCsv or ReadJson. Both send every
 * value through the same parsers for names, texts, dates, cents and small numbers, which convert
 * UTF-8 to one byte per character and throw Refusal on bad text. A Gatherer merges the records of
 * one bill name in first-seen order. Each reader catches the refusal where it knows the record's
 * line, so a single bad value fails the whole read with one message.
 */
#include "import/import_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

#include "bills/bill_date.h"
#include "bills/money.h"
#include "commands/bill_rules.h"
#include "core/field_limits.h"
#include "export/terminal_text.h"
#include "history/history_store.h"
#include "import/import_texts.h"

namespace vendriks {
namespace {

namespace texts = import_texts;

// The names of the columns and keys, as the export writes them; the older
// export's names where they differ.
constexpr const char* kRecordKey = "record";
constexpr const char* kOldRecordKey = "kind";
constexpr const char* kBillKey = "bill";
constexpr const char* kOldBillKey = "name";
constexpr const char* kDateKey = "date";
constexpr const char* kAmountKey = "amount";
constexpr const char* kLastPaidKey = "last_paid";
constexpr const char* kLastAmountKey = "last_amount";
constexpr const char* kBalanceKey = "balance";
constexpr const char* kAccountKey = "account_number";
constexpr const char* kContactKey = "contact_numbers";
constexpr const char* kNotesKey = "notes";
constexpr const char* kDueDayKey = "due_day";
constexpr const char* kPeriodKey = "period_months";
constexpr const char* kExpectedKey = "expected_amount";
constexpr const char* kRemindKey = "remind_days";
constexpr const char* kSetOnKey = "set_on";
constexpr const char* kBillsKey = "bills";
constexpr const char* kPaymentsKey = "payments";
constexpr const char* kScheduleKey = "schedule";
// The kinds of the records of the export of everything.
constexpr const char* kBillKind = "bill";
constexpr const char* kInformationKind = "information";
constexpr const char* kScheduleKind = "schedule";
constexpr const char* kPaymentKind = "payment";

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The export puts an apostrophe before a text starting with one of these.
constexpr std::string_view kGuardedStarts = "=+-@\t\r'";
constexpr char kTextMark = '\'';
constexpr unsigned kLastByteCharacter = 0xFF;
constexpr char kIsoSeparator = '-';
constexpr std::size_t kIsoDateLength = 10;
constexpr std::size_t kMaxCentDigits = 2;
// The largest due day, period or reminder count SmallNumberOf lets through.
constexpr long long kMaxSmallNumber = 1000000;

// Thrown where a text cannot be taken; caught once, where the place of the
// text in the file is known.
struct Refusal {
    std::string reason;
};

[[noreturn]] void Refuse(std::string reason) { throw Refusal{std::move(reason)}; }

// A text of the file as a message shows it: a control byte, which would
// reach the terminal, as \xHH.
std::string Shown(std::string_view text) { return EscapeForTerminal(text); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The single-byte text of UTF-8, each character the byte of its number.
std::string SingleByteOf(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            text += static_cast<char>(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned point = 0;
        // Lead bytes 0xC2 to 0xDF start two bytes, 0xE0 to 0xEF three and 0xF0 to 0xF4 four; a
        // stray continuation byte, 0xC0, 0xC1 or anything from 0xF5 up is refused as not UTF-8.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07u;
        } else {
            Refuse(texts::kNotUtf8);
        }
        if (i + length > utf8.size()) Refuse(texts::kNotUtf8);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0u) != 0x80u) Refuse(texts::kNotUtf8);
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which
            // becomes one byte of the result.
            point = (point << 6) | (next & 0x3Fu);
        }
        // A character past 0xFF has no single byte and refuses the text with its own message,
        // while a cut-off sequence or a bad continuation byte above refuses it as not UTF-8.
        if (point > kLastByteCharacter) Refuse(texts::kNoByteFor);
        text += static_cast<char>(point);
        i += length;
    }
    return text;
}

// A text of the person's as a spreadsheet keeps it: the apostrophe the
// export puts before a formula-like text taken off.
std::string_view WithoutTextMark(std::string_view text) {
    // Only one apostrophe is taken off, and only before a guarded start: "'=A1" becomes "=A1",
    // while "'abc" keeps its apostrophe as part of the text.
    if (text.size() >= 2 && text[0] == kTextMark && kGuardedStarts.find(text[1]) != std::string_view::npos) {
        text.remove_prefix(1);
    }
    return text;
}

std::string BillNameOf(std::string_view utf8) {
    const std::string typed = SingleByteOf(WithoutTextMark(utf8));
    const std::string name = TrimLeadingBlanks(typed);
    // A name that is empty or all spaces after TrimLeadingBlanks is refused with its own message
    // before the length and character checks.
    if (name.find_first_not_of(' ') == std::string::npos) Refuse(texts::kNoBillName);
    // The name box takes no control character (a tab, a line break, an
    // escape).
    const bool control = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    // The message shows the text as the file had it, escaped for the terminal, not the converted
    // name.
    if (name.size() > kBillNameTakeLength || !IsStorableBillName(name) || control) {
        Refuse(texts::kBadBillName + Shown(utf8));
    }
    return name;
}

// A text of the information window, its line breaks CR LF as the window
// writes them.
std::string FieldTextOf(std::string_view utf8, std::size_t fieldSize, const char* key) {
    const std::string read = SingleByteOf(WithoutTextMark(utf8));
    std::string text;
    text.reserve(read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        // A lone LF gets a CR put before it, so "a\nb" becomes "a\r\nb"; an existing CR LF is left
        // as it is, and a lone CR stays alone.
        if (read[i] == '\n' && (i == 0 || read[i - 1] != '\r')) text += '\r';
        text += read[i];
    }
    // The length must stay below fieldSize, so a text of exactly fieldSize bytes is refused; a NUL
    // byte is refused under the same too-long message.
    if (text.size() >= fieldSize || text.find('\0') != std::string::npos) Refuse(key + std::string(texts::kTextTooLong));
    return text;
}

// Only spaces and tabs count as blanks here; line breaks at either end are kept.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

Date DateOf(std::string_view text) {
    const std::optional<Date> date = ParseImportDate(Trimmed(text));
    // The message shows the text untrimmed, as the file had it.
    if (!date) Refuse(texts::kBadDate + Shown(text));
    return *date;
}

long long PaymentCentsOf(std::string_view text) {
    const std::optional<long long> cents = ParseCents(Trimmed(text), false);
    // A payment must be above zero, while a balance, read below with a minus allowed, may be zero
    // or negative.
    if (!cents || *cents <= 0) Refuse(texts::kBadAmount + Shown(text));
    return *cents;
}

long long BalanceCentsOf(std::string_view text) {
    const std::optional<long long> cents = ParseCents(Trimmed(text), true);
    if (!cents) Refuse(texts::kBadBalance + Shown(text));
    return *cents;
}

int SmallNumberOf(std::string_view text) {
    text = Trimmed(text);
    // Allowing seven digits at most keeps stoll from overflowing and still lets leading zeros
    // through, so "0000012" reads as 12; a sign, a point or a blank inside is refused.
    if (text.empty() || text.size() > 7 || !std::all_of(text.begin(), text.end(), IsDigit)) {
        Refuse(texts::kBadNumber + Shown(text));
    }
    const long long value = std::stoll(std::string(text));
    // The bound lets 1000000 pass and refuses 1000001.
    if (value > kMaxSmallNumber) Refuse(texts::kBadNumber + Shown(text));
    return static_cast<int>(value);
}

// The row of a bill; a last payment of nothing is no payment.
ImportedRow RowOf(std::string_view lastPaid, std::string_view lastAmount, std::string_view balance) {
    ImportedRow row;
    // A blank balance counts as zero rather than as an error.
    row.balanceCents = Trimmed(balance).empty() ? 0 : BalanceCentsOf(balance);
    const std::optional<long long> amount =
        Trimmed(lastAmount).empty() ? std::optional<long long>() : ParseCents(Trimmed(lastAmount), false);
    if (!Trimmed(lastAmount).empty() && !amount) Refuse(texts::kBadAmount + Shown(lastAmount));
    // An amount of zero, such as "0.00", means no last payment, and the date is then not read at
    // all; only a positive amount makes the date required and checked.
    if (amount && *amount > 0) {
        row.lastPaid = DateOf(lastPaid);
        row.lastCents = amount;
    }
    return row;
}

std::optional<InfoRecord> InfoOf(std::string_view account, std::string_view contact, std::string_view notes) {
    InfoRecord info{FieldTextOf(account, kAccountNumberSize, kAccountKey),
                    FieldTextOf(contact, kContactNumbersSize, kContactKey),
                    FieldTextOf(notes, kAdditionalInfoSize, kNotesKey)};
    // All three fields are converted and checked before this test, so a bad one refuses the
    // record; only when all come out empty is there no information.
    if (info.accountNumber.empty() && info.contactNumbers.empty() && info.additionalInfo.empty()) return std::nullopt;
    return info;
}

Schedule ScheduleOf(std::string_view dueDay, std::string_view period, std::string_view expected,
                    std::string_view remind, std::string_view setOn) {
    Schedule schedule;
    // Fields are read in this order, so the first bad one names the refusal; a blank expected
    // amount leaves expectedCents unset, and IsValidSchedule then judges the schedule as a whole.
    schedule.dueDay = SmallNumberOf(dueDay);
    schedule.periodMonths = SmallNumberOf(period);
    if (!Trimmed(expected).empty()) schedule.expectedCents = PaymentCentsOf(expected);
    schedule.remindDays = SmallNumberOf(remind);
    schedule.setOn = DateOf(setOn);
    if (!IsValidSchedule(schedule)) Refuse(texts::kBadSchedule);
    return schedule;
}

// Gathers the bills by name, in the order they first appear.
class Gatherer {
public:
    // A name seen before returns its existing bill, so records of one bill merge; the reference
    // points into data_.bills and holds only until the next call adds a bill.
    ImportedBill& Bill(std::string name) {
        const auto found = places_.find(name);
        if (found != places_.end()) return data_.bills[found->second];
        places_.emplace(name, data_.bills.size());
        data_.bills.push_back(ImportedBill{std::move(name), {}, {}, {}, {}});
        return data_.bills.back();
    }
    // Call this once, after the last Bill: data_ is moved out and no longer matches places_.
    ImportedData Take() { return std::move(data_); }

private:
    ImportedData data_;
    std::unordered_map<std::string, std::size_t> places_;
};

std::string LineFailure(std::size_t line, const std::string& reason) {
    return texts::kLine + std::to_string(line) + texts::kAfterPlace + reason;
}

// ------------------------------------------------------------------ CSV

struct CsvRecord {
    std::size_t line = 0;  // where it starts
    std::vector<std::string> fields;
};

// Reads RFC 4180 records one at a time: fields quoted or not, quotes doubled
// inside quoted ones, lines ended by CR LF or LF alone.
class CsvReader {
public:
    explicit CsvReader(std::string_view bytes) : bytes_(bytes) {}

    // False at the end of the bytes.
    bool Next(CsvRecord& record) {
        // A trailing line break ends the last record, so no empty record follows it, and bytes
        // with no final line break still give their last record.
        if (at_ >= bytes_.size()) return false;
        record.line = line_;
        record.fields.clear();
        for (;;) {
            std::string field;
            // The record keeps the line it starts on, even when a quoted field runs over several
            // lines.
            const bool lineEnds = ReadField(field, record.line);
            record.fields.push_back(std::move(field));
            if (lineEnds) return true;
        }
    }

private:
    // Reads one field and what ends it; true when the record ends there.
    bool ReadField(std::string& field, std::size_t startLine) {
        if (at_ < bytes_.size() && bytes_[at_] == '"') {
            ++at_;
            for (;;) {
                // A quoted field runs to the next quote; the line feeds inside it are added to
                // line_ so that later records keep their true line.
                const std::size_t quote = bytes_.find('"', at_);
                if (quote == std::string_view::npos) throw LineRefusal{startLine, texts::kQuoteNotClosed};
                const std::string_view part = bytes_.substr(at_, quote - at_);
                line_ += static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
                field += part;
                at_ = quote + 1;
                // Two quotes in a row stand for one quote in the text and the field goes on, so
                // "a""b" in quotes reads as a"b.
                if (at_ < bytes_.size() && bytes_[at_] == '"') {
                    field += '"';
                    ++at_;
                    continue;
                }
                break;
            }
            return EndOfField(startLine);
        }
        // An unquoted field runs up to a comma, a line feed or a quote, and a quote inside it
        // refuses the record at the current line.
        const std::size_t end = bytes_.find_first_of(",\n\"", at_);
        const std::size_t stop = end == std::string_view::npos ? bytes_.size() : end;
        field.assign(bytes_.substr(at_, stop - at_));
        at_ = stop;
        if (stop < bytes_.size() && bytes_[stop] == '"') throw LineRefusal{line_, texts::kStrayQuote};
        // A CR is dropped only right before a line feed or the end of the bytes; a CR before a
        // comma stays in the field.
        if (!field.empty() && field.back() == '\r' && (stop == bytes_.size() || bytes_[stop] == '\n')) field.pop_back();
        return EndOfField(startLine);
    }

    bool EndOfField(std::size_t startLine) {
        if (at_ >= bytes_.size()) return true;
        if (bytes_[at_] == ',') {
            ++at_;
            return false;
        }
        // A CR is skipped only when an LF follows it; after a closing quote, anything but a comma,
        // a line break or the end, as in "a"b, refuses the record as a stray quote.
        if (bytes_.compare(at_, 2, "\r\n") == 0) ++at_;
        if (at_ < bytes_.size() && bytes_[at_] == '\n') {
            ++at_;
            ++line_;
            return true;
        }
        throw LineRefusal{startLine, texts::kStrayQuote};
    }

public:
    // Thrown with the reader's own line, because a bad quote can sit on a line other than the one
    // ReadCsv last took.
    struct LineRefusal {
        std::size_t line;
        const char* reason;
    };

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

// kCount is the number of columns and sizes the table of places in CsvColumns.
enum class Column { kRecord, kBill, kDate, kAmount, kLastPaid, kLastAmount, kBalance, kAccount, kContact, kNotes, kDueDay, kPeriod, kExpected, kRemind, kSetOn, kCount };

struct ColumnName {
    const char* name;
    Column column;
};
// Two names lead to the record column, the export's and the older one; the other columns have one
// name each.
constexpr ColumnName kColumnNames[] = {
    {kRecordKey, Column::kRecord},     {kOldRecordKey, Column::kRecord},   {kBillKey, Column::kBill},
    {kDateKey, Column::kDate},         {kAmountKey, Column::kAmount},       {kLastPaidKey, Column::kLastPaid},
    {kLastAmountKey, Column::kLastAmount}, {kBalanceKey, Column::kBalance}, {kAccountKey, Column::kAccount},
    {kContactKey, Column::kContact},   {kNotesKey, Column::kNotes},         {kDueDayKey, Column::kDueDay},
    {kPeriodKey, Column::kPeriod},     {kExpectedKey, Column::kExpected},   {kRemindKey, Column::kRemind},
    {kSetOnKey, Column::kSetOn},
};
// Marks a column the header lacks; being larger than any field index, it makes Of give an empty
// text.
constexpr std::size_t kNoField = static_cast<std::size_t>(-1);

// Where each column is in a record; a header's names are taken whatever
// their case and blanks around them.
class CsvColumns {
public:
    explicit CsvColumns(const std::vector<std::string>& header) {
        places_.fill(kNoField);
        for (std::size_t i = 0; i < header.size(); ++i) {
            std::string name(Trimmed(header[i]));
            std::transform(name.begin(), name.end(), name.begin(),
                           [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
            for (const ColumnName& known : kColumnNames) {
                // The first header column with a known name wins; a later column with the same
                // name, and any unknown name, is ignored.
                if (name == known.name && places_[static_cast<std::size_t>(known.column)] == kNoField) places_[static_cast<std::size_t>(known.column)] = i;
            }
        }
    }

    bool Has(Column column) const { return places_[static_cast<std::size_t>(column)] != kNoField; }

    std::string_view Of(const CsvRecord& record, Column column) const {
        const std::size_t place = places_[static_cast<std::size_t>(column)];
        // A missing column or a record shorter than the header reads as an empty text, never as an
        // error.
        return place < record.fields.size() ? std::string_view(record.fields[place]) : std::string_view();
    }

private:
    std::array<std::size_t, static_cast<std::size_t>(Column::kCount)> places_{};
};

bool IsBlankRecord(const CsvRecord& record) {
    // A record of nothing but blanks, as an empty line gives, is skipped by ReadCsv.
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return Trimmed(field).empty(); });
}

// One record into the bills; kind is the record's, or what the header
// makes of records without one.
void TakeCsvRecord(const CsvColumns& columns, const CsvRecord& record, std::string_view kind, Gatherer& bills) {
    const auto of = [&](Column column) { return columns.Of(record, column); };
    // The bill is found or made by name first, before the kind is checked, so a bad name refuses
    // the record whatever its kind.
    ImportedBill& bill = bills.Bill(BillNameOf(of(Column::kBill)));
    if (kind == kPaymentKind) {
        bill.payments.push_back(ImportedPayment{DateOf(of(Column::kDate)), PaymentCentsOf(of(Column::kAmount))});
    } else if (kind == kBillKind) {
        // The older export wrote a bill's last payment in date and amount.
        const bool own = columns.Has(Column::kLastPaid) || columns.Has(Column::kLastAmount);
        // With a last_paid or last_amount column in the header, a bill's date and amount columns
        // are not read at all.
        const ImportedRow row = own ? RowOf(of(Column::kLastPaid), of(Column::kLastAmount), of(Column::kBalance))
                                    : RowOf(of(Column::kDate), of(Column::kAmount), of(Column::kBalance));
        // Only the first row, information and schedule of a bill are kept; later ones are still
        // checked and then dropped, while every payment is added.
        if (!bill.row) bill.row = row;
        std::optional<InfoRecord> info = InfoOf(of(Column::kAccount), of(Column::kContact), of(Column::kNotes));
        if (info && !bill.info) bill.info = std::move(info);
    } else if (kind == kInformationKind) {
        std::optional<InfoRecord> info = InfoOf(of(Column::kAccount), of(Column::kContact), of(Column::kNotes));
        if (info && !bill.info) bill.info = std::move(info);
    } else if (kind == kScheduleKind) {
        const Schedule schedule = ScheduleOf(of(Column::kDueDay), of(Column::kPeriod), of(Column::kExpected),
                                             of(Column::kRemind), of(Column::kSetOn));
        if (!bill.schedule) bill.schedule = schedule;
    } else {
        // Kinds are compared exactly after trimming, so "Bill" or a blank kind is refused as an
        // unknown record.
        Refuse(texts::kBadRecord + Shown(kind));
    }
}

ImportRead ReadCsv(std::string_view bytes) {
    ImportRead read;
    CsvReader reader(bytes);
    CsvRecord record;
    std::size_t line = 1;
    try {
        if (!reader.Next(record)) {
            read.failure = LineFailure(line, texts::kEmpty);
            return read;
        }
        const CsvColumns columns(record.fields);
        if (!columns.Has(Column::kBill)) {
            read.failure = LineFailure(line, texts::kNoBillColumn);
            return read;
        }
        // Without a record column, the export of bills has a balance, and
        // anything else is a list of payments.
        const bool kinds = columns.Has(Column::kRecord);
        // A header of bill,date,amount makes every record a payment, while bill,balance makes
        // every record a bill.
        const char* const plainKind = columns.Has(Column::kBalance) ? kBillKind : kPaymentKind;
        // A plain list of payments needs both date and amount columns, checked once here on the
        // header line.
        if (!kinds && plainKind == kPaymentKind && (!columns.Has(Column::kDate) || !columns.Has(Column::kAmount))) {
            read.failure = LineFailure(line, texts::kNoPaymentColumns);
            return read;
        }
        Gatherer bills;
        while (reader.Next(record)) {
            line = record.line;
            if (IsBlankRecord(record)) continue;
            // With a record column, each record's own kind is used; without one, every record
            // takes the kind the header chose.
            const std::string_view kind = kinds ? Trimmed(columns.Of(record, Column::kRecord)) : plainKind;
            TakeCsvRecord(columns, record, kind, bills);
        }
        read.data = bills.Take();
    } catch (const CsvReader::LineRefusal& refusal) {
        read.failure = LineFailure(refusal.line, refusal.reason);
    } catch (const Refusal& refusal) {
        read.failure = LineFailure(line, refusal.reason);
    }
    return read;
}

// ------------------------------------------------------------------ JSON

using Json = nlohmann::json;

// The text of a member; "" when it is missing or null. A number is taken
// as its shortest decimal text, as the export wrote it less trailing zeros.
std::string MemberText(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    if (found->is_string()) return found->get<std::string>();
    // A number comes back as the library writes it, so 12.5 becomes "12.5" for ParseCents; a
    // boolean, a list or an object refuses the member.
    if (found->is_number()) return found->dump();
    Refuse(key + std::string(texts::kNotText));
}

// A null member counts as missing, as in MemberText; the pointer points into object.
const Json* Member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

void TakeJsonBill(const Json& object, Gatherer& bills) {
    if (!object.is_object()) Refuse(texts::kNotObject);
    // The older export's "name" key is used only when "bill" is absent.
    const char* const nameKey = object.contains(kBillKey) ? kBillKey : kOldBillKey;
    ImportedBill& bill = bills.Bill(BillNameOf(MemberText(object, nameKey)));
    // The row is read only when the balance key is present; a null balance then reads as empty,
    // which gives a zero balance.
    if (object.contains(kBalanceKey)) {
        const bool own = object.contains(kLastPaidKey) || object.contains(kLastAmountKey);
        const ImportedRow row =
            own ? RowOf(MemberText(object, kLastPaidKey), MemberText(object, kLastAmountKey),
                        MemberText(object, kBalanceKey))
                : RowOf(MemberText(object, kDateKey), MemberText(object, kAmountKey), MemberText(object, kBalanceKey));
        if (!bill.row) bill.row = row;
    }
    std::optional<InfoRecord> info =
        InfoOf(MemberText(object, kAccountKey), MemberText(object, kContactKey), MemberText(object, kNotesKey));
    if (info && !bill.info) bill.info = std::move(info);
    if (const Json* schedule = Member(object, kScheduleKey)) {
        if (!schedule->is_object()) Refuse(std::string(kScheduleKey) + texts::kAfterPlace + texts::kNotObject);
        const Schedule read = ScheduleOf(MemberText(*schedule, kDueDayKey), MemberText(*schedule, kPeriodKey),
                                         MemberText(*schedule, kExpectedKey), MemberText(*schedule, kRemindKey),
                                         MemberText(*schedule, kSetOnKey));
        if (!bill.schedule) bill.schedule = read;
    }
    if (const Json* payments = Member(object, kPaymentsKey)) {
        if (!payments->is_array()) Refuse(kPaymentsKey + std::string(texts::kNotList));
        bill.payments.reserve(bill.payments.size() + payments->size());
        // Each payment must be an object with a readable date and a positive amount, and the first
        // bad one refuses the whole file.
        for (const Json& payment : *payments) {
            if (!payment.is_object()) Refuse(std::string(kPaymentsKey) + texts::kAfterPlace + texts::kNotObject);
            bill.payments.push_back(ImportedPayment{DateOf(MemberText(payment, kDateKey)),
                                                    PaymentCentsOf(MemberText(payment, kAmountKey))});
        }
    }
}

// Where each bill of the list starts in JSON text the library has read:
// the first byte of each element of the list that is the value of "bills"
// in the outer object. Empty when the key is written with escapes.
std::vector<std::size_t> BillStarts(std::string_view bytes) {
    std::vector<std::size_t> starts;
    int depth = 0;
    bool inList = false;
    bool expectElement = false;
    std::size_t keyStart = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Blanks outside strings are skipped, so the first other byte after '[' or ',' inside the
        // list is where an element starts.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // An element is noted at depth 2, before its own '{' raises the depth: the outer object is
        // depth 1 and the bills list depth 2.
        if (inList && depth == 2 && expectElement && c != ']') {
            starts.push_back(i);
            expectElement = false;
        }
        // A string is skipped whole, a backslash skipping the byte after it, and the byte after
        // its opening quote is kept as the start of a possible key.
        if (c == '"') {
            keyStart = i + 1;
            for (++i; i < bytes.size() && bytes[i] != '"'; ++i) {
                if (bytes[i] == '\\') ++i;
            }
            continue;
        }
        // The text from keyStart up to this colon holds the last string and its closing quote;
        // only a key equal to "bills" whose value opens a list starts the count.
        if (c == ':' && depth == 1 && !inList) {
            const std::string_view key = bytes.substr(keyStart, i - keyStart);
            const std::size_t close = key.rfind('"');
            if (close != std::string_view::npos && key.substr(0, close) == kBillsKey) {
                std::size_t next = i + 1;
                while (next < bytes.size() && std::string_view(" \t\r\n").find(bytes[next]) != std::string_view::npos) ++next;
                if (next < bytes.size() && bytes[next] == '[') {
                    inList = true;
                    expectElement = true;
                    // A later "bills" list replaces whatever starts an earlier one gave.
                    starts.clear();
                }
            }
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // The list's closing bracket ends the count, and closing the outer object stops the
            // scan.
            if (--depth == 1 && inList && c == ']') inList = false;
            if (depth < 1) break;
        } else if (c == ',' && inList && depth == 2) {
            expectElement = true;
        }
    }
    return starts;
}

std::size_t LineAt(std::string_view bytes, std::size_t position) {
    const std::string_view before = bytes.substr(0, std::min(position, bytes.size()));
    return 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

ImportRead ReadJson(std::string_view bytes) {
    ImportRead read;
    Json document;
    try {
        document = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& error) {
        // The message names the place; the line is told as a CSV's is.
        read.failure = LineFailure(LineAt(bytes, error.byte > 0 ? error.byte - 1 : 0), error.what());
        return read;
    } catch (const Json::exception& error) {
        // A number beyond what a double holds; the library tells no place.
        read.failure = error.what();
        return read;
    }
    const Json* list = document.is_object() ? Member(document, kBillsKey) : nullptr;
    if (list == nullptr || !list->is_array()) {
        read.failure = LineFailure(1, texts::kNotJsonExport);
        return read;
    }
    Gatherer bills;
    std::size_t number = 0;
    try {
        for (const Json& bill : *list) {
            // number counts the bills taken so far, so after a refusal it is the failing bill's
            // place, counted from 1.
            ++number;
            TakeJsonBill(bill, bills);
        }
    } catch (const Refusal& refusal) {
        const std::vector<std::size_t> starts = BillStarts(bytes);
        // The scanned starts are trusted only when there is one per element of the list; otherwise
        // the message names the bill by its number.
        read.failure = starts.size() == list->size()
                           ? LineFailure(LineAt(bytes, starts[number - 1]), refusal.reason)
                           : texts::kBillNumber + std::to_string(number) + texts::kAfterPlace + refusal.reason;
        return read;
    }
    read.data = bills.Take();
    return read;
}

std::optional<Date> ParseIsoDate(std::string_view text) {
    // The text must be exactly YYYY-MM-DD, with dashes at places 4 and 7 and digits everywhere
    // else, so no sign or blank gets through.
    if (text.size() != kIsoDateLength || text[4] != kIsoSeparator || text[7] != kIsoSeparator) return std::nullopt;
    int parts[3] = {0, 0, 0};
    std::size_t part = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7) {
            ++part;
            continue;
        }
        if (!IsDigit(text[i])) return std::nullopt;
        parts[part] = parts[part] * 10 + (text[i] - '0');
    }
    const Date date{parts[0], parts[1], parts[2]};
    // A year of 0 is refused, as is any day IsValidDate rejects.
    if (date.year < 1 || !IsValidDate(date)) return std::nullopt;
    return date;
}

}  // namespace

std::optional<Date> ParseImportDate(std::string_view text) {
    // ISO is tried first; a text of the history's date length is then left to ParseHistoryDate
    // alone, whatever that returns.
    if (std::optional<Date> iso = ParseIsoDate(text)) return iso;
    if (text.size() == kHistoryDateLength) return ParseHistoryDate(text);
    const BillDateParts parts = ParseBillDate(text);
    const Date date{parts.year, parts.month, parts.day};
    if (date.year < 1 || !IsValidDate(date)) return std::nullopt;
    // A bill date counts only if it reads back exactly as FormatBillDate writes it, in either of
    // its two forms, so a looser text that ParseBillDate accepts is refused.
    if (text != FormatBillDate(date, false) && text != FormatBillDate(date, true)) return std::nullopt;
    return date;
}

std::optional<long long> ParseCents(std::string_view text, bool negative) {
    bool minus = false;
    // A minus is taken only when negative is set and only as the first character; "+5" and "5-"
    // are refused.
    if (negative && !text.empty() && text.front() == '-') {
        minus = true;
        text.remove_prefix(1);
    }
    // The text splits at the first point: ".5" is 50 cents, "5." is 5 dollars, and "." or "" is
    // refused; a second point lands in the cents and fails the digit test.
    const std::size_t point = text.find('.');
    const std::string_view dollars = text.substr(0, point);
    const std::string_view cents = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (dollars.empty() && cents.empty()) return std::nullopt;
    if (cents.size() > kMaxCentDigits || !std::all_of(dollars.begin(), dollars.end(), IsDigit) ||
        !std::all_of(cents.begin(), cents.end(), IsDigit)) {
        return std::nullopt;
    }
    std::string_view significant = dollars;
    while (!significant.empty() && significant.front() == '0') significant.remove_prefix(1);
    // Leading zeros go before the length test, so "0007" passes; a whole part with more digits
    // than kMaxMoneyDollars has is refused before any multiply can overflow.
    if (significant.size() > std::to_string(kMaxMoneyDollars).size()) return std::nullopt;
    long long whole = 0;
    for (char c : significant) whole = whole * 10 + (c - '0');
    if (whole > static_cast<long long>(kMaxMoneyDollars)) return std::nullopt;
    long long part = 0;
    // Cents are padded to two digits: "3.5" gives 50 and "3.05" gives 5, so "12.5" is 12 dollars
    // and 50 cents.
    for (std::size_t i = 0; i < kMaxCentDigits; ++i) part = part * 10 + (i < cents.size() ? cents[i] - '0' : 0);
    const long long value = whole * kCentsPerDollar + part;
    // A negative zero such as "-0.00" comes out as 0.
    return minus ? -value : value;
}

ImportRead ReadImport(std::string_view bytes, ImportFormat format) {
    // The byte order mark is dropped before either reader sees the bytes, so the first name of a
    // CSV header still matches and JSON parsing starts at the document.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    return format == ImportFormat::kJson ? ReadJson(bytes) : ReadCsv(bytes);
}

}  // namespace vendriks
