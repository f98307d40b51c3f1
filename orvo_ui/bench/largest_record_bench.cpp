// The largest file of each kind that the readers take, opened as the application opens it (run by hand, not a
// test). Every kind is read up to a limit of its own; these show what a file at that limit costs.
//
//   LargestProgram/<page>: a program file of max_program_file_bytes whose name fills it, shown by the program
//     list, the run-select list and the program editor, from the page change to the page's first frame.
//   LargestProtocol/<filled by>/<page>: a protocol file of max_protocol_file_bytes, filled with temperature
//     samples (the longest detail text) or by its program name (the longest row), shown by the protocol list and
//     the protocol detail page, likewise.
//   LargestRecord/<file>: settings.json, deploy.json and versions.json with both tag files at their limits, read
//     as start-up and the version operations read them; and the settings page showing the versions so read.
//
// Counters: file_kib, the size of the file; peak_mib, the largest rise of the process's peak resident memory
// over one opening (freed memory is handed back and the peak reset through /proc/self/clear_refs before each).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QImage>
#include <QQuickWindow>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "orvo_core/src/program_json.hpp"
#include "orvo_core/src/protocol_json.hpp"
#include "orvo_core/src/sample_program.hpp"
#include "orvo_core/src/settings.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_deploy/src/installed.hpp"
#include "orvo_deploy/src/version_manager.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/temp_dir.hpp"
#include "orvo_ui/bench/day_long_firing.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/editor_controller.hpp"
#include "orvo_ui/src/bridge/lists_controller.hpp"
#include "orvo_ui/src/bridge/navigation_controller.hpp"
#include "orvo_ui/src/bridge/quick_window.hpp"
#include "orvo_ui/src/bridge/versions_controller.hpp"
#include "orvo_ui/ui/app_window.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A line of /proc/self/status in KiB ("VmRSS:", "VmHWM:").
long status_kib(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    }
    return 0;
}

// The largest rise of the peak resident memory from a begin() to its end(), in KiB, over all of them.
class PeakMemory {
public:
    void begin() {
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        before_ = status_kib("VmRSS:");
    }
    void end() { largest_ = std::max(largest_, status_kib("VmHWM:") - before_); }
    void report(benchmark::State& state, const fs::path& file) const {
        state.counters["peak_mib"] = static_cast<double>(largest_) / 1024.0;
        state.counters["file_kib"] = static_cast<double>(fs::file_size(file)) / 1024.0;
    }

private:
    long before_ = 0;
    long largest_ = 0;
};

// Runs `work` once an iteration, timed, with the peak memory taken around it; `before` goes first, not timed.
template <class Before, class Work>
void timed_with_peak(benchmark::State& state, PeakMemory& peak, const Before& before, const Work& work) {
    for (auto _ : state) {
        state.PauseTiming();
        before();
        peak.begin();
        state.ResumeTiming();
        work();
        state.PauseTiming();
        peak.end();
        state.ResumeTiming();
    }
}

// The text grown to exactly `size` bytes by the name it is made with: `text_of(name)` gives the text with that
// name, whose characters each take one byte.
std::string name_filling(std::size_t size, const std::function<std::string(const std::string&)>& text_of) {
    return std::string(size - text_of("").size(), 'x');
}

// The application window on a data root, at the design size, with a controller that has not read anything yet.
struct OpenWindow {
    explicit OpenWindow(const fs::path& root) {
        auto created = orvo_ui::AppWindow::create();
        if (!created.ok()) return;
        app = std::move(created).value();
        view = orvo_ui::bridge::QuickWindow::attach(*app);
        app->window()->resize(1024, 800);
        app->window()->show();
        orvo_core::AppSettings settings;
        settings.data_root = root;
        controller = orvo_ui::bridge::UiController::create(orvo_ui::bridge::WeakWindow(view), settings,
                                                           orvo_deploy::DeployConfig::load_or_default(root));
    }
    ~OpenWindow() {
        controller.reset();
        app.reset();
    }
    void frame() {
        const QImage image = app->window()->grabWindow();
        benchmark::DoNotOptimize(image.constBits());
    }

    std::unique_ptr<orvo_ui::AppWindow> app;
    orvo_ui::bridge::Window* view = nullptr;
    std::shared_ptr<orvo_ui::bridge::UiController> controller;
};

// Times `open` up to the window's next frame, each time from the page `from` (not timed).
void open_in_window(benchmark::State& state, const fs::path& root, const fs::path& file, orvo_ui::AppPage from,
                    const std::function<void(orvo_ui::bridge::UiController&)>& open) {
    OpenWindow w(root);
    if (!w.controller) {
        state.SkipWithError("no window");
        return;
    }
    PeakMemory peak;
    timed_with_peak(
        state, peak,
        [&] {
            w.controller->navigation().navigate(from);
            w.frame();
        },
        [&] {
            open(*w.controller);
            w.frame();
        });
    if (!w.view->navigation().status_message().isEmpty()) state.SkipWithError("the file was not read");
    peak.report(state, file);
}

// ---- programs

struct ProgramRoot {
    orvo_test::TempDir dir;
    fs::path file;
    QString id;
    bool written = false;
};

const ProgramRoot& largest_program() {
    static ProgramRoot root;
    static const bool written = [] {
        orvo_core::Program program = orvo_core::sample_program();
        program.name = name_filling(orvo_core::max_program_file_bytes, [&](const std::string& name) {
            orvo_core::Program p = program;
            p.name = name;
            return orvo_core::program_to_json(p);
        });
        const fs::path dir = orvo_core::programs_dir(root.dir.path);
        root.file = dir / (program.id.to_string() + ".json");
        root.id = QString::fromStdString(program.id.to_string());
        fs::create_directories(orvo_core::protocols_dir(root.dir.path));
        return orvo_core::ProgramStore::save(dir, program).ok() &&
               fs::file_size(root.file) == orvo_core::max_program_file_bytes;
    }();
    root.written = written;
    return root;
}

void LargestProgram(benchmark::State& state, orvo_ui::AppPage page) {
    const ProgramRoot& root = largest_program();
    if (!root.written) {
        state.SkipWithError("cannot write the program");
        return;
    }
    open_in_window(state, root.dir.path, root.file, orvo_ui::AppPage::Menu, [&](orvo_ui::bridge::UiController& c) {
        if (page == orvo_ui::AppPage::ProgramEdit) {
            c.editor().open_program(root.id);
        } else {
            c.navigation().navigate(page);
        }
    });
}
BENCHMARK_CAPTURE(LargestProgram, list, orvo_ui::AppPage::Programs)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(LargestProgram, run_select, orvo_ui::AppPage::RunSelect)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(LargestProgram, editor, orvo_ui::AppPage::ProgramEdit)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// ---- protocols

struct ProtocolRoot {
    orvo_test::TempDir dir;
    fs::path file;
    QString id;
    bool written = false;
};

// A finished protocol of exactly the limit: the day-long firing with more samples, or with its name alone.
bool write_largest_protocol(ProtocolRoot& root, bool by_samples) {
    orvo_core::ProtocolRun run = orvo_bench::day_long_firing(0);
    if (by_samples) {
        const orvo_core::UtcTime last = run.events.back().at();
        orvo_core::ProtocolEvent finished = run.events.back();
        run.events.pop_back();
        // Samples of full precision every 30 s, as the runner writes them, in batches that close in on the limit.
        orvo_core::ProtocolText text;
        int n = 0;
        for (std::size_t size = text.of(run).size(); size + 512 < orvo_core::max_protocol_file_bytes;
             size = text.of(run).size()) {
            for (std::size_t more = (orvo_core::max_protocol_file_bytes - size) / 256 + 1; more > 0; --more) {
                ++n;
                run.events.push_back(orvo_core::ProtocolEvent::TempSample{last + n * 30s + 137ms,
                                                                          1000.0 / 3.0 + n % 7, n % 2 == 0});
            }
        }
        run.events.push_back(finished);
    } else {
        run.events.resize(2);
    }
    run.program_name += name_filling(orvo_core::max_protocol_file_bytes, [&](const std::string& more) {
        orvo_core::ProtocolRun r = run;
        r.program_name += more;
        return orvo_core::protocol_to_json(r);
    });
    const fs::path dir = orvo_core::protocols_dir(root.dir.path);
    root.file = dir / (run.id.to_string() + ".json");
    root.id = QString::fromStdString(run.id.to_string());
    fs::create_directories(orvo_core::programs_dir(root.dir.path));
    root.written = orvo_core::ProtocolStore::save(dir, run).ok() &&
                   fs::file_size(root.file) == orvo_core::max_protocol_file_bytes;
    return root.written;
}

const ProtocolRoot& largest_protocol(bool by_samples) {
    static ProtocolRoot samples;
    static ProtocolRoot name;
    static const bool written = write_largest_protocol(samples, true) && write_largest_protocol(name, false);
    (void)written;
    return by_samples ? samples : name;
}

void LargestProtocol(benchmark::State& state, bool by_samples, bool detail) {
    const ProtocolRoot& root = largest_protocol(by_samples);
    if (!root.written) {
        state.SkipWithError("cannot write the protocol");
        return;
    }
    open_in_window(state, root.dir.path, root.file, detail ? orvo_ui::AppPage::Protocols : orvo_ui::AppPage::Menu,
                   [&](orvo_ui::bridge::UiController& c) {
                       if (detail) {
                           c.lists().open_protocol(root.id);
                       } else {
                           c.navigation().navigate(orvo_ui::AppPage::Protocols);
                       }
                   });
}
BENCHMARK_CAPTURE(LargestProtocol, samples/list, true, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(LargestProtocol, samples/detail, true, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(LargestProtocol, name/list, false, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(LargestProtocol, name/detail, false, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// ---- settings, deployment configuration, installed versions

struct RecordRoot {
    orvo_test::TempDir dir;
    fs::path data = dir.path / "data";
    fs::path settings = data / "settings.json";
    fs::path deploy = data / "deploy.json";
    fs::path versions = orvo_deploy::VersionManager::versions_path_of(data);
    bool written = false;
};

// Each file at its limit, filled by the text that a page could show or a tool be given.
const RecordRoot& largest_records() {
    static RecordRoot root;
    static const bool written = [] {
        fs::create_directories(orvo_core::programs_dir(root.data));
        fs::create_directories(orvo_core::protocols_dir(root.data));
        orvo_test::write_bytes(root.settings, orvo_test::padded(R"({"sim_speed": 25.0, "data_root": "data"})",
                                                                orvo_core::max_settings_file_bytes));
        const auto config_with = [](const std::string& url) { return R"({"repository_url": ")" + url + "\"}"; };
        orvo_test::write_bytes(root.deploy,
                               config_with(name_filling(orvo_deploy::config::max_deploy_config_file_bytes, config_with)));
        const auto versions_with = [](const std::string& subject) {
            const orvo_deploy::InstalledVersion v{"main", std::string(40, 'a'), "aaaaaaa", subject,
                                                  orvo_core::now_utc()};
            return orvo_deploy::installed_versions_text(orvo_deploy::InstalledVersions{v, v}).value();
        };
        // Both entries carry the subject, so each takes half the room; a blank may be left over.
        std::string subject = name_filling(orvo_deploy::max_version_record_file_bytes, versions_with);
        subject.resize(subject.size() / 2);
        orvo_test::write_bytes(root.versions,
                               orvo_test::padded(versions_with(subject), orvo_deploy::max_version_record_file_bytes));
        for (const fs::path& tag : orvo_deploy::VersionManager::tag_files(root.data)) {
            orvo_test::write_bytes(tag, orvo_test::padded("v1.4.0", orvo_deploy::max_version_record_file_bytes));
        }
        return fs::file_size(root.settings) == orvo_core::max_settings_file_bytes &&
               fs::file_size(root.deploy) == orvo_deploy::config::max_deploy_config_file_bytes &&
               fs::file_size(root.versions) == orvo_deploy::max_version_record_file_bytes;
    }();
    root.written = written;
    return root;
}

// Times one reading of the file by `read`, which says whether it took what the file holds.
void LargestRecord(benchmark::State& state, fs::path RecordRoot::*file,
                   const std::function<bool(const RecordRoot&)>& read) {
    const RecordRoot& root = largest_records();
    if (!root.written) {
        state.SkipWithError("cannot write the records");
        return;
    }
    PeakMemory peak;
    bool taken = true;
    timed_with_peak(state, peak, [] {}, [&] { taken = read(root) && taken; });
    if (!taken) state.SkipWithError("the file was not read");
    peak.report(state, root.*file);
}
BENCHMARK_CAPTURE(LargestRecord, settings, &RecordRoot::settings, [](const RecordRoot& root) {
    return orvo_core::AppSettings::load_or_default(root.data).sim_speed == 25.0;
})->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK_CAPTURE(LargestRecord, deploy, &RecordRoot::deploy, [](const RecordRoot& root) {
    return !orvo_deploy::DeployConfig::load_or_default(root.data).repository_url.empty();
})->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK_CAPTURE(LargestRecord, versions, &RecordRoot::versions, [](const RecordRoot& root) {
    return orvo_deploy::VersionManager(orvo_deploy::DeployConfig::defaults(), root.data).installed().system.has_value();
})->Unit(benchmark::kMicrosecond)->Iterations(20);

// The settings page shows both installed versions, the subjects of versions.json with them.
void LargestVersionsOnTheSettingsPage(benchmark::State& state) {
    const RecordRoot& root = largest_records();
    if (!root.written) {
        state.SkipWithError("cannot write the records");
        return;
    }
    open_in_window(state, root.data, root.versions, orvo_ui::AppPage::Menu, [](orvo_ui::bridge::UiController& c) {
        if (orvo_ui::bridge::Window* w = c.window()) c.versions().push_versions_to(*w);
        c.navigation().navigate(orvo_ui::AppPage::Settings);
    });
}
BENCHMARK(LargestVersionsOnTheSettingsPage)
    ->Name("LargestRecord/versions/settings_page")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
