#include "orvo_ui/ui/globals/graph_data.hpp"

namespace orvo_ui {

GraphData::GraphData(QObject* parent) : QObject(parent), bands_(this), temp_ticks_(this), time_ticks_(this) {}

void GraphData::set_cursor(float value) {
    if (cursor_ == value) {
        return;
    }
    cursor_ = value;
    emit cursorChanged();
}

void GraphData::set_actual_path(const QString& value) {
    if (actual_path_ == value) {
        return;
    }
    actual_path_ = value;
    emit actual_pathChanged();
}

void GraphData::set_planned_path(const QString& value) {
    if (planned_path_ == value) {
        return;
    }
    planned_path_ = value;
    emit planned_pathChanged();
}

void GraphData::set_time_caption(const QString& value) {
    if (time_caption_ == value) {
        return;
    }
    time_caption_ = value;
    emit time_captionChanged();
}

}  // namespace orvo_ui
