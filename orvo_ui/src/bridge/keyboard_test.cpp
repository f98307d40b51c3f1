/*
 * Checks the way from an on-screen key to the window: first the translation of key names into
 * event texts, then the events a fake window records when the keyboard's signal is emitted through
 * the controller.
 */
#include "orvo_ui/src/bridge/keyboard.hpp"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "orvo_test_support/src/controller_fixture.hpp"
#include "orvo_ui/src/bridge/controller.hpp"

namespace orvo_ui::bridge {
namespace {

using orvo_test::ControllerFixture;

TEST(KeyboardBridge, KeyNamesBecomeKeyEventTexts) {
    const std::pair<QString, QString> cases[] = {
        {"backspace", QString(QChar(0x0008))},
        {"delete", QString(QChar(0x007F))},
        {"left", QString(QChar(0xF702))},
        {"right", QString(QChar(0xF703))},
        {"space", " "},
        {"a", "a"},
        {",", ","},
        {"ß", "ß"},
        // Names are matched exactly.
        {"Space", "Space"},
        {"LEFT", "LEFT"},
        {"", ""},
    };
    for (const auto& [key, text] : cases) {
        EXPECT_EQ(key_event_text(key), text) << key.toStdString();
    }
}

TEST(KeyboardBridge, EachKeyIsAPressAndARelease) {
    ControllerFixture f;
    // The controller has to be installed before the signals are emitted, as this test depends on
    // its handling them.
    f.controller->install();
    emit f.g().keyboard().pressed("a");
    emit f.g().keyboard().pressed("backspace");
    emit f.g().keyboard().pressed("right");
    // The key code comes from the upper-case letter, so "a" carries Key_A while its text stays
    // lower case.
    const std::vector<orvo_test::FakeWindow::Key> expected = {
        {QEvent::KeyPress, Qt::Key_A, "a"},
        {QEvent::KeyRelease, Qt::Key_A, "a"},
        {QEvent::KeyPress, Qt::Key_Backspace, QString(QChar(0x0008))},
        {QEvent::KeyRelease, Qt::Key_Backspace, QString(QChar(0x0008))},
        {QEvent::KeyPress, Qt::Key_Right, QString(QChar(0xF703))},
        {QEvent::KeyRelease, Qt::Key_Right, QString(QChar(0xF703))},
    };
    // Comparing the whole list also catches extra events and a release that comes before its
    // press.
    EXPECT_EQ(f.window->keys, expected);
}

}  // namespace
}  // namespace orvo_ui::bridge
