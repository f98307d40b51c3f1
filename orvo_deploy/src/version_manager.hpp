#pragma once
// The one entry point of the version back end for the controller and the start-up. Holds only its own copy of
// the configuration and the path of versions.json, so a fresh one is built for every operation.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_core/src/result.hpp"
#include "orvo_deploy/src/channel.hpp"
#include "orvo_deploy/src/command.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_deploy/src/deploy_error.hpp"
#include "orvo_deploy/src/installed.hpp"

namespace orvo_deploy {

// What a switch activates: the target, the selected branch ("releases" for the download server) and the selected
// row, whose hash is the revision or release tag.
struct SwitchRequest {
    nix::VersionTarget target = nix::VersionTarget::App;
    std::string branch;
    git::Commit commit;
};

class VersionManager {
public:
    VersionManager(DeployConfig config, const std::filesystem::path& data_root);

    const DeployConfig& config() const { return config_; }
    const std::filesystem::path& versions_path() const { return versions_path_; }

    // The recorded active versions: versions.json, and for a target without an entry there its tag file.
    // Never fails; every problem only leaves an entry absent.
    InstalledVersions installed() const;

    // The channels of the target: the one pseudo-branch "releases" for a download-server target (after listing
    // the releases once), else the mirror's branches after fetching it, most recently committed first.
    orvo_core::Result<std::vector<git::Branch>, DeployError> refresh_branches(nix::VersionTarget target,
                                                                             const Progress& progress) const;

    // The versions of a channel: the releases, newest first, for a download-server target (the branch must be
    // "releases"), else the newest commits of the mirror's branch as the last refresh left it.
    orvo_core::Result<std::vector<git::Commit>, DeployError> commits(nix::VersionTarget target,
                                                                    std::string_view branch,
                                                                    const Progress& progress) const;

    // Activates the requested version and records it. The record is written right before the step that may end
    // this process (the install script, the system switch, the service restart), so that the new version finds
    // itself recorded when it starts; when that step fails the previous records are put back. Refused with
    // SwitchRunning while another switch of this process runs. Yields the new record.
    orvo_core::Result<InstalledVersion, DeployError> switch_to(const SwitchRequest& request,
                                                               const Progress& progress) const;

    // The tag files beside the data root: the parent of the data root, or /var/lib/orvo when the data root is
    // the file-system root or the empty path.
    static std::filesystem::path app_version_path(const std::filesystem::path& versions_path);
    static std::filesystem::path system_version_path(const std::filesystem::path& versions_path);
    // versions.json of a data root, and its two tag files (the application's, then the system's).
    static std::filesystem::path versions_path_of(const std::filesystem::path& data_root);
    static std::array<std::filesystem::path, 2> tag_files(const std::filesystem::path& data_root);

    // Records a version that has just been activated: replaces the target's entry in versions.json (keeping
    // the other, also one known only from its tag file) and rewrites the tag file of every present entry.
    // Fails with Io or Json only when versions.json could not be written; the tag files are then untouched.
    orvo_core::Result<void, DeployError> record_switch(nix::VersionTarget target, InstalledVersion version) const;

private:
    DeployConfig config_;
    std::filesystem::path versions_path_;
};

}  // namespace orvo_deploy
