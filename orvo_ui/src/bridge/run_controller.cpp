/*
 * Turns the operator's taps and the timer's ticks into calls on the one runner and copies the
 * runner's snapshot back to the page. A tap's handler locks the window first and does nothing once
 * it is gone. A taken skip or confirmation and a tick that advanced the run pass through
 * note_prompt, which notes when a new question appeared, so that confirm_ack can hold back a tap
 * too soon after it. A failed protocol save does not undo the operation; its text is kept in
 * save_failure_ until a later save succeeds.
 */
#include "orvo_ui/src/bridge/run_controller.hpp"

#include <chrono>
#include <variant>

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

// The runner has taken an operation whose only failure was the protocol save afterwards.
bool only_save_failed(const orvo_core::RunnerError& error) {
    return std::holds_alternative<orvo_core::StorageError>(error.value);
}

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

// programs_dir_ is declared before runner_ and so initialised first; the other way round it would
// be computed from a path already moved from. The three controllers are held by reference and must
// outlive this one.
RunController::RunController(WeakWindow window, std::filesystem::path data_root, const SettingsController& settings,
                             ListsController& lists, NavigationController& navigation)
    : window_(std::move(window)),
      programs_dir_(orvo_core::programs_dir(data_root)),
      settings_(settings),
      lists_(lists),
      navigation_(navigation),
      runner_(std::move(data_root)),
      clock_([] { return std::chrono::steady_clock::now(); }) {}

void RunController::start_run(const QString& id) {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    const auto uuid = orvo_core::Uuid::parse(id.toStdString());
    if (!uuid) {
        return;
    }
    // Loaded before the reset, so a program that cannot be read leaves the last run's state and
    // view as they were.
    auto program = orvo_core::ProgramStore::load(programs_dir_, *uuid);
    if (!program) {
        UiController::set_status(*w, "Start: " + program.error().text());
        return;
    }
    // Read before the reset and the start: afterwards a refused start during a run could not be
    // told from a run that has just begun, since both end in an active state with an error.
    const bool was_active = is_active(runner_.state());
    if (!was_active) {
        runner_.reset();
    }
    auto started = runner_.start(std::move(program).value());
    // The runner can fail after the run has begun (the protocol could not be saved at the first step): that run
    // is going all the same, so it gets the run page, and the failure is shown beside it.
    const bool began = !was_active && is_active(runner_.state());
    if (began) {
        // Stopping at a prompt leaves its index here. Without the reset, a new run whose prompt is
        // also at step 0 would look already seen, and its guard would not be armed.
        prompt_step_.reset();
        note_prompt();
    }
    if (started || began) {
        // Set directly, since navigate would clear the status message.
        w->navigation().set_current_page(AppPage::Run);
        update_run_view(*w);
    }
    if (started) {
        clear_save_failure(*w);
    } else if (began) {
        show_save_failure(*w, "Start: " + started.error().text());
    } else {
        UiController::set_status(*w, "Start: " + started.error().text());
    }
}

void RunController::abort_run() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    // Stopping a run that has already ended writes no protocol, so its success is no sign that
    // saving works again and leaves the banner.
    const bool was_active = is_active(runner_.state());
    auto stopped = runner_.abort("Vom Benutzer gestoppt");
    update_run_view(*w);
    lists_.refresh_protocols();
    // The run has stopped either way; the operator must learn that its protocol did not reach the disk.
    if (!stopped) {
        UiController::set_status(*w, "Stopp: " + stopped.error().text());
    } else if (was_active) {
        clear_save_failure(*w);
    }
}

void RunController::skip_step() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    const auto now = clock_();
    if (!step_guard_.allows(now)) {
        return;
    }
    if (!answer_step_tap(*w, runner_.skip(), "Überspringen: ", now)) {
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
    const auto now = clock_();
    // Two distances count: from the last taken tap and from the prompt's appearing. A prompt
    // brought by a tick at 5000 ms refuses a tap at 5599 and takes one at 5600.
    if (!step_guard_.allows(now) || !prompt_guard_.allows(now)) {
        return;
    }
    if (!answer_step_tap(*w, runner_.confirm_ack(), "Bestätigung: ", now)) {
        return;
    }
    update_run_view(*w);
}

bool RunController::answer_step_tap(Window& window, const orvo_core::Result<void, orvo_core::RunnerError>& result,
                                    const std::string& name, RepeatGuard::TimePoint now) {
    if (!result && !only_save_failed(result.error())) {
        UiController::set_status(window, name + result.error().text());
        return false;
    }
    step_guard_.arm(now);
    // A taken skip may have brought the next question at once, without a tick between, so it is
    // looked for here too, even when the save failed.
    note_prompt();
    if (!result) {
        show_save_failure(window, name + result.error().text());
        return false;
    }
    clear_save_failure(window);
    return true;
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
        // At speed 35 a tick advances the run by 3.5 simulated seconds; at 1 or below it stays
        // 0.1. A NaN also fails the comparison and gives 0.1.
        const double dt = v > 1.0 ? 0.1 * v : 0.1;
        for (const orvo_core::RunnerEvent& event : runner_.tick(dt)) {
            if (const auto* save = std::get_if<orvo_core::RunnerEvent::ProtocolSave>(&event.value)) {
                if (save->error) {
                    show_save_failure(window, "Protokoll speichern: " + save->error->text());
                } else {
                    clear_save_failure(window);
                }
            }
        }
        note_prompt();
        update_run_view(window);
    } else if (window.navigation().current_page() == AppPage::Run) {
        update_run_view(window);
    }
}

void RunController::note_prompt() {
    if (runner_.state() != RunnerState::WaitingAck) {
        prompt_step_.reset();
        return;
    }
    // An empty prompt_step_ compares unequal to any index, so a first prompt arms the guard;
    // skipping from a question at step 1 to one at step 2 changes the index and arms it anew.
    if (prompt_step_ != runner_.step_index()) {
        prompt_step_ = runner_.step_index();
        prompt_guard_.arm(clock_());
    }
}

void RunController::show_save_failure(Window& window, const std::string& text) {
    save_failure_ = qs(text);
    UiController::set_status(window, *save_failure_);
}

void RunController::clear_save_failure(Window& window) {
    if (!save_failure_) {
        return;
    }
    // The banner is recognised by its text. If another message stands there it is left alone, yet
    // the failure is forgotten, as the protocol has now been saved.
    if (window.navigation().status_message() == *save_failure_) {
        UiController::set_status(window, QString());
    }
    save_failure_.reset();
}

}  // namespace orvo_ui::bridge
