#include "orvo_ui/src/bridge/versions_state.hpp"

#include <algorithm>

#include "orvo_core/src/overloaded.hpp"
#include "orvo_core/src/unicode_text.hpp"
#include "orvo_deploy/src/text.hpp"
#include "orvo_deploy/src/version_manager.hpp"
#include "orvo_ui/src/bridge/view_text.hpp"

namespace orvo_ui::bridge {

namespace {

using orvo_core::Overloaded;

}  // namespace

VersionsState VersionsState::create(orvo_deploy::DeployConfig config, std::filesystem::path data_root) {
    auto [tx, rx] = VersionChannel::open();
    VersionsState state(std::move(tx), std::move(rx));
    state.config = std::move(config);
    state.data_root = std::move(data_root);
    state.installed = state.read_installed();
    return state;
}

void VersionsState::push_log(std::string line) {
    log.push_back(std::move(line));
    if (log.size() > max_log_lines) {
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log.size() - max_log_lines));
    }
}

orvo_deploy::InstalledVersions VersionsState::read_installed() const {
    return orvo_deploy::VersionManager(config.clone(), data_root).installed();
}

std::string VersionsState::hint() const {
    using orvo_deploy::nix::VersionTarget;
    if (!config.is_configured()) {
        return "Keine CDN-/Repository-URL konfiguriert. Bitte data/deploy.json ausfüllen (cdn_base / system_cdn_base).";
    }
    if (!status_text.empty()) {
        return status_text;
    }
    if (auto base = config.cdn_base_for(target)) {
        // The base may carry a user and password for the server; the page shows it without them.
        return orvo_deploy::mask_url_credentials(std::string(target == VersionTarget::App ? "orvo" : "System") +
                                                 "-Releases von " + std::string(*base));
    }
    if (orvo_core::is_blank(config.repository_url)) {
        return target == VersionTarget::App ? "orvo: cdn_base in deploy.json setzen."
                                            : "System: system_cdn_base in deploy.json setzen (Image-Repo).";
    }
    return "";
}

void VersionsState::apply(VersionEvent event) {
    std::visit(Overloaded{
                   [this](VersionEvent::Log& e) { push_log(std::move(e.line)); },
                   [this](VersionEvent::Branches& e) {
                       busy = false;
                       status_text = std::to_string(e.branches.size()) + " Branches geladen";
                       if (selected_branch &&
                           std::none_of(e.branches.begin(), e.branches.end(),
                                        [&](const Branch& b) { return b.name == *selected_branch; })) {
                           selected_branch.reset();
                       }
                       commits.clear();
                       selected_commit.reset();
                       branches = std::move(e.branches);
                   },
                   [this](VersionEvent::Releases& e) {
                       busy = false;
                       status_text = std::to_string(e.commits.size()) + " Release(s) vom CDN";
                       branches = std::move(e.branches);
                       selected_branch = "releases";
                       commits = std::move(e.commits);
                       selected_commit.reset();
                   },
                   [this](VersionEvent::Commits& e) {
                       busy = false;
                       status_text = std::to_string(e.commits.size()) + " Commits in " +
                                     shown_outside(e.branch, OutsideText::name);
                       commits = std::move(e.commits);
                       selected_commit.reset();
                   },
                   [this](VersionEvent::Switched& e) {
                       busy = false;
                       status_text = "Aktiv: " + shown_outside(e.version.summary(), OutsideText::name);
                       installed = read_installed();
                   },
                   [this](VersionEvent::Failed& e) {
                       busy = false;
                       status_text = e.message;
                       push_log(std::move(e.message));
                   },
               },
               event.value);
}

}  // namespace orvo_ui::bridge
