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

// The one system clock of the process.
Clock& TheSystemClock();

}  // namespace vendriks
