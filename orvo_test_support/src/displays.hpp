#pragma once
// The display sizes that the end-to-end tests run the window at, the design canvas and a small 800 × 480 panel,
// and how a size reads in the names and messages of the parameterised tests.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "orvo_core/src/settings.hpp"

namespace orvo_core {

inline void PrintTo(const DisplaySettings& display, std::ostream* out) {
    *out << display.width_px << " × " << display.height_px;
}

}  // namespace orvo_core

namespace orvo_test {

inline auto both_displays() {
    return ::testing::Values(orvo_core::DisplaySettings{1024, 800}, orvo_core::DisplaySettings{800, 480});
}

inline std::string display_name(const ::testing::TestParamInfo<orvo_core::DisplaySettings>& info) {
    return std::to_string(info.param.width_px) + "x" + std::to_string(info.param.height_px);
}

}  // namespace orvo_test
