// The settings page and the Wi-Fi page in the real window with the real controller: the speed set on the
// slider reaches settings.json only through "Einstellungen speichern", and a Wi-Fi password typed on the
// on-screen keyboard lands masked in its field and in WifiView.password, nowhere else on the screen.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include "orvo_core/src/settings.hpp"
#include "orvo_test_support/src/window_fixture.hpp"
#include "orvo_ui/src/bridge/settings_controller.hpp"

namespace orvo_ui::app {
namespace {

class SettingsPages : public orvo_test::WindowFixture {
protected:
    double held_speed() { return session.controller->settings().sim_speed(); }

    // Taps the speed slider where its handle stands for `speed`.
    void tap_speed(int speed) {
        QQuickItem* slider = item("speed_slider");
        ASSERT_NE(slider, nullptr);
        const double handle = slider->property("handle").value<QQuickItem*>()->width();
        const double travel = slider->property("availableWidth").toDouble() - handle;
        const double x = slider->property("leftPadding").toDouble() + handle / 2 + travel * (speed - 1) / 99.0;
        tap_at(slider, QPointF(x, slider->height() / 2));
    }

    QString speed_label() {
        QQuickItem* label = item("speed_label");
        return label ? label->property("text").toString() : QString();
    }
};

TEST_F(SettingsPages, TheSpeedIsHeldAndStoredOnlyWhenSaved) {
    tap(item("", QStringLiteral("Einstellungen")));
    ASSERT_EQ(g().navigation().current_page(), AppPage::Settings);
    EXPECT_EQ(speed_label(), QStringLiteral("Geschwindigkeit: 10×"));
    EXPECT_NE(item("value", QString::fromStdString(data_root().string())), nullptr) << "the data directory row";
    EXPECT_NE(item("value", QStringLiteral("1024 × 800 px")), nullptr) << "the resolution row";
    EXPECT_NE(item("value", QStringLiteral("ausgeschaltet")), nullptr) << "the Wi-Fi row before any scan";
    const std::filesystem::path file = data_root() / "settings.json";
    ASSERT_FALSE(std::filesystem::exists(file)) << "start-up does not write the settings";

    // Moved but not saved: the simulation keeps its speed, and the page opens at it again.
    tap_speed(50);
    EXPECT_EQ(g().settings_view().sim_speed(), 50.0f);
    EXPECT_EQ(speed_label(), QStringLiteral("Geschwindigkeit: 50×"));
    EXPECT_EQ(held_speed(), 10.0);
    tap(item("backButton"));
    ASSERT_EQ(g().navigation().current_page(), AppPage::Menu);
    tap(item("", QStringLiteral("Einstellungen")));
    ASSERT_EQ(g().navigation().current_page(), AppPage::Settings);
    EXPECT_EQ(speed_label(), QStringLiteral("Geschwindigkeit: 10×"));
    EXPECT_FALSE(std::filesystem::exists(file));

    tap_speed(50);
    tap(item("saveSettingsButton"));
    EXPECT_EQ(g().navigation().status_message(), QStringLiteral("Einstellungen gespeichert"));
    EXPECT_EQ(held_speed(), 50.0);
    EXPECT_EQ(speed_label(), QStringLiteral("Geschwindigkeit: 50×"));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(orvo_core::AppSettings::load_or_default(data_root()).sim_speed, 50.0);

    // The right end of the slider is the top speed.
    tap_speed(100);
    tap(item("saveSettingsButton"));
    EXPECT_EQ(orvo_core::AppSettings::load_or_default(data_root()).sim_speed, 100.0);

    // The Wi-Fi button leads to the Wi-Fi page, whose back button leads back here.
    tap(item("wifi_button"));
    ASSERT_EQ(g().navigation().current_page(), AppPage::Wifi);
    EXPECT_NE(item("scan_button"), nullptr);
    tap(item("backButton"));
    EXPECT_EQ(g().navigation().current_page(), AppPage::Settings);
}

TEST_F(SettingsPages, ThePasswordIsTypedOnTheKeyboardIntoTheMaskedField) {
    g().navigation().navigate(AppPage::Settings);
    tap(item("wifi_button"));
    ASSERT_EQ(g().navigation().current_page(), AppPage::Wifi);

    // A secured network without a saved profile selected, as the controller's Wi-Fi operations report it.
    WifiView& wifi = g().wifi_view();
    wifi.set_networks({WifiListItem{false, 2, QStringLiteral("gesichert · 58 %"), false, true,
                                    QStringLiteral("Töpferei Müller")}});
    wifi.set_selected_ssid(QStringLiteral("Töpferei Müller"));
    wifi.set_selected_secured(true);
    wifi.set_selected_saved(false);
    EXPECT_NE(item("password_caption", QStringLiteral("Passwort für Töpferei Müller")), nullptr);
    QSignalSpy connects(&wifi, &WifiView::connect);

    // Right after a number was typed elsewhere: the field asks for the letter keyboard.
    g().keyboard().set_numeric(true);
    QQuickItem* field = item("password_input");
    ASSERT_NE(field, nullptr);
    tap(field);
    ASSERT_TRUE(field->hasActiveFocus());
    EXPECT_FALSE(g().keyboard().numeric());
    QQuickItem* keyboard = item("keyboardSlot");
    ASSERT_NE(keyboard, nullptr);

    tap(item("shift_key"));
    for (const char* label : {"G", "e", "h", "e", "i", "m"}) {
        tap(key(QString::fromUtf8(label)));
    }
    tap(item("space_key"));
    tap(key(QStringLiteral("4")));
    tap(key(QStringLiteral("2")));
    tap(key(QStringLiteral("ß")));
    const QString typed = QStringLiteral("Geheim 42ß");
    EXPECT_EQ(wifi.password(), typed);
    EXPECT_EQ(field->property("text").toString(), typed);
    const QString shown = field->property("displayText").toString();
    EXPECT_EQ(shown.size(), typed.size());
    EXPECT_EQ(shown, QString(typed.size(), field->property("passwordCharacter").toString().at(0)));

    // Nothing else on the screen shows the password.
    const std::function<void(QQuickItem*)> no_password_in = [&](QQuickItem* node) {
        if (node != field) {
            EXPECT_FALSE(node->property("text").toString().contains(QStringLiteral("Geheim")))
                << node->metaObject()->className() << " " << node->objectName().toStdString();
        }
        for (QQuickItem* child : node->childItems()) {
            no_password_in(child);
        }
    };
    no_password_in(window()->contentItem());

    // "Fertig" only ends the editing.
    tap(key(QStringLiteral("Fertig")));
    EXPECT_FALSE(field->hasActiveFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keyboard->isVisible(); }, 2000));
    EXPECT_EQ(wifi.password(), typed);
    EXPECT_EQ(connects.count(), 0);

    tap(item("connect_button"));
    EXPECT_EQ(connects.count(), 1);
}

}  // namespace
}  // namespace orvo_ui::app
