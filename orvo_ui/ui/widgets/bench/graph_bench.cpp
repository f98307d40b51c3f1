// Frame time of the temperature graph in the live view: a window showing the graph with a full 600-point
// actual curve that changes at every 100 ms tick (every point, or only the newest one as in a run), against
// the same window without the graph. Each iteration is one tick: new curve commands into GraphData (as the
// controller writes them), then one rendered frame (grabWindow renders synchronously, offscreen, with the
// software scene graph: the curves are painted by the CPU, as on a panel without a GPU driver).
//
// The same for the whole run page in the application window: every tick at simulation speed 100 (ten simulated
// seconds) brings a new curve, cursor, run time and temperature, against the same window whose run page slot
// is empty. Not a test; run it and read the figures:
//   orvo_graph_bench [--benchmark_repetitions=N ...]
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QString>
#include <QUrl>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "orvo_ui/ui/app_window.hpp"
#include "orvo_ui/ui/globals/globals.hpp"
#include "orvo_ui/ui/globals/records.hpp"

namespace {

constexpr int curve_points = 600;

// Curve commands as the controller writes them: a move and 599 lines, two decimals, in the 1000 × 400 box.
// The phase shifts the curve a little, so that every tick's string differs.
QString curve_commands(int phase) {
    QString path;
    path.reserve(curve_points * 20);
    for (int i = 0; i < curve_points; ++i) {
        const double x = 1000.0 * i / (curve_points - 1);
        const double y = 384.0 - 368.0 * (0.5 + 0.45 * std::sin((i + phase) * 0.02));
        path += (i == 0 ? QStringLiteral("M ") : QStringLiteral(" L ")) + QString::number(x, 'f', 2) +
                QLatin1Char(' ') + QString::number(y, 'f', 2);
    }
    return path;
}

void fill_graph(orvo_ui::GraphData& graph) {
    graph.set_planned_path(curve_commands(100));
    graph.set_actual_path(curve_commands(0));
    graph.set_cursor(0.6f);
    graph.set_bands({{QStringLiteral("heat"), 0.32f, 0.0f},
                     {QStringLiteral("hold"), 0.1f, 0.32f},
                     {QStringLiteral("cool"), 0.58f, 0.42f}});
    std::vector<orvo_ui::GraphTick> temp_ticks;
    for (int i = 0; i < 4; ++i) {
        temp_ticks.push_back({QString::number(50 * (i + 1)), 0.8f - 0.2f * static_cast<float>(i)});
    }
    graph.set_temp_ticks(std::move(temp_ticks));
    std::vector<orvo_ui::GraphTick> time_ticks;
    for (int i = 0; i < 5; ++i) {
        time_ticks.push_back({QString::number(2 * i), 0.21f * static_cast<float>(i)});
    }
    graph.set_time_ticks(std::move(time_ticks));
    graph.set_time_caption(QStringLiteral("Zeit (min)"));
}

// One window of the design canvas size, with the live graph where the run page has it, or with nothing.
struct Scene {
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;

    explicit Scene(bool with_graph) : engine(std::make_unique<QQmlEngine>()) {
        orvo_ui::prepare_engine(*engine);
        fill_graph(orvo_ui::Globals::of(*engine).graph_data());
        QByteArray qml =
            "import QtQuick\nimport Orvo.Ui\n"
            "Window { width: 1024; height: 800; color: Theme.background_alt; visible: true\n";
        qml += with_graph ? "  TemperatureGraph { x: 22; y: 180; width: 980; height: 400; title: \"Verlauf\";"
                            " show_actual: true }\n"
                          : "  Item { x: 22; y: 180; width: 980; height: 400 }\n";
        qml += "}\n";
        QQmlComponent component(engine.get());
        component.setData(qml, QUrl(QStringLiteral("qrc:/graph_bench/window.qml")));
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        window->grabWindow();  // first frame: component creation and glyph caches out of the way
    }

    ~Scene() {
        window.reset();
        engine.reset();
    }
};

// The curve of a run: the same 599 points and a newest one that follows the kiln, as each tick writes it.
std::vector<QString> growing_curves() {
    const QString settled = curve_commands(0).section(QStringLiteral(" L "), 0, curve_points - 2);
    std::vector<QString> curves;
    for (int i = 0; i < 16; ++i) {
        curves.push_back(settled + QStringLiteral(" L 1000.00 ") + QString::number(200.0 + i, 'f', 2));
    }
    return curves;
}

// One 100 ms tick: the controller writes a new actual curve (or nothing), then a frame is rendered.
void run_ticks(benchmark::State& state, bool with_graph, bool curve_changes, bool only_end_changes = false) {
    Scene scene(with_graph);
    orvo_ui::GraphData& graph = orvo_ui::Globals::of(*scene.engine).graph_data();
    std::vector<QString> curves;
    for (int phase = 1; phase <= 16; ++phase) {
        curves.push_back(curve_commands(phase));
    }
    if (only_end_changes) {
        curves = growing_curves();
    }
    std::size_t tick = 0;
    for (auto _ : state) {
        if (curve_changes) {
            graph.set_actual_path(curves[tick++ % curves.size()]);
        }
        const QImage frame = scene.window->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_window_without_graph(benchmark::State& state) { run_ticks(state, false, true); }
void BM_graph_static_curve(benchmark::State& state) { run_ticks(state, true, false); }
void BM_graph_curve_changes(benchmark::State& state) { run_ticks(state, true, true); }
void BM_graph_curve_end_changes(benchmark::State& state) { run_ticks(state, true, true, true); }

BENCHMARK(BM_window_without_graph)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_graph_static_curve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_graph_curve_changes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_graph_curve_end_changes)->Unit(benchmark::kMillisecond)->UseRealTime();

QQuickItem* find_named(QQuickItem* root, const QString& name) {
    if (root == nullptr || root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = find_named(child, name)) return found;
    }
    return nullptr;
}

// What one tick at speed 100 writes while a program runs: ten simulated seconds more, a kiln a little hotter,
// the cursor further right, a new actual curve.
void write_tick(orvo_ui::Globals& g, const std::vector<QString>& curves, std::size_t tick) {
    const int elapsed_s = 3600 + 10 * static_cast<int>(tick);
    orvo_ui::RunView& run = g.run_view();
    run.set_elapsed_text(QStringLiteral("%1:%2:%3")
                             .arg(elapsed_s / 3600)
                             .arg(elapsed_s / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(elapsed_s % 60, 2, 10, QLatin1Char('0')));
    run.set_temperature_text(QString::number(600 + static_cast<int>(tick % 400)) + QStringLiteral(" °C"));
    run.set_heater_on(tick % 7 != 0);
    g.graph_data().set_cursor(static_cast<float>(0.5 + 0.4 * static_cast<double>(tick % 100) / 100.0));
    g.graph_data().set_actual_path(curves[tick % curves.size()]);
}

// The application window on the run page of a heating firing, or with the run page's slot emptied.
void run_page_ticks(benchmark::State& state, bool with_page) {
    auto created = orvo_ui::AppWindow::create();
    if (!created.ok()) {
        state.SkipWithError("no window");
        return;
    }
    orvo_ui::AppWindow& app = *created.value();
    orvo_ui::Globals& g = app.globals();
    fill_graph(g.graph_data());
    orvo_ui::RunView& run = g.run_view();
    run.set_program_name(QStringLiteral("Glasurbrand Steinzeug 1240 °C"));
    run.set_step_text(QStringLiteral("Schritt 2 von 6: Heizen"));
    run.set_state_text(QStringLiteral("Läuft"));
    run.set_can_skip(true);
    run.set_running(true);
    g.navigation().set_current_page(orvo_ui::AppPage::Run);
    QQuickWindow& window = *app.window();
    window.resize(1024, 800);
    window.show();
    if (!with_page) {
        QQuickItem* slot = find_named(window.contentItem(), QStringLiteral("runSlot"));
        if (slot == nullptr) {
            state.SkipWithError("no run page slot");
            return;
        }
        slot->setProperty("active", false);
    }
    std::vector<QString> curves;
    for (int phase = 1; phase <= 16; ++phase) {
        curves.push_back(curve_commands(phase));
    }
    write_tick(g, curves, 0);
    window.grabWindow();  // first frame: component creation and glyph caches out of the way
    std::size_t tick = 1;
    for (auto _ : state) {
        write_tick(g, curves, tick++);
        const QImage frame = window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_window_without_run_page(benchmark::State& state) { run_page_ticks(state, false); }
void BM_run_page_curve_changes(benchmark::State& state) { run_page_ticks(state, true); }

BENCHMARK(BM_window_without_run_page)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_run_page_curve_changes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Scene probe(false);
        const bool software = probe.window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
        std::printf("Qt Quick scene graph: %s\n", software ? "software renderer" : "hardware renderer (QRhi)");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
