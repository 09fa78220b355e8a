#include "export/terminal_password.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "export/terminal_text.h"

namespace vendriks {
namespace {

// No password is longer than this; a longer line is read to its end and
// cut, which no stored password matches.
constexpr std::size_t kMaxLineBytes = 4096;
// Signals that end the program: echo comes back on before it ends.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The terminal's settings before echo went off, and those while it is off,
// for the signal handlers.
termios savedSettings;
termios quietSettings;
volatile std::sig_atomic_t echoIsOff = 0;

void RestoreEcho() {
    if (echoIsOff) tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
    echoIsOff = 0;
}

void TurnEchoOff() { echoIsOff = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quietSettings) == 0; }

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

extern "C" void RestoreEchoAndEnd(int signal) {
    RestoreEcho();
    Handle(signal, SIG_DFL);
    raise(signal);
}

// A stop (Ctrl+Z) gives the shell its terminal back with echo on; when the
// program is continued, echo goes off again before anything more is typed.
extern "C" void StopWithEcho(int signal) {
    const int savedErrno = errno;
    const bool wasOff = echoIsOff != 0;
    RestoreEcho();
    Handle(signal, SIG_DFL);
    // The signal is held while its handler runs: the stop comes as it is
    // let through, and the program goes on from there once continued.
    raise(signal);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signal);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    Handle(signal, StopWithEcho);
    if (wasOff) TurnEchoOff();
    errno = savedErrno;
}

// Continued after a stop the program could not see (SIGSTOP), with the
// shell's settings on the terminal: echo goes off again.
extern "C" void HideAgain(int) {
    const int savedErrno = errno;
    if (echoIsOff) TurnEchoOff();
    errno = savedErrno;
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
    const bool canHide = tcgetattr(STDIN_FILENO, &savedSettings) == 0;
    if (canHide) {
        quietSettings = savedSettings;
        quietSettings.c_lflag &= static_cast<tcflag_t>(~ECHO);
        quietSettings.c_lflag |= ECHONL;
        for (int signal : kEndSignals) Handle(signal, RestoreEchoAndEnd);
        Handle(SIGTSTP, StopWithEcho);
        Handle(SIGCONT, HideAgain);
        TurnEchoOff();
    }
    WriteAll(STDERR_FILENO, EscapeForTerminal(prompt));
    std::optional<std::string> line = ReadLine();
    if (canHide) {
        RestoreEcho();
        for (int signal : kEndSignals) Handle(signal, SIG_DFL);
        Handle(SIGTSTP, SIG_DFL);
        Handle(SIGCONT, SIG_DFL);
    }
    return line;
}

}  // namespace vendriks
