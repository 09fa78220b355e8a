// The main of the window benchmarks: the tests' deterministic application,
// offscreen, then Google Benchmark.

#include <QApplication>
#include <benchmark/benchmark.h>

#include "tests/support/ui_test_app.h"

int main(int argc, char** argv) {
    vendriks::test::PrepareTestApplication();
    QApplication app(argc, argv);
    vendriks::test::ConfigureTestApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
