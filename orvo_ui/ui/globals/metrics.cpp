/*
 * Stores the design size and the scale and reports when the scaled canvas moves.
 */
#include "orvo_ui/ui/globals/metrics.hpp"

#include <algorithm>
#include <cmath>

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

Metrics::Metrics(QObject* parent) : QObject(parent) {}

void Metrics::set_design_width(float value) {
    if (set_if_changed(this, design_width_, value, &Metrics::design_widthChanged)) {
        // The canvas width is the design width times the scale, so it moves too.
        emit canvasChanged();
    }
}

void Metrics::set_design_height(float value) {
    if (set_if_changed(this, design_height_, value, &Metrics::design_heightChanged)) {
        emit canvasChanged();
    }
}

void Metrics::set_scale(float value) {
    if (set_if_changed(this, scale_, value, &Metrics::scaleChanged)) {
        emit canvasChanged();
    }
}

int Metrics::font_px(float design_px) const {
    // Far beyond any screen, and inside an int.
    constexpr float largest = 100000.0f;
    const float px = std::round(design_px * scale_);
    // NaN fails the comparison and gives 1, as do zero and negative sizes; the cap keeps the cast
    // in range. A size of 15 at scale 1.5 is 22.5 and gives 23.
    return px >= 1.0f ? static_cast<int>(std::min(px, largest)) : 1;
}

}  // namespace orvo_ui
