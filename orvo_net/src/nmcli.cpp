#include "orvo_net/src/nmcli.hpp"

#include <charconv>
#include <deque>
#include <optional>

#include "orvo_core/src/unicode_text.hpp"
#include "orvo_deploy/src/process.hpp"
#include "orvo_net/src/terse.hpp"

namespace orvo_net {

namespace {

namespace process = orvo_deploy::process;

// nmcli's last lines say what went wrong; more would crowd the status line.
constexpr std::size_t error_lines = 4;

std::string exit_code_text(const process::ProcessExit& exit) {
    if (exit.kind == process::ProcessExit::Kind::Signaled) return "Signal";
    char digits[16];
    const auto res = std::to_chars(digits, digits + sizeof digits, exit.code);
    return std::string(digits, res.ptr);
}

void mask(std::string& text, std::string_view secret) {
    if (secret.empty()) return;
    constexpr std::string_view hidden = "***";
    for (std::size_t pos = text.find(secret); pos != std::string::npos; pos = text.find(secret, pos + hidden.size())) {
        text.replace(pos, secret.size(), hidden);
    }
}

orvo_core::Result<std::string, NetError> run_nmcli(std::span<const std::string_view> args,
                                                   std::optional<std::string_view> secret) {
    process::RunOptions options;
    std::string input;
    if (secret) {
        input.reserve(secret->size() + 1);
        input.append(*secret);
        input.push_back('\n');
        options.stdin_text = input;
    }
    auto outcome = process::run_process("nmcli", args, options);
    if (!outcome) return orvo_core::err(NetError::NmcliUnavailable{outcome.error().error});

    const process::ProcessOutput& out = outcome.value();
    if (out.exit.success()) return process::utf8_lossy(out.stdout_bytes);

    std::string message = last_lines(process::utf8_lossy(out.stderr_bytes), error_lines);
    if (secret) mask(message, *secret);
    return orvo_core::err(NetError::NmcliFailed{exit_code_text(out.exit), std::move(message)});
}

}  // namespace

orvo_core::Result<std::string, NetError> run(std::span<const std::string_view> args) {
    return run_nmcli(args, std::nullopt);
}

orvo_core::Result<std::string, NetError> run(std::initializer_list<std::string_view> args) {
    return run_nmcli(std::span<const std::string_view>(args.begin(), args.size()), std::nullopt);
}

orvo_core::Result<std::string, NetError> run_with_secret(std::span<const std::string_view> args,
                                                         std::string_view secret) {
    return run_nmcli(args, secret);
}

std::string last_lines(std::string_view text, std::size_t count) {
    std::deque<std::string_view> kept;
    for (std::string_view line : terse::split_lines(text)) {
        if (orvo_core::is_blank(line)) continue;
        kept.push_back(line);
        if (kept.size() > count) kept.pop_front();
    }
    std::string out;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) out.push_back('\n');
        out.append(kept[i]);
    }
    return out;
}

}  // namespace orvo_net
