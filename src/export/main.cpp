// vendriks-export: writes one person's bills, payment histories and bill
// information to standard output as CSV or JSON.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/clock.h"
#include "export/export_command.h"
#include "export/export_texts.h"
#include "export/terminal_password.h"

namespace {

namespace texts = vendriks::export_texts;

void Say(const std::string& message) { std::fprintf(stderr, "%s: %s\n", texts::kProgramName, message.c_str()); }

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
    const vendriks::ExportRun run =
        vendriks::RunExport(arguments, *dataDir, passwords, vendriks::SystemClock().Today());
    for (const std::string& message : run.messages) Say(message);
    if (run.status != vendriks::kExportSucceeded) return run.status;
    if (std::fwrite(run.output.data(), 1, run.output.size(), stdout) != run.output.size() || std::fflush(stdout) != 0) {
        Say(texts::kNotWritten + std::string(std::strerror(errno)));
        return vendriks::kExportFailed;
    }
    return vendriks::kExportSucceeded;
}
