/*
 * Wraps plain arguments into the step structs of the program model, so a test table can name just
 * the values it cares about.
 */
#include "orvo_test_support/src/steps.hpp"

#include <utility>

namespace orvo_test {

using orvo_core::HoldStep;
using orvo_core::MarkerStep;
using orvo_core::RampStep;
using orvo_core::Step;
using orvo_core::TimeUnit;

Step start_step(bool notify, std::optional<std::string> note) { return Step::start(MarkerStep{notify, std::move(note)}); }

Step end_step(bool notify, std::optional<std::string> note) { return Step::end(MarkerStep{notify, std::move(note)}); }

// The struct is filled by position: rate and duration have the same type, so swapping them would
// still compile. By default heat(200) has rate 5 and no duration.
Step heat(double target_c, std::optional<double> rate, std::optional<double> duration, TimeUnit unit) {
    return Step::heat(RampStep{target_c, rate, duration, unit, false});
}

Step cool(double target_c, std::optional<double> rate, std::optional<double> duration, TimeUnit unit) {
    return Step::cool(RampStep{target_c, rate, duration, unit, false});
}

// The unit does not scale the value: 90 stays 90 minutes whichever unit is given.
Step hold(double minutes, TimeUnit unit, bool notify) { return Step::hold(HoldStep{minutes, unit, notify}); }

}  // namespace orvo_test
