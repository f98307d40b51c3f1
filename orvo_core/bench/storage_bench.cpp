// Cost of the stores: every listing reads and parses every record file of its directory; loading reads one
// file whole; saving writes one whole file through the crash-safe writer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "orvo_core/src/protocol_json.hpp"
#include "orvo_core/src/sample_program.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace orvo_core;
using namespace std::chrono_literals;

// The sample program under a name of its own.
Program glaze(int n) {
    Program p = sample_program();
    p.name = "Glasur " + std::to_string(n);
    return p;
}

// A finished 24-hour run: a temperature sample every 30 s (2880) and the step events of six steps.
ProtocolRun day_long_run(int n) {
    ProtocolLog log = ProtocolLog::start(Uuid::new_v4(), "Glasur " + std::to_string(n));
    const UtcTime t0 = log.run().started_at;
    for (std::size_t step = 0; step < 6; ++step) {
        log.push(ProtocolEvent::StepStarted{t0 + step * 4h, step, "Heizen"});
        log.push(ProtocolEvent::StepFinished{t0 + step * 4h + 4h, step});
    }
    for (int i = 0; i < 2880; ++i) {
        log.push(ProtocolEvent::TempSample{t0 + i * 30s + 123456789ns, 20.0 + i * 0.4166666666666667, i % 3 != 0});
    }
    log.finish();
    return log.run();
}

void BM_ListPrograms(benchmark::State& state) {
    orvo_test::TempDir dir;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        if (!ProgramStore::save(dir.path, glaze(i)).ok()) state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        auto programs = ProgramStore::list(dir.path);
        if (!programs.ok() || programs->size() != static_cast<std::size_t>(count)) state.SkipWithError("list failed");
        benchmark::DoNotOptimize(programs);
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ListPrograms)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ListProtocols(benchmark::State& state) {
    orvo_test::TempDir dir;
    const auto count = static_cast<int>(state.range(0));
    std::int64_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        const ProtocolRun run = day_long_run(i);
        if (!ProtocolStore::save(dir.path, run).ok()) state.SkipWithError("save failed");
        bytes += static_cast<std::int64_t>(fs::file_size(dir.path / (run.id.to_string() + ".json")));
    }
    for (auto _ : state) {
        auto runs = ProtocolStore::list(dir.path);
        if (!runs.ok() || runs->size() != static_cast<std::size_t>(count)) state.SkipWithError("list failed");
        benchmark::DoNotOptimize(runs);
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ListProtocols)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Writing one 24-hour protocol, as the runner does at every step boundary.
void BM_SaveDayLongProtocol(benchmark::State& state) {
    orvo_test::TempDir dir;
    const ProtocolRun run = day_long_run(0);
    for (auto _ : state) {
        if (!ProtocolStore::save(dir.path, run).ok()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveDayLongProtocol)->Unit(benchmark::kMillisecond);

// Loading one 24-hour protocol with every event, as the detail page does.
void BM_LoadDayLongProtocol(benchmark::State& state) {
    orvo_test::TempDir dir;
    const ProtocolRun run = day_long_run(0);
    if (!ProtocolStore::save(dir.path, run).ok()) state.SkipWithError("save failed");
    for (auto _ : state) {
        auto loaded = ProtocolStore::load(dir.path, run.id);
        if (!loaded.ok() || loaded->events.size() != run.events.size()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadDayLongProtocol)->Unit(benchmark::kMillisecond);

// The file text of one 24-hour protocol, without the file system.
void BM_DayLongProtocolText(benchmark::State& state) {
    const ProtocolRun run = day_long_run(0);
    for (auto _ : state) benchmark::DoNotOptimize(protocol_to_json(run));
}
BENCHMARK(BM_DayLongProtocolText)->Unit(benchmark::kMillisecond);

// Reading one 24-hour protocol's text with every event, without the file system.
void BM_DayLongProtocolParse(benchmark::State& state) {
    const std::string text = protocol_to_json(day_long_run(0));
    for (auto _ : state) {
        auto run = protocol_from_json(text);
        if (!run.ok()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(run);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DayLongProtocolParse)->Unit(benchmark::kMillisecond);

// Writing one program file, as the editor's "Speichern" does.
void BM_SaveProgram(benchmark::State& state) {
    orvo_test::TempDir dir;
    const Program program = glaze(0);
    for (auto _ : state) {
        if (!ProgramStore::save(dir.path, program).ok()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveProgram)->Unit(benchmark::kMicrosecond);

}  // namespace
