// The status bar: clock, kiln temperature and network link, at most once a second.

#include <ctime>

#include "orvo_core/src/format.hpp"
#include "orvo_core/src/time_text.hpp"
#include "orvo_ui/src/bridge/controller.hpp"

namespace orvo_ui::bridge {

namespace {

// The local time of day as "%H:%M", locale-free.
QString local_clock_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct instead of a shared static one; it returns null
    // when the time can't be converted, and dashes are shown then.
    if (::localtime_r(&now, &local) == nullptr) {
        return QStringLiteral("--:--");
    }
    return QString::fromStdString(orvo_core::hours_minutes_text(local.tm_hour, local.tm_min));
}

}  // namespace

void UiController::update_status_bar(Window& window) {
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    const MonotonicClock::time_point now = clock_();
    AppState& state = *state_;
    // The cast drops fractions: 999 ms count as 0 and return here, 1000 ms pass. With no earlier
    // update the test is skipped, so the first call fills the bar.
    if (state.last_status_update && duration_cast<seconds>(now - *state.last_status_update).count() == 0) {
        return;
    }
    state.last_status_update = now;
    // Whole seconds above 4 mean at least five: after 4.9 s the kept status is shown again, after
    // 5.0 s it is read anew.
    if (!state.last_network_read || duration_cast<seconds>(now - *state.last_network_read).count() > 4) {
        state.network_status = status::read_network_status(probe_paths_);
        state.last_network_read = now;
    }
    const status::NetworkStatus network = state.network_status;
    const double temp_c = state.runner.temp_c();

    SystemStatus& bar = window.system_status();
    bar.set_clock_text(local_clock_text());
    bar.set_temperature_text(QString::fromStdString(orvo_core::format::temperature(temp_c)));
    // The view is passed on with its length, as a string_view promises no terminating null.
    const std::string_view text = status::network_text(network.kind);
    bar.set_network_text(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    bar.set_connected(network.kind == status::NetworkKind::Wifi || network.kind == status::NetworkKind::Lan);
    bar.set_signal_bars(network.signal);
}

}  // namespace orvo_ui::bridge
