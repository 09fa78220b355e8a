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

using namespace vendriks;
using namespace vendriks::fuzz;

namespace {

const Date kToday{2031, 7, 4};

void CheckLengthKept(RecordUpdate mode, const std::string& bill, const std::string& text) {
    const auto history = Size(Files().HistoryPath());
    const auto info = Size(Files().InfoPath());
    UpdateBillRecords(Files(), mode, bill, text, kToday);
    Check(Size(Files().HistoryPath()) == history);
    Check(Size(Files().InfoPath()) == info);
}

void CheckPayment(const std::string& bill) {
    const auto before = Size(Files().HistoryPath());
    const bool paid = UpdateBillRecords(Files(), RecordUpdate::AddPayment, bill, "$1.00", kToday);
    const auto after = Size(Files().HistoryPath());
    if (!paid) {
        Check(!IsStorableBillName(bill) && after == before);
        return;
    }
    // The entry lands on whole records: the file grows from its last whole
    // record by one free record, an entry, or both, and ends on a record.
    const auto whole = before - before % kHistoryRecordSize;
    Check(after % kHistoryRecordSize == 0);
    Check(after == whole + 80 || after == whole + 160 || after == whole + 240);
    // The entry can be removed again (the window's reading may miss it in a
    // damaged file, where a line record can look like a header).
    const std::string withEntry = ReadFile(Files().HistoryPath());
    Check(UpdateBillRecords(Files(), RecordUpdate::RemovePayment, bill, PaymentLine(kToday, "$1.00"), kToday));
    Check(ReadFile(Files().HistoryPath()) != withEntry && Size(Files().HistoryPath()) == after);
}

// Freeing many lines in one pass leaves the very bytes that freeing them one
// by one leaves; the store is put back afterwards.
void CheckRemovePaymentsAsOneByOne(const std::string& bill, std::vector<std::string> lines) {
    if (lines.empty()) return;
    lines.push_back(lines.front());  // an equal line twice
    const std::string before = ReadFile(Files().HistoryPath());
    bool oneByOne = true;
    for (const std::string& line : lines) {
        oneByOne = UpdateBillRecords(Files(), RecordUpdate::RemovePayment, bill, line, kToday) && oneByOne;
    }
    const std::string expected = ReadFile(Files().HistoryPath());
    WriteFile(Files().HistoryPath(), before);
    Check(RemovePayments(Files(), bill, lines) == oneByOne);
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
    for (const std::string& bill : {name, std::string("Rent")}) {
        const std::vector<std::string> lines = ReadPaymentLines(Files(), bill);
        for (const std::string& line : lines) {
            Check(line.size() <= kHistoryRecordSize);
            Check(ShortPaymentLine(line).size() <= line.size());
        }
        const InfoLookup info = ReadInfoRecord(Files(), bill);
        Check(info.record.accountNumber.size() <= kAccountNumberSize);
        Check(info.record.additionalInfo.size() <= kAdditionalInfoSize);

        CheckRemovePaymentsAsOneByOne(bill, lines);
        if (!lines.empty()) CheckLengthKept(RecordUpdate::RemovePayment, bill, lines.back());
        CheckLengthKept(RecordUpdate::RenameBill, bill, "Gas");
        CheckLengthKept(RecordUpdate::RemoveBill, "Gas", "$0.00");
        CheckPayment(bill);
        if (RewriteInfoRecord(Files(), bill, InfoRecord{"1", "2\r\n3", "4"})) {
            Check(ReadInfoRecord(Files(), bill).record.contactNumbers == "2\r\n3");
        }
    }
    RemoveBackups();
    Check(ClearAllRecords(Files()));
    Check(Size(Files().HistoryPath()) == 0 && Size(Files().InfoPath()) == 0);
    return 0;
}
