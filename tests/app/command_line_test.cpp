// The program on a terminal: --help, --version, a command line it does not
// take and a start without a display each end at once with their status and
// their text, and make nothing; the data folder it is given is made for its
// owner alone, whatever the umask; the launcher hands it the default folder.

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "tests/support/file_faults.h"
#include "tests/support/scratch_dir.h"

namespace vendriks::test {
namespace {

constexpr int kProcessMs = 60000;
const char* const kNoDisplayLine =
    "vendriks: no desktop display can be opened (DISPLAY or WAYLAND_DISPLAY); run it in a desktop session, or "
    "without one: xvfb-run vendriks (xvfb-run is in the package xvfb)\n";

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program in dir with the arguments; without a display when asked.
Finished RunProgram(const ScratchDir& dir, const QStringList& args, bool display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!display) {
        // A Wayland compositor is found through XDG_RUNTIME_DIR too.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
            environment.remove(QString::fromLatin1(name));
        }
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
    program.start(QStringLiteral(VENDRIKS_PROGRAM), args);
    if (!program.waitForFinished(kProcessMs)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    Finished finished;
    finished.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    finished.out = program.readAllStandardOutput().toStdString();
    finished.err = program.readAllStandardError().toStdString();
    return finished;
}

TEST(CommandLine, AnswersOnTheTerminalWithItsStatusAndMakesNothing) {
    const std::string usage = UsageText();
    const struct {
        const char* name;
        QStringList args;
        bool display;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"help", {"--help"}, true, 0, usage, ""},
        {"help before a folder", {"--help", "new"}, true, 0, usage, ""},
        {"version", {"--version"}, true, 0, "Vendriks 1.08\n", ""},
        {"version without a display", {"--version"}, false, 0, "Vendriks 1.08\n", ""},
        {"unknown option", {"--colour", "new"}, true, 2, "", "vendriks: unknown option --colour\n" + usage},
        {"short unknown option", {"-x"}, true, 2, "", "vendriks: unknown option -x\n" + usage},
        {"two folders", {"new", "other"}, true, 2, "", "vendriks: one data folder at most, not 2\n" + usage},
        {"an empty folder name", {""}, true, 2, "", "vendriks: the data folder's name is empty\n" + usage},
        {"no display", {"new"}, false, 1, "", kNoDisplayLine},
        {"no display, the current folder", {}, false, 1, "", kNoDisplayLine},
    };
    for (const auto& c : cases) {
        const ScratchDir dir;
        const Finished finished = RunProgram(dir, c.args, c.display);
        EXPECT_EQ(finished.status, c.status) << c.name << ": " << finished.err;
        EXPECT_EQ(finished.out, c.out) << c.name;
        EXPECT_EQ(finished.err, c.err) << c.name;
        EXPECT_TRUE(dir.Names().empty()) << c.name << ": made " << *dir.Names().begin();
    }
}

TEST(CommandLine, UsageNamesTheOneDataFolderAndTheOptions) {
    const std::string usage = UsageText();
    for (const char* part : {"vendriks [DATA-FOLDER]", "$XDG_DATA_HOME/vendriks", "~/.local/share/vendriks",
                             "--help", "--version", "\"--\""}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
}

TEST(CommandLine, AFolderThatLooksLikeAnOptionFollowsTheEndOfOptions) {
    const CommandLine line = ParseCommandLine({"--", "-bills"});
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_EQ(line.dataFolder, "-bills");
    EXPECT_EQ(ParseCommandLine({}).dataFolder, "");
}

// The program makes the folder it is given, and the folders on the way to
// it, for their owner alone whatever the umask, and works in it (its lock
// appears there).
TEST(DataFolder, TheProgramMakesItForItsOwnerAloneAndWorksInIt) {
    const ScratchDir scratch;
    const std::filesystem::path data = scratch.Path() / "new" / "vendriks";
    const ScopedUmask umask(022);
    QProcess program;
    program.start(QStringLiteral(VENDRIKS_PROGRAM), {QString::fromStdString(data.string())});
    ASSERT_TRUE(program.waitForStarted());
    QDeadlineTimer deadline(std::chrono::seconds(60));
    while (!std::filesystem::exists(data / "Vendriks.lock") && !deadline.hasExpired() &&
           program.state() == QProcess::Running) {
        QTest::qWait(50);
    }
    program.kill();
    program.waitForFinished();
    EXPECT_TRUE(std::filesystem::exists(data / "Vendriks.lock")) << program.readAllStandardError().toStdString();
    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(data.parent_path()), 0700u);
}

// The launcher hands the program the default data folder when the command
// line names none, and the command line as it is otherwise.
TEST(DataFolder, TheLauncherNamesTheDefaultFolderWhenNoneIsGiven) {
    // A program that says its arguments, one a line.
    const ScratchDir scratch;
    const std::filesystem::path sayArguments = scratch.Path() / "say-arguments";
    ScratchDir::Write(sayArguments, "#!/bin/sh\nprintf '%s\\n' \"$@\"\n");
    std::filesystem::permissions(sayArguments, std::filesystem::perms::owner_all);
    const struct {
        QStringList args;
        const char* xdgDataHome;
        std::string out;
    } cases[] = {
        {{}, "/xdg/data", "/xdg/data/vendriks\n"},
        {{}, "", "/home/anna/.local/share/vendriks\n"},
        {{"--help"}, "/xdg/data", "--help\n"},
        {{"bills", "more"}, "/xdg/data", "bills\nmore\n"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VENDRIKS_PROGRAM"), QString::fromStdString(sayArguments.string()));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromLatin1(c.xdgDataHome));
        environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/anna"));
        QProcess launcher;
        launcher.setProcessEnvironment(environment);
        launcher.start(QStringLiteral("sh"), QStringList{QStringLiteral(VENDRIKS_SOURCE_DIR "/dist/vendriks.in")} + c.args);
        ASSERT_TRUE(launcher.waitForFinished(kProcessMs));
        EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
        EXPECT_EQ(launcher.readAllStandardOutput().toStdString(), c.out) << c.args.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace vendriks::test
