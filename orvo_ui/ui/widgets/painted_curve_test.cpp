#include "orvo_ui/ui/widgets/painted_curve.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickWindow>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "orvo_test_support/src/application.hpp"

namespace orvo_ui {
namespace {

using Vertex = PaintedCurve::Vertex;

std::vector<Vertex> read(const QString& text) {
    std::vector<Vertex> vertices;
    PaintedCurve::read_commands(text, 0, vertices);
    return vertices;
}

struct Point {
    double x;
    double y;
    bool move;
};

std::vector<Point> points_of(const std::vector<Vertex>& vertices) {
    std::vector<Point> points;
    for (const Vertex& v : vertices) points.push_back({v.box.x(), v.box.y(), v.move});
    return points;
}

// The commands as the controller writes them, and what the path syntax also allows; reading stops at the first
// command or number it does not understand and keeps what came before.
TEST(PaintedCurveCommands, ReadsMovesAndLines) {
    struct Case {
        const char* text;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"", {}},
        {"M 0.00 384.00 L 1000.00 16.00", {{0, 384, true}, {1000, 16, false}}},
        {"M0,384L1000,16", {{0, 384, true}, {1000, 16, false}}},
        {"M 0 0 10 10 20 20", {{0, 0, true}, {10, 10, false}, {20, 20, false}}},
        {"M -1.5e1 .5 L 1-2", {{-15, 0.5, true}, {1, -2, false}}},
        {"M 1 1 L 2 2 M 5 5 L 6 6", {{1, 1, true}, {2, 2, false}, {5, 5, true}, {6, 6, false}}},
        {"M 0 0 L 1 1 C 2 2 3 3 4 4", {{0, 0, true}, {1, 1, false}}},
        {"M 0 0 L 1 x", {{0, 0, true}}},
        {"M 0 0 L 1", {{0, 0, true}}},
        {"M 0 nan L 1 1", {}},
        {"M 0 0 L 1e999 1", {{0, 0, true}}},
        {"M 0 0 L 1234567890123456789012345678901234567890123 1", {{0, 0, true}}},
        {"garbage", {}},
    };
    for (const Case& c : cases) {
        const std::vector<Point> got = points_of(read(QString::fromLatin1(c.text)));
        ASSERT_EQ(got.size(), c.points.size()) << c.text;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].x, c.points[i].x) << c.text << " point " << i;
            EXPECT_DOUBLE_EQ(got[i].y, c.points[i].y) << c.text << " point " << i;
            EXPECT_EQ(got[i].move, c.points[i].move) << c.text << " point " << i;
        }
    }
}

std::unique_ptr<PaintedCurve> curve_of_size(double width, double height) {
    auto curve = std::make_unique<PaintedCurve>();
    curve->setSize(QSizeF(width, height));
    curve->set_stroke_color(QColor(0xFF, 0x8A, 0x65));
    curve->set_stroke_width(2.5);
    return curve;
}

// Change after change, as a run's curve changes and as anything else can: the curve that read and repainted
// only what changed holds the points and the picture of a curve given the same commands at once.
TEST(PaintedCurve, EveryChangeShowsWhatTheWholeCommandsShow) {
    orvo_test::ensure_application();
    auto shown = curve_of_size(534, 300);
    const char* steps[] = {
        "M 0.00 384.00",
        "M 0.00 384.00 L 10.00 380.00",
        "M 0.00 384.00 L 10.00 380.00 L 20.00 371.50",
        "M 0.00 384.00 L 10.00 380.00 L 20.00 371.55",
        "M 0.00 384.00 L 10.00 380.00 L 20.00 371.55 L 30.00 360.00",
        "M 0.00 384.00 L 10.00 380.00 L 25.00 300.00 L 30.00 360.00",
        "M 0.00 384.00 L 10.00 380.00",
        "M 0.00 384.00 L 10.00 380.00 L 400.00 16.00 L 1000.00 200.00",
        "M 0.00 384.00 L 10.00 380.00 L 400.00 16.00 L 1000.00 2",
        "M 0.00 384.00 L 10.00 380.00 L 400.00 16.00 L 1000.00 200.00 C 1 2",
        "M 500.00 200.00 L 600.00 100.00",
        "",
        "M 0.00 0.00 L 1000.00 400.00",
    };
    for (const char* step : steps) {
        const QString text = QString::fromLatin1(step);
        shown->set_path(text);
        auto whole = curve_of_size(534, 300);
        whole->set_path(text);
        EXPECT_EQ(points_of(shown->vertices()).size(), points_of(read(text)).size()) << step;
        EXPECT_TRUE(shown->vertices() == read(text)) << step;
        EXPECT_TRUE(shown->picture() == whole->picture()) << step;
    }
    // The pictures compared hold a curve: the last one crosses the picture's middle.
    EXPECT_NE(qAlpha(shown->picture().pixel(267, 150)), 0);
}

// A point added at the end repaints the area of the last segments only, not the picture.
TEST(PaintedCurve, AnAddedPointRepaintsItsSegmentsOnly) {
    orvo_test::ensure_application();
    auto curve = curve_of_size(900, 400);
    std::string text = "M 0.00 384.00";
    for (int i = 1; i <= 100; ++i) {
        text += " L " + std::to_string(i * 10) + ".00 " + std::to_string(384 - i * 3) + ".00";
    }
    curve->set_path(QString::fromStdString(text));
    EXPECT_GT(curve->last_repaint().width(), 890) << "the first commands paint the whole curve";

    curve->set_path(QString::fromStdString(text + " L 1000.00 80.00"));
    const QRect repainted = curve->last_repaint();
    EXPECT_FALSE(repainted.isEmpty());
    EXPECT_LT(repainted.width(), 30) << "two segments of 9 px, the stroke and its edge";
    EXPECT_LT(repainted.height(), 30);
    EXPECT_GT(repainted.right(), 890);
}

// Only the tiles that the stroke passes through hold some of the curve; a change that moves the curve away from
// tiles empties them again, whichever part of the picture was repainted.
TEST(PaintedCurve, OnlyTheTilesTheCurvePassesAreFilled) {
    orvo_test::ensure_application();
    auto curve = curve_of_size(900, 400);
    EXPECT_EQ(curve->filled_tiles(), 0);
    // Across the middle, inside one row of tiles: one tile per column.
    curve->set_path(QStringLiteral("M 0.00 200.00 L 1000.00 200.00"));
    const int columns = (900 + PaintedCurve::tile_width - 1) / PaintedCurve::tile_width;
    ASSERT_LT(200 % PaintedCurve::tile_height, PaintedCurve::tile_height - 3) << "the stroke stays in one row";
    ASSERT_GT(200 % PaintedCurve::tile_height, 3);
    EXPECT_EQ(curve->filled_tiles(), columns);
    // Cut short to its first few pixels: the other columns are empty again.
    curve->set_path(QStringLiteral("M 0.00 200.00 L 10.00 200.00"));
    EXPECT_EQ(curve->filled_tiles(), 1);
    curve->set_path(QString());
    EXPECT_EQ(curve->filled_tiles(), 0);
}

// In a window a new size is painted when the frame takes the picture, and a picture of the size before is kept
// for a return to it; whatever changed meanwhile, and sizes passed through on the way, each frame shows the
// curve as a curve made at once at the last size does.
TEST(PaintedCurve, EachFrameShowsTheLastSizeWithEveryChange) {
    orvo_test::ensure_application();
    const QString first = QStringLiteral("M 0.00 384.00 L 500.00 16.00");
    const QString second = QStringLiteral("M 0.00 384.00 L 500.00 16.00 L 1000.00 300.00");
    const QString third = QStringLiteral("M 0.00 384.00 L 250.00 200.00 L 500.00 16.00");
    // Per step: the size, the commands, the stroke width, and whether a frame follows (always after the last).
    struct Step {
        QSizeF size;
        const QString* commands;
        qreal stroke_width;
        bool frame;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a new size",
         {{{534, 300}, &first, 2.5, true}, {{200, 100}, &second, 2.5, false}, {{400, 150}, &second, 2.5, true}}},
        {"back to the size before the frame",
         {{{534, 300}, &first, 2.5, true}, {{200, 100}, &second, 2.5, false}, {{534, 300}, &second, 2.5, true}}},
        {"back to a size shown before, the curve changed meanwhile",
         {{{534, 300}, &first, 2.5, true}, {{534, 200}, &first, 2.5, true}, {{534, 200}, &second, 2.5, true},
          {{534, 300}, &third, 2.5, true}, {{534, 200}, &first, 2.5, true}}},
        {"back to a size shown before with another stroke",
         {{{534, 300}, &first, 2.5, true}, {{534, 200}, &first, 2.5, true}, {{534, 300}, &first, 4.0, true}}},
    };
    for (const Case& c : cases) {
        QQuickWindow window;
        window.resize(600, 400);
        auto* shown = new PaintedCurve(window.contentItem());
        shown->set_stroke_color(QColor(0xFF, 0x8A, 0x65));
        window.show();
        for (const Step& step : c.steps) {
            shown->setSize(step.size);
            shown->set_stroke_width(step.stroke_width);
            shown->set_path(*step.commands);
            if (!step.frame && &step != &c.steps.back()) {
                continue;
            }
            (void)window.grabWindow();
            auto whole = curve_of_size(step.size.width(), step.size.height());
            whole->set_stroke_width(step.stroke_width);
            whole->set_path(*step.commands);
            EXPECT_EQ(shown->picture().size(), whole->picture().size()) << c.name;
            EXPECT_TRUE(shown->picture() == whole->picture()) << c.name;
            EXPECT_EQ(shown->filled_tiles(), whole->filled_tiles()) << c.name;
        }
    }
}

}  // namespace
}  // namespace orvo_ui
