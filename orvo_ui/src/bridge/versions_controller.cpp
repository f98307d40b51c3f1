#include "orvo_ui/src/bridge/versions_controller.hpp"

#include <string>
#include <utility>
#include <vector>

#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/view_text.hpp"

namespace orvo_ui::bridge {

namespace {

QString summary_or_unknown(const std::optional<orvo_deploy::InstalledVersion>& version) {
    return version ? qs(version->summary()) : QStringLiteral("unbekannt");
}

}  // namespace

VersionsController::VersionsController(WeakWindow window, orvo_deploy::DeployConfig config,
                                       std::filesystem::path data_root)
    : window_(std::move(window)), state_(VersionsState::create(std::move(config), std::move(data_root))) {}

void VersionsController::push_versions_to(Window& window) {
    state_.installed = state_.read_installed();
    const VersionsState& v = state_;

    std::vector<BranchListItem> branches;
    branches.reserve(v.branches.size());
    for (const Branch& branch : v.branches) {
        branches.push_back(BranchListItem{.detail = QString(), .name = qs(branch.name)});
    }
    std::vector<CommitListItem> commits;
    commits.reserve(v.commits.size());
    for (const Commit& commit : v.commits) {
        commits.push_back(CommitListItem{
            .detail = qs(commit.short_hash + " · " + commit.date + " · " + commit.author),
            .id = qs(commit.hash),
            .subject = qs(commit.subject),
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
    while (auto event = state_.events_rx.try_recv()) {
        state_.apply(std::move(*event));
        applied = true;
    }
    if (applied) {
        push_versions_to(window);
    }
    return applied;
}

void VersionsController::request_switch() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    if (w->run_view().running()) {
        UiController::set_status(*w, std::string_view("Während eines laufenden Programms nicht möglich"));
        return;
    }
    const VersionsState& v = state_;
    if (!v.selected_commit || !v.selected_branch) {
        return;
    }
    const std::string text = std::string(v.target.label()) + " auf " + *v.selected_branch + " · " +
                             v.selected_commit->short_hash + " · " + v.selected_commit->subject + " setzen?";
    w->version_view().set_confirm_text(qs(text));
    w->version_view().set_confirm_dialog_open(true);
}

void VersionsController::cancel_switch() {
    if (Window* w = window_.lock()) {
        w->version_view().set_confirm_dialog_open(false);
    }
}

}  // namespace orvo_ui::bridge
