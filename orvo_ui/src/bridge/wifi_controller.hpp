#pragma once
// Wi-Fi: the Wi-Fi view, the acceptance of one Wi-Fi operation at a time and the messages of the Wi-Fi worker
// threads. Owns the Wi-Fi state.

#include <string>

#include "orvo_ui/src/bridge/wifi_state.hpp"
#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_ui::bridge {

class WifiController {
public:
    // A new channel, nothing scanned, available, radio off, idle.
    explicit WifiController(WeakWindow window);

    // Every WifiView property but the password, from the state.
    void push_wifi(Window& window);
    // False while another operation runs; otherwise marks the state busy with the text (also logged), pushes
    // the view and returns true.
    bool begin_wifi_task(const std::string& text);
    // Applies every waiting worker message in order and pushes the view once; whether there was one.
    bool drain_wifi_events(Window& window);

    WifiState& state() { return state_; }
    const WifiState& state() const { return state_; }

private:
    WeakWindow window_;
    WifiState state_;
};

}  // namespace orvo_ui::bridge
