// Vendriks: recurring bills for several people sharing one computer.
//
// The command line names the data folder (command_line.h); the program works
// in it, or in the directory it was started in when none is named.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_app.h"
#include "framework/desktop_application.h"
#include "framework/templates.h"

int main(int argc, char* argv[]) {
    const vendriks::CommandLine line = vendriks::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.action != vendriks::CommandLine::Action::Run) {
        return vendriks::AnswerOnTerminal(line);
    }
    const vendriks::fw::DesktopApplication desktop(argv[0], &vendriks::SayNoDisplay);
    // The desktop matches the windows to the installed menu entry (its icon
    // and name) by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.vendriks.vendriks"));
    vendriks::fw::InitResources();

    std::string why;
    if (!line.dataFolder.empty() && !vendriks::EnterDataFolder(line.dataFolder, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return vendriks::kStatusFailure;
    }
    vendriks::CMainApp app(std::filesystem::current_path());
    if (app.InitApplication()) {
        app.InitInstance();
    }
    return app.AnotherCopyRuns() ? vendriks::kStatusFailure : vendriks::kStatusOk;
}
