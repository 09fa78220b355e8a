/*
 * Turns the import command's arguments into an ImportArguments and runs one import, handing back
 * an exit status, output text and error lines instead of printing them. ParseImportArguments comes
 * first; RunImport then logs the person in and reads and checks the whole input before it takes
 * the folder lock, so a refused login or an unreadable file never touches the lock. The lock is
 * held until RunImport returns. Without dryRun it rolls back a leftover journal and then writes;
 * with dryRun it imports into a rolled-back view and lists the changes it would make.
 */
#include "import/import_command.h"

#include <cstring>
#include <utility>

#include "core/journal.h"
#include "export/rolled_back_view.h"
#include "import/folder_lock.h"
#include "import/import_texts.h"
#include "import/person_import.h"

namespace vendriks {
namespace {

namespace texts = import_texts;

const char* const kDataOption = "--data";
const char* const kFormatOption = "--format";
const char* const kDryRunOption = "--dry-run";
const char* const kHelpOption = "--help";
const char* const kShortHelpOption = "-h";
const char* const kEndOfOptions = "--";
const char* const kCsvWord = "csv";
const char* const kJsonWord = "json";
const char* const kJsonExtension = ".json";

// Only an argument starting with "--" and holding '=' is split, at its first '=': "--data=a=b"
// gives "--data" and "a=b". Any other argument comes back whole with no value, and the caller then
// takes the value from the next argument.
std::pair<std::string, std::optional<std::string>> SplitOption(const std::string& arg) {
    const std::size_t equals = arg.find('=');
    if (arg.rfind("--", 0) != 0 || equals == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, equals), arg.substr(equals + 1)};
}

// A default ImportRun has status kImportRefused, so every early return through here exits with 1
// and one error line.
ImportRun Refused(std::string message) {
    ImportRun run;
    run.messages.push_back(std::move(message));
    return run;
}

std::string Summary(const ImportSummary& summary) {
    std::string text = texts::kBillsAdded + std::to_string(summary.billsAdded) + texts::kPaymentsAdded +
                       std::to_string(summary.paymentsAdded) + texts::kDuplicatesSkipped +
                       std::to_string(summary.duplicatesSkipped);
    // The information and schedule counts are shown only when at least one was added.
    if (summary.infoAdded > 0) text += texts::kInfoAdded + std::to_string(summary.infoAdded);
    if (summary.schedulesAdded > 0) text += texts::kSchedulesAdded + std::to_string(summary.schedulesAdded);
    return text + "\n";
}

}  // namespace

bool ParseImportArguments(const std::vector<std::string>& args, ImportArguments& parsed, std::string& error) {
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An operand is anything that is not an option: any argument after "--", an empty
        // argument, one not starting with '-', or a lone "-" for standard input.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == kStandardInputName) {
            operands.push_back(arg);
            continue;
        }
        if (arg == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        // Help ends the parse at once as a success, so any arguments after it are never looked at,
        // not even unknown options.
        if (arg == kHelpOption || arg == kShortHelpOption) {
            parsed.help = true;
            return true;
        }
        if (arg == kDryRunOption) {
            parsed.dryRun = true;
            continue;
        }
        auto [option, value] = SplitOption(arg);
        if (option != kDataOption && option != kFormatOption) {
            error = texts::kUnknownOption + arg;
            return false;
        }
        // With no "=value", the next argument is the value even when it starts with '-'; a
        // repeated option keeps its last value.
        if (!value) {
            if (i + 1 == args.size()) {
                error = texts::kMissingValue + option;
                return false;
            }
            value = args[++i];
        }
        if (option == kDataOption) {
            parsed.dataDir = *value;
        } else if (*value == kCsvWord) {
            parsed.format = ImportFormat::kCsv;
        } else if (*value == kJsonWord) {
            parsed.format = ImportFormat::kJson;
        } else {
            error = texts::kBadFormat + *value;
            return false;
        }
    }
    if (operands.empty()) {
        error = texts::kNoName;
        return false;
    }
    if (operands.size() == 1) {
        error = texts::kNoFile;
        return false;
    }
    if (operands.size() > 2) {
        error = texts::kTooManyArguments;
        return false;
    }
    parsed.name = operands[0];
    parsed.file = operands[1];
    return true;
}

ImportFormat ChosenFormat(const ImportArguments& arguments) {
    if (arguments.format) return *arguments.format;
    // The extension test is case-sensitive, so "a.JSON" reads as CSV, and so does standard input
    // ("-"), unless --format says otherwise.
    return std::filesystem::path(arguments.file).extension() == kJsonExtension ? ImportFormat::kJson
                                                                                : ImportFormat::kCsv;
}

ImportRun RunImport(const ImportArguments& arguments, const std::filesystem::path& dataDir, std::string_view input,
                    PasswordSource& passwords, const Date& today, FileLayer& layer) {
    const PersonLogin login = LogInPerson(arguments.name, dataDir, passwords);
    if (login.failure) return Refused(*login.failure);
    const UserFiles& files = *login.files;
    const ImportRead read = ReadImport(input, ChosenFormat(arguments));
    if (read.failure) return Refused(arguments.file + ": " + *read.failure);

    // The lock lives until this function returns, so it covers the journal recovery, the import
    // and a dry run's read.
    const FolderLock lock(dataDir);
    if (lock.GetState() == FolderLock::State::kHeld) {
        return Refused(texts::kProgramRuns + dataDir.string() + texts::kProgramRunsEnd);
    }
    if (lock.GetState() == FolderLock::State::kFailed) return Refused(texts::kNoLock + std::string(std::strerror(lock.Error())));

    ImportResult result;
    std::vector<std::string> warnings;
    if (arguments.dryRun) {
        // Read as the program's next start will find the files, changing none.
        const RolledBackView view(files);
        result = ImportIntoPerson(view.Files(), read.data, today, ImportWriting::kDryRun, layer);
    } else {
        // A change that a stop cut short is rolled back from the journal first, so the import
        // starts from whole files; a damaged journal only adds a warning line and the import goes
        // on.
        const RecoveryResult recovered = RecoverJournal(layer, files.JournalPath(), files.ChangeableNames());
        if (recovered.recovery == Recovery::kFailed) {
            return Refused(files.JournalPath().filename().string() + texts::kJournalStuck);
        }
        if (recovered.recovery == Recovery::kDamaged) {
            warnings.push_back(files.JournalPath().filename().string() + texts::kJournalDamaged);
        }
        result = ImportIntoPerson(files, read.data, today, ImportWriting::kWrite, layer);
    }
    if (result.failure) return Refused(texts::kNotImported + *result.failure);
    ImportRun run;
    run.messages = std::move(warnings);
    run.status = kImportSucceeded;
    // A dry run lists each change it would make, one per line, before the counts; a real import
    // prints only the counts.
    if (arguments.dryRun) {
        for (const std::string& change : result.summary.changes) run.output += change + "\n";
        run.output += texts::kDryRunSummary;
    }
    run.output += Summary(result.summary);
    return run;
}

}  // namespace vendriks
