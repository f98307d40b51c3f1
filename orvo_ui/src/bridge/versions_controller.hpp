#pragma once
// Version switching: the versions view, the messages of the version worker threads and the confirm dialog.
// Owns the version state with the deployment configuration.

#include <filesystem>

#include "orvo_deploy/src/config.hpp"
#include "orvo_ui/src/bridge/versions_state.hpp"
#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_ui::bridge {

class VersionsController {
public:
    // The version state with a new channel; reads the installed versions once.
    VersionsController(WeakWindow window, orvo_deploy::DeployConfig config, std::filesystem::path data_root);

    // Every VersionView property but the confirm dialog's, from the state (the installed versions read again).
    void push_versions_to(Window& window);
    // Applies every waiting worker message in order and pushes the view once; whether there was one.
    bool drain_version_events(Window& window);
    // Opens the confirm dialog for the selected version, unless a program runs.
    void request_switch();
    void cancel_switch();

    VersionsState& state() { return state_; }
    const VersionsState& state() const { return state_; }

private:
    WeakWindow window_;
    VersionsState state_;
};

}  // namespace orvo_ui::bridge
