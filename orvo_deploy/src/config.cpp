#include "orvo_deploy/src/config.hpp"

#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/json_text.hpp"
#include "orvo_deploy/src/text.hpp"

namespace orvo_deploy {

namespace nix {

std::optional<VersionTarget> VersionTarget::from_key(std::string_view key) {
    if (key == "app") return VersionTarget(App);
    if (key == "system") return VersionTarget(System);
    return std::nullopt;
}

std::string_view VersionTarget::key() const { return v_ == App ? "app" : "system"; }

std::string_view VersionTarget::label() const { return v_ == App ? "Anwendung" : "System"; }

}  // namespace nix

namespace config {

std::string default_cdn_arch() { return "aarch64"; }
std::string default_mirror_path() { return "/var/lib/orvo/version-mirror"; }
std::string default_app_attribute() { return "orvo"; }
std::string default_system_attribute() { return "rpi"; }
std::string default_service_name() { return "orvo.service"; }
std::string default_app_profile_path() { return "/var/lib/orvo/profiles/orvo-app"; }

namespace {

using orvo_core::JsonContext;
using orvo_core::JsonError;
using orvo_core::JsonNode;

// The keys in their file order, which is also the order of an array file's elements; every key may be missing.
// The nine texts come first, then commit_limit and download_only.
constexpr JsonContext::Field fields[] = {
    {"repository_url", false},   {"cdn_base", false},     {"system_cdn_base", false},  {"cdn_arch", false},
    {"mirror_path", false},      {"app_attribute", false}, {"system_attribute", false}, {"service_name", false},
    {"app_profile_path", false}, {"commit_limit", false}, {"download_only", false}};
constexpr std::size_t commit_limit_field = 9;

std::string_view strip_trailing_slashes(std::string_view s) {
    while (!s.empty() && s.back() == '/') s.remove_suffix(1);
    return s;
}

}  // namespace

DeployConfig DeployConfig::defaults() { return DeployConfig{}; }

std::optional<DeployConfig> DeployConfig::from_json(std::string_view text) {
    auto document = orvo_core::parse_json_document(text);
    if (!document.ok()) return std::nullopt;
    const JsonContext c(text);
    DeployConfig config;
    std::string* const texts[commit_limit_field] = {
        &config.repository_url, &config.cdn_base,         &config.system_cdn_base,
        &config.cdn_arch,       &config.mirror_path,      &config.app_attribute,
        &config.system_attribute, &config.service_name, &config.app_profile_path};
    auto e = c.read_record(document.value(), "struct DeployConfig", fields, 0,
                           [&](std::size_t f, const JsonNode& v) -> std::optional<JsonError> {
                               if (f < commit_limit_field) return orvo_core::assign(c.read_string(v), *texts[f]);
                               if (f == commit_limit_field) {
                                   return orvo_core::assign(c.read_u64(v), config.commit_limit);
                               }
                               return orvo_core::assign(c.read_bool(v), config.download_only);
                           });
    if (e) return std::nullopt;
    return config;
}

DeployConfig DeployConfig::load_or_default(const std::filesystem::path& data_root) {
    auto text = orvo_core::read_text_file(data_root / "deploy.json", max_deploy_config_file_bytes);
    if (!text) return defaults();
    return from_json(text.value()).value_or(defaults());
}

std::optional<std::string_view> DeployConfig::cdn_base_for(nix::VersionTarget target) const {
    const std::string_view base = trim(target == nix::VersionTarget::App ? cdn_base : system_cdn_base);
    if (base.empty()) return std::nullopt;
    return strip_trailing_slashes(base);
}

bool DeployConfig::uses_cdn_for(nix::VersionTarget target) const {
    return !is_blank(target == nix::VersionTarget::App ? cdn_base : system_cdn_base);
}

bool DeployConfig::is_configured() const {
    return !is_blank(cdn_base) || !is_blank(system_cdn_base) || !is_blank(repository_url);
}

bool DeployConfig::is_configured_for(nix::VersionTarget target) const {
    return uses_cdn_for(target) || !is_blank(repository_url);
}

std::string_view DeployConfig::repository_address() const {
    std::string_view url = trim(repository_url);
    while (url.starts_with("git+")) url.remove_prefix(4);
    return strip_trailing_slashes(url);
}

std::string DeployConfig::app_installable(std::string_view revision) const {
    std::string ref = "git+";
    ref.append(repository_address()).append("?rev=").append(revision).append("#").append(app_attribute);
    return ref;
}

std::string DeployConfig::system_installable(std::string_view revision) const {
    std::string ref = "git+";
    ref.append(repository_address()).append("?rev=").append(revision).append("#").append(system_attribute);
    return ref;
}

}  // namespace config
}  // namespace orvo_deploy
