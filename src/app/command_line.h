#pragma once

// The program's command line, as a terminal user meets it:
//
//     vendriks [--help | --version] [--] [DATA-FOLDER]
//
// The installed launcher hands the program the default data folder when the
// person names none; the program makes the folder it is given, for its owner
// alone, and works in it. Without a folder it works in the directory it was
// started in.

#include <string>
#include <vector>

namespace vendriks {

// How the program ends.
constexpr int kStatusOk = 0;
constexpr int kStatusFailure = 1;  // no display, no data folder, a second copy
constexpr int kStatusUsage = 2;    // a command line the program does not take

struct CommandLine {
    enum class Action { Run, Help, Version, Misuse };
    Action action = Action::Run;
    std::string dataFolder;  // Run: empty for the current directory
    std::string misuse;      // Misuse: what is wrong, in words
};

// args: the arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Help, Version and Misuse are answered on the terminal: the usage or the
// version on standard output, a misuse and the usage on standard error.
// Returns the status the program ends with.
int AnswerOnTerminal(const CommandLine& line);

std::string UsageText();
std::string VersionText();

// The line said on standard error when no desktop display can be opened.
void SayNoDisplay();

// Makes the data folder when it is missing (for its owner alone, whatever
// the umask; a folder that is there keeps its mode) and makes it the
// current directory. False with the reason in why when it cannot.
bool EnterDataFolder(const std::string& folder, std::string& why);

}  // namespace vendriks
