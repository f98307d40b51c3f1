// The settings page and the Wi-Fi page in the real window with the real controller: the speed set on the
// slider reaches settings.json only through "Einstellungen speichern"; against a fake nmcli first on PATH the
// operator connects with a password typed on the on-screen keyboard (masked on the screen, never in nmcli's
// argument vector), disconnects, forgets the network, switches the radio and scans, on the design canvas and
// on a low 800 × 480 one, where the pages scroll.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QElapsedTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "orvo_core/src/settings.hpp"
#include "orvo_net/src/fake_nmcli.hpp"
#include "orvo_test_support/src/displays.hpp"
#include "orvo_test_support/src/find_item.hpp"
#include "orvo_test_support/src/window_fixture.hpp"
#include "orvo_ui/src/bridge/settings_controller.hpp"
#include "orvo_ui/src/bridge/view_text.hpp"

namespace orvo_ui::app {
namespace {

using orvo_net::fakes::Call;
using orvo_net::fakes::FakeNmcli;
using orvo_test::find_item;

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

// Where the operator can see and touch on a page: the page's own part of the window, less what the on-screen
// keyboard covers while it is shown.
QRectF scene_rect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// A network's name as the page shows it inside a text, isolated from the text around it.
QString iso(const char* name) { return QStringLiteral("\u2068") + QString::fromUtf8(name) + QStringLiteral("\u2069"); }

// The Wi-Fi page against a fake nmcli, at the display size of the test's parameter.
class WifiPages : public orvo_test::WindowFixture, public ::testing::WithParamInterface<orvo_core::DisplaySettings> {
protected:
    WifiPages() {
        set_networks(false, false);
        nmcli.answer(FakeNmcli::radio, {.out = "enabled\n"});
    }

    void adjust(Prepared& prepared) override { prepared.settings.display = GetParam(); }

    // What nmcli reports: "Töpferei Müller" connected or not, its profile saved or not, and a list longer than
    // the page, among it a name that looks like markup.
    void set_networks(bool connected, bool saved) {
        std::string scan = std::string(connected ? "yes" : "no") + ":Töpferei Müller:58:WPA2\n";
        scan += "no:Werkstatt:72:WPA2\nno:<b>Gast</b> \\: Café:15:\n";
        for (int i = 1; i <= 8; ++i) {
            scan += "no:Nachbar-" + std::to_string(i) + ":" + std::to_string(10 + i) + ":WPA2\n";
        }
        nmcli.answer(FakeNmcli::scan, {.out = scan});
        nmcli.answer(FakeNmcli::saved, {.out = saved ? "Werkstatt\nTöpferei Müller\n" : "Werkstatt\n"});
    }

    // The argument vector of the newest nmcli call that began with `first`.
    std::vector<std::string> last_call(const std::string& first) {
        const std::vector<Call> calls = nmcli.calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (!it->args.empty() && it->args[0] == first) {
                return it->args;
            }
        }
        return {};
    }

    QRectF visible_part() {
        QQuickItem* page = item(this->page() == AppPage::Settings ? "settings_page" : "wifi_page");
        if (page == nullptr) {
            return {};
        }
        QRectF visible = scene_rect(page);
        if (QQuickItem* keyboard = find_item(window()->contentItem(), "keyboardSlot")) {
            visible.setBottom(std::min(visible.bottom(), scene_rect(keyboard).top()));
        }
        return visible;
    }

    bool shown(QQuickItem* target) {
        const QRectF visible = visible_part();
        const QRectF r = scene_rect(target);
        return r.top() >= visible.top() - 0.5 && r.bottom() <= visible.bottom() + 0.5;
    }

    // Turns the mouse wheel over the page, where no list or log would take the turn for itself, until the
    // item is wholly in sight.
    bool reveal(QQuickItem* target) {
        for (int i = 0; i < 100 && target != nullptr; ++i) {
            settle();
            if (shown(target)) {
                return true;
            }
            const QRectF visible = visible_part();
            QPointF at(visible.center().x(), visible.top() + 4);
            for (const char* scroller : {"network_list", "log_view"}) {
                QQuickItem* s = find_item(window()->contentItem(), scroller);
                if (s != nullptr && scene_rect(s).contains(at)) {
                    at.setY(scene_rect(s).bottom() + 4);
                }
            }
            const bool down = scene_rect(target).bottom() > visible.bottom();
            QWheelEvent wheel(at, window()->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(static_cast<quint64>(wheel_clock_.elapsed()));
            QCoreApplication::sendEvent(window(), &wheel);
            QTest::qWait(20);
        }
        return false;
    }

    // A tap on an item of the page once it has been scrolled into sight; by the pointer or by a finger.
    void tap_shown(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(reveal(target)) << target->objectName().toStdString();
        tap(target);
    }
    void touch_shown(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(reveal(target)) << target->objectName().toStdString();
        touch_tap(target);
    }

    static double content_y(QQuickItem* flickable) { return flickable->property("contentY").toDouble(); }

    // A long finger drag from a point of the visible part of the page, upwards or downwards.
    void drag_on_page(QQuickItem* page, double dy) {
        const QRectF visible = visible_part();
        const QPointF from(visible.left() + visible.width() * 0.4, dy < 0 ? visible.bottom() - 20 : visible.top() + 20);
        touch_drag(page, page->mapFromScene(from), QPointF(0, dy));
    }

    // Waits until the running operation has reported (the timer applies its message).
    bool idle() { return QTest::qWaitFor([&] { return !g().wifi_view().busy(); }, 10000); }

    QQuickItem* row(const char* ssid) { return item("network_row", "ssid", QString::fromUtf8(ssid), 5000); }
    QQuickItem* status_row(const char* text) { return item("value", QString::fromUtf8(text)); }

    FakeNmcli nmcli;
    // The wheel's turns carry their times, as a real wheel's do.
    QElapsedTimer wheel_clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

TEST_P(WifiPages, TheOperatorSetsUpWifiOnTheScreen) {
    WifiView& wifi = g().wifi_view();
    tap(item("settingsTile"));
    ASSERT_EQ(page(), AppPage::Settings);
    tap_shown(item("wifi_button"));
    ASSERT_EQ(page(), AppPage::Wifi);

    // Entering the page reads the networks nmcli knows, without a fresh scan.
    ASSERT_NE(row("Töpferei Müller"), nullptr);
    ASSERT_TRUE(idle());
    EXPECT_EQ(nmcli.calls().front().args.back(), "no");
    EXPECT_NE(item("status_banner", QStringLiteral("11 Netze gefunden")), nullptr);
    EXPECT_NE(row("<b>Gast</b> : Café"), nullptr) << "a name like markup, with its colon, as it was sent";
    EXPECT_NE(status_row("nicht verbunden"), nullptr);

    // A secured network without a profile asks for its password, typed on the on-screen keyboard.
    tap_shown(row("Töpferei Müller"));
    EXPECT_NE(item("password_caption", "Passwort für " + iso("Töpferei Müller")), nullptr);
    g().keyboard().set_numeric(true);
    QQuickItem* field = item("password_input");
    tap_shown(field);
    ASSERT_TRUE(field->hasActiveFocus());
    EXPECT_FALSE(g().keyboard().numeric()) << "the letter keyboard";
    QQuickItem* keyboard = item("keyboardSlot");
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(shown(field)) << "the field is not under the keyboard";
    EXPECT_TRUE(shown(item("connect_button")));
    tap(item("shift_key"));
    for (const char* label : {"G", "e", "h", "e", "i", "m"}) {
        tap(key(QString::fromUtf8(label)));
    }
    tap(item("space_key"));
    for (const char* label : {"4", "2", "ß"}) {
        tap(key(QString::fromUtf8(label)));
    }
    const QString typed = QStringLiteral("Geheim 42ß");
    EXPECT_EQ(wifi.password(), typed);
    EXPECT_EQ(field->property("displayText").toString(),
              QString(typed.size(), field->property("passwordCharacter").toString().at(0)));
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

    // "Fertig" only ends the typing; "Verbinden" connects. nmcli then reports the network connected and saved.
    tap(key(QStringLiteral("Fertig")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keyboard->isVisible(); }, 2000));
    EXPECT_EQ(wifi.password(), typed);
    set_networks(true, true);
    tap_shown(item("connect_button"));
    EXPECT_EQ(wifi.password(), "") << "the field is emptied at once";
    ASSERT_NE(item("value", "verbunden mit " + iso("Töpferei Müller")), nullptr);
    ASSERT_TRUE(idle());
    const std::vector<Call> calls = nmcli.calls();
    const auto connect = std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.args[0] == "--ask"; });
    ASSERT_NE(connect, calls.end());
    EXPECT_EQ(connect->args, (std::vector<std::string>{"--ask", "device", "wifi", "connect", "Töpferei Müller"}));
    EXPECT_EQ(connect->input, "Geheim 42ß\n") << "the password goes on nmcli's input";
    for (const Call& call : calls) {
        for (const std::string& arg : call.args) {
            EXPECT_EQ(arg.find("Geheim"), std::string::npos) << "never in an argument vector: " << arg;
        }
    }
    EXPECT_TRUE(wifi.log_text().contains("Verbinde mit " + iso("Töpferei Müller") + " …"));
    EXPECT_FALSE(wifi.log_text().contains(QStringLiteral("Geheim")));
    // Saved now: no prompt, and the profile can be forgotten.
    EXPECT_TRUE(QTest::qWaitFor([&] { return find_item(window()->contentItem(), "password_caption") == nullptr; }, 2000));
    EXPECT_NE(item("forget_button", "enabled", QStringLiteral("true")), nullptr);

    set_networks(false, true);
    tap_shown(item("disconnect_button"));
    ASSERT_NE(status_row("nicht verbunden"), nullptr);
    ASSERT_TRUE(idle());
    EXPECT_EQ(last_call("connection"), (std::vector<std::string>{"connection", "down", "id", "Töpferei Müller"}));

    set_networks(false, false);
    tap_shown(item("forget_button"));
    ASSERT_NE(item("password_caption", "text", "Passwort für " + iso("Töpferei Müller"), 5000), nullptr)
        << "unsaved again, so the prompt is back";
    ASSERT_TRUE(idle());
    EXPECT_EQ(last_call("connection"), (std::vector<std::string>{"connection", "delete", "id", "Töpferei Müller"}));

    // The radio off: no networks and nothing to scan; on again: the list is back.
    nmcli.answer(FakeNmcli::radio, {.out = "disabled\n"});
    tap_shown(item("radio_check"));
    ASSERT_NE(status_row("ausgeschaltet"), nullptr);
    ASSERT_TRUE(idle());
    EXPECT_EQ(last_call("radio"), (std::vector<std::string>{"radio", "wifi", "off"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find_item(window()->contentItem(), "network_row") == nullptr; }, 2000));
    EXPECT_NE(item("radio_check", "checked", QStringLiteral("false")), nullptr);
    EXPECT_NE(item("scan_button", "enabled", QStringLiteral("false")), nullptr);

    nmcli.answer(FakeNmcli::radio, {.out = "enabled\n"});
    tap_shown(item("radio_check"));
    ASSERT_NE(status_row("nicht verbunden"), nullptr);
    ASSERT_TRUE(idle());
    EXPECT_EQ(last_call("radio"), (std::vector<std::string>{"radio", "wifi", "on"}));
    EXPECT_NE(row("Werkstatt"), nullptr);

    // A fresh scan on request.
    const std::size_t before = nmcli.calls().size();
    tap_shown(item("scan_button", "enabled", QStringLiteral("true")));
    EXPECT_NE(item("scan_button", QStringLiteral("Bitte warten …")), nullptr);
    ASSERT_TRUE(idle());
    ASSERT_GT(nmcli.calls().size(), before);
    EXPECT_EQ(nmcli.calls()[before].args.back(), "yes");
}

// nmcli fails with one line of 200 MB on its error output: the page shows the start of it, cut, inside the
// window, and goes on answering taps (laid out whole, such a line takes the window down).
TEST_P(WifiPages, AHugeErrorLineIsShownCutAndThePageGoesOn) {
    {
        const std::string line(200u * 1000 * 1000, 'x');
        nmcli.answer(FakeNmcli::scan, {.err = line + "\n", .code = 10});
    }
    tap(item("settingsTile"));
    tap_shown(item("wifi_button"));
    ASSERT_EQ(page(), AppPage::Wifi);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g().wifi_view().busy(); }, 60000));

    const QString text = g().wifi_view().status_text();
    EXPECT_TRUE(text.startsWith("nmcli fehlgeschlagen (Code 10):\nxxxx")) << text.left(80).toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("…")));
    EXPECT_LE(static_cast<std::size_t>(text.toUcs4().size()), bridge::outside_message_limit);
    EXPECT_TRUE(g().wifi_view().log_text().endsWith(text));
    QQuickItem* banner = item("status_banner", text);
    ASSERT_NE(banner, nullptr);
    settle();
    const QRectF inside = scene_rect(window()->contentItem());
    EXPECT_TRUE(inside.contains(scene_rect(banner))) << "the banner stays inside the window";
    EXPECT_TRUE(inside.contains(scene_rect(item("message", text)))) << "and so does its text";

    // The page still answers: the radio switched on lists the networks.
    set_networks(false, false);
    tap_shown(item("radio_check"));
    ASSERT_NE(row("Töpferei Müller"), nullptr);
    ASSERT_TRUE(idle());
    EXPECT_NE(item("status_banner", QStringLiteral("11 Netze gefunden")), nullptr);
}

// With a finger: no drag pans the settings page, the Wi-Fi page or the network list; taps on a row, the password
// field and the keys act; while the password is typed the page keeps the field above the keyboard, a drag there
// moving nothing.
TEST_P(WifiPages, AFingerDragPansNothingAndThePasswordFieldStaysAboveTheKeyboard) {
    touch_tap(item("settingsTile"));
    ASSERT_EQ(page(), AppPage::Settings);
    QQuickItem* settings = item("settings_page");
    ASSERT_NE(settings, nullptr);
    drag_on_page(settings, -350);
    EXPECT_EQ(content_y(settings), 0.0);
    touch_shown(item("wifi_button"));
    ASSERT_EQ(page(), AppPage::Wifi);
    ASSERT_NE(row("Töpferei Müller"), nullptr);
    ASSERT_TRUE(idle());

    QQuickItem* wifi_page = item("wifi_page");
    QQuickItem* list = item("network_list");
    ASSERT_NE(wifi_page, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->property("contentHeight").toDouble(), list->height()) << "eleven networks do not fit";
    touch_drag(list, QPointF(list->width() * 0.4, list->height() * 0.75), QPointF(0, -350));
    EXPECT_EQ(content_y(list), 0.0);
    drag_on_page(wifi_page, -350);
    EXPECT_EQ(content_y(wifi_page), 0.0);
    EXPECT_EQ(content_y(list), 0.0);

    touch_shown(row("Töpferei Müller"));
    EXPECT_EQ(g().wifi_view().selected_ssid(), QStringLiteral("Töpferei Müller"));
    QQuickItem* field = item("password_input");
    touch_shown(field);
    ASSERT_TRUE(field->hasActiveFocus());
    QQuickItem* keyboard = item("keyboardSlot");
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(shown(field)) << "the field is not under the keyboard";
    EXPECT_TRUE(shown(item("connect_button")));
    const double typing_at = content_y(wifi_page);
    EXPECT_GT(typing_at, 0.0) << "the page moved the panel up to the field";
    for (const double dy : {350.0, -350.0}) {
        drag_on_page(wifi_page, dy);
        EXPECT_EQ(content_y(wifi_page), typing_at) << dy;
        EXPECT_TRUE(shown(field)) << dy;
    }
    touch_tap(key(QStringLiteral("w")));
    EXPECT_EQ(g().wifi_view().password(), QStringLiteral("w"));
    touch_tap(key(QStringLiteral("Fertig")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keyboard->isVisible(); }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Displays, WifiPages, orvo_test::both_displays(), orvo_test::display_name);

}  // namespace
}  // namespace orvo_ui::app
