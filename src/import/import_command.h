#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/file_layer.h"
#include "export/export_command.h"
#include "import/import_reader.h"

namespace vendriks {

// The exit statuses of the import command.
constexpr int kImportSucceeded = 0;
constexpr int kImportRefused = 1;  // no such person, wrong password, the lock, a line or file not read
constexpr int kImportMisused = 2;  // the arguments are wrong

// The largest file an import reads.
constexpr std::uintmax_t kMaxImportBytes = std::uintmax_t{1} << 30;

// The name that stands for standard input in place of a file.
inline constexpr const char* kStandardInputName = "-";

struct ImportArguments {
    std::optional<std::filesystem::path> dataDir;  // none: the launcher's folder
    std::optional<ImportFormat> format;            // none: told by the file's name
    bool dryRun = false;
    std::string name;  // as typed
    std::string file;
    bool help = false;
};

// Reads the arguments after the program's name; false, with the reason in
// error, when they are not [--data FOLDER] [--format csv|json] [--dry-run]
// NAME FILE (or --help). "--opt=value" works too.
bool ParseImportArguments(const std::vector<std::string>& args, ImportArguments& parsed, std::string& error);

// The format of the arguments, or else JSON for a file named *.json, CSV
// for any other.
ImportFormat ChosenFormat(const ImportArguments& arguments);

struct ImportRun {
    int status = kImportRefused;
    std::string output;                 // for standard output
    std::vector<std::string> messages;  // for standard error, one line each
};

// Checks the person as the export does, reads input (the file's bytes),
// takes the data folder's lock, rolls back a change a stop cut short, and
// imports in one transaction (or, with dryRun, tells what it would do).
ImportRun RunImport(const ImportArguments& arguments, const std::filesystem::path& dataDir, std::string_view input,
                    PasswordSource& passwords, const Date& today, FileLayer& layer);

}  // namespace vendriks
