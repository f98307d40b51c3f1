// Feeds arbitrary bytes to the reader of deploy.json, as start-up reads the file. A configuration it accepts must
// come back unchanged when written out with its eleven keys and read again, and the values derived from it
// (download-server bases, flake references) keep their promised forms.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvo_core/src/file_io.hpp"
#include "orvo_deploy/src/config.hpp"

namespace {

using orvo_deploy::DeployConfig;
using orvo_deploy::nix::VersionTarget;

std::string written(const DeployConfig& c) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["repository_url"] = c.repository_url;
    j["cdn_base"] = c.cdn_base;
    j["system_cdn_base"] = c.system_cdn_base;
    j["cdn_arch"] = c.cdn_arch;
    j["mirror_path"] = c.mirror_path;
    j["app_attribute"] = c.app_attribute;
    j["system_attribute"] = c.system_attribute;
    j["service_name"] = c.service_name;
    j["app_profile_path"] = c.app_profile_path;
    j["commit_limit"] = c.commit_limit;
    j["download_only"] = c.download_only;
    return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The file reader refuses text that is not UTF-8 before the JSON reader sees it.
    if (!orvo_core::is_valid_utf8(text)) return 0;
    const auto config = DeployConfig::from_json(text);
    if (!config) return 0;

    const auto again = DeployConfig::from_json(written(*config));
    if (!again || !(*again == *config)) __builtin_trap();

    for (const VersionTarget target : {VersionTarget(VersionTarget::App), VersionTarget(VersionTarget::System)}) {
        const auto base = config->cdn_base_for(target);
        if (base.has_value() != config->uses_cdn_for(target)) __builtin_trap();
        if (base && base->ends_with('/')) __builtin_trap();
    }
    for (const std::string& ref : {config->app_installable("abc"), config->system_installable("abc")}) {
        if (!ref.starts_with("git+") || ref.starts_with("git+git+")) __builtin_trap();
    }
    return 0;
}
