#include "orvo_ui/ui/widgets/painted_curve.hpp"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace orvo_ui {

namespace {

// The commands' box.
constexpr double box_width = 1000.0;
constexpr double box_height = 400.0;
// Longer number texts are not read: no coordinate of the graph needs them.
constexpr qsizetype max_number_length = 40;
// The most segments stroked at once.
constexpr std::size_t piece_segments = 8;

bool is_separator(QChar c) {
    return c == u' ' || c == u',' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }

qsizetype skip_separators(QStringView text, qsizetype i) {
    while (i < text.size() && is_separator(text[i])) {
        ++i;
    }
    return i;
}

// Reads a number as the path syntax writes it ("-12.5", ".5", "1e3"; "1-2" is two numbers) at i, moving i past it.
bool read_number(QStringView text, qsizetype& i, double& value) {
    const qsizetype n = text.size();
    qsizetype j = i;
    if (j < n && (text[j] == u'+' || text[j] == u'-')) {
        ++j;
    }
    bool digits = false;
    while (j < n && is_digit(text[j])) {
        ++j;
        digits = true;
    }
    if (j < n && text[j] == u'.') {
        ++j;
        while (j < n && is_digit(text[j])) {
            ++j;
            digits = true;
        }
    }
    if (!digits) {
        return false;
    }
    if (j < n && (text[j] == u'e' || text[j] == u'E')) {
        qsizetype k = j + 1;
        if (k < n && (text[k] == u'+' || text[k] == u'-')) {
            ++k;
        }
        if (k < n && is_digit(text[k])) {
            while (k < n && is_digit(text[k])) {
                ++k;
            }
            j = k;
        }
    }
    const qsizetype start = text[i] == u'+' ? i + 1 : i;
    if (j - start > max_number_length) {
        return false;
    }
    std::array<char, max_number_length> chars{};
    for (qsizetype k = start; k < j; ++k) {
        chars[static_cast<std::size_t>(k - start)] = static_cast<char>(text[k].unicode());
    }
    const char* end = chars.data() + (j - start);
    const auto [ptr, ec] = std::from_chars(chars.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return false;
    }
    i = j;
    return true;
}

// How many leading characters two texts share; compared in blocks, as most of a curve stays the same.
qsizetype common_prefix(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    constexpr qsizetype block = 64;
    qsizetype i = 0;
    while (i + block <= n && std::memcmp(a.data() + i, b.data() + i, block * sizeof(QChar)) == 0) {
        i += block;
    }
    while (i < n && a[i] == b[i]) {
        ++i;
    }
    return i;
}

// The tiles of the picture that hold some of the curve, each an image node with a texture of its part, by the
// tile's index (none for an empty tile); the textures are the tiles' own.
class TileNodes : public QSGNode {
public:
    ~TileNodes() override {
        for (QSGTexture* texture : textures) {
            delete texture;
        }
    }
    void drop(std::size_t i) {
        if (tiles[i]) {
            removeChildNode(tiles[i]);
            delete tiles[i];
            tiles[i] = nullptr;
        }
        delete textures[i];
        textures[i] = nullptr;
    }
    std::vector<QSGImageNode*> tiles;
    std::vector<QSGTexture*> textures;
};

}  // namespace

PaintedCurve::PaintedCurve(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void PaintedCurve::read_commands(QStringView text, qsizetype from, std::vector<Vertex>& vertices) {
    // Numbers after a move's first point continue as lines, as after a line.
    QChar command = u'L';
    qsizetype i = skip_separators(text, from);
    while (i < text.size()) {
        const qsizetype begin = i;
        const QChar c = text[i];
        if (c == u'M' || c == u'L') {
            command = c;
            i = skip_separators(text, i + 1);
        } else if (!is_digit(c) && c != u'-' && c != u'+' && c != u'.') {
            // Another command, or no command at all: drawn is what came before.
            return;
        }
        double x = 0.0;
        double y = 0.0;
        if (!read_number(text, i, x)) {
            return;
        }
        i = skip_separators(text, i);
        if (!read_number(text, i, y)) {
            return;
        }
        vertices.push_back(Vertex{QPointF(x, y), begin, command == u'M'});
        command = u'L';
        i = skip_separators(text, i);
    }
}

void PaintedCurve::set_path(const QString& value) {
    if (value.isSharedWith(path_)) {
        return;
    }
    const qsizetype same = common_prefix(path_, value);
    if (same == path_.size() && same == value.size()) {
        path_ = value;
        return;
    }
    // A point stays when its text and the first character of the next point's text are the same in both: then
    // the point's numbers end where they ended before. The rest is read again.
    const auto first_changed = std::lower_bound(vertices_.begin(), vertices_.end(), same,
                                                [](const Vertex& v, qsizetype at) { return v.begin < at; });
    const std::size_t kept =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(first_changed - vertices_.begin() - 1, 0));
    const qsizetype resume = kept < vertices_.size() ? vertices_[kept].begin : 0;

    QRect changed = segments_bounds(vertices_, kept);
    vertices_.resize(kept);
    read_commands(value, resume, vertices_);
    changed |= segments_bounds(vertices_, kept);
    path_ = value;
    emit pathChanged();
    repaint(changed);
}

void PaintedCurve::set_stroke_color(const QColor& value) {
    if (value == stroke_color_) {
        return;
    }
    stroke_color_ = value;
    emit strokeColorChanged();
    repaint(picture_.rect());
}

void PaintedCurve::set_stroke_width(qreal value) {
    if (value == stroke_width_) {
        return;
    }
    stroke_width_ = value;
    emit strokeWidthChanged();
    repaint(picture_.rect());
}

void PaintedCurve::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() != old_geometry.size()) {
        request_fit();
    }
}

void PaintedCurve::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        request_fit();
    }
}

void PaintedCurve::request_fit() {
    if (!fit_pending_) {
        // The picture as it is now, for a return to its size; nothing is painted into it until the new size comes.
        leaving_ = Kept{picture_, filled_tiles_, vertices_, stroke_color_, stroke_width_, picture_for_};
    }
    if (!window()) {
        fit_pending_ = false;
        repaint_skipped_ = false;
        fit_picture();
        return;
    }
    fit_pending_ = true;
    update();
}

qreal PaintedCurve::device_ratio() const { return window() ? window()->effectiveDevicePixelRatio() : 1.0; }

QPointF PaintedCurve::to_device(QPointF box) const {
    const qreal ratio = device_ratio();
    return QPointF(box.x() / box_width * width() * ratio, box.y() / box_height * height() * ratio);
}

QRect PaintedCurve::segments_bounds(const std::vector<Vertex>& vertices, std::size_t first) const {
    const std::size_t from = first > 0 ? first - 1 : 0;
    if (from >= vertices.size()) {
        return QRect();
    }
    QPointF low = to_device(vertices[from].box);
    QPointF high = low;
    for (std::size_t i = from + 1; i < vertices.size(); ++i) {
        const QPointF p = to_device(vertices[i].box);
        low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
        high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
    }
    // Half the stroke on each side, and a pixel for its anti-aliased edge.
    const qreal margin = stroke_width_ * device_ratio() / 2.0 + 1.0;
    return QRectF(low, high).adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

bool PaintedCurve::fit_picture() {
    const qreal ratio = device_ratio();
    const QSize size(static_cast<int>(std::ceil(std::max(width(), 0.0) * ratio)),
                     static_cast<int>(std::ceil(std::max(height(), 0.0) * ratio)));
    Kept leaving = std::exchange(leaving_, Kept{});
    if (size == picture_.size()) {
        return false;
    }
    const PictureFor wanted{this->size(), ratio};
    Kept back = std::exchange(kept_, std::move(leaving));
    const bool reused = !back.picture.isNull() && back.made_for == wanted && back.stroke_color == stroke_color_ &&
                        back.stroke_width == stroke_width_;
    picture_for_ = wanted;
    tiling_changed_ = true;
    if (reused) {
        // Back to the size before: the picture kept from then needs only what changed since.
        picture_ = std::move(back.picture);
        filled_tiles_ = std::move(back.filled);
        dirty_tiles_.assign(filled_tiles_.size(), false);
        const auto differs = [](const Vertex& a, const Vertex& b) { return a.box != b.box || a.move != b.move; };
        const std::size_t common = std::min(back.vertices.size(), vertices_.size());
        std::size_t same = 0;
        while (same < common && !differs(back.vertices[same], vertices_[same])) {
            ++same;
        }
        if (same < back.vertices.size() || same < vertices_.size()) {
            paint(segments_bounds(back.vertices, same) | segments_bounds(vertices_, same));
        }
        return true;
    }
    picture_ = size.isEmpty() ? QImage() : QImage(size, QImage::Format_ARGB32_Premultiplied);
    const int columns = (size.width() + tile_width - 1) / tile_width;
    const int rows = (size.height() + tile_height - 1) / tile_height;
    dirty_tiles_.assign(static_cast<std::size_t>(std::max(columns * rows, 0)), false);
    filled_tiles_.assign(dirty_tiles_.size(), false);
    paint(picture_.rect());
    return true;
}

void PaintedCurve::repaint(const QRect& area) {
    if (fit_pending_) {
        repaint_skipped_ = repaint_skipped_ || !area.isEmpty();
        return;
    }
    paint(area);
    update();
}

void PaintedCurve::paint(const QRect& area) {
    const QRect target = area.intersected(picture_.rect());
    last_repaint_ = target;
    if (target.isEmpty()) {
        return;
    }
    QPainter painter(&picture_);
    painter.setClipRect(target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(target, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen_width = stroke_width_ * device_ratio();
    // Round joins and caps: a stretch of the curve stroked alone covers the same pixels as the whole curve does
    // there, so a repainted part of the picture matches the rest. The curve is stroked in pieces of a few segments,
    // cut at the same points whatever is repainted: stroking a long polyline at once costs the rasterizer several
    // times as much.
    painter.setPen(QPen(stroke_color_, pen_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);

    const qreal margin = pen_width / 2.0 + 1.0;
    const QRectF reach = QRectF(target).adjusted(-margin, -margin, margin, margin);
    QPolygonF run;
    const auto flush = [&] {
        if (run.size() >= 2) {
            painter.drawPolyline(run);
        }
        run.clear();
    };
    for (std::size_t i = 1; i < vertices_.size(); ++i) {
        if (vertices_[i].move) {
            flush();
            continue;
        }
        if (i % piece_segments == 0) {
            flush();
        }
        const QPointF a = to_device(vertices_[i - 1].box);
        const QPointF b = to_device(vertices_[i].box);
        const bool touches = std::max(a.x(), b.x()) >= reach.left() && std::min(a.x(), b.x()) <= reach.right() &&
                             std::max(a.y(), b.y()) >= reach.top() && std::min(a.y(), b.y()) <= reach.bottom();
        if (!touches) {
            flush();
            continue;
        }
        if (run.isEmpty()) {
            run << a;
        }
        run << b;
    }
    flush();
    painter.end();

    const int columns = (picture_.width() + tile_width - 1) / tile_width;
    for (int row = target.top() / tile_height; row <= target.bottom() / tile_height; ++row) {
        for (int column = target.left() / tile_width; column <= target.right() / tile_width; ++column) {
            const auto i = static_cast<std::size_t>(row * columns + column);
            const bool filled = tile_has_ink(tile_rect(column, row));
            // An empty tile that stays empty shows nothing new.
            dirty_tiles_[i] = dirty_tiles_[i] || filled || filled_tiles_[i];
            filled_tiles_[i] = filled;
        }
    }
}

QRect PaintedCurve::tile_rect(int column, int row) const {
    return QRect(column * tile_width, row * tile_height, tile_width, tile_height).intersected(picture_.rect());
}

bool PaintedCurve::tile_has_ink(const QRect& tile) const {
    static constexpr std::array<QRgb, tile_width> clear{};
    const auto bytes = static_cast<std::size_t>(tile.width()) * sizeof(QRgb);
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture_.constScanLine(y)) + tile.left();
        if (std::memcmp(line, clear.data(), bytes) != 0) {
            return true;
        }
    }
    return false;
}

int PaintedCurve::filled_tiles() const {
    return static_cast<int>(std::count(filled_tiles_.begin(), filled_tiles_.end(), true));
}

QSGNode* PaintedCurve::updatePaintNode(QSGNode* old_node, UpdatePaintNodeData*) {
    if (std::exchange(fit_pending_, false)) {
        // What was skipped was measured at sizes passed through since, so it is all painted again.
        if (!fit_picture() && std::exchange(repaint_skipped_, false)) {
            paint(picture_.rect());
        }
        repaint_skipped_ = false;
    }
    auto* root = static_cast<TileNodes*>(old_node);
    if (picture_.isNull() || !window()) {
        delete root;
        return nullptr;
    }
    const int columns = (picture_.width() + tile_width - 1) / tile_width;
    const int rows = (picture_.height() + tile_height - 1) / tile_height;
    if (!root || tiling_changed_) {
        delete root;
        root = new TileNodes;
        root->tiles.assign(static_cast<std::size_t>(columns * rows), nullptr);
        root->textures.assign(root->tiles.size(), nullptr);
        std::fill(dirty_tiles_.begin(), dirty_tiles_.end(), true);
        tiling_changed_ = false;
    }
    const qreal ratio = device_ratio();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::size_t i = static_cast<std::size_t>(row * columns + column);
            if (!dirty_tiles_[i]) {
                continue;
            }
            dirty_tiles_[i] = false;
            if (!filled_tiles_[i]) {
                root->drop(i);
                continue;
            }
            const QRect part = tile_rect(column, row);
            QSGTexture* texture =
                window()->createTextureFromImage(picture_.copy(part), QQuickWindow::TextureHasAlphaChannel);
            const bool added = !root->tiles[i];
            if (added) {
                root->tiles[i] = window()->createImageNode();
                root->tiles[i]->setFiltering(QSGTexture::Linear);
            }
            root->tiles[i]->setTexture(texture);
            root->tiles[i]->setRect(QRectF(part.x() / ratio, part.y() / ratio, part.width() / ratio,
                                           part.height() / ratio));
            // Handed to the renderer only with its texture: the renderer reads it as soon as the node is added.
            if (added) {
                root->appendChildNode(root->tiles[i]);
            }
            delete root->textures[i];
            root->textures[i] = texture;
        }
    }
    return root;
}

}  // namespace orvo_ui
