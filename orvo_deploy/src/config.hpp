#pragma once
// Where versions come from and how they are activated: deploy.json in the data root, edited by hand and read
// once at start-up. Values are kept exactly as written; they are trimmed only where they are used.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvo_deploy {

namespace nix {

// Application or system: what a version operation acts on.
class VersionTarget {
public:
    enum Value : std::uint8_t { App, System };

    constexpr VersionTarget(Value v) : v_(v) {}
    constexpr operator Value() const { return v_; }

    // "app" or "system", exactly; anything else gives nothing.
    static std::optional<VersionTarget> from_key(std::string_view key);
    // "app" / "system", as the versions page passes it.
    std::string_view key() const;
    // "Anwendung" / "System", as progress and confirmation texts show it.
    std::string_view label() const;

private:
    Value v_;
};

}  // namespace nix

namespace config {

std::string default_cdn_arch();
std::string default_mirror_path();
std::string default_app_attribute();
std::string default_system_attribute();
std::string default_service_name();
std::string default_app_profile_path();

// The largest deploy.json that is read: a configuration of every key is well under a kilobyte.
inline constexpr std::size_t max_deploy_config_file_bytes = std::size_t{64} << 10;

struct DeployConfig {
    std::string repository_url;
    std::string cdn_base;
    std::string system_cdn_base;
    std::string cdn_arch = default_cdn_arch();
    std::string mirror_path = default_mirror_path();
    std::string app_attribute = default_app_attribute();
    std::string system_attribute = default_system_attribute();
    std::string service_name = default_service_name();
    std::string app_profile_path = default_app_profile_path();
    std::uint64_t commit_limit = 25;
    bool download_only = true;

    // Reads deploy.json in the data root. A missing, unreadable or malformed file, or any value of the wrong
    // type, gives the defaults for every key; missing keys take their own defaults. Never fails.
    static DeployConfig load_or_default(const std::filesystem::path& data_root);
    // The configuration of a file text; nothing when any part of it is malformed.
    static std::optional<DeployConfig> from_json(std::string_view text);
    static DeployConfig defaults();
    DeployConfig clone() const { return *this; }

    // The target's download-server base, trimmed and without trailing "/"; absent when it is blank.
    std::optional<std::string_view> cdn_base_for(nix::VersionTarget target) const;
    // The target is served by the download server (its base is not blank), else by the repository.
    bool uses_cdn_for(nix::VersionTarget target) const;
    // At least one of the two bases or the repository is set.
    bool is_configured() const;
    bool is_configured_for(nix::VersionTarget target) const;
    // The repository address as the tools take it: trimmed, without leading "git+" and trailing "/".
    std::string_view repository_address() const;
    // Flake references "git+{address}?rev={revision}#{attribute}".
    std::string app_installable(std::string_view revision) const;
    std::string system_installable(std::string_view revision) const;

    friend bool operator==(const DeployConfig&, const DeployConfig&) = default;
};

}  // namespace config

using config::DeployConfig;

}  // namespace orvo_deploy
