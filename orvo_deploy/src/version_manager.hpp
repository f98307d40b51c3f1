#pragma once
// The one entry point of the version back end for the controller and the start-up. Holds only its own copy of
// the configuration and the path of versions.json, so a fresh one is built for every operation.

#include <filesystem>

#include "orvo_core/src/result.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_deploy/src/deploy_error.hpp"
#include "orvo_deploy/src/installed.hpp"

namespace orvo_deploy {

class VersionManager {
public:
    VersionManager(DeployConfig config, const std::filesystem::path& data_root);

    const DeployConfig& config() const { return config_; }
    const std::filesystem::path& versions_path() const { return versions_path_; }

    // The recorded active versions: versions.json, and for a target without an entry there its tag file.
    // Never fails; every problem only leaves an entry absent.
    InstalledVersions installed() const;

    // The tag files beside the data root: the parent of the data root, or /var/lib/orvo when the data root is
    // the file-system root or the empty path.
    static std::filesystem::path app_version_path(const std::filesystem::path& versions_path);
    static std::filesystem::path system_version_path(const std::filesystem::path& versions_path);

    // Records a version that has just been activated: replaces the target's entry in versions.json (keeping
    // the other, also one known only from its tag file) and rewrites the tag file of every present entry.
    // Fails with Io or Json only when versions.json could not be written; the tag files are then untouched.
    orvo_core::Result<void, DeployError> record_switch(nix::VersionTarget target, InstalledVersion version) const;

private:
    DeployConfig config_;
    std::filesystem::path versions_path_;
};

}  // namespace orvo_deploy
