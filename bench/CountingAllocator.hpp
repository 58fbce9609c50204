#pragma once
// A counting allocator for the benchmark program: CountingAllocator.cpp replaces the global
// operator new and delete of riposte_bench, so a benchmark can report how many heap allocations
// a frame makes (the goal in steady play is none):
//
//   bench::AllocsPerIteration allocs(state);     // after the warm-up, before the loop
//   for (auto _ : state) world.Tick(1.0f / 60.0f);
//   // on leaving scope: counter "allocs_per_frame" = allocations on this thread / iterations
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

/// Heap allocations made through operator new on this thread since it started.
uint64_t AllocationCount();

/// Counts this thread's allocations over its lifetime and reports them per benchmark iteration.
class AllocsPerIteration {
public:
    explicit AllocsPerIteration(benchmark::State& state, const char* counter = "allocs_per_frame")
        : state_(state), counter_(counter), start_(AllocationCount()) {}
    ~AllocsPerIteration() {
        state_.counters[counter_] =
            benchmark::Counter(static_cast<double>(AllocationCount() - start_), benchmark::Counter::kAvgIterations);
    }
    AllocsPerIteration(const AllocsPerIteration&) = delete;
    AllocsPerIteration& operator=(const AllocsPerIteration&) = delete;

private:
    benchmark::State& state_;
    const char* counter_;
    uint64_t start_;
};

}  // namespace bench
