#include "orvo_deploy/src/config.hpp"

#include "orvo_core/src/file_io.hpp"
#include "orvo_deploy/src/json_read.hpp"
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

using nlohmann::json;

bool read_field(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool read_field(const json& v, std::uint64_t& out) {
    if (v.is_number_unsigned()) {
        out = v.get<std::uint64_t>();
        return true;
    }
    // "-0" is read as a signed zero; every other signed value is negative.
    if (v.is_number_integer() && v.get<std::int64_t>() == 0) {
        out = 0;
        return true;
    }
    return false;
}

bool read_field(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

// Visits the fields in their file order with their keys; stops at the first one the visitor refuses.
template <class F>
bool for_each_field(DeployConfig& c, F&& f) {
    return f("repository_url", c.repository_url) && f("cdn_base", c.cdn_base) &&
           f("system_cdn_base", c.system_cdn_base) && f("cdn_arch", c.cdn_arch) && f("mirror_path", c.mirror_path) &&
           f("app_attribute", c.app_attribute) && f("system_attribute", c.system_attribute) &&
           f("service_name", c.service_name) && f("app_profile_path", c.app_profile_path) &&
           f("commit_limit", c.commit_limit) && f("download_only", c.download_only);
}

constexpr size_t field_count = 11;

std::optional<DeployConfig> from_json(const json& value) {
    DeployConfig c;
    if (value.is_object()) {
        const bool ok = for_each_field(c, [&](const char* key, auto& field) {
            const auto it = value.find(key);
            return it == value.end() || read_field(*it, field);
        });
        if (!ok) return std::nullopt;
        return c;
    }
    if (value.is_array()) {
        if (value.size() > field_count) return std::nullopt;
        size_t index = 0;
        const bool ok = for_each_field(c, [&](const char*, auto& field) {
            if (index >= value.size()) return true;
            return read_field(value[index++], field);
        });
        if (!ok) return std::nullopt;
        return c;
    }
    return std::nullopt;
}

std::string_view strip_trailing_slashes(std::string_view s) {
    while (!s.empty() && s.back() == '/') s.remove_suffix(1);
    return s;
}

}  // namespace

DeployConfig DeployConfig::defaults() { return DeployConfig{}; }

DeployConfig DeployConfig::load_or_default(const std::filesystem::path& data_root) {
    auto text = orvo_core::read_text_file(data_root / "deploy.json");
    if (!text) return defaults();
    auto value = parse_json_strict(text.value());
    if (!value) return defaults();
    return from_json(*value).value_or(defaults());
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
