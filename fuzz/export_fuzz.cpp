// A person's three files from any bytes, exported both ways: the export
// takes them without fault, never changes or adds a file, and writes valid
// UTF-8 with every payment's date and amount in their exported forms.
//
// The input is two 16-bit lengths (little-endian), then the bill data file,
// the history store and the information store, each as long as told (the
// last one takes the rest).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "export/export_format.h"
#include "export/person_export.h"
#include "fuzz/store_fuzz_support.h"

namespace {

using vendriks::fuzz::Check;
using vendriks::fuzz::Files;

const vendriks::Date kToday{2000, 3, 5};

std::string_view Take(std::string_view& bytes, std::size_t length) {
    const std::string_view part = bytes.substr(0, length);
    bytes.remove_prefix(part.size());
    return part;
}

std::size_t TakeLength(std::string_view& bytes) {
    const std::string_view two = Take(bytes, 2);
    std::size_t length = 0;
    for (std::size_t i = two.size(); i-- > 0;) length = length * 256 + static_cast<unsigned char>(two[i]);
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        if (length == 2 && (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

bool IsIsoDate(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (date[i] < '0' || date[i] > '9') return false;
    }
    return true;
}

bool IsDecimal(std::string_view number) {
    if (!number.empty() && number[0] == '-') number.remove_prefix(1);
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
    for (char c : number) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    return point == std::string_view::npos || (point + 1 < number.size() && number.find('.', point + 1) == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t billsLength = TakeLength(bytes);
    const std::size_t historyLength = TakeLength(bytes);
    const std::string bills(Take(bytes, billsLength));
    const std::string history(Take(bytes, historyLength));
    const std::string info(bytes);
    vendriks::fuzz::WriteFile(Files().BillsPath(), bills);
    vendriks::fuzz::WriteFile(Files().HistoryPath(), history);
    vendriks::fuzz::WriteFile(Files().InfoPath(), info);

    const vendriks::PersonExport exported = vendriks::ReadPersonExport(Files(), kToday);
    Check(!exported.failure);
    for (const vendriks::ExportedBill& bill : exported.bills) {
        Check(IsIsoDate(bill.lastPaymentDate) && IsDecimal(bill.amount) && IsDecimal(bill.balance));
        for (const vendriks::ExportedPayment& payment : bill.payments) {
            Check(IsIsoDate(payment.date) && IsDecimal(payment.amount));
        }
    }
    for (vendriks::ExportFormat format : {vendriks::ExportFormat::kCsv, vendriks::ExportFormat::kJson}) {
        Check(IsUtf8(vendriks::FormatExport(exported, "ANN", format, vendriks::ExportWhat::kAll)));
    }

    // The folder is as the input made it: nothing written, nothing added.
    Check(vendriks::fuzz::ReadFile(Files().BillsPath()) == bills);
    Check(vendriks::fuzz::ReadFile(Files().HistoryPath()) == history);
    Check(vendriks::fuzz::ReadFile(Files().InfoPath()) == info);
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Files().dataDir)) {
        (void)entry;
        ++entries;
    }
    Check(entries == 3);
    return 0;
}
