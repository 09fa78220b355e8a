// Any bytes as a file to import, read as CSV and as JSON: the reader takes
// them without fault and gives only what can be written (a name the bill
// list takes, valid dates, payments above zero, valid schedules); and what
// it gives lands in a person's files, which then read back with every
// payment there and a second import adding nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "bills/schedule.h"
#include "bills/schedule_file.h"
#include "commands/bill_rules.h"
#include "core/field_limits.h"
#include "fuzz/store_fuzz_support.h"
#include "history/history_store.h"
#include "import/import_reader.h"
#include "import/person_import.h"

namespace {

using vendriks::fuzz::Check;
using vendriks::fuzz::Files;

const vendriks::Date kToday{2026, 12, 13};

void CheckRead(const vendriks::ImportedData& data) {
    for (const vendriks::ImportedBill& bill : data.bills) {
        Check(vendriks::IsStorableBillName(bill.name) && bill.name.size() <= vendriks::kBillNameTakeLength &&
              vendriks::TrimLeadingBlanks(bill.name) == bill.name);
        for (const vendriks::ImportedPayment& payment : bill.payments) {
            Check(payment.cents > 0 && vendriks::IsValidDate(payment.date));
        }
        if (bill.schedule) Check(vendriks::IsValidSchedule(*bill.schedule));
        if (bill.info) {
            Check(bill.info->accountNumber.size() < vendriks::kAccountNumberSize &&
                  bill.info->contactNumbers.size() < vendriks::kContactNumbersSize &&
                  bill.info->additionalInfo.size() < vendriks::kAdditionalInfoSize);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const std::filesystem::path& file : {Files().BillsPath(), Files().HistoryPath(), Files().InfoPath(),
                                              Files().SchedulePath(), Files().SettingsPath()}) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    vendriks::fuzz::UnsyncedFileLayer layer;
    for (vendriks::ImportFormat format : {vendriks::ImportFormat::kCsv, vendriks::ImportFormat::kJson}) {
        const vendriks::ImportRead read = vendriks::ReadImport(bytes, format);
        if (read.failure) {
            Check(read.data.bills.empty());
            continue;
        }
        CheckRead(read.data);
        const vendriks::ImportResult first =
            vendriks::ImportIntoPerson(Files(), read.data, kToday, vendriks::ImportWriting::kWrite, layer);
        Check(!first.failure);
        const vendriks::ImportResult again =
            vendriks::ImportIntoPerson(Files(), read.data, kToday, vendriks::ImportWriting::kDryRun, layer);
        Check(!again.failure && again.summary.billsAdded == 0 && again.summary.paymentsAdded == 0 &&
              again.summary.infoAdded == 0);
    }
    return 0;
}
