// The export's password prompt on a real terminal, with a shell that runs it
// as a job: what is typed is never shown, even after the person stops the
// export with Ctrl+Z and brings it back with fg; and the data shown on the
// terminal has its control characters escaped.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/user_files.h"
#include "tests/support/people.h"
#include "tests/support/scratch_dir.h"

namespace vendriks {
namespace {

const char* const kProgram = VENDRIKS_EXPORT_PROGRAM;
const char* const kShell = "/bin/bash";
const char* const kPrompt = "vendriks-test$ ";
constexpr auto kPatience = std::chrono::seconds(20);
// Ctrl+Z as the terminal reads it.
const char* const kSuspendKey = "\x1a";

// A shell with job control on a pseudo-terminal, read and typed into as a
// person at the terminal would.
class Terminal {
public:
    Terminal() {
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            ::setenv("PS1", kPrompt, 1);
            ::setenv("TERM", "dumb", 1);
            ::execl(kShell, kShell, "--norc", "--noprofile", "--noediting", "-i", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~Terminal() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool Started() const { return pid_ > 0; }

    void Type(const std::string& keys) { ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

    // Reads what the terminal shows until text appears after all that was
    // waited for before; false when it does not come in time.
    bool WaitFor(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            const std::size_t found = shown_.find(text, waitedTo_);
            if (found != std::string::npos) {
                waitedTo_ = found + text.size();
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline || !ReadSome()) return false;
        }
    }

    // Waits until the terminal echoes typing or not; false when it stays
    // the other way.
    bool WaitForEcho(bool on) const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (Echoes() != on) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            ::usleep(10000);
        }
        return true;
    }

    bool Echoes() const {
        termios settings{};
        return ::tcgetattr(master_, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }

    const std::string& Shown() const { return shown_; }

private:
    bool ReadSome() {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, 100) < 0) return false;
        if ((fd.revents & POLLIN) == 0) return (fd.revents & (POLLHUP | POLLERR)) == 0;
        char buffer[4096];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) return false;
        shown_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    std::string shown_;
    std::size_t waitedTo_ = 0;
};

TEST(PasswordPrompt, EchoStaysOffAfterAStopAndContinue) {
    const ScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const std::string key = test::AddPerson(dir.Path(), "ANN", "Secret pw", false);
    ScratchDir::Write(UserFiles{dir.Path(), key}.BillsPath(),
                      "108\r\nPh\x1b[31mone\r\n45\r\n50\r\n9\r\n30\r\n1998\r\n-12345678\r\n90\r\n");
    Terminal terminal;
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.WaitFor(kPrompt));
    terminal.Type(std::string(kProgram) + " --data " + dir.Path().string() + " --what bills ANN\n");
    ASSERT_TRUE(terminal.WaitFor("Password for ANN: ")) << terminal.Shown();
    EXPECT_FALSE(terminal.Echoes());

    terminal.Type(kSuspendKey);
    ASSERT_TRUE(terminal.WaitFor("Stopped")) << terminal.Shown();
    ASSERT_TRUE(terminal.WaitFor(kPrompt)) << terminal.Shown();
    EXPECT_TRUE(terminal.WaitForEcho(true)) << "the shell gets its terminal back as it was";

    terminal.Type("fg\n");
    ASSERT_TRUE(terminal.WaitFor(std::string(kProgram))) << terminal.Shown();
    EXPECT_TRUE(terminal.WaitForEcho(false)) << "echo is off again once the export goes on";
    terminal.Type("Secret pw\n");
    ASSERT_TRUE(terminal.WaitFor("Ph\\x1B[31mone")) << terminal.Shown();
    ASSERT_TRUE(terminal.WaitFor(kPrompt)) << terminal.Shown();
    EXPECT_EQ(terminal.Shown().find("Secret pw"), std::string::npos) << terminal.Shown();
    EXPECT_EQ(terminal.Shown().find("\x1b[31m"), std::string::npos) << "no raw escape reaches the terminal";
}

}  // namespace
}  // namespace vendriks
