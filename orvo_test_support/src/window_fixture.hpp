#pragma once
// The whole application in its real window, offscreen, for the end-to-end tests: the real start-up in a fresh
// data directory (the sample program included), the window shown, and the operator's means of finding what
// the window shows and tapping it.

#include <QPointF>
#include <QString>
#include <filesystem>

#include <gtest/gtest.h>

#include "orvo_test_support/src/application.hpp"
#include "orvo_test_support/src/temp_dir.hpp"
#include "orvo_ui/src/app.hpp"

QT_BEGIN_NAMESPACE
class QQuickItem;
class QQuickWindow;
QT_END_NAMESPACE

namespace orvo_test {

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What start-up read, just before the window opens; a test changes the settings here.
    virtual void adjust(orvo_ui::app::Prepared& prepared);

    std::filesystem::path data_root() const { return temp.path / "data"; }
    QQuickWindow* window();
    orvo_ui::Globals& g();
    orvo_ui::AppPage page();

    // Lets the window finish its layouts, so that positions are current.
    void settle();
    // Waits until the window shows the item (with `property` equal to `value` when given) laid out with a size,
    // so that a tap lands where it is drawn; null when it does not within the time.
    QQuickItem* item(const char* name, const char* property = nullptr, const QString& value = {},
                     int timeout_ms = 2000);
    QQuickItem* item(const char* name, const QString& text) { return item(name, "text", text); }
    // A key of the on-screen keyboard by its caption (the graph's tick labels are no keys).
    QQuickItem* key(const QString& label);
    // Taps the item's centre, or a point of it, once the window has laid out what changed.
    void tap(QQuickItem* target);
    void tap_at(QQuickItem* target, QPointF point);
    // The same with a finger on the touch screen; and a finger pressed at a point of the item, moved by `delta`
    // in small steps and lifted.
    void touch_tap(QQuickItem* target);
    void touch_drag(QQuickItem* target, QPointF from, QPointF delta);
    // Turns the mouse wheel over the item's centre by whole notches, one after the other; negative ones move
    // towards the end of the content.
    void wheel(QQuickItem* target, int notches);

    TempDir temp;
    orvo_ui::app::Session session;
};

}  // namespace orvo_test
