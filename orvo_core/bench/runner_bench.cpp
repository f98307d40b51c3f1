#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "orvo_core/src/runner.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace orvo_core {
namespace {

namespace fs = std::filesystem;

// A firing of about `hours` hours: heat to 1000 °C, hold, controlled cool-down to 200 °C, in 4 : 2 : 4.
Program firing_of(double hours) {
    Program p = Program::create("Bench");
    p.steps[0].set_notify(false);
    p.steps[1].set_notify(false);
    p.append_step(Step::heat(RampStep{1000.0, std::nullopt, hours * 0.4 * 60.0, TimeUnit::Hours, false}));
    p.append_step(Step::hold(HoldStep{hours * 0.2 * 60.0, TimeUnit::Hours, false}));
    p.append_step(Step::cool(RampStep{200.0, std::nullopt, hours * 0.4 * 60.0, TimeUnit::Hours, false}));
    return p;
}

// A whole run at simulation speed 100 (10 simulated seconds per tick), from start to finished, with every
// protocol save going to a temporary data root.
void BM_WholeRun(benchmark::State& state) {
    const orvo_test::TempDir temp;
    const fs::path& root = temp.path;
    const Program program = firing_of(static_cast<double>(state.range(0)));
    std::size_t ticks = 0;
    for (auto _ : state) {
        ProgramRunner runner(root);
        if (!runner.start(program).ok()) {
            state.SkipWithError("start failed");
            break;
        }
        while (runner.state() == RunnerState::Running) {
            benchmark::DoNotOptimize(runner.tick(0.1 * 100));
            ++ticks;
        }
        if (runner.state() != RunnerState::Finished) state.SkipWithError("run did not finish");
    }
    state.counters["ticks_per_run"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WholeRun)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace orvo_core
