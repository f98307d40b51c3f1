#include "orvo_deploy/src/cdn.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <type_traits>
#include <utility>

#include "orvo_deploy/src/process.hpp"
#include "orvo_deploy/src/text.hpp"

namespace orvo_deploy::cdn {

namespace {

// The tags that name a release at all; "v0.0.0" is the placeholder of builds that carry no version.
bool is_release_version(std::string_view tag) {
    if (tag == "latest") return true;
    return tag.starts_with('v') && tag != "v0.0.0" && !tag.starts_with("v0.0.0-");
}

bool is_tag_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '+' || c == '-';
}

template <class Integer>
std::string decimal(Integer value) {
    static_assert(std::is_integral_v<Integer>);
    char digits[16];
    const auto res = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, res.ptr);
}

std::string script_name(nix::VersionTarget target) {
    return target == nix::VersionTarget::App ? "orvo-install" : "orvo-system-install";
}

}  // namespace

git::Commit CdnRelease::as_commit() const { return git::Commit{tag, tag, "CDN", info, file}; }

void sort_releases_newest_first(std::vector<CdnRelease>& releases) {
    std::stable_sort(releases.begin(), releases.end(), [](const CdnRelease& a, const CdnRelease& b) {
        const bool a_latest = a.tag == "latest";
        const bool b_latest = b.tag == "latest";
        if (a_latest || b_latest) return a_latest && !b_latest;
        return a.tag > b.tag;
    });
}

bool is_safe_release_tag(std::string_view tag) {
    if (tag == "latest") return true;
    if (tag.size() < 2 || tag.front() != 'v') return false;
    if (tag.find("..") != std::string_view::npos) return false;
    return std::all_of(tag.begin() + 1, tag.end(), is_tag_character);
}

std::vector<CdnRelease> parse_release_listing(std::string_view listing, std::string_view prefix,
                                              std::string_view suffix) {
    std::vector<CdnRelease> releases;
    size_t pos = 0;
    while (pos < listing.size()) {
        size_t end = listing.find('\n', pos);
        if (end == std::string_view::npos) end = listing.size();
        std::string_view line = listing.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        line = trim(line);
        if (line.empty() || line.starts_with('#')) continue;
        const std::vector<std::string_view> tokens = split_white_space(line);
        if (tokens.empty()) continue;
        const std::string_view file = tokens.back();
        // A name shorter than prefix and suffix together (they would overlap) holds no tag.
        if (file.size() < prefix.size() + suffix.size() || !file.starts_with(prefix) || !file.ends_with(suffix)) {
            continue;
        }
        const std::string_view tag = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
        // The tag becomes an argument of an install script that runs as root: only the plain form passes.
        if (!is_release_version(tag) || !is_safe_release_tag(tag)) continue;

        std::string info(tokens[0]);
        if (tokens.size() > 1) info.append(" ").append(tokens[1]);
        releases.push_back(CdnRelease{std::string(tag), std::string(file), std::move(info)});
    }
    return releases;
}

std::string CdnClient::release_prefix(nix::VersionTarget target) const {
    if (target == nix::VersionTarget::App) return "orvo-";
    return "nixos-" + std::string(trim(config_.system_attribute)) + "-";
}

std::string CdnClient::release_suffix(nix::VersionTarget) const {
    return "-" + std::string(trim(config_.cdn_arch)) + ".tar.gz";
}

orvo_core::Result<std::vector<CdnRelease>, DeployError> CdnClient::list_releases(nix::VersionTarget target,
                                                                                const Progress& progress) const {
    // A base of slashes only leaves nothing to fetch from.
    const std::optional<std::string_view> base = config_.cdn_base_for(target);
    if (!base || base->empty()) return orvo_core::err(DeployError::NotConfigured{});
    const std::string prefix = release_prefix(target);
    const std::string suffix = release_suffix(target);
    const std::string address = std::string(*base) + "/?ls=t";

    if (progress) {
        progress(mask_url_credentials("CDN-Listing (" + std::string(target.label()) + "): " + address));
    }
    // Started directly rather than through the command runner: the listing wants curl's whole error output.
    // "--" keeps a configured address that begins with "-" from being read as one of curl's options.
    const std::string_view args[] = {"-fsSL", "--connect-timeout", "20", "--max-time", "60", "--", address};
    auto outcome = process::run_process("curl", args);
    if (!outcome) return orvo_core::err(DeployError::SpawnFailed{"curl", outcome.error().error});
    const process::ProcessOutput& out = outcome.value();
    if (!out.exit.success()) {
        const std::string code = out.exit.kind == process::ProcessExit::Kind::Exited ? decimal(out.exit.code) : "-1";
        return orvo_core::err(DeployError::CommandFailed{"curl", code, process::utf8_lossy(out.stderr_bytes)});
    }

    std::vector<CdnRelease> releases = parse_release_listing(process::utf8_lossy(out.stdout_bytes), prefix, suffix);
    sort_releases_newest_first(releases);
    if (progress) {
        progress(mask_url_credentials(decimal(releases.size()) +
                                      " Release(s) für " + std::string(trim(config_.cdn_arch)) + " (" + prefix +
                                      "*)"));
    }
    return releases;
}

orvo_core::Result<void, DeployError> CdnClient::install(nix::VersionTarget target, std::string_view tag,
                                                        const Progress& progress,
                                                        const BeforeActivation& before_activation) const {
    if (!is_safe_release_tag(tag)) return orvo_core::err(DeployError::InvalidBranch{std::string(tag)});
    if (progress) {
        progress("Installiere " + std::string(target.label()) + " " + std::string(tag) + " vom CDN \u2026");
    }
    if (before_activation) {
        auto ready = before_activation();
        if (!ready) return orvo_core::err(std::move(ready).error());
    }

    const std::string script = script_name(target);
    const std::string candidates[] = {"/run/current-system/sw/bin/" + script, script};
    DeployError last;
    for (const std::string& candidate : candidates) {
        // The tag stays the script's first argument; it cannot pass for an option of sudo, which stops reading
        // options at the command, nor of the script, as it starts with a letter.
        auto ran = command::run("sudo", {"-n", candidate, tag}, progress);
        if (ran) return {};
        last = std::move(ran).error();
        if (progress) progress("sudo -n " + candidate + " " + std::string(tag) + ": " + last.text());
    }
    if (progress) {
        progress("Hinweis: orvo braucht NOPASSWD für orvo-install / orvo-system-install (neues Appliance-Image). "
                 "Per SSH: sudo orvo-install <tag>");
    }
    return orvo_core::err(std::move(last));
}

}  // namespace orvo_deploy::cdn
