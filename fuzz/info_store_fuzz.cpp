// Arbitrary bytes as the bill information store, then every operation on it:
// no crash, no hang, nothing read past a field or the file; freeing and
// renaming keep the file's length, saving finds the texts again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/store_fuzz_support.h"
#include "history/history_store.h"
#include "history/info_store.h"

using namespace vendriks;
using namespace vendriks::fuzz;

namespace {

void CheckSaved(const std::string& bill, const InfoRecord& texts) {
    const InfoLookup lookup = ReadInfoRecord(Files(), bill);
    Check(lookup.found && lookup.record.accountNumber == texts.accountNumber &&
          lookup.record.contactNumbers == texts.contactNumbers && lookup.record.additionalInfo == texts.additionalInfo);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The information store holds the input, the history store is emptied and backups are removed,
    // so each run starts from these bytes alone.
    WriteFile(Files().InfoPath(), bytes);
    WriteFile(Files().HistoryPath(), "");
    RemoveBackups();

    const std::string name = NameFromInput(bytes);
    // The additional text is 400 characters, but what reads back is expected as its first 319
    // characters.
    const InfoRecord texts{"Acct 1", "555-0100\r\n555-0101", std::string(400, 'n')};
    const InfoRecord stored{"Acct 1", "555-0100\r\n555-0101", std::string(319, 'n')};
    for (const std::string& bill : {name, std::string("Rent")}) {
        const InfoLookup before = ReadInfoRecord(Files(), bill);
        // A bill that is not found reads with empty contact numbers.
        Check(before.found || before.record.contactNumbers.empty());
        Check(before.record.contactNumbers.size() <= kContactNumbersSize);

        const auto length = Size(Files().InfoPath());
        // The rename and removal results are ignored; only the file's length is checked, since
        // freeing and renaming must not grow or shrink it.
        Committed([&](Transaction& change) { return RenameBillRecords(change, Files(), bill, "Gas"); });
        Committed([&](Transaction& change) { return RemoveBillRecords(change, Files(), "Gas"); });
        Check(Size(Files().InfoPath()) == length);

        if (Committed([&](Transaction& change) { return RewriteInfoRecord(change, Files(), bill, texts); })) {
            CheckSaved(bill, stored);
        }
        // The length is rounded down to whole records, so a file 2.5 records long gives 2 records
        // and an append must end at 3.
        const auto whole = Size(Files().InfoPath()) / kInfoRecordSize * kInfoRecordSize;
        if (Committed([&](Transaction& change) { return AppendInfoRecord(change, Files(), bill, texts); })) {
            Check(Size(Files().InfoPath()) == whole + kInfoRecordSize);
            CheckSaved(bill, stored);
        }
        // Backups are removed after each bill so the next bill's changes start without them.
        RemoveBackups();
    }
    return 0;
}
