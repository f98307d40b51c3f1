#pragma once

#include <QLatin1String>
#include <QObject>
#include <QString>
#include <vector>

#include "orvo_ui/ui/globals/list_model.hpp"
#include "orvo_ui/ui/globals/records.hpp"

namespace orvo_ui {

// The curves, bands and axis ticks of the temperature graph.
class GraphData : public QObject {
    Q_OBJECT
    Q_PROPERTY(orvo_ui::ListModel* bands READ bands CONSTANT)
    Q_PROPERTY(float cursor READ cursor NOTIFY cursorChanged)
    Q_PROPERTY(QString actual_path READ actual_path NOTIFY actual_pathChanged)
    Q_PROPERTY(QString planned_path READ planned_path NOTIFY planned_pathChanged)
    Q_PROPERTY(orvo_ui::ListModel* temp_ticks READ temp_ticks CONSTANT)
    Q_PROPERTY(QString time_caption READ time_caption NOTIFY time_captionChanged)
    Q_PROPERTY(orvo_ui::ListModel* time_ticks READ time_ticks CONSTANT)
    Q_PROPERTY(bool multisampled_curves READ multisampled_curves NOTIFY multisampled_curvesChanged)

public:
    explicit GraphData(QObject* parent = nullptr);

    ListModel* bands() { return &bands_; }
    const std::vector<GraphBand>& bands_rows() const { return bands_.rows(); }
    void set_bands(std::vector<GraphBand> rows) { bands_.set_rows(std::move(rows)); }
    float cursor() const { return cursor_; }
    void set_cursor(float value);
    QString actual_path() const { return actual_path_; }
    void set_actual_path(const QString& value);
    // The actual curve's commands become their first `keep` characters followed by `tail`. A run adds to the end
    // of its curve, so only that end is written and compared, in place: the rest is neither copied nor compared
    // while nobody else holds the text.
    void set_actual_path_end(qsizetype keep, QLatin1String tail);
    // Counts the changes of the actual path, so a writer can tell whether someone else wrote it since.
    quint64 actual_path_revision() const { return actual_path_revision_; }
    QString planned_path() const { return planned_path_; }
    void set_planned_path(const QString& value);
    ListModel* temp_ticks() { return &temp_ticks_; }
    const std::vector<GraphTick>& temp_ticks_rows() const { return temp_ticks_.rows(); }
    void set_temp_ticks(std::vector<GraphTick> rows) { temp_ticks_.set_rows(std::move(rows)); }
    QString time_caption() const { return time_caption_; }
    void set_time_caption(const QString& value);
    ListModel* time_ticks() { return &time_ticks_; }
    const std::vector<GraphTick>& time_ticks_rows() const { return time_ticks_.rows(); }
    void set_time_ticks(std::vector<GraphTick> rows) { time_ticks_.set_rows(std::move(rows)); }
    // How the curves are drawn, decided once the window knows its graphics: true where a GPU draws them, as shapes
    // smoothed by a multisampled layer; false (the default) where the CPU renders (the software scene graph,
    // OpenGL emulated in software), which paints them into images instead.
    bool multisampled_curves() const { return multisampled_curves_; }
    void set_multisampled_curves(bool value);

signals:
    void cursorChanged();
    void actual_pathChanged();
    void planned_pathChanged();
    void time_captionChanged();
    void multisampled_curvesChanged();

private:
    RecordListModel<GraphBand> bands_;
    float cursor_ = -1.0f;
    QString actual_path_;
    quint64 actual_path_revision_ = 0;
    QString planned_path_;
    RecordListModel<GraphTick> temp_ticks_;
    QString time_caption_ = QStringLiteral("Zeit");
    RecordListModel<GraphTick> time_ticks_;
    bool multisampled_curves_ = false;
};

}  // namespace orvo_ui
