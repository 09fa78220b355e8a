#pragma once

#include <functional>

namespace vendriks::bench {

// Work to do once the benchmarks have run and before the application goes,
// such as closing windows a benchmark kept open between its runs.
void AtBenchEnd(std::function<void()> work);

}  // namespace vendriks::bench
