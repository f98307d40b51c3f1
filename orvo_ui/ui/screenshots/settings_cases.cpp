// The settings page and the Wi-Fi page as the controller would fill them: the settings with their summaries,
// and the Wi-Fi page with more networks than its list shows, a selected secured network with its password
// being typed, a running operation and a network manager that cannot be started.
#include <QCoreApplication>
#include <QQuickItem>
#include <QTimer>
#include <string>
#include <vector>

#include "orvo_ui/src/bridge/view_text.hpp"
#include "orvo_ui/ui/screenshots/screenshot_case.hpp"

namespace {

using orvo_ui::AppPage;
using orvo_ui::Globals;
using orvo_ui::WifiListItem;
using orvo_ui::bridge::OutsideText;
using orvo_ui::bridge::shown_outside;
using orvo_ui::screenshots::add_case;
using orvo_ui::screenshots::Setup;

void fill_settings(Globals& g) {
    g.settings_view().set_sim_speed(37.5f);
    g.settings_view().set_resolution_text(QStringLiteral("1024 × 800 px"));
    g.settings_view().set_data_dir(QStringLiteral("data"));
    g.wifi_view().set_connection_text(QStringLiteral("verbunden mit Werkstatt"));
    g.version_view().set_app_version(QStringLiteral("v1.4.2 (Release)"));
    g.version_view().set_system_version(QStringLiteral("main @ 3f2a9c1 · 12.03.2025"));
    g.navigation().set_current_page(AppPage::Settings);
}

// A row as the controller builds it: the name shown cut, written out and isolated; the key as it came.
WifiListItem row(bool active, int bars, const QString& detail, bool saved, bool secured, const QString& ssid) {
    const QString label = QString::fromStdString(shown_outside(ssid.toStdString(), OutsideText::name));
    return {active, bars, detail, label, saved, secured, ssid};
}

// Rows as the controller builds them; among them a name that looks like markup, the longest a station can
// broadcast (32 bytes), one longer than any row and one with a line separator inside.
std::vector<WifiListItem> networks() {
    std::vector<WifiListItem> rows{
        row(true, 3, QStringLiteral("verbunden · gespeichert · gesichert · 72 %"), true, true,
            QStringLiteral("Werkstatt")),
        row(false, 2, QStringLiteral("gesichert · 58 %"), false, true, QStringLiteral("Töpferei Müller")),
        row(false, 2, QStringLiteral("gespeichert · gesichert · 41 %"), true, true, QStringLiteral("Büro 2.OG")),
        row(false, 1, QStringLiteral("offen · 15 %"), false, false, QStringLiteral("<b>Gast</b> &amp; Café")),
        row(false, 1, QStringLiteral("gesichert · 22 %"), false, true, QString(32, QLatin1Char('W'))),
        row(false, 1, QStringLiteral("gesichert · 25 %"), false, true,
            QStringLiteral("Ein sehr langer Netzwerkname, der weit über die Breite einer Zeile hinausgeht und selbst auf dem großen Bildschirm gekürzt wird")),
        row(false, 3, QStringLiteral("gesichert · 80 %"), false, true, QStringLiteral("Werkstatt\u2028Gast")),
    };
    for (int i = 1; i <= 6; ++i) {
        rows.push_back(row(false, 1 + i % 3, QStringLiteral("gesichert · %1 %").arg(10 + 9 * i), false, true,
                           QStringLiteral("Nachbar-%1").arg(i)));
    }
    return rows;
}

void fill_wifi(Globals& g) {
    auto& wifi = g.wifi_view();
    wifi.set_available(true);
    wifi.set_radio_enabled(true);
    wifi.set_connection_text(QStringLiteral("verbunden mit Werkstatt"));
    wifi.set_status_text(QStringLiteral("13 Netze gefunden"));
    wifi.set_log_text(QStringLiteral("Netze werden gelesen …\nSuche nach Netzen …"));
    wifi.set_networks(networks());
    g.navigation().set_current_page(AppPage::Wifi);
}

// The page's own scroll at its end, once the page is laid out (a page that fits does not move).
void scroll_page_to_end(QQuickWindow& window, const char* page_name) {
    QTimer::singleShot(50, &window, [&window, page_name] {
        QQuickItem* page = orvo_ui::screenshots::find_item(window.contentItem(), QString::fromLatin1(page_name));
        if (!page) {
            return;
        }
        const double end = page->property("contentHeight").toDouble() - page->height();
        page->setProperty("contentY", end > 0 ? end : 0.0);
    });
}

void focus(QQuickWindow& window, const char* name) {
    QCoreApplication::processEvents();
    if (QQuickItem* item = orvo_ui::screenshots::find_item(window.contentItem(), QString::fromLatin1(name))) {
        item->forceActiveFocus();
    }
}

const bool registered = [] {
    add_case(QStringLiteral("settings_page"), [](Globals& g, QQuickWindow&) { fill_settings(g); });
    add_case(QStringLiteral("settings_page_saved"), [](Globals& g, QQuickWindow&) {
        fill_settings(g);
        g.navigation().set_status_message(QStringLiteral("Einstellungen gespeichert"));
    });
    // A low display: the page scrolled to its last card and button.
    add_case(QStringLiteral("settings_page_end"), [](Globals& g, QQuickWindow& window) {
        fill_settings(g);
        scroll_page_to_end(window, "settings_page");
    });
    add_case(QStringLiteral("wifi_page_list"), [](Globals& g, QQuickWindow&) { fill_wifi(g); });
    // The same list scrolled to its end.
    add_case(QStringLiteral("wifi_page_list_end"), [](Globals& g, QQuickWindow& window) {
        fill_wifi(g);
        // Once the rows exist; the list's length is an estimate until then.
        QTimer::singleShot(50, &window, [&window] {
            if (QQuickItem* list = orvo_ui::screenshots::find_item(window.contentItem(), QStringLiteral("network_list"))) {
                QMetaObject::invokeMethod(list, "positionViewAtEnd");
            }
        });
    });
    // A saved network selected: the panel has its three buttons and no prompt.
    add_case(QStringLiteral("wifi_page_selected_saved"), [](Globals& g, QQuickWindow&) {
        fill_wifi(g);
        g.wifi_view().set_selected_ssid(QStringLiteral("Werkstatt"));
        g.wifi_view().set_selected_secured(true);
        g.wifi_view().set_selected_saved(true);
    });
    // A secured network without a profile: the prompt, a half-typed password and the text keyboard.
    add_case(QStringLiteral("wifi_page_password"), [](Globals& g, QQuickWindow& window) {
        fill_wifi(g);
        g.wifi_view().set_selected_ssid(QStringLiteral("Töpferei Müller"));
        g.wifi_view().set_selected_secured(true);
        g.wifi_view().set_selected_saved(false);
        g.wifi_view().set_password(QStringLiteral("geheim42"));
        focus(window, "password_input");
    });
    // The page scrolled to its end with a secured network selected: the prompt, the buttons and the log.
    add_case(QStringLiteral("wifi_page_selected_end"), [](Globals& g, QQuickWindow& window) {
        fill_wifi(g);
        g.wifi_view().set_selected_ssid(QStringLiteral("Töpferei Müller"));
        g.wifi_view().set_selected_secured(true);
        g.wifi_view().set_selected_saved(false);
        scroll_page_to_end(window, "wifi_page");
    });
    add_case(QStringLiteral("wifi_page_busy"), [](Globals& g, QQuickWindow&) {
        fill_wifi(g);
        g.wifi_view().set_selected_ssid(QStringLiteral("Töpferei Müller"));
        g.wifi_view().set_selected_secured(true);
        g.wifi_view().set_busy(true);
        g.wifi_view().set_status_text(QStringLiteral("Verbinde mit Töpferei Müller …"));
        g.wifi_view().set_log_text(QStringLiteral("Netze werden gelesen …\n13 Netze gefunden\nVerbinde mit Töpferei Müller …"));
    });
    // Names with bidirectional controls and of both directions, the selected one asking for its password, and
    // nmcli failing with a line far longer than any banner: rows, caption, banner and log as the controller
    // shows them.
    const Setup hostile_names = [](Globals& g, QQuickWindow&) {
        const auto shown = [](const std::string& text, OutsideText kind) {
            return QString::fromStdString(shown_outside(text, kind));
        };
        const std::string hostile = "\u202eNetzGast";
        const std::string failure = "nmcli fehlgeschlagen (Code 10):\nError: No network with SSID '" + hostile +
                                    "' found. " + std::string(2000, 'x');
        auto& wifi = g.wifi_view();
        wifi.set_available(true);
        wifi.set_radio_enabled(true);
        const std::string hebrew = "\u05e9\u05dc\u05d5\u05dd 5";
        wifi.set_connection_text(QStringLiteral("verbunden mit ") + shown(hebrew, OutsideText::name));
        wifi.set_status_text(shown(failure, OutsideText::message));
        wifi.set_log_text(QStringLiteral("Suche nach Netzen …\nVerbinde mit ") + shown(hostile, OutsideText::name) +
                          QStringLiteral(" …\n") + shown(failure, OutsideText::message) +
                          QStringLiteral("\nSuche nach Netzen …\n4 Netze gefunden"));
        wifi.set_networks({
            row(true, 3, QStringLiteral("verbunden · gesichert · 72 %"), true, true, QString::fromStdString(hebrew)),
            row(false, 2, QStringLiteral("gesichert · 58 %"), false, true, QString::fromStdString(hostile)),
            row(false, 2, QStringLiteral("gesichert · 41 %"), false, true, QStringLiteral("B\u2067üro\u202b 2")),
            row(false, 1, QStringLiteral("offen · 15 %"), false, false,
                QStringLiteral("\u0645\u0642\u0647\u0649 Gast")),
        });
        wifi.set_selected_ssid(QString::fromStdString(hostile));
        wifi.set_selected_label(shown(hostile, OutsideText::name));
        wifi.set_selected_secured(true);
        wifi.set_selected_saved(false);
        g.navigation().set_current_page(AppPage::Wifi);
    };
    add_case(QStringLiteral("wifi_page_hostile_names"), hostile_names);
    // The same page at its end: the log.
    add_case(QStringLiteral("wifi_page_hostile_names_end"), [hostile_names](Globals& g, QQuickWindow& window) {
        hostile_names(g, window);
        scroll_page_to_end(window, "wifi_page");
    });
    // nmcli missing: warning banner, scan disabled, no networks.
    add_case(QStringLiteral("wifi_page_unavailable"), [](Globals& g, QQuickWindow&) {
        auto& wifi = g.wifi_view();
        wifi.set_available(false);
        wifi.set_radio_enabled(false);
        wifi.set_connection_text(QStringLiteral("nicht verfügbar"));
        wifi.set_status_text(QStringLiteral("nmcli ist nicht verfügbar: No such file or directory (os error 2)"));
        wifi.set_log_text(QStringLiteral("Netze werden gelesen …\nnmcli ist nicht verfügbar: No such file or directory (os error 2)"));
        g.navigation().set_current_page(AppPage::Wifi);
    });
    // The radio switched off: no networks, nothing to scan.
    add_case(QStringLiteral("wifi_page_radio_off"), [](Globals& g, QQuickWindow&) {
        auto& wifi = g.wifi_view();
        wifi.set_available(true);
        wifi.set_connection_text(QStringLiteral("ausgeschaltet"));
        wifi.set_status_text(QStringLiteral("0 Netze gefunden"));
        wifi.set_log_text(QStringLiteral("WLAN wird ausgeschaltet …"));
        g.navigation().set_current_page(AppPage::Wifi);
    });
    return true;
}();

}  // namespace
