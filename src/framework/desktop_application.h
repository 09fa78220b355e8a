#pragma once

// The application object on the desktop's display.
//
// Qt is handed the program's name alone, so that no argument of the
// program's reaches it, and on a Wayland desktop that runs an X server too
// it is asked for X11 first: there the window manager draws the frames, and
// a fixed-size dialog gets no maximize button (the frames that Qt draws
// itself on Wayland offer one on every window). A platform named in
// QT_QPA_PLATFORM is left alone.
//
// When no display can be opened, Qt's own complaint (and its advice to
// reinstall) is dropped: noDisplay says so in the program's words, and the
// process ends with a failure status.

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

namespace vendriks::fw {

class DesktopApplication {
public:
    DesktopApplication(const char* programPath, void (*noDisplay)());
    ~DesktopApplication();
    DesktopApplication(const DesktopApplication&) = delete;
    DesktopApplication& operator=(const DesktopApplication&) = delete;

private:
    // Qt keeps the arguments for the application's whole life.
    std::vector<std::string> texts_;
    std::vector<char*> arguments_;
    int count_ = 0;
    std::unique_ptr<QApplication> application_;
};

// The platforms to ask Qt for, given the environment's QT_QPA_PLATFORM,
// WAYLAND_DISPLAY and DISPLAY; empty for Qt's own choice.
std::string PlatformChoice(const std::string& requested, const std::string& waylandDisplay,
                           const std::string& x11Display);

}  // namespace vendriks::fw
