#include "orvo_net/src/nmcli.hpp"

#include <charconv>
#include <chrono>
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

// Above nmcli's own wait of up to 90 s for a connection; the end for a client that hangs (a network manager that
// does not answer it), so that the Wi-Fi page becomes usable again. Ending nmcli cuts no change in half: the
// network manager makes every change, nmcli only asks for it.
constexpr std::chrono::seconds nmcli_time_limit{120};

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
    options.time_limit = nmcli_time_limit;
    std::string input;
    if (secret) {
        input.reserve(secret->size() + 1);
        input.append(*secret);
        input.push_back('\n');
        options.stdin_text = input;
    }
    auto outcome = process::run_process("nmcli", args, options);
    if (!outcome) return orvo_core::err(NetError::NmcliUnavailable{outcome.error().error});

    process::ProcessOutput& out = outcome.value();
    if (out.timed_out) return orvo_core::err(NetError::NmcliTimedOut{*out.timed_out});
    if (out.exit.success()) {
        // Only the beginning was kept; read as the whole answer it would be a list cut off anywhere.
        if (out.stdout_overflow) return orvo_core::err(NetError::NmcliOutputTooLarge{});
        process::make_utf8_lossy(out.stdout_bytes);
        return std::move(out.stdout_bytes);
    }

    std::string& error_output = out.stderr_bytes;
    // The line the runner's bound cut off is not one nmcli wrote; it could end in the beginning of the secret.
    if (out.stderr_overflow) {
        if (const std::size_t end = error_output.rfind('\n'); end != std::string::npos) error_output.erase(end + 1);
    }
    process::make_utf8_lossy(error_output);
    // Masked before the lines are cut to their bound, which could otherwise leave a part of the secret.
    if (secret) mask(error_output, *secret);
    std::string message = last_lines(error_output, error_lines);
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
        out.append(orvo_deploy::process::bounded_error_line(kept[i]));
    }
    return out;
}

}  // namespace orvo_net
