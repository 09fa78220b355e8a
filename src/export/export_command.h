#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/user_files.h"
#include "export/export_format.h"

namespace vendriks {

// The exit statuses of the export command.
constexpr int kExportSucceeded = 0;
constexpr int kExportFailed = 1;   // no such person, wrong password, a file not read, output not written
constexpr int kExportMisused = 2;  // the arguments are wrong

struct ExportArguments {
    std::optional<std::filesystem::path> dataDir;  // none: the launcher's folder
    ExportFormat format = ExportFormat::kCsv;
    ExportWhat what = ExportWhat::kAll;
    ByteOrderMark mark = ByteOrderMark::kOmit;  // --bom, with csv only
    std::string name;  // as typed
    bool help = false;
};

// Reads the arguments after the program's name; false, with the reason in
// error, when they are not [--data FOLDER] [--format csv|json|ics]
// [--what bills|history|all|due] [--bom] NAME (or --help). "--opt=value" works too.
// With ics, what is all (the default) or due: the calendar is the same.
bool ParseExportArguments(const std::vector<std::string>& args, ExportArguments& parsed, std::string& error);

// The data folder the launcher uses: $XDG_DATA_HOME/vendriks, or
// $HOME/.local/share/vendriks when XDG_DATA_HOME is unset or empty; nothing
// when neither is set. Either argument may be null.
std::optional<std::filesystem::path> LauncherDataFolder(const char* xdgDataHome, const char* home);

// A login name as the login box takes a typed UTF-8 text: kept as the
// files' single-byte text, cut to the characters a name field holds, and
// letters become capitals where the files hold the capital too. Nothing
// when the text is not UTF-8 or holds a character no byte stands for.
std::optional<std::string> LoginNameFromTyped(std::string_view utf8);

// A password as the password box takes a typed UTF-8 text: single-byte text
// cut to the characters the field holds, case kept.
std::optional<std::string> PasswordFromTyped(std::string_view utf8);

// Asks for a person's password; nothing when none could be read.
class PasswordSource {
public:
    virtual ~PasswordSource() = default;
    virtual std::optional<std::string> ReadPassword(const std::string& prompt) = 0;
};

// The person a command works for, once checked as the login checks: a
// known name, a usable file key, files the program may read, and the
// password unless it is saved.
struct PersonLogin {
    std::string name;                    // the login name, single-byte text
    std::optional<UserFiles> files;      // set when the checks passed
    std::optional<std::string> failure;  // why not, for standard error
};
PersonLogin LogInPerson(const std::string& typedName, const std::filesystem::path& dataDir, PasswordSource& passwords);

struct ExportRun {
    int status = kExportFailed;
    std::string output;                  // for standard output, whole; empty unless it succeeded
    std::vector<std::string> messages;   // for standard error, one line each
};

// Checks the person as the login does (a known name, a usable file key, the
// password unless it is saved) and reads and formats the person's data. Never
// writes, creates or locks anything in the data folder.
ExportRun RunExport(const ExportArguments& arguments, const std::filesystem::path& dataDir,
                    PasswordSource& passwords, const Date& today);

}  // namespace vendriks
