#pragma once

#include <QLockFile>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/dialog.h"
#include "framework/session_end.h"

namespace vendriks {

// The application object: shows the splash picture, then runs the main
// window modally until it ends; the program ends with it. Commands that no
// window handles (the help commands) reach it.
class CMainApp {
public:
    // dataDir holds every data file: the working directory in the program.
    explicit CMainApp(std::filesystem::path dataDir);
    ~CMainApp();
    CMainApp(const CMainApp&) = delete;
    CMainApp& operator=(const CMainApp&) = delete;

    // Shows the splash picture for one second by the tick count; behind it
    // the program takes the data folder's lock and makes its main window.
    bool InitApplication();
    // Runs the main window until it ends; false, so that the program ends.
    // When another copy already works in the data folder, says so and ends
    // without touching any file.
    bool InitInstance();
    // True when another copy held the data folder and this one ended
    // without touching it: the program ends with a failure status.
    bool AnotherCopyRuns() const { return anotherCopyRuns_; }

    // Contents, Help Topics and the framework's help command; true when
    // the command was one of them.
    static bool OnApplicationCommand(int commandId);

private:
    // Saves what the main window holds without asking: the session ends.
    // What was lost when a save failed, in words.
    std::optional<std::string> SaveNow();
    // A stop signal: saves, lets go of the lock and ends the program, with
    // a status other than 0 when the save lost something.
    void Stop();

    // One copy of the program per data folder: takes the lock, clears the
    // temporary files that saves cut short by a crash left behind, and
    // makes the main window. Nothing shows.
    void PrepareInstance();

    std::filesystem::path dataDir_;
    std::unique_ptr<QWidget> splash_;
    std::unique_ptr<QLockFile> lock_;
    bool anotherCopyRuns_ = false;
    std::unique_ptr<fw::Dialog> mainWindow_;
    // Answers stop signals and the session's end from the start; a child of
    // the application object, so that it can be found there.
    std::unique_ptr<fw::SessionEnd> sessionEnd_;
};

}  // namespace vendriks
