// Feeds arbitrary bytes, decoded as the command runner decodes a tool's output, to the readers of git's log
// and branch output. A log that parses must come back unchanged from its own lines; branch names are trimmed,
// single-line and never empty.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvo_deploy/src/git.hpp"
#include "orvo_deploy/src/process.hpp"
#include "orvo_deploy/src/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string output =
        orvo_deploy::process::utf8_lossy(std::string_view(reinterpret_cast<const char*>(data), size));

    auto commits = orvo_deploy::git::parse_commits(output);
    if (commits.ok()) {
        const auto& list = commits.value();
        const char sep = orvo_deploy::git::field_separator;
        std::string again;
        bool writable = true;
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& c = list[i];
            for (const std::string* field : {&c.hash, &c.short_hash, &c.author, &c.date, &c.subject}) {
                if (field->find(sep) != std::string::npos) __builtin_trap();
                if (field->find('\n') != std::string::npos) __builtin_trap();
            }
            // A "\r" ending a line that is followed by another belongs to its line break, so such a subject
            // cannot be written back as a line of its own.
            if (i + 1 < list.size() && c.subject.ends_with('\r')) writable = false;
            if (i > 0) again.push_back('\n');
            again += c.hash + sep + c.short_hash + sep + c.author + sep + c.date + sep + c.subject;
        }
        if (writable) {
            auto reparsed = orvo_deploy::git::parse_commits(again);
            if (!reparsed.ok() || reparsed.value() != list) __builtin_trap();
        }
    }

    for (const auto& branch : orvo_deploy::git::parse_branches(output)) {
        if (branch.name.empty() || branch.name.find('\n') != std::string::npos) __builtin_trap();
        if (orvo_deploy::trim(branch.name) != branch.name) __builtin_trap();
    }
    return 0;
}
