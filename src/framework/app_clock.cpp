#include "framework/app_clock.h"

namespace vendriks::fw {

namespace {

Clock* installed = nullptr;

Clock& Current() { return installed != nullptr ? *installed : TheSystemClock(); }

// Asks the clock installed at the moment of each call, so that whoever keeps
// the program's clock follows a clock installed later.
class InstalledClock : public Clock {
public:
    Date Today() const override { return Current().Today(); }
    std::uint32_t TickCount() const override { return Current().TickCount(); }
};

}  // namespace

Clock& AppClock() {
    static InstalledClock clock;
    return clock;
}

void SetAppClock(Clock* clock) { installed = clock; }

}  // namespace vendriks::fw
