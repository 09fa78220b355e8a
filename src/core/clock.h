#pragma once

#include <cstdint>

#include "core/calendar.h"

namespace vendriks {

// Today's local date and the millisecond tick count. The program uses the
// system clock; tests hand in a fixed one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date Today() const = 0;
    virtual std::uint32_t TickCount() const = 0;
};

class SystemClock : public Clock {
public:
    Date Today() const override;
    std::uint32_t TickCount() const override;
};

// A clock that stands still, for tests.
class FixedClock : public Clock {
public:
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
