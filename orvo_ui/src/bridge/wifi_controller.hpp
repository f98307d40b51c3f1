#pragma once
// Wi-Fi: the Wi-Fi view, the operations behind its callbacks and the messages of the Wi-Fi worker threads.
// Owns the Wi-Fi state.
//
// An operation is accepted on the UI thread (busy, status text, log line, push) and then runs on a detached
// thread of its own, which owns copies of what it needs and reports exactly once through the channel; the
// timer applies that message. While one runs, every further request is ignored without a word.
//
// Names of networks and nmcli's error texts reach the page only as view_text.hpp shows texts from outside:
// bounded, their control and bidirectional formatting characters written out, names isolated.
//
// The typed password goes only into the worker's connect call: never into a status text, a log line, an
// event or an argument vector (the Wi-Fi manager hands it to nmcli on its standard input).

#include <functional>
#include <string>

#include "orvo_ui/src/bridge/wifi_state.hpp"
#include "orvo_ui/src/bridge/window.hpp"
#include "orvo_ui/src/bridge/worker_thread.hpp"

namespace orvo_net {
class WifiManager;
}

namespace orvo_ui::bridge {

// What a worker thread runs: blocking Wi-Fi manager calls, ending in the one result message.
using WifiJob = std::function<WifiEvent(const orvo_net::WifiManager&)>;

class WifiController {
public:
    // A new channel, nothing scanned, available, radio off, idle.
    explicit WifiController(WeakWindow window);

    // ---- the operations behind WifiView's callbacks ----
    // Lists the networks and the radio and connection state; with `rescan` nmcli scans afresh first.
    void scan_wifi(bool rescan);
    // Makes `ssid` the selection (also while busy, listed or not) and empties the typed password.
    void select_network(const std::string& ssid);
    // Connects to the selected network with the typed password (a blank one activates its saved profile). A
    // refused request keeps the typed password; an accepted one empties the field.
    void connect_wifi();
    // Takes the selected network (else the connected one) down.
    void disconnect_wifi();
    // Deletes the saved profile of the selected network (else the connected one).
    void forget_wifi();
    void set_wifi_radio(bool on);

    // Every WifiView property but the password, from the state.
    void push_wifi(Window& window);
    // False while another operation runs; otherwise marks the state busy with the text (also logged), pushes
    // the view and returns true.
    bool begin_wifi_task(const std::string& text);
    // Runs the job on a worker thread, which sends its result on the channel. When no thread can be started
    // the operation ends at once with a status text saying so, so that busy is not left set for good.
    void spawn_wifi_task(WifiJob job);
    // Applies every waiting worker message in order and pushes the view once; whether there was one.
    bool drain_wifi_events(Window& window);

    // Test seam: how worker threads are started.
    void set_worker_starter(WorkerStarter starter) { start_worker_ = std::move(starter); }

    WifiState& state() { return state_; }
    const WifiState& state() const { return state_; }

private:
    // The selection, else the connected network; empty when there is neither.
    std::string target_name() const;

    WeakWindow window_;
    WifiState state_;
    WorkerStarter start_worker_;
};

}  // namespace orvo_ui::bridge
