/*
 * Starts the application for each test and plays the operator on its window. Lookups poll until an
 * item is visible and has a size; the input helpers then settle the layout, map a point of the
 * item to the scene and send mouse, touch or wheel events to the window. SetUp must have succeeded
 * first, since the helpers reach the window through the session.
 */
#include "orvo_test_support/src/window_fixture.hpp"

#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <QtQuickTest/quicktest.h>

#include "orvo_test_support/src/find_item.hpp"

namespace orvo_test {

void WindowFixture::SetUp() {
    ensure_application();
    auto prepared = orvo_ui::app::prepare(data_root());
    // A fatal assertion leaves SetUp at once, so a failed preparation is never opened; gtest then
    // skips the test body but still runs TearDown.
    ASSERT_TRUE(prepared.ok()) << prepared.error();
    // The last chance to change what was read, as the next step moves it into the opened session.
    adjust(prepared.value());
    auto opened = orvo_ui::app::open(std::move(prepared.value()));
    ASSERT_TRUE(opened.ok()) << opened.error();
    session = std::move(opened.value());
    window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
}

// Releases the controller before the window, and both before the temporary directory, a member
// that outlives this call.
void WindowFixture::TearDown() {
    session.controller.reset();
    session.window.reset();
}

void WindowFixture::adjust(orvo_ui::app::Prepared&) {}

QQuickWindow* WindowFixture::window() { return session.window->window(); }

orvo_ui::Globals& WindowFixture::g() { return session.window->globals(); }

orvo_ui::AppPage WindowFixture::page() { return g().navigation().current_page(); }

void WindowFixture::settle() {
    // Pending events may change the layout, so they are handled before waiting for the polish.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window()));
}

QQuickItem* WindowFixture::item(const char* name, const char* property, const QString& value, int timeout_ms) {
    QQuickItem* found = nullptr;
    // Each poll searches anew, so an item created or replaced while waiting is found. At the
    // timeout `found` may still hold an item without a size, hence the check of `seen` below.
    const bool seen = QTest::qWaitFor(
        [&] {
            found = find_item(window()->contentItem(), name, property, value);
            return found != nullptr && found->width() > 0 && found->height() > 0;
        },
        timeout_ms);
    return seen ? found : nullptr;
}

QQuickItem* WindowFixture::key(const QString& label) {
    QQuickItem* keyboard = item("keyboardSlot");
    QQuickItem* found = nullptr;
    // An empty name matches any item, so the label alone decides, and only below the keyboard.
    const auto shown = [&] { return (found = find_item(keyboard, "", "label", label)) != nullptr; };
    // Without a keyboard this returns null at once instead of waiting another two seconds.
    return keyboard && QTest::qWaitFor(shown, 2000) ? found : nullptr;
}

void WindowFixture::tap(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    tap_at(target, QPointF(target->width() / 2, target->height() / 2));
}

void WindowFixture::tap_at(QQuickItem* target, QPointF point) {
    ASSERT_NE(target, nullptr);
    settle();
    // The position is mapped only after settling, as the layout may have moved the item.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, target->mapToScene(point).toPoint());
}

namespace {

// The panel's touch screen, registered once for the whole test program.
QPointingDevice* touch_screen() {
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
}

}  // namespace

void WindowFixture::touch_tap(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    settle();
    const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    // The temporary event sequence is sent when it is destroyed at the end of the statement, so
    // press and release arrive as two events.
    QTest::touchEvent(window(), touch_screen()).press(0, at, window());
    QTest::touchEvent(window(), touch_screen()).release(0, at, window());
}

void WindowFixture::touch_drag(QQuickItem* target, QPointF from, QPointF delta) {
    ASSERT_NE(target, nullptr);
    settle();
    // Fixed in scene coordinates before the press, so the path stays the same even if the item
    // moves under the finger.
    const QPointF start = target->mapToScene(from);
    constexpr int steps = 14;
    QTest::touchEvent(window(), touch_screen()).press(0, start.toPoint(), window());
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the start, so rounding does not add up: a delta of 140 gives
        // offsets 10, 20 and so on to 140.
        QTest::touchEvent(window(), touch_screen()).move(0, (start + delta * i / steps).toPoint(), window());
    }
    QTest::touchEvent(window(), touch_screen()).release(0, (start + delta).toPoint(), window());
    settle();
}

void WindowFixture::wheel(QQuickItem* target, int notches) {
    ASSERT_NE(target, nullptr);
    const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    // One event per notch: -3 sends three events of -120, Qt's angle for one wheel step, and zero
    // sends none. Settling in between lets the content react before the next turn.
    for (int i = 0; i < std::abs(notches); ++i) {
        settle();
        QWheelEvent turn(at, window()->mapToGlobal(at), QPoint(), QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window(), &turn);
    }
    settle();
}

}  // namespace orvo_test
