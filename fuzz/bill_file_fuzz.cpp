// Bill data files from any bytes: the reader takes them without fault, reading
// from a file gives what reading the same bytes in memory gives, and whatever
// rows it makes are saved in a form that reads back to the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bills/bill_file.h"

namespace {

const vendriks::Date kToday{2000, 3, 5};
const vendriks::UserFiles kFiles{".", "1"};

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckRows(const vendriks::BillTable& table) {
    for (int row = 0; row < table.GetBillCount(); ++row) {
        const std::string& name = table.GetBill(row).name;
        Check(!name.empty() && name.size() <= 29);
        Check(name.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    }
}

void WriteFile(std::string_view bytes) {
    std::FILE* file = std::fopen(kFiles.BillsPath().c_str(), "wb");
    Check(file != nullptr);
    Check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    Check(std::fclose(file) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int showDay = size % 2 == 0 ? 1 : 0;

    vendriks::BillTable table;
    const vendriks::LoadBillsResult result = vendriks::ReadBills(bytes, table, kToday, showDay);
    CheckRows(table);
    const std::string saved = vendriks::WriteBills(table);

    vendriks::BillTable again;
    const vendriks::LoadBillsResult reread = vendriks::ReadBills(saved, again, kToday, showDay);
    Check(reread.readToEnd);
    Check(reread.fileVersion == vendriks::kCurrentFileVersion);
    Check(again.GetBillCount() == table.GetBillCount());
    Check(vendriks::WriteBills(again) == saved);

    WriteFile(bytes);
    vendriks::BillTable fromFile;
    const vendriks::LoadBillsResult loaded = vendriks::LoadBills(kFiles, fromFile, kToday, showDay);
    Check(loaded.fileVersion == result.fileVersion);
    Check(loaded.readToEnd == result.readToEnd);
    Check(vendriks::WriteBills(fromFile) == saved);
    Check(vendriks::BillFileReadsToEnd(kFiles.BillsPath()) == result.readToEnd);
    return 0;
}
