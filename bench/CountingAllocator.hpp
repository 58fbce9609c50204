#pragma once
// A counting allocator for the benchmark program: CountingAllocator.cpp replaces the global
// operator new and delete of riposte_bench, so a benchmark can report how many heap allocations
// a frame makes (the goal in steady play is none):
//
//   bench::AllocsPerIteration allocs(state);     // after the warm-up, before the loop
//   for (auto _ : state) world.Tick(1.0f / 60.0f);
//   // on leaving scope: counter "allocs_per_frame" = allocations on this thread / iterations
//
// To find where the allocations come from, run one benchmark with RIPOSTE_ALLOC_SITES=FILE:
// what its measured part allocates is written to FILE at the end, by call stack with a count
// each (function names as the linker exports them; `c++filt` demangles them). Recording is
// slow: the timings of such a run mean nothing.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

/// Heap allocations made through operator new on this thread since it started.
uint64_t AllocationCount();

/// While alive, this thread's allocations are recorded by call stack when RIPOSTE_ALLOC_SITES
/// names a file (written when the program ends); otherwise it does nothing.
class SiteWatch {
public:
    SiteWatch();
    ~SiteWatch() { End(); }
    /// Stops recording before the end of its scope.
    void End();
    SiteWatch(const SiteWatch&) = delete;
    SiteWatch& operator=(const SiteWatch&) = delete;

private:
    bool watching_ = false;
};

/// Counts this thread's allocations over its lifetime and reports them per benchmark iteration
/// (and records their sites, see above).
class AllocsPerIteration {
public:
    explicit AllocsPerIteration(benchmark::State& state, const char* counter = "allocs_per_frame")
        : state_(state), counter_(counter), start_(AllocationCount()) {}
    ~AllocsPerIteration() {
        const uint64_t allocations = AllocationCount() - start_;
        sites_.End();
        state_.counters[counter_] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    }
    AllocsPerIteration(const AllocsPerIteration&) = delete;
    AllocsPerIteration& operator=(const AllocsPerIteration&) = delete;

private:
    benchmark::State& state_;
    const char* counter_;
    SiteWatch sites_;
    uint64_t start_;
};

}  // namespace bench
