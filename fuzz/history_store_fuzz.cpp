// Arbitrary bytes as the payment history store (and, as a second view of the
// same bytes, the information store), then every store operation: no crash,
// no hang, nothing read past a field, and only payments change a file's length.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/store_fuzz_support.h"
#include "history/history_store.h"
#include "history/info_store.h"
#include "history/payment_months.h"

using namespace vendriks;
using namespace vendriks::fuzz;

namespace {

const Date kToday{2031, 7, 4};
const char* const kAmount = "$1.00";
constexpr int kChartMonths = 24;

// The charts' reading of the lines: each amount read writes back as the same
// line's amount, and the monthly sums stop at their ends instead of
// overflowing.
void CheckAmounts(const std::vector<std::string>& lines) {
    const std::vector<PaymentAmount> payments = ReadPaymentAmounts(lines);
    for (const PaymentAmount& payment : payments) {
        const std::optional<PaymentAmount> again = ReadPaymentAmount(PaymentLine(payment.date, CentsText(payment.cents)));
        Check(again && again->cents == payment.cents && again->date == payment.date);
    }
    Check(SumByMonth(payments, MonthSpan::EndingWith(kToday, kChartMonths)).size() == kChartMonths);
    Check(SumYear({"Rent"}, {payments}, kToday.year, kToday).monthTotals.size() == 12);
}

// A change of both stores that frees or renames records but adds none.
template <typename Change>
void CheckLengthKept(Change change) {
    const auto history = Size(Files().HistoryPath());
    const auto info = Size(Files().InfoPath());
    Committed(change);
    Check(Size(Files().HistoryPath()) == history);
    Check(Size(Files().InfoPath()) == info);
}

bool RemovePayment(const std::string& bill, const std::string& line) {
    return Committed([&](Transaction& change) { return RemovePayments(change, Files(), bill, {line}); });
}

void CheckPayment(const std::string& bill) {
    const auto before = Size(Files().HistoryPath());
    const bool paid =
        Committed([&](Transaction& change) { return AddPaymentRecord(change, Files(), bill, kAmount, kToday); });
    const auto after = Size(Files().HistoryPath());
    if (!paid) {
        Check(!IsStorableBillName(bill) && after == before);
        return;
    }
    // The entry lands on whole records: the file grows from its last whole
    // record by one free record, an entry, or both, and ends on a record.
    const auto whole = before - before % kHistoryRecordSize;
    Check(after % kHistoryRecordSize == 0);
    Check(after == whole + kHistoryRecordSize || after == whole + 2 * kHistoryRecordSize ||
          after == whole + 3 * kHistoryRecordSize);
    // The entry can be removed again (the window's reading may miss it in a
    // damaged file, where a line record can look like a header).
    const std::string withEntry = ReadFile(Files().HistoryPath());
    Check(RemovePayment(bill, PaymentLine(kToday, kAmount)));
    Check(ReadFile(Files().HistoryPath()) != withEntry && Size(Files().HistoryPath()) == after);
}

// Freeing many lines in one pass leaves the very bytes that freeing them one
// by one leaves; the store is put back afterwards.
void CheckRemovePaymentsAsOneByOne(const std::string& bill, std::vector<std::string> lines) {
    if (lines.empty()) return;
    lines.push_back(lines.front());  // an equal line twice
    const std::string before = ReadFile(Files().HistoryPath());
    bool oneByOne = true;
    for (const std::string& line : lines) oneByOne = RemovePayment(bill, line) && oneByOne;
    const std::string expected = ReadFile(Files().HistoryPath());
    WriteFile(Files().HistoryPath(), before);
    Check(Committed([&](Transaction& change) { return RemovePayments(change, Files(), bill, lines); }) == oneByOne);
    Check(ReadFile(Files().HistoryPath()) == expected);
    WriteFile(Files().HistoryPath(), before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WriteFile(Files().HistoryPath(), bytes);
    WriteFile(Files().InfoPath(), bytes);
    RemoveBackups();

    const std::string name = NameFromInput(bytes);
    ReadPaymentAmount(bytes);
    for (const std::string& bill : {name, std::string("Rent")}) {
        const std::vector<std::string> lines = ReadPaymentLines(Files(), bill);
        for (const std::string& line : lines) {
            Check(line.size() <= kHistoryRecordSize);
            Check(ShortPaymentLine(line).size() <= line.size());
        }
        const InfoLookup info = ReadInfoRecord(Files(), bill);
        Check(info.record.accountNumber.size() <= kAccountNumberSize);
        Check(info.record.additionalInfo.size() <= kAdditionalInfoSize);

        CheckAmounts(lines);
        CheckRemovePaymentsAsOneByOne(bill, lines);
        if (!lines.empty()) {
            CheckLengthKept([&](Transaction& change) { return RemovePayments(change, Files(), bill, {lines.back()}); });
        }
        CheckLengthKept([&](Transaction& change) { return RenameBillRecords(change, Files(), bill, "Gas"); });
        CheckLengthKept([&](Transaction& change) { return RemoveBillRecords(change, Files(), "Gas"); });
        CheckPayment(bill);
        const InfoRecord texts{"1", "2\r\n3", "4"};
        if (Committed([&](Transaction& change) { return RewriteInfoRecord(change, Files(), bill, texts); })) {
            Check(ReadInfoRecord(Files(), bill).record.contactNumbers == texts.contactNumbers);
        }
    }
    RemoveBackups();
    Check(Committed([&](Transaction& change) { return ClearAllRecords(change, Files()); }));
    Check(Size(Files().HistoryPath()) == 0 && Size(Files().InfoPath()) == 0);
    return 0;
}
