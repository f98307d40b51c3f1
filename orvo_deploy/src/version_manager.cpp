#include "orvo_deploy/src/version_manager.hpp"

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "orvo_core/src/file_io.hpp"
#include "orvo_deploy/src/cdn.hpp"
#include "orvo_deploy/src/git.hpp"
#include "orvo_deploy/src/nix.hpp"
#include "orvo_deploy/src/record_snapshot.hpp"
#include "orvo_deploy/src/text.hpp"

namespace orvo_deploy {

namespace {

namespace fs = std::filesystem;

// The parent directory, or nothing for the empty path and the file-system root, which have none.
std::optional<fs::path> parent_of(const fs::path& p) {
    if (p.empty() || (p.has_root_path() && p.relative_path().empty())) return std::nullopt;
    return p.parent_path();
}

fs::path tag_base_directory(const fs::path& versions_path) {
    if (auto data_root = parent_of(versions_path)) {
        if (auto base = parent_of(*data_root)) return *base;
    }
    return "/var/lib/orvo";
}

// Creates the directory holding `file` with its missing parents; the working directory needs nothing.
int create_parent_directory(const fs::path& file) {
    const fs::path dir = file.parent_path();
    if (dir.empty()) return 0;
    auto made = orvo_core::make_directories(dir);
    if (made) return 0;
    return made.error().code != 0 ? made.error().code : EIO;
}

}  // namespace

VersionManager::VersionManager(DeployConfig config, const std::filesystem::path& data_root)
    : config_(std::move(config)), versions_path_(versions_path_of(data_root)) {}

std::filesystem::path VersionManager::versions_path_of(const std::filesystem::path& data_root) {
    return data_root / "versions.json";
}

std::array<std::filesystem::path, 2> VersionManager::tag_files(const std::filesystem::path& data_root) {
    const fs::path versions = versions_path_of(data_root);
    return {app_version_path(versions), system_version_path(versions)};
}

std::filesystem::path VersionManager::app_version_path(const std::filesystem::path& versions_path) {
    return tag_base_directory(versions_path) / "installed-app-version";
}

std::filesystem::path VersionManager::system_version_path(const std::filesystem::path& versions_path) {
    return tag_base_directory(versions_path) / "installed-system-version";
}

InstalledVersions VersionManager::installed() const {
    InstalledVersions versions;
    if (auto text = orvo_core::read_text_file(versions_path_, max_version_record_file_bytes)) {
        if (auto parsed = parse_installed_versions(text.value())) versions = std::move(*parsed);
    }
    if (!versions.app) {
        if (auto tag = read_version_tag(app_version_path(versions_path_))) versions.app = InstalledVersion::from_tag(*tag);
    }
    if (!versions.system) {
        if (auto tag = read_version_tag(system_version_path(versions_path_))) {
            versions.system = InstalledVersion::from_tag(*tag);
        }
    }
    return versions;
}

orvo_core::Result<void, DeployError> VersionManager::record_switch(nix::VersionTarget target,
                                                                   InstalledVersion version) const {
    InstalledVersions versions = installed();
    (target == nix::VersionTarget::App ? versions.app : versions.system) = std::move(version);

    if (const int rc = create_parent_directory(versions_path_)) return orvo_core::err(DeployError::Io{rc});
    auto text = installed_versions_text(versions);
    if (!text) return orvo_core::err(std::move(text).error());
    // Through a synced temporary file: a crash mid-write must not leave a half record, which would read back
    // as no record at all; nor is a record written that would be too large to be read back.
    if (auto written = orvo_core::write_text_file(versions_path_, text.value(), max_version_record_file_bytes);
        !written) {
        return orvo_core::err(DeployError::Io{written.error().code});
    }

    const std::pair<const std::optional<InstalledVersion>*, fs::path> tags[] = {
        {&versions.app, app_version_path(versions_path_)},
        {&versions.system, system_version_path(versions_path_)},
    };
    for (const auto& [entry, path] : tags) {
        if (!*entry) continue;
        if (create_parent_directory(path) != 0) continue;
        // Failures here are not reported: versions.json, the main record, is already written.
        (void)orvo_core::write_text_file(path, version_tag_text((*entry)->revision), max_version_record_file_bytes);
    }
    return {};
}

orvo_core::Result<std::vector<git::Branch>, DeployError> VersionManager::refresh_branches(
    nix::VersionTarget target, const Progress& progress) const {
    if (config_.uses_cdn_for(target)) {
        // The list itself is read again by `commits`; its count has been reported.
        auto listed = cdn::CdnClient(config_).list_releases(target, progress);
        if (!listed) return orvo_core::err(std::move(listed).error());
        return std::vector<git::Branch>{git::Branch{"releases"}};
    }
    if (is_blank(config_.repository_url)) return orvo_core::err(DeployError::NotConfigured{});
    const git::GitMirror mirror(config_);
    if (auto fetched = mirror.fetch(progress); !fetched) return orvo_core::err(std::move(fetched).error());
    return mirror.branches(progress);
}

orvo_core::Result<std::vector<git::Commit>, DeployError> VersionManager::commits(nix::VersionTarget target,
                                                                                std::string_view branch,
                                                                                const Progress& progress) const {
    if (config_.uses_cdn_for(target)) {
        if (branch != "releases") return orvo_core::err(DeployError::InvalidBranch{std::string(branch)});
        auto listed = cdn::CdnClient(config_).list_releases(target, progress);
        if (!listed) return orvo_core::err(std::move(listed).error());
        std::vector<git::Commit> commits;
        commits.reserve(listed.value().size());
        for (const cdn::CdnRelease& release : listed.value()) commits.push_back(release.as_commit());
        return commits;
    }
    if (is_blank(config_.repository_url)) return orvo_core::err(DeployError::NotConfigured{});
    return git::GitMirror(config_).commits(branch, progress);
}

namespace {

// One switch at a time in this process, whichever managers and threads ask: two would interleave their tools
// and their records.
std::atomic<bool> switch_running{false};

class SwitchGuard {
public:
    SwitchGuard() : held_(!switch_running.exchange(true)) {}
    ~SwitchGuard() {
        if (held_) switch_running.store(false);
    }
    SwitchGuard(const SwitchGuard&) = delete;
    SwitchGuard& operator=(const SwitchGuard&) = delete;
    bool held() const { return held_; }

private:
    bool held_;
};

}  // namespace

orvo_core::Result<InstalledVersion, DeployError> VersionManager::switch_to(const SwitchRequest& request,
                                                                           const Progress& progress) const {
    const SwitchGuard guard;
    if (!guard.held()) return orvo_core::err(DeployError::SwitchRunning{});

    const nix::VersionTarget target = request.target;
    const bool from_cdn = config_.uses_cdn_for(target);
    if (!from_cdn && is_blank(config_.repository_url)) return orvo_core::err(DeployError::NotConfigured{});

    InstalledVersion version{request.branch, request.commit.hash, request.commit.short_hash, request.commit.subject,
                             {}};
    std::optional<RecordSnapshot> previous;
    const BeforeActivation record = [&]() -> orvo_core::Result<void, DeployError> {
        RecordSnapshot snapshot = RecordSnapshot::take(
            {versions_path_, app_version_path(versions_path_), system_version_path(versions_path_)});
        version.applied_at = orvo_core::now_utc();
        auto recorded = record_switch(target, version);
        if (!recorded) return recorded;
        previous = std::move(snapshot);
        return {};
    };

    auto activated = from_cdn ? cdn::CdnClient(config_).install(target, request.commit.hash, progress, record)
                              : nix::NixActivator(config_).switch_to(target, request.commit.hash, progress, record);
    if (!activated) {
        // The new version did not become active (or this process would not be here to see the failure).
        if (previous) previous->restore();
        return orvo_core::err(std::move(activated).error());
    }
    return version;
}

}  // namespace orvo_deploy
