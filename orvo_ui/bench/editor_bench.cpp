// The editor's and the graph's work per change: one edit of a 50-step program (the editor view and the planned
// graph pushed again), and the run graph rebuilt from a full 600-point actual curve.

#include <benchmark/benchmark.h>

#include <QString>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "orvo_core/src/profile.hpp"
#include "orvo_core/src/runner.hpp"
#include "orvo_core/src/settings.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_test_support/src/fake_window.hpp"
#include "orvo_test_support/src/temp_dir.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/editor_controller.hpp"
#include "orvo_ui/src/bridge/graph.hpp"

namespace {

using orvo_core::HoldStep;
using orvo_core::Program;
using orvo_core::RampStep;
using orvo_core::Step;
using orvo_core::TimeUnit;

// Start, 48 steps alternating heating, holding and natural cooling, end.
Program fifty_step_program() {
    Program p = Program::create("Bench");
    for (int i = 0; p.steps.size() < 50; ++i) {
        switch (i % 3) {
            case 0:
                p.append_step(Step::heat(RampStep{600.0 + i, 100.0, std::nullopt, TimeUnit::Minutes, false}));
                break;
            case 1:
                p.append_step(Step::hold(HoldStep{10.0, TimeUnit::Minutes, false}));
                break;
            default:
                p.append_step(Step::cool(RampStep{200.0, std::nullopt, std::nullopt, TimeUnit::Minutes, false}));
                break;
        }
    }
    return p;
}

void EditorChange50Steps(benchmark::State& state) {
    orvo_test::TempDir dir;
    orvo_core::AppSettings settings;
    settings.data_root = dir.path;
    const Program program = fifty_step_program();
    if (!orvo_core::ProgramStore::save(orvo_core::programs_dir(dir.path), program).ok()) {
        state.SkipWithError("cannot save the program");
        return;
    }
    auto window = std::make_unique<orvo_test::FakeWindow>();
    auto controller = orvo_ui::bridge::UiController::create(orvo_ui::bridge::WeakWindow(window.get()), settings,
                                                            orvo_deploy::DeployConfig::defaults());
    controller->editor().open_program(QString::fromStdString(program.id.to_string()));
    controller->editor().select_step(25);
    int delta = 1;
    for (auto _ : state) {
        // Up and down again, so every iteration changes the target and rewrites the view.
        controller->editor().adjust_value(QStringLiteral("target"), delta);
        delta = -delta;
    }
    benchmark::DoNotOptimize(window->program_editor().total_text());
    controller.reset();
    window.reset();
}
BENCHMARK(EditorChange50Steps)->Unit(benchmark::kMicrosecond);

void RunGraph600Points(benchmark::State& state) {
    orvo_test::FakeWindow window;
    orvo_core::RunnerSnapshot snapshot;
    snapshot.planned = orvo_core::planned_profile(fifty_step_program(), 20.0);
    const double total = snapshot.planned->total_s;
    for (int i = 0; i < 600; ++i) {
        const double t = total * i / 600.0;
        snapshot.ist_curve.push_back({t, 20.0 + 500.0 * std::sin(i / 50.0) * std::sin(i / 50.0)});
    }
    snapshot.elapsed_s = total * 0.99;
    int i = 0;
    for (auto _ : state) {
        // A new newest sample and cursor each tick, as during a run.
        snapshot.ist_curve.back().temp_c = 300.0 + (i++ % 7);
        snapshot.elapsed_s += 1.0;
        orvo_ui::bridge::graph::push_run(window, snapshot);
    }
    benchmark::DoNotOptimize(window.graph_data().actual_path());
}
BENCHMARK(RunGraph600Points)->Unit(benchmark::kMicrosecond);

}  // namespace
