#include "orvo_ui/src/bridge/wifi_controller.hpp"

#include <utility>
#include <vector>

#include "orvo_ui/src/bridge/view_text.hpp"

namespace orvo_ui::bridge {

WifiController::WifiController(WeakWindow window) : window_(std::move(window)), state_(WifiState::create()) {}

void WifiController::push_wifi(Window& window) {
    const WifiState& wifi = state_;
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

bool WifiController::begin_wifi_task(const std::string& text) {
    WifiState& wifi = state_;
    if (wifi.busy) {
        return false;
    }
    wifi.busy = true;
    wifi.status_text = text;
    wifi.push_log(text);
    if (Window* w = window_.lock()) {
        push_wifi(*w);
    }
    return true;
}

bool WifiController::drain_wifi_events(Window& window) {
    bool applied = false;
    while (auto event = state_.events_rx.try_recv()) {
        state_.apply(std::move(*event));
        applied = true;
    }
    if (applied) {
        push_wifi(window);
    }
    return applied;
}

}  // namespace orvo_ui::bridge
