/*
 * Turns the program's arguments into a CommandLine, answers help, version and misuse on the
 * terminal, and makes and enters the data folder. ParseCommandLine comes first; AnswerOnTerminal
 * handles every action but Run, and EnterDataFolder serves Run when a folder is named. Options are
 * recognised until "--", every other argument counts as a folder, and at most one non-empty folder
 * is accepted.
 */
#include "app/command_line.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vendriks {

namespace {

// The command's name on the terminal; every line it says starts with it.
constexpr const char* kCommandName = "vendriks";
constexpr const char* kHelpOption = "--help";
constexpr const char* kVersionOption = "--version";
constexpr const char* kEndOfOptions = "--";
// The project's version, which the build names.
constexpr const char* kVersion = VENDRIKS_VERSION;

constexpr const char* kUsage =
    "Usage: vendriks [DATA-FOLDER]\n"
    "       vendriks --help | --version\n"
    "Keeps track of the recurring bills of everyone who shares the computer.\n"
    "\n"
    "  DATA-FOLDER  the folder that holds everyone's files, made for its owner\n"
    "               alone when missing; without it, $XDG_DATA_HOME/vendriks, or\n"
    "               ~/.local/share/vendriks when XDG_DATA_HOME is unset or empty\n"
    "  --help       show this help and end\n"
    "  --version    show the version and end\n"
    "\n"
    "A DATA-FOLDER that begins with \"-\" follows \"--\".\n";

constexpr const char* kNoDisplay =
    "no desktop display can be opened (DISPLAY or WAYLAND_DISPLAY); run it in a desktop session, or "
    "without one: xvfb-run vendriks (xvfb-run is in the package xvfb)";

// The folder and everything made on the way to it: its owner's alone.
constexpr mode_t kOwnerOnlyUmask = 077;

// A lone "-" is not an option, so it is taken as a folder name, while "-x" is an option.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

CommandLine Misuse(std::string what) {
    CommandLine line;
    line.action = CommandLine::Action::Misuse;
    line.misuse = std::move(what);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::vector<std::string> folders;
    bool options = true;
    for (const std::string& arg : args) {
        // After "--", every argument, even "--help", is a folder name.
        if (options && arg == kEndOfOptions) {
            options = false;
        } else if (options && arg == kHelpOption) {
            line.action = CommandLine::Action::Help;
        } else if (options && arg == kVersionOption) {
            // Help wins over Version in either order: "--version --help" and "--help --version"
            // both give Help.
            if (line.action != CommandLine::Action::Help) {
                line.action = CommandLine::Action::Version;
            }
        } else if (options && IsOption(arg)) {
            // An unknown option ends parsing at once, before the folders are counted.
            return Misuse("unknown option " + arg);
        } else {
            folders.push_back(arg);
        }
    }
    // The count is checked for Help and Version too, so "--help a b" is a misuse.
    if (folders.size() > 1) {
        return Misuse("one data folder at most, not " + std::to_string(folders.size()));
    }
    if (!folders.empty() && folders.front().empty()) {
        return Misuse("the data folder's name is empty");
    }
    // Help and Version drop a named folder; only Run keeps it.
    if (line.action == CommandLine::Action::Run && !folders.empty()) {
        line.dataFolder = folders.front();
    }
    return line;
}

std::string UsageText() { return kUsage; }

std::string VersionText() { return std::string("Vendriks ") + kVersion + "\n"; }

int AnswerOnTerminal(const CommandLine& line) {
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(UsageText().c_str(), stdout);
        return kStatusOk;
    case CommandLine::Action::Version:
        std::fputs(VersionText().c_str(), stdout);
        return kStatusOk;
    case CommandLine::Action::Misuse:
        // The reason comes on one line, then the whole usage follows.
        std::fprintf(stderr, "%s: %s\n%s", kCommandName, line.misuse.c_str(), UsageText().c_str());
        return kStatusUsage;
    case CommandLine::Action::Run:
        break;
    }
    // Run says nothing on the terminal and reports success.
    return kStatusOk;
}

void SayNoDisplay() {
    std::fprintf(stderr, "%s: %s\n", kCommandName, kNoDisplay);
    std::fflush(stderr);
}

bool EnterDataFolder(const std::string& folder, std::string& why) {
    std::error_code error;
    // umask returns the old mask, which is put back right after, so only the folders made here are
    // owner-only; folders already there keep their modes.
    const mode_t umask = ::umask(kOwnerOnlyUmask);
    std::filesystem::create_directories(folder, error);
    ::umask(umask);
    if (error) {
        why = std::string(kCommandName) + ": cannot make the data folder " + folder + ": " + error.message();
        return false;
    }
    // Once this is the current directory, every later bare file name resolves inside the data
    // folder.
    std::filesystem::current_path(folder, error);
    if (error) {
        why = std::string(kCommandName) + ": cannot enter the data folder " + folder + ": " + error.message();
        return false;
    }
    return true;
}

}  // namespace vendriks
