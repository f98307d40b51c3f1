#include "orvo_deploy/src/cdn.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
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

// curl ends a transfer itself after 60 s (--max-time); this is the end for a curl that does not.
constexpr std::chrono::seconds curl_time_limit{90};
// curl's exit status for an answer larger than --max-filesize.
constexpr int curl_file_too_large = 63;

// curl's whole error output, which is one line ("curl: (22) The requested URL returned error: 404"); a longer
// one is cut down to its tail, as every other tool's is.
std::string curl_error_text(std::string_view error_output) {
    if (error_output.size() <= process::max_error_line_bytes) return std::string(error_output);
    return command::tail(error_output);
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
    // "--" keeps a configured address that begins with "-" from being read as one of curl's options. curl is
    // told the runner's bound, so that an answer announced as larger is not fetched at all.
    const std::string max_size = decimal(process::max_kept_output);
    const std::string_view args[] = {"-fsSL",          "--connect-timeout", "20", "--max-time", "60",
                                     "--max-filesize", max_size,            "--", address};
    auto outcome = process::run_process("curl", args, {.time_limit = curl_time_limit});
    if (!outcome) return orvo_core::err(DeployError::SpawnFailed{"curl", outcome.error().error});
    process::ProcessOutput& out = outcome.value();
    if (out.timed_out) return orvo_core::err(DeployError::TimedOut{"curl", *out.timed_out});
    const bool exited = out.exit.kind == process::ProcessExit::Kind::Exited;
    if (exited && out.exit.code == curl_file_too_large) return orvo_core::err(DeployError::OutputTooLarge{"curl"});
    if (!out.exit.success()) {
        process::make_utf8_lossy(out.stderr_bytes);
        std::string code = exited ? decimal(out.exit.code) : "-1";
        return orvo_core::err(DeployError::CommandFailed{"curl", std::move(code), curl_error_text(out.stderr_bytes)});
    }
    // An answer without an announced size is only cut off by the runner.
    if (out.stdout_overflow) return orvo_core::err(DeployError::OutputTooLarge{"curl"});

    process::make_utf8_lossy(out.stdout_bytes);
    std::vector<CdnRelease> releases = parse_release_listing(out.stdout_bytes, prefix, suffix);
    sort_releases_newest_first(releases);
    if (progress) {
        progress(mask_url_credentials(decimal(releases.size()) +
                                      " Release(s) für " + std::string(trim(config_.cdn_arch)) + " (" + prefix +
                                      "*)"));
    }
    if (releases.size() > max_listed_releases) {
        if (progress) {
            progress(left_out_text(releases.size() - max_listed_releases, "Release(s)", max_listed_releases));
        }
        releases.erase(releases.begin() + static_cast<std::ptrdiff_t>(max_listed_releases), releases.end());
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
        // The script installs the release: never ended half-way.
        auto ran = command::run("sudo", {"-n", candidate, tag}, progress, process::until_done);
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
