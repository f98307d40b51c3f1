// Start-up of the application against a minimal Qt Quick window (run by hand, not a test).
//
//   StartUp: time from starting a process until its window has shown its first frame, offscreen, and the
//     process's peak resident memory at that frame, for the application (orvo_startup_app: the start-up of
//     `orvo` in a fresh data directory) and for the minimal window (orvo_startup_minimal: one Text, only Qt).
//     The two run in turns (app, minimal, app, minimal …) so that a change of the machine's load meets both
//     alike. Counters: the median time and the largest peak memory of each, and the ratios app / minimal.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_deploy/src/process.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace {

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
    std::vector<double> minimal_ms;
    long app_kib = 0;
    long minimal_kib = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            orvo_test::TempDir dir;
            const std::string data = (dir.path / "data").string();
            const std::string_view app_args[] = {data};
            Sample app;
            Sample minimal;
            if (!run_child(ORVO_STARTUP_APP, app_args, app) || !run_child(ORVO_STARTUP_MINIMAL, {}, minimal)) {
                state.SkipWithError("a child did not reach its first frame");
                return;
            }
            app_ms.push_back(app.ms);
            minimal_ms.push_back(minimal.ms);
            app_kib = std::max(app_kib, app.peak_kib);
            minimal_kib = std::max(minimal_kib, minimal.peak_kib);
        }
    }
    const double app_median = median(app_ms);
    const double minimal_median = median(minimal_ms);
    state.counters["app_ms"] = app_median;
    state.counters["minimal_ms"] = minimal_median;
    state.counters["time_ratio"] = app_median / minimal_median;
    state.counters["app_peak_kib"] = static_cast<double>(app_kib);
    state.counters["minimal_peak_kib"] = static_cast<double>(minimal_kib);
    state.counters["memory_ratio"] = static_cast<double>(app_kib) / static_cast<double>(minimal_kib);
}
BENCHMARK(StartUp)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
