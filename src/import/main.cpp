// vendriks-import: adds what a CSV or JSON file holds to one person's bills,
// payment histories, bill information and schedules.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/clock.h"
#include "core/file_layer.h"
#include "export/export_texts.h"
#include "export/terminal_password.h"
#include "export/terminal_text.h"
#include "import/import_command.h"
#include "import/import_texts.h"

namespace {

namespace texts = vendriks::import_texts;

// Messages may hold names, whose control characters are never let through.
void Say(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", texts::kProgramName, vendriks::EscapeForTerminal(message).c_str());
}

// The whole of the stream, at most kMaxImportBytes; nothing, with why in
// error, when it cannot be read or is larger.
std::optional<std::string> ReadAll(std::FILE* stream, std::string& error) {
    std::string bytes;
    char buffer[64 * 1024];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) {
        if (bytes.size() + got > vendriks::kMaxImportBytes) {
            error = texts::kFileTooLarge;
            return std::nullopt;
        }
        bytes.append(buffer, got);
    }
    if (std::ferror(stream)) {
        error = std::strerror(errno != 0 ? errno : EIO);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    vendriks::ImportArguments arguments;
    std::string error;
    if (!vendriks::ParseImportArguments(std::vector<std::string>(argv + 1, argv + argc), arguments, error)) {
        Say(error);
        std::fputs(texts::kUsage, stderr);
        return vendriks::kImportMisused;
    }
    if (arguments.help) {
        std::fputs(texts::kUsage, stdout);
        std::fputs(texts::kHelp, stdout);
        return vendriks::kImportSucceeded;
    }
    const auto dataDir =
        arguments.dataDir ? arguments.dataDir : vendriks::LauncherDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!dataDir) {
        Say(vendriks::export_texts::kNoHome);
        return vendriks::kImportRefused;
    }
    // The file is read before the password is asked for, so that standard
    // input can give either, never both.
    const bool fromInput = arguments.file == vendriks::kStandardInputName;
    errno = 0;
    // The person's own file, wherever it is, a link too.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        fromInput ? nullptr : std::fopen(arguments.file.c_str(), "rb"), &std::fclose);
    if (!fromInput && !file) {
        Say(arguments.file + texts::kFileUnread + std::strerror(errno != 0 ? errno : ENOENT));
        return vendriks::kImportRefused;
    }
    const std::optional<std::string> input = ReadAll(fromInput ? stdin : file.get(), error);
    if (!input) {
        Say(arguments.file + texts::kFileUnread + error);
        return vendriks::kImportRefused;
    }
    vendriks::TerminalPasswordSource passwords;
    const vendriks::ImportRun run = vendriks::RunImport(arguments, *dataDir, *input, passwords,
                                                        vendriks::SystemClock().Today(), vendriks::SystemFileLayer());
    for (const std::string& message : run.messages) Say(message);
    // What would change names bills; a terminal shows their control characters escaped.
    const std::string output =
        isatty(STDOUT_FILENO) ? vendriks::EscapeForTerminal(run.output, vendriks::LineEnds::kKeep) : run.output;
    if (std::fputs(output.c_str(), stdout) < 0 || std::fflush(stdout) != 0) return vendriks::kImportRefused;
    return run.status;
}
