// The main of the window benchmarks: the tests' deterministic application,
// offscreen, then Google Benchmark.

#include <QApplication>
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/ui_bench_support.h"
#include "tests/support/ui_test_app.h"

namespace vendriks::bench {
namespace {
std::vector<std::function<void()>>& EndWork() {
    static std::vector<std::function<void()>> work;
    return work;
}
}  // namespace

void AtBenchEnd(std::function<void()> work) { EndWork().push_back(std::move(work)); }

}  // namespace vendriks::bench

int main(int argc, char** argv) {
    vendriks::test::PrepareTestApplication();
    QApplication app(argc, argv);
    vendriks::test::ConfigureTestApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& work : vendriks::bench::EndWork()) work();
    return 0;
}
