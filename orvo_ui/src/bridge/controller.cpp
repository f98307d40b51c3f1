/*
 * Connects the signals of the window's view models to the feature objects in AppState and keeps
 * those objects running from a repeating timer. A signal from the screen goes through a small
 * lambda to the one feature that answers it, and results go back by writing view-model properties.
 * The window is held weakly and looked up anew by the code that needs it, so once it is gone the
 * work is skipped. Installing connects first, then pushes the first values, then starts the timer.
 * The two start lists are read later, by whichever comes first of the first frame and the first
 * tick.
 */
#include "orvo_ui/src/bridge/controller.hpp"

#include <QTimer>
#include <algorithm>
#include <cmath>

#include "orvo_ui/src/bridge/app_state.hpp"
#include "orvo_ui/src/bridge/keyboard.hpp"
#include "orvo_ui/src/bridge/wifi_controller.hpp"

namespace orvo_ui::bridge {

UiController::UiController(WeakWindow window, orvo_core::AppSettings settings, orvo_deploy::DeployConfig config)
    : state_(std::make_unique<AppState>(std::move(window), std::move(settings), std::move(config))) {}

// Defined here and not in the header, because destroying the two unique_ptr members needs the full
// types of AppState and QTimer. Members go in reverse order of declaration, so the timer is gone
// before the state its ticks work on.
UiController::~UiController() = default;

std::shared_ptr<UiController> UiController::create(WeakWindow window, orvo_core::AppSettings settings,
                                                   orvo_deploy::DeployConfig config) {
    // The constructor is private, so std::make_shared could not call it. The shared_ptr must exist
    // before install() runs: shared_from_this() throws std::bad_weak_ptr on an object no
    // shared_ptr owns.
    return std::shared_ptr<UiController>(new UiController(std::move(window), std::move(settings), std::move(config)));
}

// A plain pointer that keeps nothing alive: look it up again in each operation and never store it.
Window* UiController::window() const { return state_->window.lock(); }

EditorController& UiController::editor() { return state_->editor; }
ListsController& UiController::lists() { return state_->lists; }
NavigationController& UiController::navigation() { return state_->navigation; }
RunController& UiController::run() { return state_->run; }
SettingsController& UiController::settings() { return state_->settings; }
StatusBarController& UiController::status_bar() { return state_->status_bar; }
VersionsController& UiController::versions() { return state_->versions; }
WifiController& UiController::wifi() { return state_->wifi; }

void UiController::set_status(Window& window, std::string_view text) {
    // The length is passed along because a string_view need not end in a zero byte.
    window.navigation().set_status_message(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void UiController::set_status(Window& window, const QString& text) { window.navigation().set_status_message(text); }

// A second call would connect every lambda once more, and each signal would then be handled twice.
void UiController::install() {
    install_navigation();
    install_program_list();
    install_editor();
    install_run();
    install_protocols();
    install_settings();
    install_versions();
    install_wifi();
    install_keyboard();
    // The main menu shows neither list, and reading every stored file can take longer than the whole start:
    // the lists are read right after the first frame, or at the first tick should that come first.
    if (Window* w = window()) {
        // Weak, unlike the signal handlers: work still waiting for a frame must not keep the
        // controller alive, and does nothing if the controller has gone by then.
        std::weak_ptr<UiController> weak = weak_from_this();
        w->after_first_frame([weak] {
            if (auto self = weak.lock()) {
                self->show_first_lists();
            }
        });
    }
    // The pushes come after the connections, so a QML handler that answers one of these writes
    // already reaches its feature.
    state_->settings.push_settings();
    if (Window* w = window()) {
        state_->versions.push_versions_to(*w);
    }
    // The window is looked up again after each push, since a view-model write can run QML
    // handlers.
    if (Window* w = window()) {
        state_->wifi.push_wifi(*w);
        state_->status_bar.update_status_bar(*w);
    }
    // Last, so that ticks start on a state that is wired and filled. The first one comes about 100
    // ms later, once the event loop runs.
    start_timer();
}

// Every handler holds its own strong handle of the controller: the window's globals keep the controller alive
// for as long as they can raise a callback. Each calls the operation of the feature that answers it.
void UiController::install_navigation() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    // The window is the context object of the connection. When it is destroyed, Qt drops the
    // connection and with it the strong handle in the lambda, which ends the hold on the
    // controller.
    QObject::connect(&w->navigation(), &Navigation::navigate, w, [self](AppPage page) {
        // A number from QML that names no page is ignored.
        if (is_app_page(static_cast<int>(page))) {
            self->navigation().navigate(page);
        }
    });
    QObject::connect(&w->navigation(), &Navigation::back, w, [self] { self->navigation().navigate_back(); });
}

// One view model, three features: creating and opening go to the editor, deleting to the lists,
// starting to the run control.
void UiController::install_program_list() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    ProgramList* list = &w->program_list();
    QObject::connect(list, &ProgramList::create, w, [self] { self->editor().create_program(); });
    QObject::connect(list, &ProgramList::open, w, [self](const QString& id) { self->editor().open_program(id); });
    QObject::connect(list, &ProgramList::remove, w, [self](const QString& id) { self->lists().delete_program(id); });
    QObject::connect(list, &ProgramList::start, w, [self](const QString& id) { self->run().start_run(id); });
}

void UiController::install_editor() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    ProgramEditor* e = &w->program_editor();
    // Only this signal carries a step index. The step commands below pass none, so which step they
    // act on is settled inside the editor feature.
    QObject::connect(e, &ProgramEditor::select_step, w, [self](int index) { self->editor().select_step(index); });
    QObject::connect(e, &ProgramEditor::add_step, w, [self] { self->editor().add_step(); });
    QObject::connect(e, &ProgramEditor::duplicate_step, w, [self] { self->editor().duplicate_step(); });
    // Both directions share one operation: false moves the step up, true moves it down.
    QObject::connect(e, &ProgramEditor::move_step_up, w, [self] { self->editor().move_step(false); });
    QObject::connect(e, &ProgramEditor::move_step_down, w, [self] { self->editor().move_step(true); });
    QObject::connect(e, &ProgramEditor::remove_step, w, [self] { self->editor().remove_step(); });
    QObject::connect(e, &ProgramEditor::set_step_kind, w,
                     [self](const QString& key) { self->editor().set_step_kind(key); });
    QObject::connect(e, &ProgramEditor::set_ramp_mode, w,
                     [self](const QString& key) { self->editor().set_ramp_mode(key); });
    QObject::connect(e, &ProgramEditor::set_time_unit, w,
                     [self](const QString& key) { self->editor().set_time_unit(key); });
    QObject::connect(e, &ProgramEditor::set_notify, w, [self](bool on) { self->editor().set_step_notify(on); });
    QObject::connect(e, &ProgramEditor::commit_note, w,
                     [self](const QString& text) { self->editor().commit_note(text); });
    QObject::connect(e, &ProgramEditor::adjust_value, w,
                     [self](const QString& field, int delta) { self->editor().adjust_value(field, delta); });
    QObject::connect(e, &ProgramEditor::commit_value, w,
                     [self](const QString& field, const QString& text) { self->editor().commit_value(field, text); });
    QObject::connect(e, &ProgramEditor::save, w, [self] { self->editor().save_program(); });
    // The three answers to the question about unsaved changes, which navigation raises when an
    // edited program would be left.
    QObject::connect(e, &ProgramEditor::unsaved_save, w, [self] { self->editor().unsaved_save(); });
    QObject::connect(e, &ProgramEditor::unsaved_discard, w, [self] { self->editor().unsaved_discard(); });
    QObject::connect(e, &ProgramEditor::unsaved_continue, w, [self] { self->editor().unsaved_continue(); });
}

void UiController::install_run() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    RunView* run = &w->run_view();
    QObject::connect(run, &RunView::abort, w, [self] { self->run().abort_run(); });
    QObject::connect(run, &RunView::skip, w, [self] { self->run().skip_step(); });
    QObject::connect(run, &RunView::confirm_ack, w, [self] { self->run().confirm_ack(); });
    QObject::connect(run, &RunView::finish, w, [self] { self->run().finish_run(); });
}

void UiController::install_protocols() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    QObject::connect(&w->protocol_view(), &ProtocolView::open, w,
                     [self](const QString& id) { self->lists().open_protocol(id); });
}

void UiController::install_settings() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    QObject::connect(&w->settings_view(), &SettingsView::save, w, [self] { self->settings().save_settings(); });
}

void UiController::install_versions() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    VersionView* v = &w->version_view();
    QObject::connect(v, &VersionView::refresh, w, [self] { self->versions().refresh_versions(); });
    // The versions feature works on std::string. toStdString() makes a UTF-8 copy, so nothing
    // refers to the signal's argument after the call.
    QObject::connect(v, &VersionView::select_target, w,
                     [self](const QString& key) { self->versions().select_version_target(key.toStdString()); });
    QObject::connect(v, &VersionView::select_branch, w,
                     [self](const QString& name) { self->versions().select_branch(name.toStdString()); });
    QObject::connect(v, &VersionView::select_commit, w,
                     [self](const QString& hash) { self->versions().select_commit(hash.toStdString()); });
    QObject::connect(v, &VersionView::request_switch, w, [self] { self->versions().request_switch(); });
    QObject::connect(v, &VersionView::confirm_switch, w, [self] { self->versions().confirm_switch(); });
    QObject::connect(v, &VersionView::cancel_switch, w, [self] { self->versions().cancel_switch(); });
}

void UiController::install_wifi() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    WifiView* wifi = &w->wifi_view();
    QObject::connect(wifi, &WifiView::scan, w, [self] { self->wifi().scan_wifi(true); });
    QObject::connect(wifi, &WifiView::select, w,
                     [self](const QString& ssid) { self->wifi().select_network(ssid.toStdString()); });
    QObject::connect(wifi, &WifiView::connect, w, [self] { self->wifi().connect_wifi(); });
    QObject::connect(wifi, &WifiView::disconnect, w, [self] { self->wifi().disconnect_wifi(); });
    QObject::connect(wifi, &WifiView::forget, w, [self] { self->wifi().forget_wifi(); });
    QObject::connect(wifi, &WifiView::set_radio, w, [self](bool on) { self->wifi().set_wifi_radio(on); });
}

void UiController::install_keyboard() {
    Window* w = window();
    if (!w) {
        return;
    }
    // Holds the window only weakly, and not the controller at all.
    WeakWindow weak = state_->window;
    QObject::connect(&w->keyboard(), &Keyboard::pressed, w, [weak](const QString& key) {
        if (Window* target = weak.lock()) {
            press_key(*target, key);
        }
    });
}

// Can be called again: the timer and its connection are made only once, so a repeated call
// restarts the 100 ms interval and does not double the ticks.
void UiController::start_timer() {
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        // The controller owns the timer, and the timer owns this lambda. A strong handle here
        // would close a circle, and the controller would never be destroyed.
        std::weak_ptr<UiController> weak = weak_from_this();
        QObject::connect(timer_.get(), &QTimer::timeout, [weak] {
            if (auto self = weak.lock()) {
                self->tick();
            }
        });
    }
    timer_->setSingleShot(false);
    timer_->start(100);
}

void UiController::show_first_lists() {
    if (first_lists_shown_) {
        return;
    }
    // Set before the lists are read: their view-model writes can run handlers, and a call that
    // comes back here must return at once. A failed read is not repeated by later ticks either.
    first_lists_shown_ = true;
    state_->lists.refresh_programs();
    // A run started before this (which a window does not let happen before its first frame) has its protocol
    // running for good reason.
    const orvo_core::ProtocolLog* live = state_->run.runner().protocol();
    // The closing variant marks protocols left running as cut off, which would also hit the
    // protocol of a live run. Hence it is used only when there is no protocol or its run is no
    // longer running.
    if (live != nullptr && live->run().status == orvo_core::ProtocolStatus::Running) {
        state_->lists.refresh_protocols();
    } else {
        state_->lists.refresh_protocols_closing_cut_off();
    }
}

// Without a window the tick does nothing, not even for the runner, though the timer goes on
// firing.
void UiController::tick() {
    Window* w = window();
    if (!w) {
        return;
    }
    // After the first time this costs one look at a flag.
    show_first_lists();
    update_scale(*w);
    state_->status_bar.update_status_bar(*w);
    state_->versions.drain_version_events(*w);
    state_->wifi.drain_wifi_events(*w);
    state_->run.tick(*w);
}

void UiController::update_scale(Window& window) {
    Metrics& metrics = window.metrics();
    const float dw = metrics.design_width();
    const float dh = metrics.design_height();
    // Written as a negated test so that a NaN is turned away along with zero and negative sizes.
    // The scale factor below is tested the same way, as both are divisors.
    if (!(dw > 0.0f && dh > 0.0f)) {
        return;
    }
    const float sf = static_cast<float>(window.scale_factor());
    if (!(sf > 0.0f)) {
        return;
    }
    // Physical pixels divided by the scale factor give logical pixels, and those divided by the
    // design size give the scale. With a design of 1000 × 800, a window of 3000 × 1600 pixels at
    // factor 2 gives 1600 / 2 / 800 = 1.0 for the height and 3000 / 2 / 1000 = 1.5 for the width.
    // The smaller, 1.0, is taken so that the whole design fits.
    const QSize size = window.physical_size();
    const float pw = static_cast<float>(size.width());
    const float ph = static_cast<float>(size.height());
    // fmin takes the other ratio when one is not a number.
    float s = std::fmin(ph / sf / dh, pw / sf / dw);
    // A window of size zero gives 0, which becomes 0.4, so the screen never gets a scale of
    // nothing.
    s = std::clamp(s, 0.4f, 4.0f);
    // This runs on every tick, so an unchanged scale is not written again. The comparison is with
    // the stored value: 1.0 to 1.0005 is skipped, but slow changes add up until they pass 0.001
    // and are written.
    if (std::fabs(s - metrics.scale()) > 0.001f) {
        metrics.set_scale(s);
    }
}

}  // namespace orvo_ui::bridge
