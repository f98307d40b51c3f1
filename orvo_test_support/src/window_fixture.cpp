#include "orvo_test_support/src/window_fixture.hpp"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include "orvo_test_support/src/find_item.hpp"

namespace orvo_test {

void WindowFixture::SetUp() {
    ensure_application();
    auto prepared = orvo_ui::app::prepare(data_root());
    ASSERT_TRUE(prepared.ok()) << prepared.error();
    adjust(prepared.value());
    auto opened = orvo_ui::app::open(std::move(prepared.value()));
    ASSERT_TRUE(opened.ok()) << opened.error();
    session = std::move(opened.value());
    window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
}

void WindowFixture::TearDown() {
    session.controller.reset();
    session.window.reset();
}

void WindowFixture::adjust(orvo_ui::app::Prepared&) {}

QQuickWindow* WindowFixture::window() { return session.window->window(); }

orvo_ui::Globals& WindowFixture::g() { return session.window->globals(); }

orvo_ui::AppPage WindowFixture::page() { return g().navigation().current_page(); }

void WindowFixture::settle() {
    QCoreApplication::processEvents();
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window()));
}

QQuickItem* WindowFixture::item(const char* name, const char* property, const QString& value, int timeout_ms) {
    QQuickItem* found = nullptr;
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
    const auto shown = [&] { return (found = find_item(keyboard, "", "label", label)) != nullptr; };
    return keyboard && QTest::qWaitFor(shown, 2000) ? found : nullptr;
}

void WindowFixture::tap(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    tap_at(target, QPointF(target->width() / 2, target->height() / 2));
}

void WindowFixture::tap_at(QQuickItem* target, QPointF point) {
    ASSERT_NE(target, nullptr);
    settle();
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, target->mapToScene(point).toPoint());
}

}  // namespace orvo_test
