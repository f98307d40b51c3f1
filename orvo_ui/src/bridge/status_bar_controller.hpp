#pragma once
// The status bar: clock, kiln temperature and network link, at most once a second, the network probed at most
// every five seconds. Owns the throttling instants and the last probe's result.

#include <chrono>
#include <functional>
#include <optional>

#include "orvo_ui/src/status.hpp"

namespace orvo_core {
class ProgramRunner;
}

namespace orvo_ui::bridge {

class Window;

using MonotonicClock = std::chrono::steady_clock;

class StatusBarController {
public:
    // Shows the temperature of `runner`; probes the system's network files by the system's monotonic clock.
    explicit StatusBarController(const orvo_core::ProgramRunner& runner);

    // Every SystemStatus property, unless less than a second has passed since the last update.
    void update_status_bar(Window& window);

    // Test seams: where the network probe reads, and the monotonic clock of the throttling.
    void set_probe_paths(status::ProbePaths paths) { probe_paths_ = std::move(paths); }
    void set_clock(std::function<MonotonicClock::time_point()> clock) { clock_ = std::move(clock); }

private:
    const orvo_core::ProgramRunner& runner_;
    std::optional<MonotonicClock::time_point> last_network_read_;
    std::optional<MonotonicClock::time_point> last_status_update_;
    status::NetworkStatus network_status_;
    status::ProbePaths probe_paths_;
    std::function<MonotonicClock::time_point()> clock_;
};

}  // namespace orvo_ui::bridge
