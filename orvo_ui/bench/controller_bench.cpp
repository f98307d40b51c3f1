// Benchmarks of the controller (run by hand, not a test); this file also holds the benchmarks' main.
//
//   ControllerTick: one timer tick of the controller during a run whose live curve holds its full 600 points
//     (runner step, run view and run graph). Its instructions per tick:
//       valgrind --tool=callgrind --callgrind-out-file=tick.out orvo_ui_bench --benchmark_filter=ControllerTick
//       callgrind_annotate --inclusive=yes tick.out | grep measured_tick    (then divide by 10000 ticks)

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>

#include "orvo_core/src/settings.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_test_support/src/fake_window.hpp"
#include "orvo_test_support/src/temp_dir.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/run_controller.hpp"

namespace {

namespace fs = std::filesystem;

// The measured tick, kept out of line so that an instruction count (valgrind --tool=callgrind, then
// callgrind_annotate --inclusive=yes) can tell it from the ticks that fill the curve.
[[gnu::noinline]] void measured_tick(orvo_ui::bridge::UiController& controller) { controller.tick(); }

void ControllerTick(benchmark::State& state) {
    using namespace orvo_core;
    orvo_test::TempDir dir;
    fs::create_directories(programs_dir(dir.path));
    Program program = Program::create("Lang");
    program.steps.insert(program.steps.begin() + 1,
                         Step::hold(HoldStep{.duration_min = 1e6, .time_unit = TimeUnit::Minutes, .notify = false}));
    program.steps.front().set_notify(false);
    program.steps.back().set_notify(false);
    if (!ProgramStore::save(programs_dir(dir.path), program)) {
        state.SkipWithError("cannot save");
        return;
    }
    // The live curve is filled to its 600 points with large steps (speed 1000), at a point spacing that later
    // ticks of 0.1 s (speed 1, set as the operator sets it) cannot reach within the measured iterations.
    AppSettings settings;
    settings.data_root = dir.path;
    settings.sim_speed = 1000.0;
    orvo_test::FakeWindow window;
    auto controller = orvo_ui::bridge::UiController::create(orvo_ui::bridge::WeakWindow(&window), settings,
                                                           orvo_deploy::DeployConfig::defaults());
    controller->install();
    controller->run().start_run(QString::fromStdString(program.id.to_string()));

    const ProgramRunner& runner = controller->run().runner();
    while (!(runner.ist_curve().size() == 600 && runner.curve_interval_s() >= 2048.0)) {
        controller->tick();
    }
    window.settings_view().set_sim_speed(1.0f);
    emit window.settings_view().save();
    for (auto _ : state) {
        measured_tick(*controller);
    }
    if (runner.ist_curve().size() != 600 || runner.state() != RunnerState::Running) {
        state.SkipWithError("the curve did not keep its 600 points");
    }
    state.counters["curve_points"] = static_cast<double>(runner.ist_curve().size());
}
BENCHMARK(ControllerTick)->Unit(benchmark::kMicrosecond)->Iterations(10000);

}  // namespace

int main(int argc, char** argv) {
    // One application, offscreen, for every benchmark of this process that needs one; the children of the
    // start-up benchmark inherit the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
