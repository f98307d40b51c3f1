/*
 * Fills the status bar from the wall clock, the runner's temperature and the latest network probe.
 * Callers may call at any rate: two nested gates on a monotonic clock decide whether the bar is
 * written and whether the network is read again. Setting the system time thus changes the text
 * shown but not the pace.
 */
#include "orvo_ui/src/bridge/status_bar_controller.hpp"

#include <ctime>

#include "orvo_core/src/format.hpp"
#include "orvo_core/src/runner.hpp"
#include "orvo_core/src/time_text.hpp"
#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_ui::bridge {

namespace {

// The local time of day as "%H:%M", locale-free.
QString local_clock_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) {
        return QStringLiteral("--:--");
    }
    return QString::fromStdString(orvo_core::hours_minutes_text(local.tm_hour, local.tm_min));
}

}  // namespace

// Only a reference to the runner is kept, so it must outlive this controller.
StatusBarController::StatusBarController(const orvo_core::ProgramRunner& runner)
    : runner_(runner), clock_([] { return MonotonicClock::now(); }) {}

void StatusBarController::update_status_bar(Window& window) {
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    const MonotonicClock::time_point now = clock_();
    if (last_status_update_ && duration_cast<seconds>(now - *last_status_update_).count() == 0) {
        return;
    }
    // Counted from the actual update, not a fixed grid: after updates at 0 s and 1.4 s, a call at
    // 2.3 s is skipped.
    last_status_update_ = now;
    // The first update finds no earlier read and probes, so the default network status is never
    // shown.
    if (!last_network_read_ || duration_cast<seconds>(now - *last_network_read_).count() > 4) {
        network_status_ = status::read_network_status(probe_paths_);
        last_network_read_ = now;
    }
    const status::NetworkStatus network = network_status_;
    const double temp_c = runner_.temp_c();

    SystemStatus& bar = window.system_status();
    bar.set_clock_text(local_clock_text());
    bar.set_temperature_text(QString::fromStdString(orvo_core::format::temperature(temp_c)));
    const std::string_view text = status::network_text(network.kind);
    bar.set_network_text(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    bar.set_connected(network.kind == status::NetworkKind::Wifi || network.kind == status::NetworkKind::Lan);
    bar.set_signal_bars(network.signal);
}

}  // namespace orvo_ui::bridge
