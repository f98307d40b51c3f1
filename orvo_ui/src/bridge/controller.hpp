#pragma once
// The application controller: the one place between the screens and the rest of the system. It owns the
// application state, one object per feature (the program editor, run control, the program and protocol lists,
// settings, the status bar, navigation, Wi-Fi and versions), connects every callback of the view-model globals
// to those objects and drives the runner, the status bar and the workers' messages from a 100 ms timer.
// Failures become one-line German status messages; nothing here ever throws at the screen.
//
// Re-entrancy: a view-model write can run QML handlers that call back into the controller, so no operation keeps
// a reference into the state across such a write or across a call of another operation.
//
// This header only declares: a file that includes it gets none of the features' dependencies. Whoever calls a
// feature includes that feature's header.

#include <QtCore/qtconfigmacros.h>

#include <memory>
#include <string_view>

QT_BEGIN_NAMESPACE
class QString;
class QTimer;
QT_END_NAMESPACE

namespace orvo_core {
struct AppSettings;
}
namespace orvo_deploy::config {
struct DeployConfig;
}

namespace orvo_ui::bridge {

class Window;
class WeakWindow;
struct AppState;
class EditorController;
class ListsController;
class NavigationController;
class RunController;
class SettingsController;
class StatusBarController;
class VersionsController;
class WifiController;

class UiController : public std::enable_shared_from_this<UiController> {
public:
    // The controller with its features: a fresh runner, no editor, the version state (reads the installed
    // versions once) and the Wi-Fi state; the settings and the configuration move in. The timer is not started.
    static std::shared_ptr<UiController> create(WeakWindow window, orvo_core::AppSettings settings,
                                                orvo_deploy::config::DeployConfig config);
    ~UiController();
    UiController(const UiController&) = delete;
    UiController& operator=(const UiController&) = delete;

    // Wires every callback, pushes the initial view-model state and starts the 100 ms timer. Called once. The
    // two lists are pushed once the window has shown its first frame (at once without a screen), at the latest
    // at the first tick.
    void install();

    // Navigation.status_message := text; the empty text removes the banner.
    static void set_status(Window& window, std::string_view text);
    static void set_status(Window& window, const QString& text);

    // ---- timer ----
    void start_timer();
    // One timer step: UI scale, status bar, version and Wi-Fi messages, runner.
    void tick();
    void update_scale(Window& window);

    // The window as a usable pointer, or null when it is gone or this is not its thread.
    Window* window() const;

    // The features.
    EditorController& editor();
    ListsController& lists();
    NavigationController& navigation();
    RunController& run();
    SettingsController& settings();
    StatusBarController& status_bar();
    VersionsController& versions();
    WifiController& wifi();

private:
    UiController(WeakWindow window, orvo_core::AppSettings settings, orvo_deploy::config::DeployConfig config);

    void install_navigation();
    void install_program_list();
    void install_editor();
    void install_run();
    void install_protocols();
    void install_settings();
    void install_versions();
    void install_wifi();
    void install_keyboard();
    // The program and protocol lists of the start, once; the protocols of runs cut off before it are closed
    // then.
    void show_first_lists();

    std::unique_ptr<AppState> state_;
    bool first_lists_shown_ = false;
    std::unique_ptr<QTimer> timer_;
};

}  // namespace orvo_ui::bridge
