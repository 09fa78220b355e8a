/*
 * Carries out the export command. ParseExportArguments turns the command line into
 * ExportArguments, LauncherDataFolder chooses the default data folder, and RunExport logs the
 * person in with LogInPerson, reads their files through a rolled-back view and formats them. Login
 * checks run in a fixed order: the data folder, the typed name, the users file, the person's
 * record and key, refused files, and last the password, asked for only when none is saved. Typed
 * UTF-8 is turned into the users file's single-byte form before any comparison. Every failure
 * becomes an ExportRun with one message and no output.
 */
#include "export/export_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "accounts/users_file.h"
#include "core/code_page.h"
#include "core/data_file.h"
#include "core/user_files.h"
#include "export/calendar_format.h"
#include "export/export_texts.h"
#include "export/rolled_back_view.h"
#include "export/person_export.h"
#include "export/single_byte_text.h"

namespace vendriks {
namespace {

namespace texts = export_texts;

const char* const kDataOption = "--data";
const char* const kFormatOption = "--format";
const char* const kWhatOption = "--what";
const char* const kBomOption = "--bom";
const char* const kHelpOption = "--help";
const char* const kShortHelpOption = "-h";
const char* const kEndOfOptions = "--";
const char* const kLauncherFolder = "vendriks";
const char* const kDataHomeUnderHome = ".local/share";
// The name that marks the free record, never a person's.
const char* const kFreeRecordName = "NULL";

// The enum value is stored as an int so that one WordOf and one Choose serve both the format and
// the what tables.
struct Choice {
    const char* word;
    int value;
};
constexpr Choice kFormats[] = {{"csv", static_cast<int>(ExportFormat::kCsv)},
                               {"json", static_cast<int>(ExportFormat::kJson)},
                               {"ics", static_cast<int>(ExportFormat::kIcs)}};
constexpr Choice kWhats[] = {{"bills", static_cast<int>(ExportWhat::kBills)},
                             {"history", static_cast<int>(ExportWhat::kHistory)},
                             {"all", static_cast<int>(ExportWhat::kAll)},
                             {"due", static_cast<int>(ExportWhat::kDue)}};

// The calendar holds the scheduled bills and nothing else, so of what to
// export only the two that hold the schedules go with it.
bool FitsCalendar(ExportWhat what) { return what == ExportWhat::kAll || what == ExportWhat::kDue; }

// Schedules are read only when the output shows them: always for the calendar, and otherwise only
// for all or due; every other export reads with kSkip.
bool ShowsSchedules(const ExportArguments& arguments) {
    return arguments.format == ExportFormat::kIcs || arguments.what == ExportWhat::kAll ||
           arguments.what == ExportWhat::kDue;
}

// Returns the table's word for value, or an empty string when no entry holds it.
template <std::size_t N>
const char* WordOf(const Choice (&choices)[N], int value) {
    for (const Choice& choice : choices) {
        if (choice.value == value) return choice.word;
    }
    return "";
}

// An exact, case-sensitive match: "CSV" is refused as a bad format.
template <std::size_t N>
std::optional<int> Choose(const Choice (&choices)[N], const std::string& word) {
    for (const Choice& choice : choices) {
        if (word == choice.word) return choice.value;
    }
    return std::nullopt;
}

// Splits "--opt=value"; the value is empty when there is no "=".
std::pair<std::string, std::optional<std::string>> SplitOption(const std::string& arg) {
    // Only an argument that starts with "--" and holds an '=' is split, at the first '=':
    // "--data=a=b" gives "--data" and "a=b", and "--data=" gives an empty value, not none.
    const std::size_t equals = arg.find('=');
    if (arg.rfind("--", 0) != 0 || equals == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, equals), arg.substr(equals + 1)};
}

// A name or password typed as UTF-8, as the users file keeps it: the bytes
// of its characters, names in capitals, cut to the field.
std::optional<std::string> SingleByteFromTyped(std::string_view utf8, bool capitals) {
    // None when the text has a character the single-byte form cannot hold. The cut is made after
    // conversion, so it counts single-byte characters, not UTF-8 bytes; capitals are made after
    // the cut.
    std::optional<std::string> text = SingleByteFromUtf8(utf8);
    if (!text) return std::nullopt;
    if (text->size() > kMaxUserFieldText) text->resize(kMaxUserFieldText);
    if (capitals) {
        for (char& c : *text) c = static_cast<char>(CapitalOfByte(static_cast<unsigned char>(c)));
    }
    return text;
}

// Only the message is set; status and output keep their defaults.
ExportRun Failed(std::string message) {
    ExportRun run;
    run.messages.push_back(std::move(message));
    return run;
}

// Why the data folder cannot be worked in: missing, no folder, or one the
// person may not enter, with the system's reason; none when it can.
std::optional<std::string> DataFolderProblem(const std::filesystem::path& dir) {
    // stat follows links, so a link to a folder counts as a folder. errno is read straight after
    // each failing call, before anything else can change it.
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        if (errno == ENOENT) return texts::kNoDataFolder + dir.string();
        return texts::kFolderNotEnteredStart + dir.string() + texts::kFolderNotEnteredEnd + std::strerror(errno);
    }
    if (!S_ISDIR(st.st_mode)) return dir.string() + texts::kNotAFolderEnd;
    // Search permission (X_OK) is what opening the files inside the folder needs; being allowed to
    // read the folder is not checked.
    if (::access(dir.c_str(), X_OK) != 0) {
        return texts::kFolderNotEnteredStart + dir.string() + texts::kFolderNotEnteredEnd + std::strerror(errno);
    }
    return std::nullopt;
}

// A file that could not be read, named with the reason: the system's own
// words, or its size for one too large.
std::string NotRead(const std::filesystem::path& path, FileProblem problem, int error) {
    // A file too large is described by its size; every other problem by the system's reason for
    // error.
    const std::string reason =
        problem == FileProblem::kTooLarge ? DescribeFileProblemAt(path, problem, error) : SystemReason(problem, error);
    return path.filename().string() + texts::kCouldNotRead + reason;
}

// Why the users file cannot be read; none when it can, and when it is
// missing, for then no person has a login name.
std::optional<std::string> UsersFileProblem(const UsersFile& users) {
    // errno is cleared so that the value passed on for kFailed comes from this ProblemAt call and
    // not from an earlier one.
    errno = 0;
    const FileProblem atName = ProblemAt(users.Path());
    if (atName != FileProblem::kNone) return NotRead(users.Path(), atName, atName == FileProblem::kFailed ? errno : 0);
    const SaveResult readable = users.ReadProblem();
    if (readable || readable.error == ENOENT) return std::nullopt;
    // A read that failed with no system error means the bytes are not a users file; that case is
    // not reported here.
    if (readable.error == 0 && readable.problem == FileProblem::kFailed) return std::nullopt;  // not a users file
    return NotRead(users.Path(), readable.problem, readable.error);
}

}  // namespace

// Help returns at once, before any later argument is read and before the checks below, so the name
// is left unset. A later --data, --format or --what overrides an earlier one.
bool ParseExportArguments(const std::vector<std::string>& args, ExportArguments& parsed, std::string& error) {
    std::vector<std::string> names;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Empty arguments and a lone "-" count as names, and after "--" every argument does, even
        // one starting with '-'.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            names.push_back(arg);
            continue;
        }
        if (arg == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (arg == kHelpOption || arg == kShortHelpOption) {
            parsed.help = true;
            return true;
        }
        if (arg == kBomOption) {
            parsed.mark = ByteOrderMark::kWrite;
            continue;
        }
        // "--bom=x" splits to "--bom", which is not one of the three options with values, so it is
        // refused as unknown.
        auto [option, value] = SplitOption(arg);
        if (option != kDataOption && option != kFormatOption && option != kWhatOption) {
            error = texts::kUnknownOption + arg;
            return false;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                error = texts::kMissingValue + option;
                return false;
            }
            // The next argument is taken as the value even when it starts with '-': "--data --bom"
            // sets the data folder to "--bom".
            value = args[++i];
        }
        if (option == kDataOption) {
            parsed.dataDir = *value;
        } else if (option == kFormatOption) {
            const std::optional<int> format = Choose(kFormats, *value);
            if (!format) {
                error = texts::kBadFormat + *value;
                return false;
            }
            parsed.format = static_cast<ExportFormat>(*format);
        } else {
            const std::optional<int> what = Choose(kWhats, *value);
            if (!what) {
                error = texts::kBadWhat + *value;
                return false;
            }
            parsed.what = static_cast<ExportWhat>(*what);
        }
    }
    // These checks run after every argument is read, so "--what=bills --format=ics" is refused in
    // either order.
    if (parsed.format == ExportFormat::kIcs && !FitsCalendar(parsed.what)) {
        error = std::string(texts::kBadCalendarWhat) + WordOf(kWhats, static_cast<int>(parsed.what));
        return false;
    }
    if (parsed.mark == ByteOrderMark::kWrite && parsed.format != ExportFormat::kCsv) {
        error = texts::kBadBom;
        return false;
    }
    if (names.empty()) {
        error = texts::kNoName;
        return false;
    }
    if (names.size() > 1) {
        error = texts::kTooManyNames;
        return false;
    }
    parsed.name = names.front();
    return true;
}

// An empty variable counts as unset. Example: with no XDG_DATA_HOME and HOME as H, the folder is
// H/.local/share/vendriks; with neither, none.
std::optional<std::filesystem::path> LauncherDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome) return std::filesystem::path(xdgDataHome) / kLauncherFolder;
    if (home && *home) return std::filesystem::path(home) / kDataHomeUnderHome / kLauncherFolder;
    return std::nullopt;
}

std::optional<std::string> LoginNameFromTyped(std::string_view utf8) { return SingleByteFromTyped(utf8, true); }

std::optional<std::string> PasswordFromTyped(std::string_view utf8) { return SingleByteFromTyped(utf8, false); }

// The failed lambda returns a copy of login with only failure set, so login.files stays empty on
// every failure.
PersonLogin LogInPerson(const std::string& typedName, const std::filesystem::path& dataDir, PasswordSource& passwords) {
    PersonLogin login;
    const auto failed = [&](std::string message) {
        login.failure = std::move(message);
        return login;
    };
    // Quotes the name as typed, so the message shows what the person entered even when it cannot
    // be converted.
    const std::string quotedName = "\"" + typedName + "\"";
    if (std::optional<std::string> problem = DataFolderProblem(dataDir)) return failed(std::move(*problem));
    const std::optional<std::string> name = LoginNameFromTyped(typedName);
    // The free record's name is refused after the conversion to capitals, so "null" is refused as
    // well.
    if (!name || name->empty() || *name == kFreeRecordName) {
        return failed(quotedName + " " + texts::kNotLoginName);
    }
    UsersFile users(dataDir);
    if (std::optional<std::string> problem = UsersFileProblem(users)) return failed(std::move(*problem));
    if (!users.FindUserRecord(*name)) {
        return failed(texts::kNoSuchPersonStart + SingleByteToUtf8(*name) + texts::kNoSuchPersonEnd + dataDir.string());
    }
    const std::optional<std::string> key = users.GetUserFileKey(*name);
    if (!key) return failed(texts::kBadFileKey + SingleByteToUtf8(*name));
    const UserFiles files{dataDir, *key};
    if (const std::optional<RefusedFile> refused = FindRefusedFile(files)) {
        // Error 0 is passed, as FindRefusedFile gives no system error; a bill data file too large
        // is named with its size.
        return failed(NotRead(refused->file, refused->problem, 0));
    }
    if (!users.IsPasswordSaved(*name)) {
        const std::optional<std::string> typed =
            passwords.ReadPassword(texts::kPasswordPrompt + SingleByteToUtf8(*name) + ": ");
        if (!typed) return failed(texts::kNoPassword);
        const std::optional<std::string> password = PasswordFromTyped(*typed);
        const std::optional<std::string> stored = users.GetPassword(*name);
        // A password that cannot be converted, a missing stored one, or a mismatch all give the
        // same message; the comparison is of the single-byte bytes, without capitals.
        if (!password || !stored || *password != *stored) {
            return failed(texts::kWrongPassword + SingleByteToUtf8(*name));
        }
    }
    login.name = *name;
    login.files = files;
    return login;
}

// Returns the first failure of login or reading as its only message. On success the rolled-back
// view's problem comes first, then the skipped records, and the status is success even with
// messages present.
ExportRun RunExport(const ExportArguments& arguments, const std::filesystem::path& dataDir,
                    PasswordSource& passwords, const Date& today) {
    const PersonLogin login = LogInPerson(arguments.name, dataDir, passwords);
    if (login.failure) return Failed(*login.failure);
    const UserFiles& files = *login.files;
    // A change a stop cut short is read as rolled back, as the program's
    // next start will find the files.
    const RolledBackView view(files);
    PersonExport data = ReadPersonExport(view.Files(), today,
                                         ShowsSchedules(arguments) ? ScheduleReading::kRead : ScheduleReading::kSkip);
    if (data.failure) return Failed(*data.failure);
    ExportRun run;
    run.status = kExportSucceeded;
    if (view.Problem()) run.messages.push_back(*view.Problem());
    for (std::string& skipped : data.skipped) run.messages.push_back(std::move(skipped));
    // The calendar ignores what and mark; ParseExportArguments lets ics through only with all or
    // due and without a byte order mark.
    run.output = arguments.format == ExportFormat::kIcs ? FormatCalendar(data, files.fileKey, today)
                                                        : FormatExport(data, login.name, arguments.format, arguments.what, arguments.mark);
    return run;
}

}  // namespace vendriks
