#pragma once
// The application state: the window handle and one object per feature of the controller, each owning its part
// of the state. Features that need each other hold narrow references, bound here once; the state is built in
// place and never moved, so the references stay valid for its life.

#include "orvo_core/src/settings.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_ui/src/bridge/editor_controller.hpp"
#include "orvo_ui/src/bridge/lists_controller.hpp"
#include "orvo_ui/src/bridge/navigation_controller.hpp"
#include "orvo_ui/src/bridge/run_controller.hpp"
#include "orvo_ui/src/bridge/settings_controller.hpp"
#include "orvo_ui/src/bridge/status_bar_controller.hpp"
#include "orvo_ui/src/bridge/versions_controller.hpp"
#include "orvo_ui/src/bridge/wifi_controller.hpp"
#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_ui::bridge {

struct AppState {
    // Every directory derives from the settings' data root, which the settings keep.
    AppState(WeakWindow window, orvo_core::AppSettings settings, orvo_deploy::DeployConfig config);
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    WeakWindow window;
    SettingsController settings;
    ListsController lists;
    VersionsController versions;
    WifiController wifi;
    // The editor's reference to navigation is bound before navigation is built; operations only use it later.
    EditorController editor;
    NavigationController navigation;
    RunController run;
    StatusBarController status_bar;
};

}  // namespace orvo_ui::bridge
