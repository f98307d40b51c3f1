#pragma once

#include <QObject>

namespace orvo_ui {

// The design canvas and the scale factor from design pixels to window pixels, with the lengths derived from
// them. Every derived length is one multiplication by the scale, so writing the scale resizes the whole
// interface at once; the font sizes are whole pixels, rounded here once for every text. Only the controller
// writes the design size and the scale.
class Metrics : public QObject {
    Q_OBJECT
    Q_PROPERTY(float unit READ unit NOTIFY scaleChanged)
    Q_PROPERTY(float canvas_height READ canvas_height NOTIFY canvasChanged)
    Q_PROPERTY(float canvas_width READ canvas_width NOTIFY canvasChanged)
    Q_PROPERTY(float field_height READ field_height NOTIFY scaleChanged)
    Q_PROPERTY(float compact_height READ compact_height NOTIFY scaleChanged)
    Q_PROPERTY(float design_height READ design_height NOTIFY design_heightChanged)
    Q_PROPERTY(float design_width READ design_width NOTIFY design_widthChanged)
    Q_PROPERTY(int font_l READ font_l NOTIFY scaleChanged)
    Q_PROPERTY(int font_m READ font_m NOTIFY scaleChanged)
    Q_PROPERTY(int font_s READ font_s NOTIFY scaleChanged)
    Q_PROPERTY(int font_xl READ font_xl NOTIFY scaleChanged)
    Q_PROPERTY(int font_xs READ font_xs NOTIFY scaleChanged)
    Q_PROPERTY(int font_xxl READ font_xxl NOTIFY scaleChanged)
    Q_PROPERTY(float bar_height READ bar_height NOTIFY scaleChanged)
    Q_PROPERTY(float stepper_width READ stepper_width NOTIFY scaleChanged)
    Q_PROPERTY(float radius READ radius NOTIFY scaleChanged)
    Q_PROPERTY(float touch_size READ touch_size NOTIFY scaleChanged)
    Q_PROPERTY(float scale READ scale NOTIFY scaleChanged)
    Q_PROPERTY(float space_l READ space_l NOTIFY scaleChanged)
    Q_PROPERTY(float space_m READ space_m NOTIFY scaleChanged)
    Q_PROPERTY(float space_s READ space_s NOTIFY scaleChanged)
    Q_PROPERTY(float space_xs READ space_xs NOTIFY scaleChanged)

public:
    explicit Metrics(QObject* parent = nullptr);

    float design_width() const { return design_width_; }
    float design_height() const { return design_height_; }
    float scale() const { return scale_; }
    void set_design_width(float value);
    void set_design_height(float value);
    void set_scale(float value);

    float unit() const { return 1.0f * scale_; }
    float canvas_width() const { return design_width_ * scale_; }
    float canvas_height() const { return design_height_ * scale_; }
    float field_height() const { return 58.0f * scale_; }
    float compact_height() const { return 44.0f * scale_; }
    int font_l() const { return font_px(21.0f); }
    int font_m() const { return font_px(18.0f); }
    int font_s() const { return font_px(15.0f); }
    int font_xl() const { return font_px(26.0f); }
    int font_xs() const { return font_px(13.0f); }
    int font_xxl() const { return font_px(34.0f); }
    float bar_height() const { return 40.0f * scale_; }
    float stepper_width() const { return 64.0f * scale_; }
    float radius() const { return 10.0f * scale_; }
    float touch_size() const { return 56.0f * scale_; }
    float space_l() const { return 22.0f * scale_; }
    float space_m() const { return 14.0f * scale_; }
    float space_s() const { return 8.0f * scale_; }
    float space_xs() const { return 4.0f * scale_; }

private:
    // A design font size scaled and rounded to whole pixels (halves up, as QML's Math.round), never below
    // one pixel, so that no scale, not even a NaN one, makes a text vanish or its size invalid.
    int font_px(float design_px) const;

signals:
    // The scale moved: every derived length changed.
    void scaleChanged();
    void design_widthChanged();
    void design_heightChanged();
    // The scaled canvas changed, through the scale or the design size.
    void canvasChanged();

private:
    float design_width_ = 1024.0f;
    float design_height_ = 800.0f;
    float scale_ = 1.0f;
};

}  // namespace orvo_ui
