/*
 * Gives tests a Clock whose date and tick count change only through the two setters, so a test can
 * fix today and move it between steps.
 */
#pragma once

#include <cstdint>

#include "core/clock.h"

namespace vendriks {

// A clock that stands still.
class FixedClock : public Clock {
public:
    // The tick count starts at 0 unless given.
    explicit FixedClock(Date today, std::uint32_t ticks = 0) : today_(today), ticks_(ticks) {}
    Date Today() const override { return today_; }
    std::uint32_t TickCount() const override { return ticks_; }
    void SetToday(Date today) { today_ = today; }
    void SetTickCount(std::uint32_t ticks) { ticks_ = ticks; }

private:
    Date today_;
    std::uint32_t ticks_;
};

}  // namespace vendriks
