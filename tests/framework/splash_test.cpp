#include "framework/splash.h"

#include "tests/support/fixed_clock.h"

#include <QScreen>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace vendriks::fw {
namespace {

TEST(Splash, OriginHalvesScreenAndPictureSeparatelyTowardZero) {
    const struct {
        QSize screen;
        QSize picture;
        QPoint origin;
    } cases[] = {
        {{1025, 769}, {327, 171}, {349, 299}},
        {{1024, 768}, {327, 171}, {349, 299}},
        {{327, 171}, {327, 171}, {0, 0}},
        {{328, 172}, {327, 171}, {1, 1}},
        {{200, 100}, {327, 171}, {-63, -35}},  // smaller screen: clipped at its edges
        {{0, 0}, {327, 171}, {-163, -85}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplashOrigin(c.screen, c.picture), c.origin) << c.screen.width() << "x" << c.screen.height();
    }
}

// A clock that moves on by the time slept.
class SleepingClock : public Clock {
public:
    explicit SleepingClock(std::uint32_t ticks) : ticks_(ticks) {}
    Date Today() const override { return Date{}; }
    std::uint32_t TickCount() const override { return ticks_; }
    void Sleep(std::uint32_t ms) {
        sleeps.push_back(ms);
        ticks_ += ms;
    }
    std::vector<std::uint32_t> sleeps;

private:
    std::uint32_t ticks_;
};

std::uint32_t TotalSleep(const std::vector<std::uint32_t>& sleeps) {
    std::uint32_t total = 0;
    for (std::uint32_t s : sleeps) {
        total += s;
    }
    return total;
}

// The wait counts from its start, so work done since (the program's start-up
// behind the splash) shortens it.
TEST(Splash, WaitLastsTheMillisecondsUnlessTheEndWraps) {
    const struct {
        std::uint32_t start;
        std::uint32_t workedSince;
        std::uint32_t slept;
    } cases[] = {
        {0, 0, 1000},
        {123456, 0, 1000},
        {123456, 300, 700},
        {123456, 1000, 0},
        {123456, 5000, 0},
        {0xFFFFFFFFu - 1000u, 0, 1000},  // the end is the last tick: still a full wait
        {0xFFFFFFFFu - 999u, 0, 0},      // the end wraps past the top: no wait
        {0xFFFFFFFFu, 0, 0},
    };
    for (const auto& c : cases) {
        SleepingClock clock(c.start + c.workedSince);
        WaitTicks(clock, c.start, 1000, [&](std::uint32_t ms) { clock.Sleep(ms); });
        EXPECT_EQ(TotalSleep(clock.sleeps), c.slept) << c.start << " + " << c.workedSince;
        // It sleeps in small steps rather than once or by spinning.
        for (std::uint32_t step : clock.sleeps) {
            EXPECT_GT(step, 0u);
            EXPECT_LE(step, 10u);
        }
    }
}

TEST(Splash, ShowsTheBitmapCentredAndWaitsBySecondsOfTheClock) {
    // A clock already at the top of its count: the wait is skipped, so the
    // test does not sleep.
    FixedClock clock(Date{}, 0xFFFFFFFFu);
    std::unique_ptr<QWidget> splash = ShowSplashScreen(clock, 1, "SPLASHSCREEN");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(327, 171));
    EXPECT_TRUE(splash->isVisible());
    const QSize screen = splash->screen()->geometry().size();
    EXPECT_EQ(splash->pos(), QPoint(screen.width() / 2 - 327 / 2, screen.height() / 2 - 171 / 2));
    // Drawn from its lines at the screen's density: sharp at any pixel ratio.
    const auto* label = qobject_cast<const QLabel*>(splash.get());
    ASSERT_NE(label, nullptr);
    const qreal ratio = splash->devicePixelRatio();
    EXPECT_EQ(label->pixmap().devicePixelRatio(), ratio);
    EXPECT_EQ(label->pixmap().size(), QSize(327, 171) * ratio);
    EXPECT_EQ(ShowSplashScreen(clock, 1, "NO SUCH BITMAP"), nullptr);
}

}  // namespace
}  // namespace vendriks::fw
