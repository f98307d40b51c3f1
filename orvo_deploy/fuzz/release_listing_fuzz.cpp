// Feeds arbitrary bytes to the reader of the download server's listing, decoded as the client decodes curl's
// output. Whatever it keeps must be a plain release tag (it goes to an install script that runs as root), sit
// between the target's prefix and suffix in the file name, and sort newest first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_deploy/src/cdn.hpp"
#include "orvo_deploy/src/process.hpp"

namespace {

void check(std::string_view listing, std::string_view prefix, std::string_view suffix) {
    using orvo_deploy::cdn::CdnRelease;
    std::vector<CdnRelease> releases = orvo_deploy::cdn::parse_release_listing(listing, prefix, suffix);
    for (const CdnRelease& r : releases) {
        if (!orvo_deploy::cdn::is_safe_release_tag(r.tag)) __builtin_trap();
        if (r.tag.starts_with("v0.0.0") && (r.tag.size() == 6 || r.tag[6] == '-')) __builtin_trap();
        if (r.file != std::string(prefix) + r.tag + std::string(suffix)) __builtin_trap();
        if (r.info.empty() || r.info.find('\n') != std::string::npos) __builtin_trap();
        const auto commit = r.as_commit();
        if (commit.hash != r.tag || commit.subject != r.file) __builtin_trap();
    }
    orvo_deploy::cdn::sort_releases_newest_first(releases);
    for (size_t i = 1; i < releases.size(); ++i) {
        const std::string& a = releases[i - 1].tag;
        const std::string& b = releases[i].tag;
        if (b == "latest" && a != "latest") __builtin_trap();
        if (a != "latest" && a < b) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string listing =
        orvo_deploy::process::utf8_lossy(std::string_view(reinterpret_cast<const char*>(data), size));
    check(listing, "orvo-", "-aarch64.tar.gz");
    check(listing, "nixos-rpi-", "-aarch64.tar.gz");
    return 0;
}
