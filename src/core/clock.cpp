/*
 * Reads the local calendar date and a millisecond tick from the system, and hands out one shared
 * SystemClock through the Clock interface.
 */
#include "core/clock.h"

#include <chrono>
#include <ctime>

namespace vendriks {

Date SystemClock::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::uint32_t SystemClock::TickCount() const {
    // Taken from the steady clock, so the tick never jumps when the wall clock is set.
    const auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_boot).count();
    // The tick count wraps at 2^32 milliseconds, about 49.7 days.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms) & 0xFFFFFFFFu);
}

Clock& TheSystemClock() {
    static SystemClock clock;
    return clock;
}

}  // namespace vendriks
