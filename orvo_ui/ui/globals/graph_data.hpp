#pragma once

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

public:
    explicit GraphData(QObject* parent = nullptr);

    ListModel* bands() { return &bands_; }
    const std::vector<GraphBand>& bands_rows() const { return bands_.rows(); }
    void set_bands(std::vector<GraphBand> rows) { bands_.set_rows(std::move(rows)); }
    float cursor() const { return cursor_; }
    void set_cursor(float value);
    QString actual_path() const { return actual_path_; }
    void set_actual_path(const QString& value);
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

signals:
    void cursorChanged();
    void actual_pathChanged();
    void planned_pathChanged();
    void time_captionChanged();

private:
    RecordListModel<GraphBand> bands_;
    float cursor_ = -1.0f;
    QString actual_path_;
    QString planned_path_;
    RecordListModel<GraphTick> temp_ticks_;
    QString time_caption_ = QStringLiteral("Zeit");
    RecordListModel<GraphTick> time_ticks_;
};

}  // namespace orvo_ui
