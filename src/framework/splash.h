#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/clock.h"

class QWidget;

namespace vendriks::fw {

// Where the splash picture goes: x = W/2 - w/2 and y = H/2 - h/2, each
// halving truncated toward zero (a small screen gives a negative origin).
QPoint SplashOrigin(const QSize& screen, const QSize& picture);

// Waits until the clock's tick count reaches start + milliseconds. When that
// end wraps past the top of the 32-bit count there is no wait. Sleeps in
// small steps through sleep rather than spinning.
void WaitTicks(const Clock& clock, std::uint32_t start, std::uint32_t milliseconds,
               const std::function<void(std::uint32_t)>& sleepMilliseconds);

// Shows the named bitmap in a frameless window at SplashOrigin on the
// primary screen, does the work meanwhile (if any) and waits what is left of
// seconds by the clock, counted from the show. The window stays until the
// returned object is destroyed (the program drops it once its main window
// shows). A missing bitmap draws nothing but the wait is kept.
std::unique_ptr<QWidget> ShowSplashScreen(const Clock& clock, int seconds, const std::string& bitmapName,
                                          const std::function<void()>& meanwhile = {});

}  // namespace vendriks::fw
