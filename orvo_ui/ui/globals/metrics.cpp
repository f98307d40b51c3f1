#include "orvo_ui/ui/globals/metrics.hpp"

namespace orvo_ui {

Metrics::Metrics(QObject* parent) : QObject(parent) {}

void Metrics::set_design_width(float value) {
    if (design_width_ == value) {
        return;
    }
    design_width_ = value;
    emit design_widthChanged();
    emit canvasChanged();
}

void Metrics::set_design_height(float value) {
    if (design_height_ == value) {
        return;
    }
    design_height_ = value;
    emit design_heightChanged();
    emit canvasChanged();
}

void Metrics::set_scale(float value) {
    if (scale_ == value) {
        return;
    }
    scale_ = value;
    emit scaleChanged();
    emit canvasChanged();
}

}  // namespace orvo_ui
