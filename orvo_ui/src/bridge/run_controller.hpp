#pragma once
// Run control: starting, stopping, skipping, confirming and leaving a firing run, the run view, and the
// timer's part that advances a run. Owns the one runner of the application.

#include <QString>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "orvo_core/src/runner.hpp"
#include "orvo_ui/src/bridge/repeat_guard.hpp"
#include "orvo_ui/src/bridge/run_graph.hpp"
#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_ui::bridge {

class ListsController;
class NavigationController;
class SettingsController;

class RunController {
public:
    // A fresh runner on the data root. The run reads the simulation speed from `settings`, refreshes the
    // protocol list through `lists` after a step ends or the run stops, and leaves through `navigation`.
    RunController(WeakWindow window, std::filesystem::path data_root, const SettingsController& settings,
                  ListsController& lists, NavigationController& navigation);

    void start_run(const QString& id);
    // Stop and leaving through the menu act on every tap.
    void abort_run();
    // A skip or a confirmation within the guard's interval of the last one taken is ignored, and so is a
    // confirmation within the interval of its prompt's appearing: each would act on a step the operator has
    // not seen yet (the first tap of a double tap ends the step, the second meets the next one).
    void skip_step();
    void confirm_ack();
    void finish_run();
    // Every RunView property and the run's graph, from the runner's snapshot.
    void update_run_view(Window& window);
    // The timer's part: a running run advances by the time step of the simulation speed and is shown; any
    // other run is shown again only while the run page is.
    void tick(Window& window);

    const orvo_core::ProgramRunner& runner() const { return runner_; }

    // Test seam: the monotonic clock of the double-tap guards.
    void set_clock(SteadyClock clock) { clock_ = std::move(clock); }

private:
    // The answer to a skip or a confirmation: a refusal is shown under the operation's name; one the runner took
    // (also when only its protocol could not be saved, which is shown as a failed save) arms the guard. True when
    // it was taken and saved.
    bool answer_step_tap(Window& window, const orvo_core::Result<void, orvo_core::RunnerError>& result,
                         const std::string& name, RepeatGuard::TimePoint now);
    // Arms the prompt's guard when the runner has begun to wait for a step other than the one last seen.
    void note_prompt();
    // A failed save of the protocol is shown until a later save succeeds; then its banner goes, unless another
    // message has replaced it meanwhile.
    void show_save_failure(Window& window, const std::string& text);
    void clear_save_failure(Window& window);

    WeakWindow window_;
    std::filesystem::path programs_dir_;
    const SettingsController& settings_;
    ListsController& lists_;
    NavigationController& navigation_;
    orvo_core::ProgramRunner runner_;
    RunGraph graph_;
    SteadyClock clock_;
    RepeatGuard step_guard_;
    RepeatGuard prompt_guard_;
    std::optional<std::size_t> prompt_step_;
    std::optional<QString> save_failure_;
};

}  // namespace orvo_ui::bridge
