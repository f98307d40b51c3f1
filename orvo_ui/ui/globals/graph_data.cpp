/*
 * Holds what the temperature graph draws and signals changes; the curve texts are stored as given,
 * unparsed. The actual path alone carries a revision, which both of its setters raise.
 */
#include "orvo_ui/ui/globals/graph_data.hpp"

#include <algorithm>

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

GraphData::GraphData(QObject* parent) : QObject(parent), bands_(this), temp_ticks_(this), time_ticks_(this) {}

void GraphData::set_cursor(float value) {
    set_if_changed(this, cursor_, value, &GraphData::cursorChanged);
}

void GraphData::set_actual_path(const QString& value) {
    if (same_value(actual_path_, value)) {
        return;
    }
    actual_path_ = value;
    // Raised before the signal, so a slot already reads the new count.
    ++actual_path_revision_;
    emit actual_pathChanged();
}

void GraphData::set_actual_path_end(qsizetype keep, QLatin1String tail) {
    // A keep beyond either end is clamped, so slicing and truncating stay in range.
    keep = std::clamp<qsizetype>(keep, 0, actual_path_.size());
    // With "abcdef" and keep 4, the tail "ef" changes nothing, while "xyz" gives "abcdxyz".
    if (keep + tail.size() == actual_path_.size() && QStringView(actual_path_).sliced(keep) == tail) {
        return;
    }
    actual_path_.truncate(keep);
    actual_path_.append(tail);
    ++actual_path_revision_;
    emit actual_pathChanged();
}

void GraphData::set_planned_path(const QString& value) {
    set_if_changed(this, planned_path_, value, &GraphData::planned_pathChanged);
}

void GraphData::set_multisampled_curves(bool value) {
    set_if_changed(this, multisampled_curves_, value, &GraphData::multisampled_curvesChanged);
}

void GraphData::set_time_caption(const QString& value) {
    set_if_changed(this, time_caption_, value, &GraphData::time_captionChanged);
}

}  // namespace orvo_ui
