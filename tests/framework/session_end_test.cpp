// The stop signals reach the program as a Qt signal from the event loop, the
// handlers found before are back once the object ends, and a stop signal the
// program was started with ignored stays ignored.

#include "framework/session_end.h"

#include <signal.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vendriks::fw {
namespace {

constexpr int kWaitMs = 5000;

// A handler of the test's own, found in place before the object is made.
extern "C" void HandlerFoundBefore(int) {}

struct sigaction ActionOf(int number) {
    struct sigaction action {};
    ::sigaction(number, nullptr, &action);
    return action;
}

// Sets the disposition of a signal for the length of a test.
class ScopedDisposition {
public:
    ScopedDisposition(int number, void (*handler)(int)) : number_(number) {
        struct sigaction action {};
        action.sa_handler = handler;
        ::sigemptyset(&action.sa_mask);
        ::sigaction(number_, &action, &old_);
    }
    ~ScopedDisposition() { ::sigaction(number_, &old_, nullptr); }
    ScopedDisposition(const ScopedDisposition&) = delete;
    ScopedDisposition& operator=(const ScopedDisposition&) = delete;

private:
    int number_;
    struct sigaction old_ {};
};

TEST(SessionEnd, EachStopSignalArrivesThroughTheEventLoop) {
    for (const int number : SessionEnd::kStopSignals) {
        SCOPED_TRACE(number);
        const ScopedDisposition found(number, HandlerFoundBefore);
        {
            SessionEnd end;
            QSignalSpy stops(&end, &SessionEnd::StopRequested);
            ASSERT_EQ(::raise(number), 0);
            EXPECT_EQ(stops.count(), 0) << "nothing happens inside the handler";
            ASSERT_TRUE(stops.wait(kWaitMs));
            EXPECT_EQ(stops.takeFirst().at(0).toInt(), number);
            ASSERT_EQ(::raise(number), 0);
            ASSERT_EQ(::raise(number), 0);
            ASSERT_TRUE(stops.wait(kWaitMs));
            EXPECT_LE(stops.count(), 2);
        }
        EXPECT_EQ(ActionOf(number).sa_handler, HandlerFoundBefore) << "the handler found before is back";
    }
}

// A program started by nohup finds SIGHUP ignored, and must go on when the
// terminal hangs up; a stop signal left at its default is answered.
TEST(SessionEnd, AStopSignalFoundIgnoredStaysIgnored) {
    for (const int number : SessionEnd::kStopSignals) {
        SCOPED_TRACE(number);
        for (const bool ignored : {true, false}) {
            SCOPED_TRACE(ignored ? "ignored" : "default");
            const ScopedDisposition found(number, ignored ? SIG_IGN : SIG_DFL);
            {
                SessionEnd end;
                QSignalSpy stops(&end, &SessionEnd::StopRequested);
                const struct sigaction during = ActionOf(number);
                if (ignored) {
                    EXPECT_EQ(during.sa_handler, SIG_IGN);
                    ASSERT_EQ(::raise(number), 0);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(stops.count(), 0) << "an ignored signal is not answered";
                } else {
                    // Raised at its default, the signal would end the tests.
                    ASSERT_NE(during.sa_handler, SIG_DFL);
                    ASSERT_EQ(::raise(number), 0);
                    ASSERT_TRUE(stops.wait(kWaitMs));
                    EXPECT_EQ(stops.takeFirst().at(0).toInt(), number);
                }
            }
            EXPECT_EQ(ActionOf(number).sa_handler, ignored ? SIG_IGN : SIG_DFL) << "what was found is back";
        }
    }
}

}  // namespace
}  // namespace vendriks::fw
