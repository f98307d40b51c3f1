#include "orvo_ui/src/bridge/versions_controller.hpp"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "orvo_core/src/atomic_file.hpp"
#include "orvo_deploy/src/text.hpp"
#include "orvo_deploy/src/version_manager.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/view_text.hpp"

namespace orvo_ui::bridge {

namespace {

using orvo_deploy::DeployError;
using orvo_deploy::Progress;
using orvo_deploy::VersionManager;
using orvo_deploy::nix::VersionTarget;

QString summary_or_unknown(const std::optional<orvo_deploy::InstalledVersion>& version) {
    return version ? qs(shown_outside(version->summary(), OutsideText::name)) : QStringLiteral("unbekannt");
}

// A line of a tool or of the back end as the page shows and keeps it: credentials in addresses masked first
// (so that a cut never leaves part of a secret unmasked), then bounded, its control and bidirectional
// formatting characters written out (git's field separator in the announced log format, colour codes in a
// tool's error output).
std::string shown_line(std::string_view line, OutsideText kind = OutsideText::line) {
    return shown_outside(orvo_deploy::mask_url_credentials(line), kind);
}

// A name of the mirror or the download server inside a text of the page.
std::string shown_name(std::string_view name) { return shown_outside(name, OutsideText::name); }

VersionEvent failed(const DeployError& error) {
    return VersionEvent{VersionEvent::Failed{shown_line(error.text(), OutsideText::message)}};
}

const char* const refused_while_running = "Während eines laufenden Programms nicht möglich";
const char* const refused_while_busy = "Während eines laufenden Versionsvorgangs nicht möglich";

}  // namespace

VersionsController::VersionsController(WeakWindow window, orvo_deploy::DeployConfig config,
                                       std::filesystem::path data_root, WorkerStarter start_worker)
    : window_(std::move(window)),
      state_(VersionsState::create(std::move(config), std::move(data_root))),
      start_worker_(std::move(start_worker)) {}

std::string VersionsController::waiting_text(VersionTarget target) {
    return target == VersionTarget::System
               ? "System-Update läuft — bitte warten (kann mehrere Minuten dauern). Die App bleibt bedienbar."
               : "Anwendung wird installiert — bitte warten. Die App bleibt bedienbar.";
}

std::string VersionsController::switch_failed_status(std::string_view message) {
    // The window's line names the failure; its details (a tool's error output) are on the versions page.
    std::string_view first = message.substr(0, message.find('\n'));
    while (!first.empty() && (first.back() == ':' || first.back() == ' ')) {
        first.remove_suffix(1);
    }
    return "Versionswechsel: " + std::string(first);
}

void VersionsController::push_versions_to(Window& window) {
    state_.installed = state_.read_installed();
    const VersionsState& v = state_;

    std::vector<BranchListItem> branches;
    branches.reserve(v.branches.size());
    for (const Branch& branch : v.branches) {
        branches.push_back(
            BranchListItem{.detail = QString(), .label = qs(shown_name(branch.name)), .name = qs(branch.name)});
    }
    std::vector<CommitListItem> commits;
    commits.reserve(v.commits.size());
    for (const Commit& commit : v.commits) {
        commits.push_back(CommitListItem{
            .detail = qs(shown_name(commit.short_hash) + " · " + shown_name(commit.date) + " · " +
                         shown_name(commit.author)),
            .id = qs(commit.hash),
            .subject = qs(shown_name(commit.subject)),
        });
    }
    const bool configured = v.config.is_configured_for(v.target);
    const QString hint = qs(v.hint());
    const QString target = qs(std::string(v.target.key()));
    const bool busy = v.busy;
    const QString log = join_lines(v.log);
    const QString selected_branch = v.selected_branch ? qs(*v.selected_branch) : QString();
    const QString selected_commit = v.selected_commit ? qs(v.selected_commit->hash) : QString();
    const bool can_switch = configured && v.selected_commit.has_value();
    const QString app_version = summary_or_unknown(v.installed.app);
    const QString system_version = summary_or_unknown(v.installed.system);

    // From here on only copies: a write may run handlers that call back into the controller.
    VersionView& view = window.version_view();
    view.set_configured(configured);
    view.set_hint(hint);
    view.set_target(target);
    view.set_busy(busy);
    view.set_log_text(log);
    view.set_selected_branch(selected_branch);
    view.set_selected_commit(selected_commit);
    view.set_can_switch(can_switch);
    view.set_app_version(app_version);
    view.set_system_version(system_version);
    view.set_branches(std::move(branches));
    view.set_commits(std::move(commits));
}

bool VersionsController::drain_version_events(Window& window) {
    bool applied = false;
    std::optional<std::string> switch_failure;
    while (auto event = state_.events_rx.try_recv()) {
        const bool is_log = std::holds_alternative<VersionEvent::Log>(event->value);
        if (!is_log && switching_) {
            if (const auto* failure = std::get_if<VersionEvent::Failed>(&event->value)) {
                switch_failure = failure->message;
            }
            switching_ = false;
        }
        state_.apply(std::move(*event));
        applied = true;
    }
    if (applied) {
        push_versions_to(window);
    }
    // The window's line said that the switch runs, on every page; a failed switch must not leave it saying so,
    // and an operator who has left the versions page learns of the failure there.
    if (switch_failure) {
        UiController::set_status(window, std::string_view(switch_failed_status(*switch_failure)));
    }
    return applied;
}

bool VersionsController::begin(std::string text) {
    if (state_.busy) {
        return false;
    }
    state_.busy = true;
    state_.status_text = std::move(text);
    if (Window* w = window_.lock()) {
        push_versions_to(*w);
    }
    return true;
}

bool VersionsController::spawn_version_work(Job job) {
    // The thread owns copies of all it needs; it never touches the state or the window.
    auto work = [config = state_.config.clone(), data_root = state_.data_root, tx = state_.events_tx,
                 job = std::move(job)]() mutable {
        const VersionManager manager(std::move(config), data_root);
        const Progress progress = [&tx](std::string_view line) {
            tx.send(VersionEvent{VersionEvent::Log{shown_line(line)}});
        };
        tx.send(job(manager, progress));
    };
    const int error = start_worker_ ? start_worker_(std::move(work)) : start_detached_worker(std::move(work));
    if (error == 0) {
        return true;
    }
    // No message would ever come: the state must not stay busy.
    state_.busy = false;
    state_.status_text = "Hintergrundvorgang konnte nicht gestartet werden: " + orvo_core::os_error_text(error);
    state_.push_log(state_.status_text);
    if (Window* w = window_.lock()) {
        push_versions_to(*w);
    }
    return false;
}

void VersionsController::refresh_versions() {
    const VersionTarget target = state_.target;
    std::string text = "Branches werden geladen …";
    if (state_.config.uses_cdn_for(target)) {
        text = target == VersionTarget::System ? "System-Releases werden geladen …" : "orvo-Releases werden geladen …";
    }
    if (!begin(std::move(text))) {
        return;
    }
    spawn_version_work([target](const VersionManager& manager, const Progress& progress) -> VersionEvent {
        auto branches = manager.refresh_branches(target, progress);
        if (!branches) {
            return failed(branches.error());
        }
        if (!manager.config().uses_cdn_for(target)) {
            return VersionEvent{VersionEvent::Branches{std::move(branches).value()}};
        }
        auto releases = manager.commits(target, "releases", progress);
        if (!releases) {
            return failed(releases.error());
        }
        return VersionEvent{VersionEvent::Releases{std::move(branches).value(), std::move(releases).value()}};
    });
}

void VersionsController::select_version_target(std::string_view key) {
    const std::optional<VersionTarget> target = VersionTarget::from_key(key);
    if (!target || state_.busy || *target == state_.target) {
        return;
    }
    state_.target = *target;
    state_.branches.clear();
    state_.selected_branch.reset();
    state_.commits.clear();
    state_.selected_commit.reset();
    state_.status_text.clear();
    if (Window* w = window_.lock()) {
        push_versions_to(*w);
    }
    refresh_versions();
}

void VersionsController::select_branch(const std::string& name) {
    if (state_.busy) {
        return;
    }
    state_.selected_branch = name;
    state_.commits.clear();
    state_.selected_commit.reset();
    begin("Commits von " + shown_name(name) + " werden geladen …");
    const VersionTarget target = state_.target;
    spawn_version_work([target, name](const VersionManager& manager, const Progress& progress) -> VersionEvent {
        auto commits = manager.commits(target, name, progress);
        if (!commits) {
            return failed(commits.error());
        }
        return VersionEvent{VersionEvent::Commits{name, std::move(commits).value()}};
    });
}

void VersionsController::select_commit(std::string_view hash) {
    state_.selected_commit.reset();
    for (const Commit& commit : state_.commits) {
        if (commit.hash == hash) {
            state_.selected_commit = commit.clone();
            break;
        }
    }
    if (Window* w = window_.lock()) {
        push_versions_to(*w);
    }
}

std::string VersionsController::switch_refusal(Window& window) const {
    if (window.run_view().running()) {
        return refused_while_running;
    }
    // The page offers no switch while an operation runs, but a page is only a picture of the state: the state
    // decides. Two switches would interleave their tools and their records.
    if (state_.busy) {
        return refused_while_busy;
    }
    return {};
}

void VersionsController::request_switch() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    if (const std::string refusal = switch_refusal(*w); !refusal.empty()) {
        UiController::set_status(*w, std::string_view(refusal));
        return;
    }
    const VersionsState& v = state_;
    if (!v.selected_commit || !v.selected_branch) {
        return;
    }
    // Each name masked on its own, before it is cut.
    const auto part = [](std::string_view name) { return shown_name(orvo_deploy::mask_url_credentials(name)); };
    const std::string text = std::string(v.target.label()) + " auf " + part(*v.selected_branch) + " · " +
                             part(v.selected_commit->short_hash) + " · " + part(v.selected_commit->subject) +
                             " setzen?";
    w->version_view().set_confirm_text(qs(text));
    w->version_view().set_confirm_dialog_open(true);
}

void VersionsController::confirm_switch() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    w->version_view().set_confirm_dialog_open(false);
    // A dialog opened before a program or another version operation started must not start a switch now.
    if (const std::string refusal = switch_refusal(*w); !refusal.empty()) {
        UiController::set_status(*w, std::string_view(refusal));
        return;
    }
    if (!state_.selected_commit || !state_.selected_branch) {
        return;
    }
    const orvo_deploy::SwitchRequest request{state_.target, *state_.selected_branch, state_.selected_commit->clone()};
    const std::string waiting = waiting_text(request.target);
    begin(waiting);
    UiController::set_status(*w, std::string_view(waiting));
    switching_ = true;
    const bool started =
        spawn_version_work([request](const VersionManager& manager, const Progress& progress) -> VersionEvent {
            auto switched = manager.switch_to(request, progress);
            if (!switched) {
                return failed(switched.error());
            }
            return VersionEvent{VersionEvent::Switched{std::move(switched).value()}};
        });
    if (!started) {
        switching_ = false;
        if (Window* again = window_.lock()) {
            UiController::set_status(*again, std::string_view(switch_failed_status(state_.status_text)));
        }
    }
}

void VersionsController::cancel_switch() {
    if (Window* w = window_.lock()) {
        w->version_view().set_confirm_dialog_open(false);
    }
}

}  // namespace orvo_ui::bridge
