// Opening the protocol list with 100 stored protocols of 24-hour firings (a temperature sample every 30
// simulated seconds, so about 2900 events each): the controller reads and parses every file on the UI thread
// before the page is shown, so this is how long the tap on "Protokolle" blocks the screen.
//
//   ProtocolListOpen/read: the controller's part (listing, parsing, building the rows), on a window without a
//     screen.
//   ProtocolListOpen/window: the same in the application window, up to the page's first rendered frame
//     (offscreen); the return to the menu between two openings is not timed. The application object is the
//     one main() of this binary creates.
//   ProtocolDetailOpen: a tap on one of those rows in the application window: the controller loads that file
//     and writes its text of about 2900 lines, the detail page lays the text out, up to its first frame.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QQuickWindow>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "orvo_core/src/settings.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_test_support/src/fake_window.hpp"
#include "orvo_test_support/src/temp_dir.hpp"
#include "orvo_ui/bench/day_long_firing.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/lists_controller.hpp"
#include "orvo_ui/src/bridge/navigation_controller.hpp"
#include "orvo_ui/src/bridge/quick_window.hpp"
#include "orvo_ui/ui/app_window.hpp"

namespace {

namespace fs = std::filesystem;
using orvo_bench::day_long_firing;
using orvo_bench::protocol_count;

// The data root with the 100 protocols, written once for both variants.
const fs::path& data_root() {
    static orvo_test::TempDir dir;
    static const bool filled = [] {
        const fs::path protocols = orvo_core::protocols_dir(dir.path);
        fs::create_directories(protocols);
        fs::create_directories(orvo_core::programs_dir(dir.path));
        for (int n = 0; n < protocol_count; ++n) {
            if (!orvo_core::ProtocolStore::save(protocols, day_long_firing(n)).ok()) return false;
        }
        return true;
    }();
    static const fs::path none;
    return filled ? dir.path : none;
}

double stored_mib(const fs::path& root) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(orvo_core::protocols_dir(root))) bytes += entry.file_size();
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void ProtocolListOpen(benchmark::State& state, bool with_window) {
    const fs::path& root = data_root();
    if (root.empty()) {
        state.SkipWithError("cannot write the protocols");
        return;
    }
    orvo_core::AppSettings settings;
    settings.data_root = root;

    std::unique_ptr<orvo_ui::AppWindow> app;
    std::unique_ptr<orvo_test::FakeWindow> test_window;
    orvo_ui::bridge::Window* view = nullptr;
    if (with_window) {
        auto created = orvo_ui::AppWindow::create();
        if (!created.ok()) {
            state.SkipWithError("no window");
            return;
        }
        app = std::move(created).value();
        view = orvo_ui::bridge::QuickWindow::attach(*app);
        app->window()->resize(1024, 800);
        app->window()->show();
    } else {
        test_window = std::make_unique<orvo_test::FakeWindow>();
        view = test_window.get();
    }
    auto controller = orvo_ui::bridge::UiController::create(orvo_ui::bridge::WeakWindow(view), settings,
                                                            orvo_deploy::DeployConfig::defaults());
    for (auto _ : state) {
        if (with_window) {
            state.PauseTiming();
            controller->navigation().navigate(orvo_ui::AppPage::Menu);
            (void)app->window()->grabWindow();
            state.ResumeTiming();
        }
        controller->navigation().navigate(orvo_ui::AppPage::Protocols);
        if (with_window) {
            const QImage frame = app->window()->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
        }
    }
    if (view->protocol_view().protocols_rows().size() != static_cast<std::size_t>(protocol_count) ||
        !view->navigation().status_message().isEmpty()) {
        state.SkipWithError("the list was not read whole");
    }
    state.counters["protocols"] = protocol_count;
    state.counters["stored_mib"] = stored_mib(root);
    controller.reset();
    app.reset();
}
BENCHMARK_CAPTURE(ProtocolListOpen, read, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(ProtocolListOpen, window, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void ProtocolDetailOpen(benchmark::State& state) {
    const fs::path& root = data_root();
    if (root.empty()) {
        state.SkipWithError("cannot write the protocols");
        return;
    }
    orvo_core::AppSettings settings;
    settings.data_root = root;
    auto created = orvo_ui::AppWindow::create();
    if (!created.ok()) {
        state.SkipWithError("no window");
        return;
    }
    std::unique_ptr<orvo_ui::AppWindow> app = std::move(created).value();
    orvo_ui::bridge::Window* view = orvo_ui::bridge::QuickWindow::attach(*app);
    app->window()->resize(1024, 800);
    app->window()->show();
    auto controller = orvo_ui::bridge::UiController::create(orvo_ui::bridge::WeakWindow(view), settings,
                                                            orvo_deploy::DeployConfig::defaults());
    controller->lists().refresh_protocols();
    const QString id = view->protocol_view().protocols_rows().empty()
                           ? QString()
                           : view->protocol_view().protocols_rows().front().id;
    for (auto _ : state) {
        state.PauseTiming();
        view->navigation().set_current_page(orvo_ui::AppPage::Protocols);
        (void)app->window()->grabWindow();
        state.ResumeTiming();
        controller->lists().open_protocol(id);
        const QImage frame = app->window()->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    if (view->navigation().current_page() != orvo_ui::AppPage::ProtocolDetail) {
        state.SkipWithError("the protocol did not open");
    }
    state.counters["lines"] = static_cast<double>(view->protocol_view().detail_text().count(QLatin1Char('\n')) + 1);
    controller.reset();
    app.reset();
}
BENCHMARK(ProtocolDetailOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
