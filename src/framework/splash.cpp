/*
 * Shows a splash picture centred on the primary screen, runs optional work, then waits out what is
 * left of a fixed time counted from the show. SplashOrigin centres the picture, and WaitTicks
 * sleeps against the clock's 32-bit tick count; ShowSplashScreen ties the two together and returns
 * the window, which lives only as long as the caller keeps it.
 */
#include "framework/splash.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <chrono>
#include <thread>

#include "framework/resources.h"

namespace vendriks::fw {

namespace {
constexpr std::uint32_t kMillisecondsPerSecond = 1000;
constexpr std::uint32_t kSleepStep = 10;
}  // namespace

QPoint SplashOrigin(const QSize& screen, const QSize& picture) {
    return QPoint(screen.width() / 2 - picture.width() / 2, screen.height() / 2 - picture.height() / 2);
}

void WaitTicks(const Clock& clock, std::uint32_t start, std::uint32_t milliseconds,
               const std::function<void(std::uint32_t)>& sleepMilliseconds) {
    // For example, start 0xFFFFFF00 plus 0x200 gives end 0x100, which is not above start, so there
    // is no wait; zero milliseconds also returns at once.
    const std::uint32_t end = start + milliseconds;  // wraps
    if (!(start < end)) {
        return;
    }
    // A count below start, as after a wrap, also ends the wait.
    for (std::uint32_t now = clock.TickCount(); now >= start && now < end; now = clock.TickCount()) {
        // Each sleep is at most 10 ms: with 3 ms left it sleeps 3.
        sleepMilliseconds(std::min(kSleepStep, end - now));
    }
}

std::unique_ptr<QWidget> ShowSplashScreen(const Clock& clock, int seconds, const std::string& bitmapName,
                                          const std::function<void()>& meanwhile) {
    std::unique_ptr<QWidget> window;
    const QPixmap picture = LoadBitmapResource(bitmapName);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!picture.isNull() && screen != nullptr) {
        auto* label = new QLabel(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window.reset(label);
        const QSize size = picture.deviceIndependentSize().toSize();
        label->setPixmap(picture);
        label->setFixedSize(size);
        const QRect area = screen->geometry();
        label->move(area.topLeft() + SplashOrigin(area.size(), size));
        label->show();
        // The picture is painted now, before meanwhile can hold up the event loop.
        label->repaint();
        QApplication::processEvents();
    }
    // The time meanwhile takes counts toward the wait.
    const std::uint32_t shown = clock.TickCount();
    if (meanwhile) {
        meanwhile();
    }
    // A negative seconds means no wait; 3 gives 3000 ms.
    const std::uint32_t wait = static_cast<std::uint32_t>(seconds < 0 ? 0 : seconds) * kMillisecondsPerSecond;
    WaitTicks(clock, shown, wait, [](std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
    return window;
}

}  // namespace vendriks::fw
