/*
 * Times planned_profile() over programs of growing length and fits the results to linear growth.
 */
#include <benchmark/benchmark.h>

#include "orvo_core/src/profile.hpp"

namespace orvo_core {
namespace {

// A program of `count` steps: start, then heat / hold / natural cool repeating, then end.
Program program_with_steps(std::size_t count) {
    Program p = Program::create("Bench");
    // Counting starts at 2 because create() already supplies the start and end steps. With count 5
    // the loop appends a cool (i = 2), a heat to 1003 (i = 3) and a hold (i = 4).
    for (std::size_t i = 2; i < count; ++i) {
        switch (i % 3) {
            case 0:
                p.append_step(Step::heat(RampStep{1000.0 + static_cast<double>(i), 3.0, std::nullopt,
                                                  TimeUnit::Hours, false}));
                break;
            case 1:
                p.append_step(Step::hold(HoldStep{30.0, TimeUnit::Minutes, false}));
                break;
            default:
                p.append_step(Step::cool(RampStep{200.0, std::nullopt, std::nullopt, TimeUnit::Minutes, false}));
                break;
        }
    }
    return p;
}

void BM_PlannedProfile(benchmark::State& state) {
    // Built before the timed loop, so only the planning is measured.
    const Program program = program_with_steps(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        PlannedProfile profile = planned_profile(program, 20.0);
        // Keeps the compiler from dropping a result nobody reads.
        benchmark::DoNotOptimize(profile);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlannedProfile)->Arg(5)->Arg(20)->Arg(80)->Arg(320)->Complexity(benchmark::oN);

}  // namespace
}  // namespace orvo_core
