// The main of the benchmarks that draw: an offscreen application around the benchmark run, with the
// allocator set up as the client's main sets it.
#include "core/platform/freed_memory.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    qv::boundAllocatorPools();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
