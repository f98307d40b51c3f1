// The whole application in its real window, offscreen: start-up in a fresh data directory, then the operator's
// taps on the main menu's tiles and the bottom bar, and typing through the on-screen keyboard's key events.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "orvo_test_support/src/window_fixture.hpp"

namespace orvo_ui::app {
namespace {

class AppWindowTest : public orvo_test::WindowFixture {
protected:
    // Waits until the current page shows the item (the one with that objectName when given, else the one whose
    // text is `text`), then taps its centre.
    void tap_shown(const QString& text, const char* name = nullptr) {
        QQuickItem* found = name ? item(name, nullptr, {}, 3000) : item("", "text", text, 3000);
        ASSERT_NE(found, nullptr) << text.toStdString() << (name ? name : "");
        tap(found);
    }
};

TEST_F(AppWindowTest, MenuTilesAndTheBackButtonChangeThePage) {
    EXPECT_EQ(g().navigation().current_page(), AppPage::Menu);
    const std::pair<QString, AppPage> tiles[] = {
        {"Programm ablaufen lassen", AppPage::RunSelect},
        {"Programme", AppPage::Programs},
        {"Protokolle", AppPage::Protocols},
        {"Einstellungen", AppPage::Settings},
    };
    for (const auto& [text, page] : tiles) {
        tap_shown(text);
        EXPECT_EQ(g().navigation().current_page(), page) << text.toStdString();
        tap_shown({}, "backButton");
        EXPECT_EQ(g().navigation().current_page(), AppPage::Menu) << text.toStdString();
    }
    // The sample program made by start-up is what the program list shows.
    ASSERT_EQ(g().program_list().programs_rows().size(), 1u);
    EXPECT_EQ(g().program_list().programs_rows()[0].name, "Beispiel Glasur");

    // The timer runs with the event loop: the status bar is filled and the scale follows the window.
    window()->resize(512, 400);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(g().metrics().scale() - 0.5f) < 0.001f; }, 3000));
    EXPECT_EQ(g().system_status().temperature_text(), "20 °C");
    EXPECT_EQ(g().system_status().clock_text().size(), 5);
}

TEST_F(AppWindowTest, OnScreenKeysEditTheFocusedField) {
    tap_shown("Programme");
    emit g().program_list().open(g().program_list().programs_rows().at(0).id);
    ASSERT_EQ(g().navigation().current_page(), AppPage::ProgramEdit);
    QQuickItem* field = item("name_input", nullptr, {}, 3000);
    ASSERT_NE(field, nullptr);
    tap(field);
    ASSERT_TRUE(field->hasActiveFocus());
    field->setProperty("cursorPosition", field->property("text").toString().size());

    Keyboard& keys = g().keyboard();
    for (const char* key : {"backspace", "backspace", "space", "X", "left", "left", "delete", "right", "1"}) {
        emit keys.pressed(QString::fromLatin1(key));
    }
    // "Beispiel Glasur" → "Beispiel Glas" → "Beispiel Glas X" → cursor before " X", delete " " → right of "X".
    EXPECT_EQ(field->property("text").toString(), "Beispiel GlasX1");
    EXPECT_EQ(g().program_editor().program_name(), "Beispiel GlasX1");
}

}  // namespace
}  // namespace orvo_ui::app
