#pragma once
// A curve of the temperature graph painted by the CPU: the path commands of a 1000 × 400 box (absolute moves
// and lines), stretched onto the item independently in x and y, stroked anti-aliased at a screen width.
//
// Where no GPU draws (the software scene graph, OpenGL emulated in software) a shape is stroked again at every
// frame that touches the plot, and smoothing it by multisampling costs more still. This item keeps its
// picture: when the commands change it reads only the commands after those that stayed the same, repaints only
// the area of the segments that changed, and shows the picture in tiles of which only those that changed are
// handed to the renderer again; so a frame redraws a few tiles of the plot, not the whole plot, and a run whose
// curve grows at its end costs a few segments per tick. It marks itself changed only when its inputs change,
// never while a frame is being prepared, so a tick's writes end in one frame.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace orvo_ui {

class PaintedCurve : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Named as the shape's path and stroke are, so both ways of drawing a curve answer the same questions.
    Q_PROPERTY(QString path READ path WRITE set_path NOTIFY pathChanged)
    Q_PROPERTY(QColor strokeColor READ stroke_color WRITE set_stroke_color NOTIFY strokeColorChanged)
    Q_PROPERTY(qreal strokeWidth READ stroke_width WRITE set_stroke_width NOTIFY strokeWidthChanged)

public:
    // One point of the commands, in the box, and where its text begins.
    struct Vertex {
        QPointF box;
        qsizetype begin = 0;
        bool move = false;

        friend bool operator==(const Vertex&, const Vertex&) = default;
    };

    // The size of a tile in device pixels. Under 96 rows: the software rasterizer spreads the drawing of a taller
    // area over threads, whose hand-over costs more than drawing one small area on the spot.
    static constexpr int tile_width = 128;
    static constexpr int tile_height = 64;

    explicit PaintedCurve(QQuickItem* parent = nullptr);

    QString path() const { return path_; }
    void set_path(const QString& value);
    QColor stroke_color() const { return stroke_color_; }
    void set_stroke_color(const QColor& value);
    qreal stroke_width() const { return stroke_width_; }
    void set_stroke_width(qreal value);

    // The points of the commands, read up to the first command or number that is not understood.
    const std::vector<Vertex>& vertices() const { return vertices_; }
    // The picture as painted so far, in device pixels.
    const QImage& picture() const { return picture_; }
    // The area of the picture, in device pixels, that the last change repainted (empty when nothing).
    QRect last_repaint() const { return last_repaint_; }

    // Reads the commands of text from position `from`, where a point's text begins (a command letter, or the
    // numbers of a point that repeats the command before it), appending to vertices.
    static void read_commands(QStringView text, qsizetype from, std::vector<Vertex>& vertices);

signals:
    void pathChanged();
    void strokeColorChanged();
    void strokeWidthChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old_node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    qreal device_ratio() const;
    QPointF to_device(QPointF box) const;
    // The device-pixel bounds of the segments ending at vertices[first, end) and of the one leading to the
    // first, widened by the stroke.
    QRect segments_bounds(std::size_t first) const;
    // Makes the picture match the item's size; a new picture is painted whole.
    void fit_picture();
    void repaint(const QRect& area);

    QString path_;
    QColor stroke_color_;
    qreal stroke_width_ = 1.0;
    std::vector<Vertex> vertices_;
    QImage picture_;
    QRect last_repaint_;
    // Tiles whose picture changed since the renderer last took them, by row-major index; all when the tiling
    // itself changed.
    std::vector<bool> dirty_tiles_;
    bool tiling_changed_ = true;
};

}  // namespace orvo_ui
