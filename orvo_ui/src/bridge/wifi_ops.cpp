// The Wi-Fi view and the acceptance of a Wi-Fi operation.

#include "orvo_ui/src/bridge/controller.hpp"

namespace orvo_ui::bridge {

namespace {

// The separator goes before each line except the first, so "a" and "b" give "a\nb" with no
// trailing newline, and an empty list gives an empty text.
QString join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += lines[i];
    }
    return QString::fromStdString(text);
}

}  // namespace

void UiController::push_wifi(Window& window) {
    const WifiState& wifi = state_->wifi;
    // Points into `wifi.networks`, so it is used only before the first setter below, whose
    // handlers could change that vector. It stays null without a selection or when the selected
    // name is not listed; the secured and saved flags are then false.
    const WifiNetwork* selected = nullptr;
    if (wifi.selected) {
        for (const WifiNetwork& network : wifi.networks) {
            if (network.ssid == *wifi.selected) {
                selected = &network;
                break;
            }
        }
    }
    std::vector<WifiListItem> rows;
    rows.reserve(wifi.networks.size());
    for (const WifiNetwork& network : wifi.networks) {
        rows.push_back(WifiListItem{
            .active = network.active,
            .bars = wifi_signal_bars(network.signal),
            .detail = QString::fromStdString(network_detail(network)),
            .saved = network.saved,
            .secured = network.secured,
            .ssid = QString::fromStdString(network.ssid),
        });
    }
    const bool available = wifi.available;
    const bool radio = wifi.radio_enabled;
    const bool busy = wifi.busy;
    const QString status_text = QString::fromStdString(wifi.status_text);
    const QString connection = QString::fromStdString(wifi.connection_text());
    const QString log = join_lines(wifi.log);
    const QString ssid = wifi.selected ? QString::fromStdString(*wifi.selected) : QString();
    const bool secured = selected && selected->secured;
    const bool saved = selected && selected->saved;

    // From here on only copies: a write may run handlers that call back into the controller.
    WifiView& view = window.wifi_view();
    view.set_available(available);
    view.set_radio_enabled(radio);
    view.set_busy(busy);
    view.set_status_text(status_text);
    view.set_connection_text(connection);
    view.set_log_text(log);
    view.set_selected_ssid(ssid);
    view.set_selected_secured(secured);
    view.set_selected_saved(saved);
    view.set_networks(std::move(rows));
}

// Accepts one operation at a time: while `busy` is set, it returns false and leaves status and log
// as they are. After true, `busy` stays set past the return; `WifiState::apply` clears it on
// either result.
bool UiController::begin_wifi_task(const std::string& text) {
    WifiState& wifi = state_->wifi;
    if (wifi.busy) {
        return false;
    }
    wifi.busy = true;
    wifi.status_text = text;
    wifi.push_log(text);
    // Comes after the state changes, so the view gets the new text and a handler calling back in
    // here is refused. Without a window the operation is still accepted.
    if (Window* w = window()) {
        push_wifi(*w);
    }
    return true;
}

}  // namespace orvo_ui::bridge
