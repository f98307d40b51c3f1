// Start-up of the application against a minimal Qt Quick window (run by hand, not a test).
//
//   StartUp: time from starting a process until its window has shown its first frame, offscreen, and the
//     process's peak resident memory at that frame, for the application (orvo_startup_app: the start-up of
//     `orvo`) and for the minimal window (orvo_startup_minimal: one Text, only Qt). The application starts in a
//     data directory that an earlier start has prepared, as every start after the very first one does; its
//     very first start (a fresh data directory: directories made, the sample program written and flushed) is
//     measured too, as app_first_ms and first_time_ratio, and so is a start in a data directory stocked like
//     that of a kiln in long use (1000 programs and the 100 day-long protocols of day_long_firing.hpp), as
//     app_stocked_ms and stocked_time_ratio. The children run in turns (first start, minimal, start, minimal, stocked start,
//     minimal …) so that a change of the machine's load meets all alike. Counters: the median times, the
//     largest peak memories and the ratios app / minimal.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_core/src/sample_program.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_deploy/src/process.hpp"
#include "orvo_test_support/src/temp_dir.hpp"
#include "orvo_ui/bench/day_long_firing.hpp"

namespace {

constexpr int stocked_programs = 1000;

struct Sample {
    double ms = 0.0;
    long peak_kib = 0;
};

// Runs one child to its first frame; false when it did not report.
bool run_child(std::string_view program, std::span<const std::string_view> args, Sample& sample) {
    const auto start = std::chrono::steady_clock::now();
    auto ran = orvo_deploy::process::run_process(program, args);
    const auto end = std::chrono::steady_clock::now();
    if (!ran || !ran.value().exit.success() || ran.value().stdout_bytes.empty()) {
        return false;
    }
    sample.ms = std::chrono::duration<double, std::milli>(end - start).count();
    sample.peak_kib = std::stol(ran.value().stdout_bytes);
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

void StartUp(benchmark::State& state) {
    const auto rounds = static_cast<int>(state.range(0));
    std::vector<double> app_ms;
    std::vector<double> first_ms;
    std::vector<double> minimal_ms;
    long app_kib = 0;
    long minimal_kib = 0;
    std::vector<double> stocked_ms;
    orvo_test::TempDir prepared_dir;
    const std::string prepared = (prepared_dir.path / "data").string();
    const std::string_view prepared_args[] = {prepared};
    orvo_test::TempDir stocked_dir;
    const std::string stocked = (stocked_dir.path / "data").string();
    const std::string_view stocked_args[] = {stocked};
    for (auto _ : state) {
        Sample sample;
        if (!run_child(ORVO_STARTUP_APP, prepared_args, sample) || !run_child(ORVO_STARTUP_APP, stocked_args, sample)) {
            state.SkipWithError("the application did not reach its first frame");
            return;
        }
        for (int n = 0; n < orvo_bench::protocol_count; ++n) {
            if (!orvo_core::ProtocolStore::save(orvo_core::protocols_dir(stocked), orvo_bench::day_long_firing(n))) {
                state.SkipWithError("cannot write the protocols");
                return;
            }
        }
        for (int n = 0; n < stocked_programs; ++n) {
            orvo_core::Program program = orvo_core::sample_program();
            program.name = "Glasur " + std::to_string(n);
            if (!orvo_core::ProgramStore::save(orvo_core::programs_dir(stocked), program)) {
                state.SkipWithError("cannot write the programs");
                return;
            }
        }
        for (int round = 0; round < rounds; ++round) {
            orvo_test::TempDir fresh_dir;
            const std::string fresh = (fresh_dir.path / "data").string();
            const std::string_view fresh_args[] = {fresh};
            Sample first;
            Sample app;
            Sample full;
            Sample minimal[3];
            if (!run_child(ORVO_STARTUP_APP, fresh_args, first) || !run_child(ORVO_STARTUP_MINIMAL, {}, minimal[0]) ||
                !run_child(ORVO_STARTUP_APP, prepared_args, app) || !run_child(ORVO_STARTUP_MINIMAL, {}, minimal[1]) ||
                !run_child(ORVO_STARTUP_APP, stocked_args, full) || !run_child(ORVO_STARTUP_MINIMAL, {}, minimal[2])) {
                state.SkipWithError("a child did not reach its first frame");
                return;
            }
            first_ms.push_back(first.ms);
            app_ms.push_back(app.ms);
            stocked_ms.push_back(full.ms);
            app_kib = std::max({app_kib, app.peak_kib, first.peak_kib, full.peak_kib});
            for (const Sample& m : minimal) {
                minimal_ms.push_back(m.ms);
                minimal_kib = std::max(minimal_kib, m.peak_kib);
            }
        }
    }
    const double app_median = median(app_ms);
    const double first_median = median(first_ms);
    const double minimal_median = median(minimal_ms);
    state.counters["app_ms"] = app_median;
    state.counters["app_first_ms"] = first_median;
    state.counters["minimal_ms"] = minimal_median;
    state.counters["time_ratio"] = app_median / minimal_median;
    state.counters["first_time_ratio"] = first_median / minimal_median;
    state.counters["app_stocked_ms"] = median(stocked_ms);
    state.counters["stocked_time_ratio"] = median(stocked_ms) / minimal_median;
    state.counters["app_peak_kib"] = static_cast<double>(app_kib);
    state.counters["minimal_peak_kib"] = static_cast<double>(minimal_kib);
    state.counters["memory_ratio"] = static_cast<double>(app_kib) / static_cast<double>(minimal_kib);
}
BENCHMARK(StartUp)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
