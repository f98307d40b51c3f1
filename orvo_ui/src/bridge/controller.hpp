#pragma once
// The application controller: the one place between the screens and the rest of the system. It owns the
// application state, answers every callback of the view-model globals and drives the runner and the status bar
// from a 100 ms timer. Failures become one-line German status messages; nothing here ever throws at the screen.
//
// Re-entrancy: a view-model write can run QML handlers that call back into the controller, so no operation keeps
// a reference into the state across such a write or across a call of another operation.

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvo_core/src/profile.hpp"
#include "orvo_core/src/protocol.hpp"
#include "orvo_core/src/runner.hpp"
#include "orvo_core/src/settings.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_ui/src/bridge/editor.hpp"
#include "orvo_ui/src/bridge/versions_state.hpp"
#include "orvo_ui/src/bridge/wifi_state.hpp"
#include "orvo_ui/src/bridge/window.hpp"
#include "orvo_ui/src/status.hpp"
#include "orvo_ui/ui/globals/app_page.hpp"
#include "orvo_ui/ui/globals/records.hpp"

class QTimer;

namespace orvo_ui::bridge {

using EditorState = editor::EditorState;
using MonotonicClock = std::chrono::steady_clock;

struct AppState {
    orvo_core::ProgramRunner runner;
    // Present exactly while a program is open in the editor.
    std::optional<EditorState> editor;
    VersionsState versions;
    WifiState wifi;
    orvo_core::AppSettings settings;
    std::optional<MonotonicClock::time_point> last_network_read;
    std::optional<MonotonicClock::time_point> last_status_update;
    status::NetworkStatus network_status;
};

// The row of a stored program: "{} Schritte · Dauer {}" with the planned time from 20 °C.
ProgramListItem program_list_item(const orvo_core::Program& program);

// One line of the protocol detail, e.g. "2025-03-05 14:07:09.250 UTC · Schritt 1: Heizen".
std::string format_protocol_event(const orvo_core::ProtocolEvent& event);

// The text of the key event for an on-screen key name: the key codes of Backspace, Delete and the arrow keys
// for "backspace", "delete", "left" and "right", a blank for "space", any other text unchanged.
QString key_event_text(const QString& key);

class UiController : public std::enable_shared_from_this<UiController> {
public:
    // The controller with a fresh runner, no editor, the version state (reads the installed versions once) and
    // the Wi-Fi state; the settings and the configuration move in. The timer is not started.
    static std::shared_ptr<UiController> create(WeakWindow window, orvo_core::AppSettings settings,
                                                orvo_deploy::DeployConfig config);
    ~UiController();
    UiController(const UiController&) = delete;
    UiController& operator=(const UiController&) = delete;

    // Wires every callback, pushes the initial view-model state and starts the 100 ms timer. Called once.
    void install();

    // Navigation.status_message := text; the empty text removes the banner.
    static void set_status(Window& window, std::string_view text);
    static void set_status(Window& window, const QString& text);

    // ---- timer ----
    void start_timer();
    // One timer step: UI scale, status bar, version and Wi-Fi messages, runner.
    void tick();
    void update_scale(Window& window);
    // Both return whether at least one message was applied (and the view pushed).
    bool drain_version_events(Window& window);
    bool drain_wifi_events(Window& window);

    // ---- navigation ----
    void navigate(AppPage target);
    void enter_page(Window& window, AppPage page);
    void navigate_back();

    // ---- run ----
    void start_run(const QString& id);
    void abort_run();
    void skip_step();
    void confirm_ack();
    void finish_run();
    void update_run_view(Window& window);

    // ---- program and protocol lists ----
    void refresh_programs();
    void delete_program(const QString& id);
    void refresh_protocols();
    void open_protocol(const QString& id);

    // ---- settings ----
    void push_settings();
    void save_settings();

    // ---- status bar ----
    void update_status_bar(Window& window);

    // ---- Wi-Fi and versions: state pushes and the parts of the operations built so far ----
    void push_wifi(Window& window);
    bool begin_wifi_task(const std::string& text);
    void push_versions_to(Window& window);
    void request_switch();
    void cancel_switch();

    // ---- program editor ------------------------------------------------------------------------------
    // (defined in editor_ops.cpp)
    void select_step(int index);
    void add_step();
    void duplicate_step();
    void move_step(bool down);
    void remove_step();
    void set_step_kind(const QString& key);
    void set_ramp_mode(const QString& key);
    void set_time_unit(const QString& key);
    void set_step_notify(bool on);
    void commit_note(const QString& text);
    void adjust_value(const QString& field, int delta);
    void commit_value(const QString& field, const QString& text);
    void push_editor(Window& window);
    void push_step_list(Window& window);
    static std::optional<orvo_core::StepBand> selected_band(const AppState& state);
    void create_program();
    void open_program(const QString& id);
    void save_program();
    bool write_program(Window& window);
    void unsaved_save();
    void unsaved_discard();
    void unsaved_continue();
    void leave_editor(Window& window);
    void push_program_name(Window& window);
    // ---- end of the program editor ---------------------------------------------------------------------

    // The window as a usable pointer, or null when it is gone or this is not its thread.
    Window* window() const { return window_.lock(); }
    AppState& state() { return *state_; }
    const AppState& state() const { return *state_; }

    // Test seams: where the network probe reads, and the monotonic clock of the status bar's throttling.
    void set_probe_paths(status::ProbePaths paths) { probe_paths_ = std::move(paths); }
    void set_clock(std::function<MonotonicClock::time_point()> clock) { clock_ = std::move(clock); }

private:
    UiController(WeakWindow window, orvo_core::AppSettings settings, orvo_deploy::DeployConfig config);

    void install_navigation();
    void install_program_list();
    void install_editor();
    void install_run();
    void install_protocols();
    void install_settings();
    void install_versions();
    void install_wifi();
    void install_keyboard();

    std::filesystem::path programs_dir() const;
    std::filesystem::path protocols_dir() const;

    WeakWindow window_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<QTimer> timer_;
    status::ProbePaths probe_paths_;
    std::function<MonotonicClock::time_point()> clock_;
};

}  // namespace orvo_ui::bridge
