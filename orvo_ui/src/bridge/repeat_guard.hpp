#pragma once
// The double-tap guard of the actions whose effect moves or replaces what the finger touches: after one is
// taken, a repeat within `interval` is the second tap of a double tap, not a decision of the operator, and is
// ignored without a word. A tap after the interval acts at once.

#include <chrono>
#include <functional>
#include <optional>

namespace orvo_ui::bridge {

// The monotonic clock the guards read; the controllers take it as a test seam.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

class RepeatGuard {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr std::chrono::milliseconds interval{600};

    // False from `arm` until `interval` has passed.
    bool allows(TimePoint now) const { return !armed_at_ || now - *armed_at_ >= interval; }
    void arm(TimePoint now) { armed_at_ = now; }

private:
    std::optional<TimePoint> armed_at_;
};

}  // namespace orvo_ui::bridge
