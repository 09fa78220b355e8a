// vendriks-export: writes one person's bills, payment histories and bill
// information to standard output as CSV or JSON.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/clock.h"
#include "export/export_command.h"
#include "export/export_texts.h"
#include "export/terminal_password.h"
#include "export/terminal_text.h"

namespace {

namespace texts = vendriks::export_texts;

// Messages may hold names, whose control characters are never let through.
void Say(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", texts::kProgramName, vendriks::EscapeForTerminal(message).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    vendriks::ExportArguments arguments;
    std::string error;
    if (!vendriks::ParseExportArguments(std::vector<std::string>(argv + 1, argv + argc), arguments, error)) {
        Say(error);
        std::fputs(texts::kUsage, stderr);
        return vendriks::kExportMisused;
    }
    if (arguments.help) {
        std::fputs(texts::kUsage, stdout);
        std::fputs(texts::kHelp, stdout);
        return vendriks::kExportSucceeded;
    }
    const auto dataDir =
        arguments.dataDir ? arguments.dataDir : vendriks::LauncherDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!dataDir) {
        Say(texts::kNoHome);
        return vendriks::kExportFailed;
    }
    vendriks::TerminalPasswordSource passwords;
    vendriks::ExportRun run;
    try {
        run = vendriks::RunExport(arguments, *dataDir, passwords, vendriks::SystemClock().Today());
    } catch (const std::bad_alloc&) {
        // Stores far larger than anyone's are read whole into the export;
        // the person is told, and nothing is written.
        Say(texts::kOutOfMemory);
        return vendriks::kExportFailed;
    }
    for (const std::string& message : run.messages) Say(message);
    if (run.status != vendriks::kExportSucceeded) return run.status;
    // The data goes out byte for byte, but a terminal shows it escaped.
    const std::string output = isatty(STDOUT_FILENO)
                                   ? vendriks::EscapeForTerminal(run.output, vendriks::LineEnds::kKeep)
                                   : run.output;
    if (std::fwrite(output.data(), 1, output.size(), stdout) != output.size() || std::fflush(stdout) != 0) {
        Say(texts::kNotWritten + std::string(std::strerror(errno)));
        return vendriks::kExportFailed;
    }
    return vendriks::kExportSucceeded;
}
