#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "bills/bill_table.h"
#include "core/calendar.h"
#include "core/file_layer.h"
#include "core/user_files.h"

namespace vendriks {

// The first integer of a person's bill data file; none when the file is
// empty or does not start with a number. It also selects the layout of the
// settings file.
using FileVersion = std::optional<int>;

// The version every save writes.
constexpr int kCurrentFileVersion = 108;

// Versions 102 to 108 start with the version line and store balances.
bool HasBalanceLines(const FileVersion& version);

// The FileVersion of the bill data file at path, which is created, empty,
// when it is missing.
FileVersion ReadFileVersion(const std::filesystem::path& path);

struct LoadBillsResult {
    FileVersion fileVersion;
    // False when the file holds bills that were not loaded, or not as they
    // stand: a name holds a zero byte or a stray CR, which it loses; the
    // reading stopped at a value that is not a number or in the
    // middle of a bill; a bill was left out because its amount cents carry a
    // sign or its date falls outside the years 0 to 9999; or a bill will be
    // saved changed, its cents beyond two digits cut or its date, not one of
    // the calendar (September 31), carried over (to October 1).
    bool readToEnd = true;
};

// Appends the bills of the person's data file to table, which the caller has
// emptied; the totals are the caller's business, and so is keeping the
// FileVersion found (Settings::fileVersion). Dates show in the long form
// when showDay is 1; the status of each bill is judged against today. A
// missing file is created, empty, and loads no bills.
//
// A bill in which a value fails to read is not shown: its values are not all
// known, and showing a made-up bill would let the next save store it. The
// reading stops there. A bill with values no row can show and save is left
// out, and the reading goes on.
LoadBillsResult LoadBills(const UserFiles& files, BillTable& table, const Date& today,
                          int showDay);

// The same reading from bytes held in memory.
LoadBillsResult ReadBills(std::string_view bytes, BillTable& table, const Date& today,
                          int showDay);

// True when the file at path is missing or reads to its end; false when it
// holds bills a load would drop or change, or cannot be read. A file that
// this process saved, or loaded to its end, and that has not changed since
// (the same file, size and times) is known to read to its end without
// being read again.
bool BillFileReadsToEnd(const std::filesystem::path& path);

// The bytes of the bill data file for the rows of table, in their order.
std::string WriteBills(const BillTable& table);

struct SaveBillsResult {
    bool saved = false;
    // Why it was not saved, and the system's error number where it gave one.
    FileProblem problem = FileProblem::kNone;
    int error = 0;
    // Where the old file was kept, when it held bills the program could not
    // read and was about to be replaced.
    std::optional<std::filesystem::path> backup;
};

// What SaveBills does before it writes: refuses a file it may not replace
// and keeps a copy of one that does not read to its end. saved is true when
// the file may be replaced now.
SaveBillsResult PrepareBillsReplacement(const UserFiles& files);

// Tells that the bill data file now holds what WriteBills wrote, so that
// the next PrepareBillsReplacement need not read it again.
void NoteBillsWritten(const UserFiles& files);

// Writes the bill data file anew and atomically. When the file on disk does
// not read to its end, its bytes are kept with KeepBackupCopy first; if that
// copy cannot be made, the file is left as it is and nothing is saved. A file
// the save may not replace (a link, not a regular file, read-only) is left
// alone without a copy.
SaveBillsResult SaveBills(const UserFiles& files, const BillTable& table, FileLayer& layer);

}  // namespace vendriks
