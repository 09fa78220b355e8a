// The stop signals reach the program as a Qt signal from the event loop, and
// the handlers found before are back once the object ends.

#include "framework/session_end.h"

#include <signal.h>

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vendriks::fw {
namespace {

TEST(SessionEnd, EachStopSignalArrivesThroughTheEventLoop) {
    for (const int number : SessionEnd::kStopSignals) {
        SCOPED_TRACE(number);
        struct sigaction before {};
        before.sa_handler = SIG_IGN;
        ::sigemptyset(&before.sa_mask);
        struct sigaction old {};
        ::sigaction(number, &before, &old);
        {
            SessionEnd end;
            QSignalSpy stops(&end, &SessionEnd::StopRequested);
            ASSERT_EQ(::raise(number), 0);
            EXPECT_EQ(stops.count(), 0) << "nothing happens inside the handler";
            ASSERT_TRUE(stops.wait(5000));
            EXPECT_EQ(stops.takeFirst().at(0).toInt(), number);
            ASSERT_EQ(::raise(number), 0);
            ASSERT_EQ(::raise(number), 0);
            ASSERT_TRUE(stops.wait(5000));
            EXPECT_LE(stops.count(), 2);
        }
        struct sigaction after {};
        ::sigaction(number, nullptr, &after);
        EXPECT_EQ(after.sa_handler, SIG_IGN) << "the handler found before is back";
        ::sigaction(number, &old, nullptr);
    }
}

}  // namespace
}  // namespace vendriks::fw
