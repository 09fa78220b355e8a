#pragma once

#include <cstdint>

#include "tests/support/fixed_clock.h"

namespace vendriks::test {

// The day every UI test runs on, unless a test sets the clock otherwise.
constexpr Date kTestToday{2026, 12, 12};
constexpr std::uint32_t kTestTicks = 1000;

// The clock installed as the program's clock for the UI tests.
FixedClock& TestClock();

}  // namespace vendriks::test
