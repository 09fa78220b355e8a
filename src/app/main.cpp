// Vendriks: recurring bills for several people sharing one computer.
//
// The program reads no command line and no environment variable of its own;
// its data directory is the working directory it was started in.

#include <QApplication>
#include <filesystem>

#include "app/main_app.h"
#include "framework/templates.h"

int main(int /*argc*/, char* argv[]) {
    // Qt is handed the program name only, so that no argument reaches it.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    // The desktop matches the windows to the installed menu entry (its icon
    // and name) by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.vendriks.vendriks"));
    vendriks::fw::InitResources();

    vendriks::CMainApp app(std::filesystem::current_path());
    if (app.InitApplication()) {
        app.InitInstance();
    }
    return 0;
}
