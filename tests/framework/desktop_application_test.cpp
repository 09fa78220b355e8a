#include "framework/desktop_application.h"

#include <gtest/gtest.h>

namespace vendriks::fw {
namespace {

// On a Wayland desktop that runs an X server too, the program asks for X11
// first, where the window manager frames its fixed-size dialogs without a
// maximize button; a platform the person names stays theirs.
TEST(DesktopApplication, AsksForX11FirstOnAWaylandDesktopWithAnXServer) {
    const struct {
        const char* requested;
        const char* wayland;
        const char* x11;
        const char* platform;
    } cases[] = {
        {"", "wayland-0", ":0", "xcb;wayland"},
        {"", "wayland-0", "", ""},
        {"", "", ":0", ""},
        {"", "", "", ""},
        {"wayland", "wayland-0", ":0", ""},
        {"offscreen", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlatformChoice(c.requested, c.wayland, c.x11), c.platform)
            << "QT_QPA_PLATFORM=" << c.requested << " WAYLAND_DISPLAY=" << c.wayland << " DISPLAY=" << c.x11;
    }
}

}  // namespace
}  // namespace vendriks::fw
