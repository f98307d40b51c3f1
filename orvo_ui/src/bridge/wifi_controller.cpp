/*
 * Turns the requests of the Wi-Fi page into background jobs and copies their outcome into the
 * view. A request passes begin_wifi_task, which refuses it while busy is set, and then
 * spawn_wifi_task, whose worker holds its own copies and sends a WifiEvent. drain_wifi_events
 * later applies that event to the state, and push_wifi writes the state to the view. Workers never
 * touch the state, only the channel's sender, so state and view stay with the UI thread.
 */
#include "orvo_ui/src/bridge/wifi_controller.hpp"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "orvo_core/src/atomic_file.hpp"
#include "orvo_net/src/wifi_manager.hpp"
#include "orvo_ui/src/bridge/view_text.hpp"

namespace orvo_ui::bridge {

namespace {

using orvo_net::NetError;
using orvo_net::WifiManager;

// nmcli's error output is the tail of what it wrote, of any length, and may quote a network's name with its
// bidirectional controls: the status banner and the log get it bounded and written out.
WifiEvent failed(const NetError& error) {
    // The flag travels beside the text so that the state can tell a client that cannot run, which
    // makes Wi-Fi unavailable, from a command that failed.
    return WifiEvent{WifiEvent::Failed{shown_outside(error.text(), OutsideText::message), error.unavailable()}};
}

// A network's name inside a text of the page.
std::string shown_name(const std::string& ssid) { return shown_outside(ssid, OutsideText::name); }

// The list and the radio and connection state that end an operation, so the page shows what it changed.
WifiEvent scan_and_status(const WifiManager& wifi, bool rescan) {
    // If either step fails, the result is a Failed event alone: a list already read is dropped
    // when the status cannot be had.
    auto networks = wifi.scan(rescan);
    if (!networks) {
        return failed(networks.error());
    }
    auto status = wifi.status();
    if (!status) {
        return failed(status.error());
    }
    // Shortens the list in place and returns how many were dropped, so it must run before the list
    // is moved out below. Of 150 networks 100 stay and left_out is 50.
    const std::size_t left_out = orvo_net::keep_listed_networks(networks.value());
    return WifiEvent{WifiEvent::Done{std::move(networks).value(), std::move(status).value(), left_out}};
}

// The status text when no worker thread could be started; `cause` is the system's text.
std::string thread_start_failed_text(const std::string& cause) {
    return "WLAN-Vorgang konnte nicht gestartet werden: " + cause;
}

}  // namespace

WifiController::WifiController(WeakWindow window)
    : window_(std::move(window)), state_(WifiState::create()), start_worker_(start_detached_worker) {}

void WifiController::scan_wifi(bool rescan) {
    // The gate for every operation: spawning without its consent would let two workers run at
    // once.
    if (!begin_wifi_task(rescan ? "Suche nach Netzen …" : "Netze werden gelesen …")) {
        return;
    }
    spawn_wifi_task([rescan](const WifiManager& wifi) { return scan_and_status(wifi, rescan); });
}

void WifiController::select_network(const std::string& ssid) {
    state_.selected = ssid;
    if (Window* w = window_.lock()) {
        w->wifi_view().set_password(QString());
    }
    // Looked up anew, because setting the password may run handlers and the earlier pointer should
    // not be relied on after them.
    if (Window* w = window_.lock()) {
        push_wifi(*w);
    }
}

void WifiController::connect_wifi() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    // Read first: the field keeps its text when the request is refused.
    std::string password = w->wifi_view().password().toStdString();
    if (!state_.selected) {
        return;
    }
    // A copy, since the push inside begin_wifi_task may run handlers that change the selection
    // before the job is built.
    const std::string ssid = *state_.selected;
    const auto& networks = state_.networks;
    // select_network also takes names that are not listed, so the list is checked here. While it
    // is empty, every connect is refused.
    if (std::none_of(networks.begin(), networks.end(), [&](const WifiNetwork& n) { return n.ssid == ssid; })) {
        return;
    }
    // Only the text gets the shown form. The job captures the raw name, because nmcli has to
    // receive it exactly as broadcast.
    if (!begin_wifi_task("Verbinde mit " + shown_name(ssid) + " …")) {
        return;
    }
    if (Window* again = window_.lock()) {
        again->wifi_view().set_password(QString());
    }
    // The password moves into the job, so the worker never has to read the view.
    spawn_wifi_task([ssid, password = std::move(password)](const WifiManager& wifi) {
        if (auto connected = wifi.connect(ssid, password); !connected) {
            return failed(connected.error());
        }
        return scan_and_status(wifi, false);
    });
}

// The selection wins over the connection: with "Gast" selected while "Werkstatt" is connected, the
// target is "Gast".
std::string WifiController::target_name() const {
    if (state_.selected) {
        return *state_.selected;
    }
    return state_.connected_ssid.value_or(std::string());
}

void WifiController::disconnect_wifi() {
    // Without this check target_name would yield an empty name, and the operation would start with
    // nothing to act on.
    if (!state_.selected && !state_.connected_ssid) {
        return;
    }
    const std::string name = target_name();
    if (!begin_wifi_task("Trenne " + shown_name(name) + " …")) {
        return;
    }
    spawn_wifi_task([name](const WifiManager& wifi) {
        // A failure returns before the list is read again, so the page keeps the networks it had.
        if (auto done = wifi.disconnect(name); !done) {
            return failed(done.error());
        }
        return scan_and_status(wifi, false);
    });
}

void WifiController::forget_wifi() {
    if (!state_.selected && !state_.connected_ssid) {
        return;
    }
    // Unlike connect_wifi, this does not look the name up in the list; an error from the manager
    // comes back as a Failed event.
    const std::string name = target_name();
    if (!begin_wifi_task("Entferne " + shown_name(name) + " …")) {
        return;
    }
    spawn_wifi_task([name](const WifiManager& wifi) {
        if (auto done = wifi.forget(name); !done) {
            return failed(done.error());
        }
        return scan_and_status(wifi, false);
    });
}

void WifiController::set_wifi_radio(bool on) {
    if (!begin_wifi_task(on ? "WLAN wird eingeschaltet …" : "WLAN wird ausgeschaltet …")) {
        return;
    }
    spawn_wifi_task([on](const WifiManager& wifi) {
        if (auto switched = wifi.set_radio(on); !switched) {
            return failed(switched.error());
        }
        // The status comes before the scan here, the reverse of scan_and_status, because it
        // decides whether there is a list to read. It is the radio state reported back that
        // counts, not the requested `on`. With the radio off the list stays empty, and the
        // operation still ends as Done.
        auto status = wifi.status();
        if (!status) {
            return failed(status.error());
        }
        std::vector<WifiNetwork> networks;
        if (status.value().radio_enabled) {
            auto scanned = wifi.scan(false);
            if (!scanned) {
                return failed(scanned.error());
            }
            networks = std::move(scanned).value();
        }
        const std::size_t left_out = orvo_net::keep_listed_networks(networks);
        return WifiEvent{WifiEvent::Done{std::move(networks), std::move(status).value(), left_out}};
    });
}

void WifiController::push_wifi(Window& window) {
    const WifiState& wifi = state_;
    // Points into the state's list, so it is used only for the copies made before the first view
    // write. It stays null when the selection is not listed, and secured and saved are then false.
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
        // Each row carries the name twice: the label for reading, and the raw ssid, which
        // identifies the network when the row is selected. A signal of 72 gives 3 bars.
        rows.push_back(WifiListItem{
            .active = network.active,
            .bars = wifi_signal_bars(network.signal),
            .detail = QString::fromStdString(network_detail(network)),
            .label = qs(shown_name(network.ssid)),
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
    const QString label = wifi.selected ? qs(shown_name(*wifi.selected)) : QString();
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
    view.set_selected_label(label);
    view.set_selected_secured(secured);
    view.set_selected_saved(saved);
    view.set_networks(std::move(rows));
}

bool WifiController::begin_wifi_task(const std::string& text) {
    WifiState& wifi = state_;
    // Test and set need no lock, as both happen on the UI thread.
    if (wifi.busy) {
        return false;
    }
    // State, text and log are all set before the push, so handlers it runs already find the
    // operation under way and are refused.
    wifi.busy = true;
    wifi.status_text = text;
    wifi.push_log(text);
    if (Window* w = window_.lock()) {
        push_wifi(*w);
    }
    return true;
}

void WifiController::spawn_wifi_task(WifiJob job) {
    // Captures the sender and the job but not `this`: the thread is detached and may outlive the
    // controller.
    auto work = [tx = state_.events_tx, job = std::move(job)] {
        const WifiManager manager;
        // An exception must not end the application from a worker; it still ends the operation.
        try {
            // The job finishes before send is called, so a job that throws has sent nothing and
            // the handler below sends the message in its place.
            tx.send(job(manager));
        } catch (const std::exception& error) {
            const std::string text = shown_outside(std::string("WLAN-Fehler: ") + error.what(), OutsideText::message);
            // False, because an exception says nothing about whether nmcli can run; Wi-Fi is not
            // marked unavailable for it.
            tx.send(WifiEvent{WifiEvent::Failed{text, false}});
        }
    };
    // The starter returns 0 or a system error number, for example EAGAIN, whose text then ends the
    // status line.
    if (const int error = start_worker_(std::move(work)); error != 0) {
        // No event will ever come: end the operation here, or the page would wait for good.
        WifiState& wifi = state_;
        // Cleared before the push, so that the page is usable again at once. The log keeps the
        // line from begin_wifi_task and gains the failure after it.
        wifi.busy = false;
        wifi.status_text = thread_start_failed_text(orvo_core::os_error_text(error));
        wifi.push_log(wifi.status_text);
        if (Window* w = window_.lock()) {
            push_wifi(*w);
        }
    }
}

bool WifiController::drain_wifi_events(Window& window) {
    bool applied = false;
    // try_recv does not wait: with the worker still running the loop ends at once and the result
    // is false. The push comes after the loop, so the view skips the states in between.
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
