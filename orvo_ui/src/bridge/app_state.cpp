/*
 * Wires the controller's features together, giving each the window handle, data root or fellow
 * features it needs.
 */
#include "orvo_ui/src/bridge/app_state.hpp"

namespace orvo_ui::bridge {

// Members initialise in declaration order: settings must precede every data_root() call, and run
// must precede status_bar, which takes its runner.
AppState::AppState(WeakWindow window_handle, orvo_core::AppSettings app_settings, orvo_deploy::DeployConfig config)
    : window(std::move(window_handle)),
      settings(window, std::move(app_settings)),
      lists(window, settings.data_root()),
      versions(window, std::move(config), settings.data_root()),
      wifi(window),
      editor(window, settings.data_root(), lists, navigation),
      navigation(window, editor, lists, settings, versions, wifi),
      run(window, settings.data_root(), settings, lists, navigation),
      status_bar(run.runner()) {}

}  // namespace orvo_ui::bridge
