#pragma once

#include "core/clock.h"

namespace vendriks::fw {

// The clock of the running program: the system clock unless another one is
// installed (tests install a fixed one).
Clock& AppClock();
// Installs a clock (not owned); nullptr goes back to the system clock.
void SetAppClock(Clock* clock);

}  // namespace vendriks::fw
