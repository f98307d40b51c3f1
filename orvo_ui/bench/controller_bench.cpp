// Benchmarks of the controller and the application start-up (run by hand, not a test).
//
//   StartUp/app, StartUp/bare_window: time from starting a process until its window has shown its first frame,
//     offscreen, for the application (in a fresh data directory) and for a bare Qt Quick window; the counter
//     peak_rss_kib is the child's peak resident memory.
//   ControllerTick: one timer tick of the controller during a run whose live curve holds its full 600 points
//     (runner step, run view and run graph).
//
// The process runs itself as the child of the start-up benchmarks: "--child app DIR" or "--child bare".

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

#include "orvo_core/src/storage.hpp"
#include "orvo_deploy/src/process.hpp"
#include "orvo_ui/src/app.hpp"
#include "orvo_test_support/src/fake_window.hpp"
#include "orvo_test_support/src/temp_dir.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/run_controller.hpp"

namespace {

namespace fs = std::filesystem;

std::string self_path() { return fs::read_symlink("/proc/self/exe").string(); }

// Prints the peak resident memory in KiB and ends the process at once, as soon as the first frame is out.
void report_and_exit() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    ::_exit(0);
}

void on_first_frame(QQuickWindow* window) {
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] { report_and_exit(); });
}

int run_child(int argc, char** argv) {
    const std::string_view mode = argv[2];
    if (mode == "app" && argc >= 4) {
        auto prepared = orvo_ui::app::prepare(fs::path(argv[3]) / "data");
        if (!prepared) {
            return 2;
        }
        auto opened = orvo_ui::app::open(std::move(prepared).value());
        if (!opened) {
            return 2;
        }
        orvo_ui::app::Session session = std::move(opened).value();
        on_first_frame(session.window->window());
        session.window->window()->show();
        return QGuiApplication::exec();
    }
    if (mode == "bare") {
        QGuiApplication application(argc, argv);
        QQmlApplicationEngine engine;
        engine.loadData("import QtQuick\nWindow { width: 1024; height: 800; color: \"#0B0F12\"\n"
                        "Rectangle { anchors.fill: parent; anchors.margins: 22; color: \"#151B20\" } }");
        auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects()[0]);
        if (!window) {
            return 2;
        }
        on_first_frame(window);
        window->show();
        return QGuiApplication::exec();
    }
    return 2;
}

void StartUp(benchmark::State& state, const char* mode) {
    const std::string self = self_path();
    long peak_kib = 0;
    for (auto _ : state) {
        state.PauseTiming();
        orvo_test::TempDir dir;
        const std::string dir_text = dir.path.string();
        const std::string_view args[] = {"QT_QPA_PLATFORM=offscreen", self, "--child", mode, dir_text};
        state.ResumeTiming();
        auto ran = orvo_deploy::process::run_process("env", args);
        state.PauseTiming();
        if (!ran || !ran.value().exit.success()) {
            state.SkipWithError("child failed");
            break;
        }
        peak_kib = std::max(peak_kib, std::stol(ran.value().stdout_bytes));
        state.ResumeTiming();
    }
    state.counters["peak_rss_kib"] = static_cast<double>(peak_kib);
}
BENCHMARK_CAPTURE(StartUp, app, "app")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(StartUp, bare_window, "bare")->Unit(benchmark::kMillisecond)->Iterations(10);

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
        controller->tick();
    }
    if (runner.ist_curve().size() != 600 || runner.state() != RunnerState::Running) {
        state.SkipWithError("the curve did not keep its 600 points");
    }
    state.counters["curve_points"] = static_cast<double>(runner.ist_curve().size());
}
BENCHMARK(ControllerTick)->Unit(benchmark::kMicrosecond)->Iterations(10000);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        return run_child(argc, argv);
    }
    // One application, offscreen, for every benchmark of this process that needs one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
