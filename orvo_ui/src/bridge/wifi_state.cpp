/*
 * Turns worker results into Wi-Fi state and builds the German texts for it. An event enters
 * through `apply`, which replaces the scan data on success, records just the failure otherwise,
 * and clears `busy` either way. `connection_text` reads the resulting flags, while
 * `network_detail` needs only a single network. Nothing here locks, so calls on the same state
 * must not overlap.
 */
#include "orvo_ui/src/bridge/wifi_state.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "orvo_core/src/overloaded.hpp"
#include "orvo_deploy/src/text.hpp"
#include "orvo_ui/src/bridge/view_text.hpp"
#include "orvo_net/src/wifi_manager.hpp"

namespace orvo_ui::bridge {

namespace {

using orvo_core::Overloaded;

}  // namespace

WifiState WifiState::create() {
    auto [tx, rx] = WifiChannel::open();
    return WifiState(std::move(tx), std::move(rx));
}

void WifiState::push_log(std::string line) {
    log.push_back(std::move(line));
    if (log.size() > max_log_lines) {
        // Drops the surplus from the front, where the oldest lines are: 21 lines lose 21 - 20 = 1.
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log.size() - max_log_lines));
    }
}

// Availability and radio are tested before the name because a failure leaves `connected_ssid` from
// the last success in place.
std::string WifiState::connection_text() const {
    if (!available) {
        return "nicht verfügbar";
    }
    if (radio_enabled) {
        return connected_ssid ? "verbunden mit " + shown_outside(*connected_ssid, OutsideText::name)
                              : std::string("nicht verbunden");
    }
    return "ausgeschaltet";
}

void WifiState::apply(WifiEvent event) {
    std::visit(Overloaded{
                   [this](WifiEvent::Done& done) {
                       busy = false;
                       available = true;
                       radio_enabled = done.status.radio_enabled;
                       connected_ssid = std::move(done.status.active_ssid);
                       status_text = std::to_string(done.networks.size()) + " Netze gefunden";
                       // Drops a selection the new scan no longer lists. This must precede the
                       // move of `done.networks` below, which would leave nothing reliable to
                       // search.
                       if (selected && std::none_of(done.networks.begin(), done.networks.end(),
                                                    [&](const WifiNetwork& n) { return n.ssid == *selected; })) {
                           selected.reset();
                       }
                       networks = std::move(done.networks);
                       if (done.left_out > 0) {
                           push_log(orvo_deploy::left_out_text(done.left_out, "Netze", orvo_net::max_listed_networks));
                       }
                   },
                   [this](WifiEvent::Failed& failed) {
                       busy = false;
                       available = !failed.unavailable;
                       // Copied before the next line moves the message into the log.
                       status_text = failed.message;
                       push_log(std::move(failed.message));
                   },
               },
               event.value);
}

std::string network_detail(const WifiNetwork& network) {
    std::string text;
    if (network.active) {
        text += "verbunden · ";
    }
    if (network.saved) {
        text += "gespeichert · ";
    }
    text += network.secured ? "gesichert · " : "offen · ";
    // Four digits fit, up to 9999. `std::to_chars` writes no terminating null, so `end` bounds the
    // append: 72 gives two characters.
    char digits[4];
    auto end = std::to_chars(std::begin(digits), std::end(digits), static_cast<unsigned>(network.signal)).ptr;
    text.append(digits, end);
    text += " %";
    return text;
}

}  // namespace orvo_ui::bridge
