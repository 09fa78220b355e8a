#include "export/export_format.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "export/single_byte_text.h"
#include "bills/status_words.h"

namespace vendriks {
namespace {

// The names of the columns, which are also the keys of the JSON objects.
constexpr const char* kRecordKey = "record";
constexpr const char* kBillKey = "bill";
constexpr const char* kDateKey = "date";
constexpr const char* kAmountKey = "amount";
constexpr const char* kBalanceKey = "balance";
constexpr const char* kStatusKey = "status";
constexpr const char* kLastPaidKey = "last_paid";
constexpr const char* kLastAmountKey = "last_amount";
constexpr const char* kAccountKey = "account_number";
constexpr const char* kContactKey = "contact_numbers";
constexpr const char* kNotesKey = "notes";
constexpr const char* kPaymentsKey = "payments";
constexpr const char* kPersonKey = "person";
constexpr const char* kBillsKey = "bills";
constexpr const char* kScheduleKey = "schedule";
constexpr const char* kDueDayKey = "due_day";
constexpr const char* kPeriodKey = "period_months";
constexpr const char* kExpectedKey = "expected_amount";
constexpr const char* kRemindKey = "remind_days";
constexpr const char* kSetOnKey = "set_on";
constexpr const char* kNextDueKey = "next_due";
constexpr const char* kStateKey = "state";
// The columns of a bill's row: its last payment in columns of its own, so
// that the amount column of everything holds each payment once.
constexpr std::array<const char*, 4> kBillRowKeys = {kLastPaidKey, kLastAmountKey, kBalanceKey, kStatusKey};
// The columns of a bill's information.
constexpr std::array<const char*, 3> kInfoKeys = {kAccountKey, kContactKey, kNotesKey};
// The kind of a row in the CSV of everything.
constexpr const char* kBillKind = "bill";
constexpr const char* kInformationKind = "information";
constexpr const char* kPaymentKind = "payment";
constexpr const char* kScheduleKind = "schedule";
// The columns a schedule adds to the CSV of everything, which only its row
// fills.
constexpr std::array<const char*, 5> kScheduleKeys = {kDueDayKey, kPeriodKey, kExpectedKey, kRemindKey, kSetOnKey};
// The columns of the CSV of what is due.
constexpr std::array<const char*, 4> kDueKeys = {kBillKey, kNextDueKey, kExpectedKey, kStateKey};
// The byte-order mark some spreadsheets need to take a CSV as UTF-8.
constexpr const char* kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// A spreadsheet takes a cell starting with one of these as a formula, or
// drops it; an apostrophe before it keeps the cell text. A text starting
// with the apostrophe itself gets one too, so that reading takes exactly
// one off.
constexpr std::string_view kFormulaStarts = "=+-@\t\r'";
constexpr char kTextMark = '\'';
// JSON's word for no value.
constexpr const char* kJsonNull = "null";

// A little more than the texts of a typical bill and payment take.
constexpr std::size_t kBytesPerBill = 160;
constexpr std::size_t kBytesPerPayment = 48;

bool WantsBills(ExportWhat what) { return what == ExportWhat::kBills || what == ExportWhat::kAll; }
bool WantsPayments(ExportWhat what) { return what == ExportWhat::kHistory || what == ExportWhat::kAll; }

bool HasSchedules(const PersonExport& data) {
    return std::any_of(data.bills.begin(), data.bills.end(),
                       [](const ExportedBill& bill) { return bill.schedule.has_value(); });
}

// The decimal number of an expected amount, as the export writes amounts;
// empty when none is expected.
std::string ExpectedDecimal(const std::optional<long long>& cents) {
    return cents ? MoneyDecimal(FormatExpectedAmount(*cents)).value_or(std::string()) : std::string();
}

// The scheduled bills, the earliest next due date first, in the order of
// the bill list among equal dates.
std::vector<const ExportedBill*> DueBills(const PersonExport& data) {
    std::vector<const ExportedBill*> due;
    for (const ExportedBill& bill : data.bills) {
        if (bill.schedule) due.push_back(&bill);
    }
    std::stable_sort(due.begin(), due.end(), [](const ExportedBill* a, const ExportedBill* b) {
        return DaysFromCivil(a->schedule->due.nextDue) < DaysFromCivil(b->schedule->due.nextDue);
    });
    return due;
}

// ------------------------------------------------------------------ CSV

bool IsDigitsOnly(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class CsvWriter {
public:
    explicit CsvWriter(std::string& out) : out_(out) {}

    // A text of the person's: kept text in a spreadsheet, neither a formula
    // nor a number (an account number keeps its leading zeros).
    void Text(std::string_view text) {
        const bool formulaLike = !text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos;
        Put(text, formulaLike, IsDigitsOnly(text));
    }

    // A number, a date, a status word or a key the export makes itself.
    void Plain(std::string_view text) { Put(text, false, false); }

    void Skip(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) Plain({});
    }

    void EndRow() {
        out_ += "\r\n";
        atLineStart_ = true;
    }

private:
    // Writes the field, quoted where RFC 4180 needs it or asked for.
    void Put(std::string_view text, bool marked, bool quoted) {
        if (!atLineStart_) out_ += ',';
        atLineStart_ = false;
        quoted = quoted || text.find_first_of(",\"\r\n") != std::string_view::npos;
        if (quoted) out_ += '"';
        if (marked) out_ += kTextMark;
        for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
            AppendAsUtf8(out_, text.substr(0, quote + 1));
            out_ += '"';
        }
        AppendAsUtf8(out_, text);
        if (quoted) out_ += '"';
    }

    std::string& out_;
    bool atLineStart_ = true;
};

// The rows of a CSV of bills, payments or both; scheduleColumns when the
// rows of everything carry the schedules' columns.
struct CsvLayout {
    ExportWhat what;
    bool scheduleColumns;
};

void EndCsvRow(CsvWriter& csv, const CsvLayout& layout) {
    if (layout.scheduleColumns) csv.Skip(kScheduleKeys.size());
    csv.EndRow();
}

// Of everything: record, bill, date, amount, the bill row's columns, the
// information's and the schedule's. Of bills: bill, the bill row's columns
// and the information's. Of history: bill, date, amount.
void WriteCsvHeader(CsvWriter& csv, const CsvLayout& layout) {
    const ExportWhat what = layout.what;
    if (what == ExportWhat::kAll) csv.Plain(kRecordKey);
    csv.Plain(kBillKey);
    if (WantsPayments(what)) {
        for (const char* key : {kDateKey, kAmountKey}) csv.Plain(key);
    }
    if (WantsBills(what)) {
        for (const char* key : kBillRowKeys) csv.Plain(key);
        for (const char* key : kInfoKeys) csv.Plain(key);
    }
    if (layout.scheduleColumns) {
        for (const char* key : kScheduleKeys) csv.Plain(key);
    }
    csv.EndRow();
}

void WriteCsvBillRow(CsvWriter& csv, const ExportedBill& bill) {
    const bool paid = WasEverPaid(bill);
    csv.Plain(paid ? std::string_view(bill.lastPaymentDate) : std::string_view());
    csv.Plain(paid ? std::string_view(bill.amount) : std::string_view());
    csv.Plain(bill.balance);
    csv.Plain(StatusWords(bill.status));
}

void WriteCsvInfo(CsvWriter& csv, const InfoRecord& info) {
    csv.Text(info.accountNumber);
    csv.Text(info.contactNumbers);
    csv.Text(info.additionalInfo);
}

bool HasInfo(const InfoRecord& info) {
    return !info.accountNumber.empty() || !info.contactNumbers.empty() || !info.additionalInfo.empty();
}

// A bill of everything: its row, then its information's if it has some.
void WriteCsvBillOfAll(CsvWriter& csv, const ExportedBill& bill, const CsvLayout& layout) {
    csv.Plain(kBillKind);
    csv.Text(bill.name);
    csv.Skip(2);  // date and amount
    WriteCsvBillRow(csv, bill);
    csv.Skip(kInfoKeys.size());
    EndCsvRow(csv, layout);
    if (!HasInfo(bill.info)) return;
    csv.Plain(kInformationKind);
    csv.Text(bill.name);
    csv.Skip(2 + kBillRowKeys.size());
    WriteCsvInfo(csv, bill.info);
    EndCsvRow(csv, layout);
}

void WriteCsvBill(CsvWriter& csv, const ExportedBill& bill) {
    csv.Text(bill.name);
    WriteCsvBillRow(csv, bill);
    WriteCsvInfo(csv, bill.info);
    csv.EndRow();
}

// The schedule's row fills the bill's name and the schedule's own columns.
void WriteCsvSchedule(CsvWriter& csv, const ExportedBill& bill, const Schedule& schedule) {
    csv.Plain(kScheduleKind);
    csv.Text(bill.name);
    csv.Skip(2 + kBillRowKeys.size() + kInfoKeys.size());
    csv.Plain(std::to_string(schedule.dueDay));
    csv.Plain(std::to_string(schedule.periodMonths));
    csv.Plain(ExpectedDecimal(schedule.expectedCents));
    csv.Plain(std::to_string(schedule.remindDays));
    csv.Plain(IsoDate(schedule.setOn));
    csv.EndRow();
}

void WriteCsvPayment(CsvWriter& csv, const ExportedBill& bill, const ExportedPayment& payment,
                     const CsvLayout& layout) {
    const ExportWhat what = layout.what;
    if (what == ExportWhat::kAll) csv.Plain(kPaymentKind);
    csv.Text(bill.name);
    csv.Plain(payment.date);
    csv.Plain(payment.amount);
    // The columns of the bill stay empty in a payment's row.
    if (WantsBills(what)) csv.Skip(kBillRowKeys.size() + kInfoKeys.size());
    EndCsvRow(csv, layout);
}

void WriteCsvDue(CsvWriter& csv, const PersonExport& data) {
    for (const char* key : kDueKeys) csv.Plain(key);
    csv.EndRow();
    for (const ExportedBill* bill : DueBills(data)) {
        csv.Text(bill->name);
        csv.Plain(IsoDate(bill->schedule->due.nextDue));
        csv.Plain(ExpectedDecimal(bill->schedule->schedule.expectedCents));
        csv.Plain(DueStatusText(bill->schedule->due));
        csv.EndRow();
    }
}

void WriteCsv(std::string& out, const PersonExport& data, ExportWhat what) {
    CsvWriter csv(out);
    if (what == ExportWhat::kDue) {
        WriteCsvDue(csv, data);
        return;
    }
    const CsvLayout layout{what, what == ExportWhat::kAll && HasSchedules(data)};
    WriteCsvHeader(csv, layout);
    for (const ExportedBill& bill : data.bills) {
        if (what == ExportWhat::kBills) {
            WriteCsvBill(csv, bill);
            continue;
        }
        if (what == ExportWhat::kAll) WriteCsvBillOfAll(csv, bill, layout);
        if (layout.scheduleColumns && bill.schedule) WriteCsvSchedule(csv, bill, bill.schedule->schedule);
        for (const ExportedPayment& payment : bill.payments) WriteCsvPayment(csv, bill, payment, layout);
    }
}

// ------------------------------------------------------------------ JSON

// True for the characters a JSON string cannot hold as they are.
bool NeedsEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (;;) {
        std::size_t plain = 0;
        while (plain < text.size() && !NeedsEscape(text[plain])) ++plain;
        AppendAsUtf8(out, text.substr(0, plain));
        if (plain == text.size()) break;
        const char c = text[plain];
        text.remove_prefix(plain + 1);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        }
        }
    }
    out += '"';
}

// Writes "key": ; the keys and the texts the export makes itself (dates,
// numbers, status words) are plain ASCII and go in as they are.
void AppendKey(std::string& out, const char* key, bool first) {
    if (!first) out += ", ";
    out += '"';
    out += key;
    out += "\": ";
}

void AppendMadeStringMember(std::string& out, const char* key, std::string_view value) {
    AppendKey(out, key, false);
    out += '"';
    out += value;
    out += '"';
}

void AppendStringMember(std::string& out, const char* key, std::string_view value, bool first = false) {
    AppendKey(out, key, first);
    AppendJsonString(out, value);
}

void AppendNumberMember(std::string& out, const char* key, std::string_view decimal) {
    AppendKey(out, key, false);
    out += decimal;
}

void AppendExpectedMember(std::string& out, const std::optional<long long>& cents) {
    const std::string decimal = ExpectedDecimal(cents);
    AppendNumberMember(out, kExpectedKey, decimal.empty() ? kJsonNull : decimal);
}

void AppendScheduleMember(std::string& out, const Schedule& schedule) {
    AppendKey(out, kScheduleKey, false);
    out += '{';
    AppendKey(out, kDueDayKey, true);
    out += std::to_string(schedule.dueDay);
    AppendNumberMember(out, kPeriodKey, std::to_string(schedule.periodMonths));
    AppendExpectedMember(out, schedule.expectedCents);
    AppendNumberMember(out, kRemindKey, std::to_string(schedule.remindDays));
    AppendMadeStringMember(out, kSetOnKey, IsoDate(schedule.setOn));
    out += '}';
}

void WriteJsonBill(std::string& out, const ExportedBill& bill, ExportWhat what) {
    out += '{';
    AppendStringMember(out, kBillKey, bill.name, true);
    if (WantsBills(what)) {
        // A bill never paid has no last payment.
        if (WasEverPaid(bill)) {
            AppendMadeStringMember(out, kLastPaidKey, bill.lastPaymentDate);
            AppendNumberMember(out, kLastAmountKey, bill.amount);
        } else {
            AppendNumberMember(out, kLastPaidKey, kJsonNull);
            AppendNumberMember(out, kLastAmountKey, kJsonNull);
        }
        AppendNumberMember(out, kBalanceKey, bill.balance);
        AppendMadeStringMember(out, kStatusKey, StatusWords(bill.status));
        AppendStringMember(out, kAccountKey, bill.info.accountNumber);
        AppendStringMember(out, kContactKey, bill.info.contactNumbers);
        AppendStringMember(out, kNotesKey, bill.info.additionalInfo);
    }
    if (what == ExportWhat::kAll && bill.schedule) AppendScheduleMember(out, bill.schedule->schedule);
    if (WantsPayments(what)) {
        AppendKey(out, kPaymentsKey, false);
        out += '[';
        bool first = true;
        for (const ExportedPayment& payment : bill.payments) {
            if (!first) out += ", ";
            first = false;
            out += "{\"";
            out += kDateKey;
            out += "\": \"";
            out += payment.date;
            out += '"';
            AppendNumberMember(out, kAmountKey, payment.amount);
            out += '}';
        }
        out += ']';
    }
    out += '}';
}

void WriteJsonDue(std::string& out, const ExportedBill& bill) {
    out += '{';
    AppendStringMember(out, kBillKey, bill.name, true);
    AppendMadeStringMember(out, kNextDueKey, IsoDate(bill.schedule->due.nextDue));
    AppendExpectedMember(out, bill.schedule->schedule.expectedCents);
    AppendMadeStringMember(out, kStateKey, DueStatusText(bill.schedule->due));
    out += '}';
}

void WriteJson(std::string& out, const PersonExport& data, std::string_view loginName, ExportWhat what) {
    out += "{\n  ";
    AppendStringMember(out, kPersonKey, loginName, true);
    out += ",\n  ";
    AppendKey(out, kBillsKey, true);
    out += '[';
    bool first = true;
    const auto next = [&] {
        out += first ? "\n    " : ",\n    ";
        first = false;
    };
    if (what == ExportWhat::kDue) {
        for (const ExportedBill* bill : DueBills(data)) {
            next();
            WriteJsonDue(out, *bill);
        }
    } else {
        for (const ExportedBill& bill : data.bills) {
            next();
            WriteJsonBill(out, bill, what);
        }
    }
    out += first ? "]\n}\n" : "\n  ]\n}\n";
}

}  // namespace

bool WasEverPaid(const ExportedBill& bill) {
    const bool zero = std::all_of(bill.amount.begin(), bill.amount.end(), [](char c) { return c == '0' || c == '.'; });
    return !zero || !bill.payments.empty();
}

std::string FormatExport(const PersonExport& data, std::string_view loginName, ExportFormat format,
                         ExportWhat what, ByteOrderMark mark) {
    std::size_t payments = 0;
    for (const ExportedBill& bill : data.bills) payments += bill.payments.size();
    std::string out;
    out.reserve(data.bills.size() * kBytesPerBill + payments * kBytesPerPayment);
    if (format == ExportFormat::kCsv) {
        if (mark == ByteOrderMark::kWrite) out += kUtf8ByteOrderMark;
        WriteCsv(out, data, what);
    } else {
        WriteJson(out, data, loginName, what);
    }
    return out;
}

}  // namespace vendriks
