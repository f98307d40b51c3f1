#include "orvo_ui/src/bridge/controller.hpp"

#include <QTimer>
#include <algorithm>
#include <cmath>

#include "orvo_core/src/storage.hpp"

namespace orvo_ui::bridge {

namespace {

AppState make_state(orvo_core::AppSettings settings, orvo_deploy::DeployConfig config) {
    const std::filesystem::path data_root = settings.data_root;
    return AppState{
        .runner = orvo_core::ProgramRunner(data_root),
        .editor = std::nullopt,
        .versions = VersionsState::create(std::move(config), data_root),
        .wifi = WifiState::create(),
        .settings = std::move(settings),
        .last_network_read = std::nullopt,
        .last_status_update = std::nullopt,
        .network_status = status::NetworkStatus{},
    };
}

}  // namespace

UiController::UiController(WeakWindow window, orvo_core::AppSettings settings, orvo_deploy::DeployConfig config)
    : window_(std::move(window)),
      state_(std::make_unique<AppState>(make_state(std::move(settings), std::move(config)))),
      clock_([] { return MonotonicClock::now(); }) {}

UiController::~UiController() = default;

std::shared_ptr<UiController> UiController::create(WeakWindow window, orvo_core::AppSettings settings,
                                                   orvo_deploy::DeployConfig config) {
    return std::shared_ptr<UiController>(new UiController(std::move(window), std::move(settings), std::move(config)));
}

std::filesystem::path UiController::programs_dir() const { return orvo_core::programs_dir(state_->settings.data_root); }

std::filesystem::path UiController::protocols_dir() const {
    return orvo_core::protocols_dir(state_->settings.data_root);
}

void UiController::set_status(Window& window, std::string_view text) {
    window.navigation().set_status_message(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void UiController::set_status(Window& window, const QString& text) { window.navigation().set_status_message(text); }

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
    refresh_programs();
    refresh_protocols();
    push_settings();
    if (Window* w = window()) {
        push_versions_to(*w);
    }
    if (Window* w = window()) {
        push_wifi(*w);
        update_status_bar(*w);
    }
    start_timer();
}

// Every handler holds its own strong handle of the controller: the window's globals keep the controller alive
// for as long as they can raise a callback.
void UiController::install_navigation() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    QObject::connect(&w->navigation(), &Navigation::navigate, w, [self](AppPage page) {
        // A number from QML that names no page is ignored.
        if (is_app_page(static_cast<int>(page))) {
            self->navigate(page);
        }
    });
    QObject::connect(&w->navigation(), &Navigation::back, w, [self] { self->navigate_back(); });
}

void UiController::install_program_list() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    ProgramList* list = &w->program_list();
    QObject::connect(list, &ProgramList::create, w, [self] { self->create_program(); });
    QObject::connect(list, &ProgramList::open, w, [self](const QString& id) { self->open_program(id); });
    QObject::connect(list, &ProgramList::remove, w, [self](const QString& id) { self->delete_program(id); });
    QObject::connect(list, &ProgramList::start, w, [self](const QString& id) { self->start_run(id); });
}

void UiController::install_editor() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    ProgramEditor* e = &w->program_editor();
    QObject::connect(e, &ProgramEditor::select_step, w, [self](int index) { self->select_step(index); });
    QObject::connect(e, &ProgramEditor::add_step, w, [self] { self->add_step(); });
    QObject::connect(e, &ProgramEditor::duplicate_step, w, [self] { self->duplicate_step(); });
    QObject::connect(e, &ProgramEditor::move_step_up, w, [self] { self->move_step(false); });
    QObject::connect(e, &ProgramEditor::move_step_down, w, [self] { self->move_step(true); });
    QObject::connect(e, &ProgramEditor::remove_step, w, [self] { self->remove_step(); });
    QObject::connect(e, &ProgramEditor::set_step_kind, w, [self](const QString& key) { self->set_step_kind(key); });
    QObject::connect(e, &ProgramEditor::set_ramp_mode, w, [self](const QString& key) { self->set_ramp_mode(key); });
    QObject::connect(e, &ProgramEditor::set_time_unit, w, [self](const QString& key) { self->set_time_unit(key); });
    QObject::connect(e, &ProgramEditor::set_notify, w, [self](bool on) { self->set_step_notify(on); });
    QObject::connect(e, &ProgramEditor::commit_note, w, [self](const QString& text) { self->commit_note(text); });
    QObject::connect(e, &ProgramEditor::adjust_value, w,
                     [self](const QString& field, int delta) { self->adjust_value(field, delta); });
    QObject::connect(e, &ProgramEditor::commit_value, w,
                     [self](const QString& field, const QString& text) { self->commit_value(field, text); });
    QObject::connect(e, &ProgramEditor::save, w, [self] { self->save_program(); });
    QObject::connect(e, &ProgramEditor::unsaved_save, w, [self] { self->unsaved_save(); });
    QObject::connect(e, &ProgramEditor::unsaved_discard, w, [self] { self->unsaved_discard(); });
    QObject::connect(e, &ProgramEditor::unsaved_continue, w, [self] { self->unsaved_continue(); });
}

void UiController::install_run() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    RunView* run = &w->run_view();
    QObject::connect(run, &RunView::abort, w, [self] { self->abort_run(); });
    QObject::connect(run, &RunView::skip, w, [self] { self->skip_step(); });
    QObject::connect(run, &RunView::confirm_ack, w, [self] { self->confirm_ack(); });
    QObject::connect(run, &RunView::finish, w, [self] { self->finish_run(); });
}

void UiController::install_protocols() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    QObject::connect(&w->protocol_view(), &ProtocolView::open, w,
                     [self](const QString& id) { self->open_protocol(id); });
}

void UiController::install_settings() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    QObject::connect(&w->settings_view(), &SettingsView::save, w, [self] { self->save_settings(); });
}

// The version operations that run on worker threads (refresh, target, branch, commit, confirm) are not wired
// yet; the two that only touch the dialog are.
void UiController::install_versions() {
    Window* w = window();
    if (!w) {
        return;
    }
    auto self = shared_from_this();
    QObject::connect(&w->version_view(), &VersionView::request_switch, w, [self] { self->request_switch(); });
    QObject::connect(&w->version_view(), &VersionView::cancel_switch, w, [self] { self->cancel_switch(); });
}

// The Wi-Fi operations (scan, select, connect, disconnect, forget, radio) are not wired yet.
void UiController::install_wifi() {}

void UiController::start_timer() {
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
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

void UiController::tick() {
    Window* w = window();
    if (!w) {
        return;
    }
    update_scale(*w);
    update_status_bar(*w);
    drain_version_events(*w);
    drain_wifi_events(*w);

    if (state_->runner.state() == orvo_core::RunnerState::Running) {
        const double v = orvo_core::limit_sim_speed(state_->settings.sim_speed);
        const double dt = v > 1.0 ? 0.1 * v : 0.1;
        (void)state_->runner.tick(dt);
        update_run_view(*w);
    } else if (w->navigation().current_page() == AppPage::Run) {
        update_run_view(*w);
    }
}

void UiController::update_scale(Window& window) {
    Metrics& metrics = window.metrics();
    const float dw = metrics.design_width();
    const float dh = metrics.design_height();
    if (!(dw > 0.0f && dh > 0.0f)) {
        return;
    }
    const float sf = static_cast<float>(window.scale_factor());
    if (!(sf > 0.0f)) {
        return;
    }
    const QSize size = window.physical_size();
    const float pw = static_cast<float>(size.width());
    const float ph = static_cast<float>(size.height());
    // fmin takes the other ratio when one is not a number.
    float s = std::fmin(ph / sf / dh, pw / sf / dw);
    s = std::clamp(s, 0.4f, 4.0f);
    if (std::fabs(s - metrics.scale()) > 0.001f) {
        metrics.set_scale(s);
    }
}

bool UiController::drain_version_events(Window& window) {
    bool applied = false;
    while (auto event = state_->versions.events_rx.try_recv()) {
        state_->versions.apply(std::move(*event));
        applied = true;
    }
    if (applied) {
        push_versions_to(window);
    }
    return applied;
}

bool UiController::drain_wifi_events(Window& window) {
    bool applied = false;
    while (auto event = state_->wifi.events_rx.try_recv()) {
        state_->wifi.apply(std::move(*event));
        applied = true;
    }
    if (applied) {
        push_wifi(window);
    }
    return applied;
}

}  // namespace orvo_ui::bridge
