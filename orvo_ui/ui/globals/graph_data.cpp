#include "orvo_ui/ui/globals/graph_data.hpp"

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

GraphData::GraphData(QObject* parent) : QObject(parent), bands_(this), temp_ticks_(this), time_ticks_(this) {}

void GraphData::set_cursor(float value) {
    set_if_changed(this, cursor_, value, &GraphData::cursorChanged);
}

void GraphData::set_actual_path(const QString& value) {
    set_if_changed(this, actual_path_, value, &GraphData::actual_pathChanged);
}

void GraphData::set_planned_path(const QString& value) {
    set_if_changed(this, planned_path_, value, &GraphData::planned_pathChanged);
}

void GraphData::set_time_caption(const QString& value) {
    set_if_changed(this, time_caption_, value, &GraphData::time_captionChanged);
}

}  // namespace orvo_ui
