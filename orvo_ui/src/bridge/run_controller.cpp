#include "orvo_ui/src/bridge/run_controller.hpp"

#include "orvo_core/src/format.hpp"
#include "orvo_core/src/settings.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_core/src/uuid.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/lists_controller.hpp"
#include "orvo_ui/src/bridge/navigation_controller.hpp"
#include "orvo_ui/src/bridge/settings_controller.hpp"
#include "orvo_ui/src/bridge/view_text.hpp"

namespace orvo_ui::bridge {

namespace {

using orvo_core::RunnerState;

bool is_active(RunnerState state) { return state == RunnerState::Running || state == RunnerState::WaitingAck; }

const char* state_text(RunnerState state) {
    switch (state) {
        case RunnerState::Ready:
            return "Bereit";
        case RunnerState::Running:
            return "Läuft";
        case RunnerState::WaitingAck:
            return "Warte auf Bestätigung";
        case RunnerState::Finished:
            return "Fertig";
        case RunnerState::Aborted:
            return "Abgebrochen";
    }
    return "";
}

}  // namespace

RunController::RunController(WeakWindow window, std::filesystem::path data_root, const SettingsController& settings,
                             ListsController& lists, NavigationController& navigation)
    : window_(std::move(window)),
      programs_dir_(orvo_core::programs_dir(data_root)),
      settings_(settings),
      lists_(lists),
      navigation_(navigation),
      runner_(std::move(data_root)) {}

void RunController::start_run(const QString& id) {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    const auto uuid = orvo_core::Uuid::parse(id.toStdString());
    if (!uuid) {
        return;
    }
    auto program = orvo_core::ProgramStore::load(programs_dir_, *uuid);
    if (!program) {
        UiController::set_status(*w, "Start: " + program.error().text());
        return;
    }
    const bool was_active = is_active(runner_.state());
    if (!was_active) {
        runner_.reset();
    }
    auto started = runner_.start(std::move(program).value());
    // The runner can fail after the run has begun (the protocol could not be saved at the first step): that run
    // is going all the same, so it gets the run page, and the failure is shown beside it.
    const bool began = !was_active && is_active(runner_.state());
    if (started || began) {
        w->navigation().set_current_page(AppPage::Run);
        update_run_view(*w);
    }
    if (!started) {
        UiController::set_status(*w, "Start: " + started.error().text());
    }
}

void RunController::abort_run() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    auto stopped = runner_.abort("Vom Benutzer gestoppt");
    update_run_view(*w);
    lists_.refresh_protocols();
    // The run has stopped either way; the operator must learn that its protocol did not reach the disk.
    if (!stopped) {
        UiController::set_status(*w, "Stopp: " + stopped.error().text());
    }
}

void RunController::skip_step() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    auto skipped = runner_.skip();
    if (!skipped) {
        UiController::set_status(*w, "Überspringen: " + skipped.error().text());
        return;
    }
    update_run_view(*w);
    lists_.refresh_protocols();
}

void RunController::confirm_ack() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    auto confirmed = runner_.confirm_ack();
    if (!confirmed) {
        UiController::set_status(*w, "Bestätigung: " + confirmed.error().text());
        return;
    }
    update_run_view(*w);
}

void RunController::finish_run() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    std::optional<std::string> failure;
    if (is_active(runner_.state())) {
        if (auto stopped = runner_.abort("Beendet über Menü"); !stopped) {
            failure = stopped.error().text();
        }
    }
    runner_.reset();
    lists_.refresh_protocols();
    update_run_view(*w);
    navigation_.navigate(AppPage::Menu);
    // Set after the page change, which clears the banner, so that it is seen.
    if (failure) {
        if (Window* again = window_.lock()) {
            UiController::set_status(*again, "Stopp: " + *failure);
        }
    }
}

void RunController::update_run_view(Window& window) {
    const orvo_core::RunnerSnapshot snap = runner_.snapshot();
    RunView& view = window.run_view();
    view.set_program_name(qs(snap.program_name));
    view.set_temperature_text(qs(orvo_core::format::temperature(snap.temp_c)));
    view.set_step_text(qs("Schritt " + std::to_string(snap.step_index + 1) + " von " + std::to_string(snap.step_count) +
                          ": " + snap.step_label));
    view.set_elapsed_text(qs(orvo_core::format::clock(snap.elapsed_s)));
    view.set_remaining_text(snap.hold_remaining_s ? qs("Restzeit " + orvo_core::format::clock(*snap.hold_remaining_s))
                                                  : QString());
    view.set_heater_on(snap.heater_on);
    view.set_state_text(QString::fromUtf8(state_text(snap.state)));
    view.set_waiting_ack(snap.state == RunnerState::WaitingAck);
    view.set_can_skip(is_active(snap.state));
    view.set_running(is_active(snap.state));
    view.set_ack_message(snap.ack_message ? qs(*snap.ack_message) : QString());
    graph_.write(window.graph_data(), snap);
}

void RunController::tick(Window& window) {
    if (runner_.state() == RunnerState::Running) {
        const double v = orvo_core::limit_sim_speed(settings_.sim_speed());
        const double dt = v > 1.0 ? 0.1 * v : 0.1;
        (void)runner_.tick(dt);
        update_run_view(window);
    } else if (window.navigation().current_page() == AppPage::Run) {
        update_run_view(window);
    }
}

}  // namespace orvo_ui::bridge
