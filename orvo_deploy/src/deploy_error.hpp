#pragma once
// The one error type of the version back end. Its German display text is what the operator reads in the
// versions page's status line and log.

#include <chrono>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace orvo_deploy {

class DeployError {
public:
    // Neither a download server nor a repository is configured.
    struct NotConfigured {
        friend bool operator==(const NotConfigured&, const NotConfigured&) = default;
    };
    struct InvalidBranch {
        std::string name;
        friend bool operator==(const InvalidBranch&, const InvalidBranch&) = default;
    };
    // The tool could not be started at all; `io` is the errno.
    struct SpawnFailed {
        std::string program;
        int io = 0;
        friend bool operator==(const SpawnFailed&, const SpawnFailed&) = default;
    };
    // The tool ran and failed. `code` is text: the decimal exit status, or "Signal" / "-1" for a signal.
    struct CommandFailed {
        std::string program;
        std::string code;
        std::string output;
        friend bool operator==(const CommandFailed&, const CommandFailed&) = default;
    };
    // The tool call ("git log", "nix build") whose output did not have the expected form.
    struct UnexpectedOutput {
        std::string what;
        friend bool operator==(const UnexpectedOutput&, const UnexpectedOutput&) = default;
    };
    // A file-system failure; `io` is the errno.
    struct Io {
        int io = 0;
        friend bool operator==(const Io&, const Io&) = default;
    };
    struct Json {
        std::string message;
        friend bool operator==(const Json&, const Json&) = default;
    };
    // Another switch of this program is still under way; two at once would interleave their tools and records.
    struct SwitchRunning {
        friend bool operator==(const SwitchRunning&, const SwitchRunning&) = default;
    };

    // The tool printed more than the command runner keeps (process::max_kept_output) on its standard output.
    struct OutputTooLarge {
        std::string program;
        friend bool operator==(const OutputTooLarge&, const OutputTooLarge&) = default;
    };
    // The tool ran past its time limit and was ended with everything it had started.
    struct TimedOut {
        std::string program;
        std::chrono::milliseconds limit{0};
        friend bool operator==(const TimedOut&, const TimedOut&) = default;
    };

    using Variant = std::variant<NotConfigured, InvalidBranch, SpawnFailed, CommandFailed, UnexpectedOutput, Io, Json,
                                 SwitchRunning, OutputTooLarge, TimedOut>;

    DeployError() = default;
    template <class V>
        requires std::is_constructible_v<Variant, V&&> && (!std::is_same_v<std::decay_t<V>, DeployError>)
    DeployError(V&& v) : v_(std::forward<V>(v)) {}

    const Variant& variant() const { return v_; }
    template <class V>
    bool is() const {
        return std::holds_alternative<V>(v_);
    }
    template <class V>
    const V* get_if() const {
        return std::get_if<V>(&v_);
    }

    // The German display text, e.g. "git fehlgeschlagen (Code 128):\nfatal: ...". Credentials inside any URL
    // the text carries are masked.
    std::string text() const;

    friend bool operator==(const DeployError&, const DeployError&) = default;

private:
    Variant v_;
};

}  // namespace orvo_deploy
