#include "orvo_deploy/src/command.hpp"

#include <charconv>
#include <deque>

#include "orvo_deploy/src/process.hpp"
#include "orvo_deploy/src/text.hpp"

namespace orvo_deploy::command {

orvo_core::Result<std::string, DeployError> run(std::string_view program, std::span<const std::string_view> args,
                                                const Progress& progress, process::TimeLimit time_limit) {
    std::string announcement = "$ ";
    announcement.append(program);
    announcement.push_back(' ');
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) announcement.push_back(' ');
        announcement.append(args[i]);
    }
    if (progress) progress(mask_url_credentials(announcement));

    auto outcome = process::run_process(program, args, {.time_limit = time_limit});
    if (!outcome) return orvo_core::err(DeployError::SpawnFailed{std::string(program), outcome.error().error});

    process::ProcessOutput& out = outcome.value();
    if (out.timed_out) return orvo_core::err(DeployError::TimedOut{std::string(program), *out.timed_out});
    if (!out.exit.success()) {
        std::string code = "Signal";
        if (out.exit.kind == process::ProcessExit::Kind::Exited) {
            char digits[16];
            const auto res = std::to_chars(digits, digits + sizeof digits, out.exit.code);
            code.assign(digits, res.ptr);
        }
        process::make_utf8_lossy(out.stderr_bytes);
        return orvo_core::err(
            DeployError::CommandFailed{std::string(program), std::move(code), tail(out.stderr_bytes)});
    }
    // Only the beginning was kept; reading it as the whole answer would show a list cut off anywhere.
    if (out.stdout_overflow) return orvo_core::err(DeployError::OutputTooLarge{std::string(program)});
    process::make_utf8_lossy(out.stdout_bytes);
    return trimmed(std::move(out.stdout_bytes));
}

orvo_core::Result<std::string, DeployError> run(std::string_view program, std::initializer_list<std::string_view> args,
                                                const Progress& progress, process::TimeLimit time_limit) {
    return run(program, std::span<const std::string_view>(args.begin(), args.size()), progress, time_limit);
}

std::string tail(std::string_view text) {
    constexpr size_t keep = 6;
    std::deque<std::string_view> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (end < text.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!is_blank(line)) {
            lines.push_back(line);
            if (lines.size() > keep) lines.pop_front();
        }
        pos = next;
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back('\n');
        out.append(process::bounded_error_line(lines[i]));
    }
    return out;
}

}  // namespace orvo_deploy::command
