#pragma once
// Stand-ins for the platform tools of the tests (nix, nix-env, nixos-rebuild, systemctl, sudo, the install
// scripts): small scripts in a directory put first on PATH. Every fake appends its name and its argument vector
// to one shared record, so a test can read which tools ran, in which order and with which arguments.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/script.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace orvo_deploy::fakes {

class FakeTools {
public:
    FakeTools() : on_path_(bin()) { std::filesystem::create_directory(bin()); }
    FakeTools(const FakeTools&) = delete;
    FakeTools& operator=(const FakeTools&) = delete;

    std::filesystem::path bin() const { return dir_ / "bin"; }
    const orvo_test::TempDir& dir() const { return dir_; }

    // A fake that records its call, then runs `body` (shell text; "$@" still holds the arguments).
    void add(std::string_view name, std::string_view body = "exit 0") {
        const std::string record =
            "{ printf '%s' '" + std::string(name) + "'; for a in \"$@\"; do printf '\\037%s' \"$a\"; done; echo; } >> '" +
            log().string() + "'\n";
        orvo_test::write_script(bin() / name, record + std::string(body));
    }

    // sudo -n: records the call, then runs the command it was given as this user, as sudo would for a rule
    // without password.
    void add_sudo() {
        add("sudo",
            "[ \"$1\" = -n ] || exit 90\n"
            "shift\n"
            "command -v \"$1\" >/dev/null 2>&1 || { echo \"sudo: $1: command not found\" >&2; exit 1; }\n"
            "exec \"$@\"");
    }

    // Every recorded call as its name followed by its arguments, in call order.
    std::vector<std::vector<std::string>> calls() const {
        std::vector<std::vector<std::string>> out;
        const std::string text = orvo_test::read_bytes(log());
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            std::vector<std::string> call;
            std::string_view line(text.data() + pos, end - pos);
            for (;;) {
                const size_t sep = line.find('\x1f');
                call.emplace_back(line.substr(0, sep));
                if (sep == std::string_view::npos) break;
                line.remove_prefix(sep + 1);
            }
            out.push_back(std::move(call));
            pos = end + 1;
        }
        return out;
    }

    // Just the tool names, in call order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& call : calls()) out.push_back(call.front());
        return out;
    }

private:
    std::filesystem::path log() const { return dir_ / "calls"; }

    orvo_test::TempDir dir_;
    orvo_test::PathPrefix on_path_;
};

}  // namespace orvo_deploy::fakes
