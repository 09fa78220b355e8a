#include "framework/app_clock.h"

namespace vendriks::fw {

namespace {
Clock* installed = nullptr;
}

Clock& AppClock() {
    static SystemClock system;
    return installed != nullptr ? *installed : system;
}

void SetAppClock(Clock* clock) { installed = clock; }

}  // namespace vendriks::fw
