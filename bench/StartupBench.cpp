// What a player and a designer wait for before anything plays.
//
// BM_ProcessFirstHeadlessFrame starts the game's own executable for one headless frame and
// measures the whole process, real time: loader, content, sounds and sprites, the first frame,
// exit. The goal is at most 40 ms. Each start is a fresh process, so nothing is cached between
// iterations; cpu_ms is the process's own CPU time (user + system), which a busy machine does not
// inflate the way it does the wall time.
//
// BM_BalanceRun plays the designer's 60-fight balance table on every CPU the process may use and
// reports the CPU time of all its threads: each fight opens a world of its own, so this is where
// start-up costs multiply.
#include "app/Balance.hpp"
#include "engine/core/Cpus.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

void BM_ProcessFirstHeadlessFrame(benchmark::State& state) {
    const char* argv[] = {RIPOSTE_EXECUTABLE, "--headless", "--seconds", "0.01", nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    double cpuMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start " RIPOSTE_EXECUTABLE);
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the headless frame failed");
            break;
        }
        cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
    }
    posix_spawn_file_actions_destroy(&quiet);
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessFirstHeadlessFrame)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

void BM_BalanceRun(benchmark::State& state) {
    app::BalanceRun run;
    run.content = RIPOSTE_SOURCE_CONTENT;
    run.fights = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string table;
        if (app::RunBalance(run, table) != 0) {
            state.SkipWithError("the balance run could not start");
            break;
        }
        benchmark::DoNotOptimize(table);
    }
    state.counters["threads"] = engine::AllowedCpus();
}
BENCHMARK(BM_BalanceRun)->ArgName("fights")->Arg(60)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
