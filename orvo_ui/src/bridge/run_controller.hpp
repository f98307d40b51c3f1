#pragma once
// Run control: starting, stopping, skipping, confirming and leaving a firing run, the run view, and the
// timer's part that advances a run. Owns the one runner of the application.

#include <filesystem>

#include "orvo_core/src/runner.hpp"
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
    void abort_run();
    void skip_step();
    void confirm_ack();
    void finish_run();
    // Every RunView property and the run's graph, from the runner's snapshot.
    void update_run_view(Window& window);
    // The timer's part: a running run advances by the time step of the simulation speed and is shown; any
    // other run is shown again only while the run page is.
    void tick(Window& window);

    const orvo_core::ProgramRunner& runner() const { return runner_; }

private:
    WeakWindow window_;
    std::filesystem::path programs_dir_;
    const SettingsController& settings_;
    ListsController& lists_;
    NavigationController& navigation_;
    orvo_core::ProgramRunner runner_;
    RunGraph graph_;
};

}  // namespace orvo_ui::bridge
