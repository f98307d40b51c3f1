#pragma once
// The controller's version-switching state and the messages by which the version worker threads report back.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orvo_deploy/src/channel.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_deploy/src/installed.hpp"
#include "orvo_ui/src/bridge/channel.hpp"

namespace orvo_ui::bridge {

using orvo_deploy::git::Branch;
using orvo_deploy::git::Commit;

// A message of a version worker: progress lines, then exactly one result.
struct VersionEvent {
    struct Log {
        std::string line;
    };
    struct Branches {
        std::vector<Branch> branches;
    };
    struct Releases {
        std::vector<Branch> branches;
        std::vector<Commit> commits;
    };
    struct Commits {
        std::string branch;
        std::vector<Commit> commits;
    };
    struct Switched {
        orvo_deploy::InstalledVersion version;
    };
    struct Failed {
        std::string message;
    };

    std::variant<Log, Branches, Releases, Commits, Switched, Failed> value;
};

using VersionChannel = Channel<VersionEvent>;

struct VersionsState {
    VersionChannel::Sender events_tx;
    VersionChannel::Receiver events_rx;
    orvo_deploy::DeployConfig config;
    std::filesystem::path data_root;
    orvo_deploy::nix::VersionTarget target = orvo_deploy::nix::VersionTarget::App;
    orvo_deploy::InstalledVersions installed;
    std::vector<Branch> branches;
    std::vector<Commit> commits;
    std::optional<std::string> selected_branch;
    std::optional<Commit> selected_commit;
    std::string status_text;
    // Newest last, at most `max_log_lines`.
    std::vector<std::string> log;
    bool busy = false;

    static constexpr std::size_t max_log_lines = 40;

    // A new channel; the configuration and the data root kept; the application as target; the installed
    // versions read once; nothing listed or selected; idle.
    static VersionsState create(orvo_deploy::DeployConfig config, std::filesystem::path data_root);

    // Appends the line and keeps only the newest `max_log_lines`.
    void push_log(std::string line);

    // The hint line of the versions page; empty when there is none.
    std::string hint() const;

    // The recorded active versions, read again from disk.
    orvo_deploy::InstalledVersions read_installed() const;

    // Applies one worker message (the timer's part).
    void apply(VersionEvent event);

private:
    VersionsState(VersionChannel::Sender tx, VersionChannel::Receiver rx) : events_tx(std::move(tx)), events_rx(std::move(rx)) {}
};

}  // namespace orvo_ui::bridge
