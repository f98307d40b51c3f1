#pragma once
// A stand-in for nmcli in the tests: an executable script named "nmcli", put first on PATH while the fake
// lives. It knows the argument vectors of the Wi-Fi manager, records every call (its argument vector and what
// arrived on its standard input) and answers each kind of call as the test told it to: output, error text,
// exit status, a delay, or being killed. A vector it does not know fails like nmcli does on bad arguments.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/script.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace orvo_net::fakes {

// How the fake answers one kind of call.
struct Answer {
    std::string out{};
    std::string err{};
    int code = 0;
    // Seconds to wait before answering.
    std::string delay{};
    // The fake waits until the test calls release() for this kind (at most 20 s), so that a test can look at
    // the caller while nmcli is still running, without guessing how long to wait.
    bool held = false;
    // The fake ends itself with SIGKILL after writing its output.
    bool killed = false;
    // The fake copies what it read on standard input to its standard error, as a careless tool might.
    bool echo_input = false;
};

struct Call {
    std::vector<std::string> args;
    std::string input;
    friend bool operator==(const Call&, const Call&) = default;
};

class FakeNmcli {
public:
    // The kinds of call the fake tells apart, one per vector of the Wi-Fi manager.
    static constexpr std::string_view scan = "scan";        // -t -f ACTIVE,SSID,SIGNAL,SECURITY device wifi list --rescan yes|no
    static constexpr std::string_view saved = "saved";      // -t -f NAME connection show
    static constexpr std::string_view radio = "radio";      // -t radio wifi
    static constexpr std::string_view switch_radio = "switch";  // radio wifi on|off
    static constexpr std::string_view up = "up";            // connection up id NAME
    static constexpr std::string_view connect = "connect";  // --ask device wifi connect SSID
    static constexpr std::string_view down = "down";        // connection down id NAME
    static constexpr std::string_view remove = "delete";    // connection delete id NAME

    FakeNmcli() : bin_(dir_ / "bin"), on_path_(bin_) {
        std::filesystem::create_directories(bin_);
        orvo_test::write_bytes(dir_ / "count", "0");
        const std::string d = dir_.path.string();
        orvo_test::write_script(bin_ / "nmcli",
            "d='" + d + "'\n" + R"sh(
n=$(($(cat "$d/count") + 1)); echo "$n" > "$d/count"
: > "$d/call$n.args"
for a in "$@"; do printf '%s\0' "$a" >> "$d/call$n.args"; done
cat > "$d/call$n.input"
k=unknown
if [ $# -eq 8 ] && [ "$1 $2 $3 $4 $5 $6 $7" = "-t -f ACTIVE,SSID,SIGNAL,SECURITY device wifi list --rescan" ] &&
   { [ "$8" = yes ] || [ "$8" = no ]; }; then k=scan
elif [ $# -eq 5 ] && [ "$1 $2 $3 $4 $5" = "-t -f NAME connection show" ]; then k=saved
elif [ $# -eq 3 ] && [ "$1 $2 $3" = "-t radio wifi" ]; then k=radio
elif [ $# -eq 3 ] && [ "$1 $2" = "radio wifi" ] && { [ "$3" = on ] || [ "$3" = off ]; }; then k=switch
elif [ $# -eq 4 ] && [ "$1 $2 $3" = "connection up id" ]; then k=up
elif [ $# -eq 5 ] && [ "$1 $2 $3 $4" = "--ask device wifi connect" ]; then k=connect
elif [ $# -eq 4 ] && [ "$1 $2 $3" = "connection down id" ]; then k=down
elif [ $# -eq 4 ] && [ "$1 $2 $3" = "connection delete id" ]; then k=delete
else echo "Error: unexpected arguments." >&2; exit 2
fi
[ -f "$d/$k.delay" ] && sleep "$(cat "$d/$k.delay")"
if [ -f "$d/$k.hold" ]; then
  i=0; while [ ! -f "$d/$k.go" ] && [ $i -lt 2000 ]; do sleep 0.01; i=$((i+1)); done
fi
[ -f "$d/$k.out" ] && cat "$d/$k.out"
[ -f "$d/$k.err" ] && cat "$d/$k.err" >&2
[ -f "$d/$k.echo" ] && cat "$d/call$n.input" >&2
[ -f "$d/$k.kill" ] && kill -KILL $$
exit "$(cat "$d/$k.code" 2>/dev/null || echo 0)"
)sh");
    }
    FakeNmcli(const FakeNmcli&) = delete;
    FakeNmcli& operator=(const FakeNmcli&) = delete;

    void answer(std::string_view kind, const Answer& a) const {
        const std::string k(kind);
        orvo_test::write_bytes(dir_ / (k + ".out"), a.out);
        orvo_test::write_bytes(dir_ / (k + ".err"), a.err);
        orvo_test::write_bytes(dir_ / (k + ".code"), std::to_string(a.code));
        if (!a.delay.empty()) orvo_test::write_bytes(dir_ / (k + ".delay"), a.delay);
        if (a.killed) orvo_test::write_bytes(dir_ / (k + ".kill"), "");
        if (a.echo_input) orvo_test::write_bytes(dir_ / (k + ".echo"), "");
        if (a.held) orvo_test::write_bytes(dir_ / (k + ".hold"), "");
    }

    // Lets every held call of this kind answer, now and later.
    void release(std::string_view kind) const { orvo_test::write_bytes(dir_ / (std::string(kind) + ".go"), ""); }

    // The number of calls started so far; safe to ask while a call runs (the count file may be half written
    // then, the call's own files are created once).
    int call_count() const {
        int n = 0;
        while (std::filesystem::exists(dir_ / ("call" + std::to_string(n + 1) + ".args"))) ++n;
        return n;
    }

    // Every call so far, oldest first.
    std::vector<Call> calls() const {
        std::vector<Call> out;
        const int count = std::stoi(orvo_test::read_bytes(dir_ / "count"));
        for (int i = 1; i <= count; ++i) {
            const std::string n = std::to_string(i);
            Call call;
            const std::string args = orvo_test::read_bytes(dir_ / ("call" + n + ".args"));
            for (std::size_t pos = 0; pos < args.size();) {
                const std::size_t end = args.find('\0', pos);
                call.args.push_back(args.substr(pos, end - pos));
                pos = end + 1;
            }
            call.input = orvo_test::read_bytes(dir_ / ("call" + n + ".input"));
            out.push_back(std::move(call));
        }
        return out;
    }

    // The fake's executable.
    std::filesystem::path program() const { return bin_ / "nmcli"; }

    // nmcli cannot be started: PATH then names only the fake's directory, which holds an nmcli without execute
    // permission when `present`, else none at all.
    void make_unstartable(bool present) const {
        if (present) {
            ::chmod((bin_ / "nmcli").c_str(), 0644);
        } else {
            std::filesystem::remove(bin_ / "nmcli");
        }
        ::setenv("PATH", bin_.c_str(), 1);
    }

private:
    orvo_test::TempDir dir_;
    std::filesystem::path bin_;
    orvo_test::PathPrefix on_path_;
};

}  // namespace orvo_net::fakes
