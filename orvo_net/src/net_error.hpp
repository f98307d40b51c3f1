#pragma once
// The one error type of the Wi-Fi manager. Its German display text is what the operator reads in the Wi-Fi
// page's status line and log; beyond that, callers only tell "nmcli cannot be run" from every other failure.

#include <chrono>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace orvo_net {

class NetError {
public:
    // nmcli could not be started at all (not installed, not executable); `io` is the errno.
    struct NmcliUnavailable {
        int io = 0;
        friend bool operator==(const NmcliUnavailable&, const NmcliUnavailable&) = default;
    };
    // nmcli ran and failed. `code` is the decimal exit status, or "Signal" when a signal ended it; `message` the
    // last non-blank lines of its standard error.
    struct NmcliFailed {
        std::string code;
        std::string message;
        friend bool operator==(const NmcliFailed&, const NmcliFailed&) = default;
    };
    // A network name that nmcli could read as an option (leading "-") or that no argument can carry.
    struct InvalidNetworkName {
        friend bool operator==(const InvalidNetworkName&, const InvalidNetworkName&) = default;
    };
    // The network name is empty or only white space.
    struct NoNetworkSelected {
        friend bool operator==(const NoNetworkSelected&, const NoNetworkSelected&) = default;
    };

    // nmcli printed more than the runner keeps on its standard output.
    struct NmcliOutputTooLarge {
        friend bool operator==(const NmcliOutputTooLarge&, const NmcliOutputTooLarge&) = default;
    };
    // nmcli ran past its time limit and was ended with everything it had started.
    struct NmcliTimedOut {
        std::chrono::milliseconds limit{0};
        friend bool operator==(const NmcliTimedOut&, const NmcliTimedOut&) = default;
    };

    using Variant = std::variant<NmcliUnavailable, NmcliFailed, InvalidNetworkName, NoNetworkSelected,
                                 NmcliOutputTooLarge, NmcliTimedOut>;

    NetError() : v_(NmcliUnavailable{0}) {}
    template <class V>
        requires std::is_constructible_v<Variant, V&&> && (!std::is_same_v<std::decay_t<V>, NetError>)
    NetError(V&& v) : v_(std::forward<V>(v)) {}

    const Variant& variant() const { return v_; }
    template <class V>
    bool is() const {
        return std::holds_alternative<V>(v_);
    }
    template <class V>
    const V* get_if() const {
        return std::get_if<V>(&v_);
    }

    // nmcli cannot be run at all; the Wi-Fi page then reports Wi-Fi as unavailable.
    bool unavailable() const { return is<NmcliUnavailable>(); }

    // The German display text, e.g. "nmcli fehlgeschlagen (Code 10):\nError: ...".
    std::string text() const;

    friend bool operator==(const NetError&, const NetError&) = default;

private:
    Variant v_;
};

}  // namespace orvo_net
