#include "export/terminal_password.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace vendriks {
namespace {

// No password is longer than this; a longer line is read to its end and
// cut, which no stored password matches.
constexpr std::size_t kMaxLineBytes = 4096;
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

// The terminal's settings before echo went off, for the signal handler.
termios savedSettings;
volatile std::sig_atomic_t echoIsOff = 0;

void RestoreEcho() {
    if (echoIsOff) tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
    echoIsOff = 0;
}

extern "C" void RestoreEchoAndEnd(int signal) {
    RestoreEcho();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<std::size_t>(wrote);
    }
}

// One line from standard input, byte by byte so that nothing after it is
// taken from the input.
std::optional<std::string> ReadLine() {
    std::string line;
    bool any = false;
    for (;;) {
        char c = 0;
        const ssize_t got = read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        any = true;
        if (c == '\n') break;
        if (line.size() < kMaxLineBytes) line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!any) return std::nullopt;
    return line;
}

}  // namespace

std::optional<std::string> TerminalPasswordSource::ReadPassword(const std::string& prompt) {
    if (!isatty(STDIN_FILENO)) return ReadLine();
    // Echo goes off before the prompt shows, so nothing typed after the
    // prompt is ever shown or thrown away.
    termios quiet{};
    const bool canHide = tcgetattr(STDIN_FILENO, &savedSettings) == 0;
    if (canHide) {
        quiet = savedSettings;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        quiet.c_lflag |= ECHONL;
        for (int signal : kEndSignals) std::signal(signal, RestoreEchoAndEnd);
        echoIsOff = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    WriteAll(STDERR_FILENO, prompt);
    std::optional<std::string> line = ReadLine();
    if (canHide) {
        RestoreEcho();
        for (int signal : kEndSignals) std::signal(signal, SIG_DFL);
    }
    return line;
}

}  // namespace vendriks
