// Main of the benchmarks that draw text or show windows: the application object first, on Qt's
// offscreen platform unless the environment names another.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/toolkit/application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
