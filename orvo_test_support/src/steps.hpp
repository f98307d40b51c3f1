#pragma once
// Steps of firing programs in one line each, for the tables of the tests. Times are in minutes, temperatures
// in °C, rates in °C/min, as the program model keeps them; the time unit is only how a step is shown.

#include <optional>
#include <string>

#include "orvo_core/src/program.hpp"

namespace orvo_test {

orvo_core::Step start_step(bool notify, std::optional<std::string> note = std::nullopt);
orvo_core::Step end_step(bool notify, std::optional<std::string> note = std::nullopt);
orvo_core::Step heat(double target_c, std::optional<double> rate = 5.0, std::optional<double> duration = std::nullopt,
                     orvo_core::TimeUnit unit = orvo_core::TimeUnit::Minutes);
orvo_core::Step cool(double target_c, std::optional<double> rate = std::nullopt,
                     std::optional<double> duration = std::nullopt,
                     orvo_core::TimeUnit unit = orvo_core::TimeUnit::Minutes);
orvo_core::Step hold(double minutes, orvo_core::TimeUnit unit = orvo_core::TimeUnit::Minutes, bool notify = false);

}  // namespace orvo_test
