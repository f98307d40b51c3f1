#pragma once
// Version switching: the versions view, the version operations on worker threads (the branch or release list,
// the commits of a branch, the switch), the messages by which those threads report back, and the confirm
// dialog. Owns the version state with the deployment configuration.
//
// One version operation runs at a time: while one runs, a refresh, a target change or a branch selection is
// ignored, and a switch is refused whatever the page shows. Every line a worker reports passes through the
// masking of URL credentials before it is kept or shown, and then, like every name of the mirror or the
// download server on the page, through the bound and the writing out of controls of view_text.hpp.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "orvo_deploy/src/command.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_ui/src/bridge/versions_state.hpp"
#include "orvo_ui/src/bridge/window.hpp"
#include "orvo_ui/src/bridge/worker_thread.hpp"

namespace orvo_deploy {
class VersionManager;
}

namespace orvo_ui::bridge {

class VersionsController {
public:
    // What a worker thread runs: one back-end operation on its own manager, reporting lines on `progress`;
    // its result is the one result message of the operation.
    using Job = std::function<VersionEvent(const orvo_deploy::VersionManager&, const orvo_deploy::Progress&)>;

    // The version state with a new channel; reads the installed versions once.
    VersionsController(WeakWindow window, orvo_deploy::DeployConfig config, std::filesystem::path data_root,
                       WorkerStarter start_worker = start_detached_worker);

    // Every VersionView property but the confirm dialog's, from the state (the installed versions read again).
    void push_versions_to(Window& window);
    // Applies every waiting worker message in order and pushes the view once; whether there was one.
    bool drain_version_events(Window& window);

    // Loads the branch list, or the release list of the download server, of the current target.
    void refresh_versions();
    // "app" or "system": a new target clears the lists and loads the new target's list.
    void select_version_target(std::string_view key);
    // Selects the branch and loads its commits.
    void select_branch(const std::string& name);
    // Selects the commit of the current list with exactly this hash, or nothing.
    void select_commit(std::string_view hash);
    // Opens the confirm dialog for the selected version, unless a program or a version operation runs.
    void request_switch();
    // Closes the dialog and starts the switch to the selected version.
    void confirm_switch();
    void cancel_switch();

    // The starter of the worker threads; tests put in one that fails.
    void set_worker_starter(WorkerStarter start_worker) { start_worker_ = std::move(start_worker); }

    VersionsState& state() { return state_; }
    const VersionsState& state() const { return state_; }

    // The window's status line while a switch runs, and its text of a switch that could not run.
    static std::string waiting_text(orvo_deploy::nix::VersionTarget target);
    static std::string switch_failed_status(std::string_view message);

private:
    // Marks the state busy with the text and pushes the view; false (nothing changed) when an operation runs.
    bool begin(std::string text);
    // Starts the job on a worker thread. When no thread can be started the state is idle again with a German
    // status text (also logged) and the result is false.
    bool spawn_version_work(Job job);
    // A reason to refuse a switch now, for the window's status line; empty when a switch may start.
    std::string switch_refusal(Window& window) const;

    WeakWindow window_;
    VersionsState state_;
    WorkerStarter start_worker_;
    // The running operation is a switch: its failure replaces the window's waiting text.
    bool switching_ = false;
};

}  // namespace orvo_ui::bridge
