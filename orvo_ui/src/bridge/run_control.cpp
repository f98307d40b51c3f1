// Run control: starting, stopping, skipping, confirming and leaving a firing run, and the run view.

#include "orvo_core/src/format.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_core/src/uuid.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/graph.hpp"

namespace orvo_ui::bridge {

namespace {

using orvo_core::RunnerState;

bool is_active(RunnerState state) { return state == RunnerState::Running || state == RunnerState::WaitingAck; }

QString qs(const std::string& text) { return QString::fromStdString(text); }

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

void UiController::start_run(const QString& id) {
    Window* w = window();
    if (!w) {
        return;
    }
    const auto uuid = orvo_core::Uuid::parse(id.toStdString());
    if (!uuid) {
        return;
    }
    auto program = orvo_core::ProgramStore::load(programs_dir(), *uuid);
    if (!program) {
        set_status(*w, "Start: " + program.error().text());
        return;
    }
    orvo_core::ProgramRunner& runner = state_->runner;
    const bool was_active = is_active(runner.state());
    if (!was_active) {
        runner.reset();
    }
    auto started = runner.start(std::move(program).value());
    // The runner can fail after the run has begun (the protocol could not be saved at the first step): that run
    // is going all the same, so it gets the run page, and the failure is shown beside it.
    const bool began = !was_active && is_active(runner.state());
    if (started || began) {
        w->navigation().set_current_page(AppPage::Run);
        update_run_view(*w);
    }
    if (!started) {
        set_status(*w, "Start: " + started.error().text());
    }
}

void UiController::abort_run() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto stopped = state_->runner.abort("Vom Benutzer gestoppt");
    update_run_view(*w);
    refresh_protocols();
    // The run has stopped either way; the operator must learn that its protocol did not reach the disk.
    if (!stopped) {
        set_status(*w, "Stopp: " + stopped.error().text());
    }
}

void UiController::skip_step() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto skipped = state_->runner.skip();
    if (!skipped) {
        set_status(*w, "Überspringen: " + skipped.error().text());
        return;
    }
    update_run_view(*w);
    refresh_protocols();
}

void UiController::confirm_ack() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto confirmed = state_->runner.confirm_ack();
    if (!confirmed) {
        set_status(*w, "Bestätigung: " + confirmed.error().text());
        return;
    }
    update_run_view(*w);
}

void UiController::finish_run() {
    Window* w = window();
    if (!w) {
        return;
    }
    std::optional<std::string> failure;
    if (is_active(state_->runner.state())) {
        if (auto stopped = state_->runner.abort("Beendet über Menü"); !stopped) {
            failure = stopped.error().text();
        }
    }
    state_->runner.reset();
    refresh_protocols();
    update_run_view(*w);
    navigate(AppPage::Menu);
    // Set after the page change, which clears the banner, so that it is seen.
    if (failure) {
        if (Window* again = window()) {
            set_status(*again, "Stopp: " + *failure);
        }
    }
}

void UiController::update_run_view(Window& window) {
    const orvo_core::RunnerSnapshot snap = state_->runner.snapshot();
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
    graph::push_run(window, snap);
}

}  // namespace orvo_ui::bridge
