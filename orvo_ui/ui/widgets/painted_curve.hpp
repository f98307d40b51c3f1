#pragma once
// A curve of the temperature graph painted by the CPU: the path commands of a 1000 × 400 box (absolute moves
// and lines), stretched onto the item independently in x and y, stroked anti-aliased at a screen width.
//
// Where no GPU draws (the software scene graph, OpenGL emulated in software) a shape is stroked again at every
// frame that touches the plot, and smoothing it by multisampling costs more still. This item keeps its
// picture: when the commands change it reads only the commands after those that stayed the same, repaints only
// the area of the segments that changed, and shows the picture in tiles of which only those that changed are
// handed to the renderer again, empty tiles not at all; so a frame redraws a few tiles of the plot, not the whole
// plot, and a run whose curve grows at its end costs a few segments per tick. A new size is painted when the
// frame takes the picture, once the page has settled. It marks itself changed only when its inputs change,
// never while a frame is being prepared, so a tick's writes end in one frame.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QRect>
#include <QRectF>
#include <QSizeF>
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

    // The size of a tile in device pixels. The software rasterizer spreads a drawing of 96 or more spans (rows,
    // times the pieces a row is cut into by what lies over it) over threads, whose hand-over costs more than
    // drawing one small area on the spot. The run marker over a tile cuts its rows into up to three pieces, so a
    // tile has fewer than 32 rows; it is wide, so that a curve across the plot takes few of them.
    static constexpr int tile_width = 256;
    static constexpr int tile_height = 31;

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
    // How many tiles hold some of the curve: only those are handed to the renderer, so what passes over the empty
    // rest of the plot (the run marker) draws none of them again.
    int filled_tiles() const;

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
    QRect segments_bounds(const std::vector<Vertex>& vertices, std::size_t first) const;
    // Makes the picture match the item's size when the next frame takes it, after the window has laid out
    // everything: a page that settles through several sizes paints its curve once. Without a window, at once.
    void request_fit();
    // Makes the picture match the item's size: the picture kept from the size before when the item is back at that
    // size (the graph grows back once a prompt is confirmed), repainted where the curve changed since, else a new
    // picture, painted whole. False when the size was kept.
    bool fit_picture();
    // Paints the area of the picture again and hands the frame the tiles that changed; while a new size waits,
    // only notes that something is to be painted.
    void repaint(const QRect& area);
    // The painting itself, and which tiles it changed and which hold some of the curve.
    void paint(const QRect& area);
    QRect tile_rect(int column, int row) const;
    bool tile_has_ink(const QRect& tile) const;

    // The item size and device pixel ratio that a picture was made for.
    struct PictureFor {
        QSizeF size;
        qreal ratio = 1.0;

        friend bool operator==(const PictureFor&, const PictureFor&) = default;
    };
    // A picture put aside, with what it shows.
    struct Kept {
        QImage picture;
        std::vector<bool> filled;
        std::vector<Vertex> vertices;
        QColor stroke_color;
        qreal stroke_width = 0.0;
        PictureFor made_for;
    };

    QString path_;
    QColor stroke_color_;
    qreal stroke_width_ = 1.0;
    std::vector<Vertex> vertices_;
    QImage picture_;
    QRect last_repaint_;
    // Tiles whose picture changed since the renderer last took them, by row-major index; all when the tiling
    // itself changed.
    std::vector<bool> dirty_tiles_;
    // Tiles with at least one pixel that is not fully transparent, by the same index.
    std::vector<bool> filled_tiles_;
    bool tiling_changed_ = true;
    PictureFor picture_for_;
    // A new size waits for the window's layout; what changed meanwhile is repainted with it.
    bool fit_pending_ = false;
    bool repaint_skipped_ = false;
    // The picture as it was when a new size was asked for, and the one of the size before the present one.
    Kept leaving_;
    Kept kept_;
};

}  // namespace orvo_ui
