#pragma once

#include <array>
#include <string>
#include <string_view>

#include "bills/bill.h"
#include "bills/bill_file.h"
#include "bills/bill_sort.h"
#include "bills/bill_table.h"
#include "core/file_layer.h"
#include "core/user_files.h"

namespace vendriks {

// The widths of the bill list's columns in pixels, in column order.
using ColumnWidths = std::array<int, kBillColumnCount>;

// The widths the main window starts with.
constexpr ColumnWidths kDefaultColumnWidths = {135, 104, 73, 64};

// The per-person settings the main window keeps. LoadSettings fills them from
// the person's files; SaveAll writes showDay and the widths back.
struct Settings {
    // 1 shows the weekday in the Date column, 0 does not.
    int showDay = 0;
    ColumnWidths columnWidths = kDefaultColumnWidths;
    SortKeys sortKeys;
    FileVersion fileVersion;
};

// Reads the person's settings file: showDay (0 when it is missing or reads as
// anything but 0 or 1), the widths (each kept as it was when it cannot be
// read, 70 when outside 0 to 500), the sort keys reset, and the FileVersion
// of the bill data file, which decides whether and how the widths are read.
// Missing files are created, empty.
void LoadSettings(const UserFiles& files, Settings& settings);

// The same reading from bytes held in memory, with the bill data file's
// version given.
void ReadSettings(std::string_view bytes, const FileVersion& version, Settings& settings);

// The bytes of the settings file for showDay and the widths.
std::string WriteSettings(const Settings& settings);

// Writes the settings file anew and atomically.
SaveResult SaveSettings(const UserFiles& files, const Settings& settings, FileLayer& layer);

struct SaveAllResult {
    bool settingsSaved = false;
    FileProblem settingsProblem = FileProblem::kNone;
    SaveBillsResult bills;
    // The first file not saved and why (FileProblemReason); no problem when
    // both were saved.
    std::filesystem::path failedFile;
    FileProblem problem = FileProblem::kNone;
    int error = 0;  // the system's error number, 0 when it gave none
};

// Writes the settings file and then the bill data file; settings holds the
// widths the list's columns have at this moment. Nothing is shown to the
// user here; the result tells the caller what failed.
SaveAllResult SaveAll(const UserFiles& files, const Settings& settings, const BillTable& table,
                      FileLayer& layer);

}  // namespace vendriks
