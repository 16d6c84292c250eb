// The benchmark executable's entry.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
