// The run page and the protocol pages as the real controller fills them: the sample program "Beispiel Glasur"
// fired in a temporary data directory and ticked to the moment shown (once with a start note of 1600
// characters), and a protocol directory with a dozen firings, one of them hours long and stopped with a long
// reason.
#include <QQuickItem>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "orvo_core/src/protocol.hpp"
#include "orvo_core/src/sample_program.hpp"
#include "orvo_core/src/settings.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/lists_controller.hpp"
#include "orvo_ui/src/bridge/navigation_controller.hpp"
#include "orvo_ui/src/bridge/run_controller.hpp"
#include "orvo_ui/src/bridge/window.hpp"
#include "orvo_ui/ui/screenshots/screenshot_case.hpp"

namespace {

using orvo_ui::Globals;
using orvo_ui::screenshots::add_case;
namespace bridge = orvo_ui::bridge;
namespace core = orvo_core;

// The controller's view of the screenshot window.
class ShotWindow final : public bridge::Window {
public:
    ShotWindow(Globals& globals, QQuickWindow& window) : globals_(globals), window_(window) {}
    Globals& globals() override { return globals_; }
    QSize physical_size() const override { return window_.size() * window_.devicePixelRatio(); }
    double scale_factor() const override { return window_.devicePixelRatio(); }
    void send_key(QKeyEvent&) override {}
    void request_size(std::uint32_t, std::uint32_t) override {}

private:
    Globals& globals_;
    QQuickWindow& window_;
};

// A controller on its own data directory; the last one lives until the next case replaces it.
struct Scene {
    QTemporaryDir dir;
    std::unique_ptr<ShotWindow> window;
    std::shared_ptr<bridge::UiController> controller;
    core::Program sample = orvo_core::sample_program();

    Scene(Globals& g, QQuickWindow& w, std::optional<std::string> start_note)
        : window(std::make_unique<ShotWindow>(g, w)) {
        if (start_note) sample.steps.front().as_marker()->note = std::move(start_note);
        const std::filesystem::path root = dir.path().toStdString();
        (void)core::make_directories(core::programs_dir(root));
        (void)core::make_directories(core::protocols_dir(root));
        (void)core::ProgramStore::save(core::programs_dir(root), sample);
        core::AppSettings settings;
        settings.data_root = root;
        settings.sim_speed = 10.0;  // one simulated second per tick
        controller = bridge::UiController::create(bridge::WeakWindow(window.get()), std::move(settings),
                                                  orvo_deploy::DeployConfig::defaults());
        // A scene answers each prompt at once, where an operator takes a moment: every reading of the run's clock
        // lies a second after the last, so that no confirmation counts as the second tap of a double tap.
        controller->run().set_clock([t = std::chrono::steady_clock::time_point{}]() mutable {
            return t += std::chrono::seconds(1);
        });
    }

    std::filesystem::path protocols() const { return core::protocols_dir(dir.path().toStdString()); }
    core::RunnerState state() const { return controller->run().runner().state(); }

    void start() { controller->run().start_run(QString::fromStdString(sample.id.to_string())); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) controller->tick();
    }
    // Ticks until the run waits for the operator or has ended.
    void run_to_stop() {
        for (int i = 0; i < 100000 && state() == core::RunnerState::Running; ++i) controller->tick();
    }
};

std::unique_ptr<Scene> scene;

Scene& new_scene(Globals& g, QQuickWindow& w, std::optional<std::string> start_note = std::nullopt) {
    scene.reset();
    scene = std::make_unique<Scene>(g, w, std::move(start_note));
    return *scene;
}

// About `length` characters of the kind of note an operator leaves for the next firing.
std::string long_note(int length) {
    const QString words = QStringLiteral(
        "Ofen beladen, Abluftklappe schließen und die Glasurproben ins Spionloch legen; die Platten auf drei "
        "Stützen stellen, den Deckel erst unter 80 °C öffnen. ");
    QString note;
    while (note.size() < length) note += words;
    return note.left(length).trimmed().toStdString();
}

// A firing of `minutes` with a temperature sample every 30 s, ended as `status`.
core::ProtocolRun firing(const std::string& name, core::UtcTime start, int minutes, core::ProtocolStatus status,
                         const std::string& reason = "Vom Benutzer gestoppt") {
    using namespace std::chrono;
    using E = core::ProtocolEvent;
    core::ProtocolRun run{.id = core::Uuid::new_v4(),
                          .program_id = core::Uuid::new_v4(),
                          .program_name = name,
                          .started_at = start,
                          .finished_at = std::nullopt,
                          .status = status,
                          .events = {}};
    run.events.push_back(E::Started{start});
    run.events.push_back(E::StepStarted{start, 0, "Start"});
    run.events.push_back(E::WaitingAck{start, 0, "Start: Ofen beladen"});
    run.events.push_back(E::AckConfirmed{start + seconds(12), 0});
    run.events.push_back(E::StepFinished{start + seconds(12), 0});
    run.events.push_back(E::StepStarted{start + seconds(12), 1, "Heizen"});
    const int samples = minutes * 2;
    for (int i = 1; i <= samples; ++i) {
        const double temp = i < samples * 3 / 4 ? 20.0 + 1.6 * i : 20.0 + 1.6 * samples * 3 / 4 - 2.5 * (i - samples * 3 / 4);
        run.events.push_back(E::TempSample{start + seconds(12 + 30 * i), temp, i < samples * 3 / 4});
    }
    const core::UtcTime end = start + seconds(13 + 30 * samples);
    if (status == core::ProtocolStatus::Finished) {
        run.events.push_back(E::StepFinished{end, 1});
        run.events.push_back(E::Finished{end});
        run.finished_at = end;
    } else if (status == core::ProtocolStatus::Aborted) {
        run.events.push_back(E::Aborted{end, reason});
        run.finished_at = end;
    }
    return run;
}

// Twelve firings over two weeks; the newest is a four-hour glaze firing stopped with a long reason.
core::Uuid fill_protocols(const Scene& s) {
    using namespace std::chrono;
    const core::UtcTime base = sys_days{2025y / March / 3} + hours(7) + minutes(30);
    const char* names[] = {"Beispiel Glasur", "Schrühbrand", "Glasurbrand Steinzeug 1240 °C",
                           "Raku", "Porzellan Glattbrand mit langsamer Abkühlung und zwei Haltestufen"};
    const core::ProtocolStatus outcomes[] = {core::ProtocolStatus::Finished, core::ProtocolStatus::Aborted,
                                             core::ProtocolStatus::Finished};
    for (int i = 0; i < 11; ++i) {
        (void)core::ProtocolStore::save(s.protocols(), firing(names[i % 5], base + days(i) + hours(i % 3), 20 + 7 * i,
                                                              outcomes[i % 3]));
    }
    const core::ProtocolRun last = firing(
        "Glasurbrand Steinzeug 1240 °C", base + days(12), 240, core::ProtocolStatus::Aborted,
        "Vom Benutzer gestoppt, weil die Abluftklappe klemmte und der Brand ohne Abzug nicht weiterlaufen sollte");
    (void)core::ProtocolStore::save(s.protocols(), last);
    return last.id;
}

const bool registered = [] {
    add_case(QStringLiteral("run_heating"), [](Globals& g, QQuickWindow& w) {
        Scene& s = new_scene(g, w);
        s.start();
        s.controller->run().confirm_ack();
        s.ticks(100);
    });
    add_case(QStringLiteral("run_waiting"), [](Globals& g, QQuickWindow& w) {
        Scene& s = new_scene(g, w);
        s.start();
        s.controller->run().confirm_ack();
        s.run_to_stop();
    });
    // Waiting at the start, whose note is longer than the prompt's room: what fits shows, the rest scrolls.
    add_case(QStringLiteral("run_waiting_long_note"), [](Globals& g, QQuickWindow& w) {
        new_scene(g, w, long_note(1600)).start();
    });
    add_case(QStringLiteral("run_hold"), [](Globals& g, QQuickWindow& w) {
        Scene& s = new_scene(g, w);
        s.start();
        s.controller->run().confirm_ack();
        s.run_to_stop();
        s.controller->run().confirm_ack();
        s.ticks(20);
    });
    add_case(QStringLiteral("run_finished"), [](Globals& g, QQuickWindow& w) {
        Scene& s = new_scene(g, w);
        s.start();
        while (s.state() == core::RunnerState::WaitingAck) {
            s.controller->run().confirm_ack();
            s.run_to_stop();
        }
        s.ticks(1);
    });
    add_case(QStringLiteral("protocols_list_long"), [](Globals& g, QQuickWindow& w) {
        Scene& s = new_scene(g, w);
        fill_protocols(s);
        s.controller->navigation().navigate(orvo_ui::AppPage::Protocols);
    });
    add_case(QStringLiteral("protocol_detail_long"), [](Globals& g, QQuickWindow& w) {
        Scene& s = new_scene(g, w);
        s.controller->lists().open_protocol(QString::fromStdString(fill_protocols(s).to_string()));
    });
    // The same protocol scrolled to its end, where the long reason wraps.
    add_case(QStringLiteral("protocol_detail_long_end"), [](Globals& g, QQuickWindow& w) {
        Scene& s = new_scene(g, w);
        s.controller->lists().open_protocol(QString::fromStdString(fill_protocols(s).to_string()));
        // A frame lays the page out; only then does the view know how far its end is.
        (void)w.grabWindow();
        QQuickItem* view = orvo_ui::screenshots::find_item(w.contentItem(), QStringLiteral("detail_scroller"));
        if (auto* flickable = view ? view->property("contentItem").value<QQuickItem*>() : nullptr) {
            flickable->setProperty("contentY", flickable->property("contentHeight").toReal() - flickable->height());
        }
    });
    return true;
}();

}  // namespace
