// Every page with the longest texts it can be given: names, notes, status and hint messages, network names,
// versions, branch names and commit subjects far wider than their rows, and words longer than a line. Nothing
// may leave its row or push a control out of the window.
#include <QString>
#include <utility>
#include <vector>

#include "orvo_core/src/sample_program.hpp"
#include "orvo_ui/ui/screenshots/sample_editor.hpp"
#include "orvo_ui/ui/screenshots/screenshot_case.hpp"

namespace {

using orvo_ui::AppPage;
using orvo_ui::Globals;
using orvo_ui::screenshots::add_case;

// About `length` characters of German words with one word wider than any line among them.
QString long_text(int length) {
    // The wide word begins after 88 characters, so a shorter text consists of ordinary words only,
    // and one of 120 ends inside the wide word.
    const QString words = QStringLiteral(
        "Glasurbrand Steinzeug mit langsamer Abkühlung, Ofen beladen und Abluftklappe schließen; "
        "Brennhilfsmittelkontrollpflichtverordnungsnachweisdokumentationsunterlagenablage prüfen. ");
    QString text;
    while (text.size() < length) {
        text += words;
    }
    // The cut can fall inside a word, which is fine here. If it falls right after a space,
    // trimming makes the text a little shorter than asked for.
    return text.left(length).trimmed();
}

// Must stay above `registered`: objects in one source file are initialized from top to bottom.
const QString long_status = QStringLiteral("Speichern: ") + long_text(600);

void long_banner(Globals& g) { g.navigation().set_status_message(long_status); }

// The variable exists for its initializer, which registers the cases before main() starts. The
// lambdas only describe the state; each one gets the Globals to fill when it is called.
const bool registered = [] {
    add_case(QStringLiteral("long_banner_menu"), [](Globals& g, QQuickWindow&) { long_banner(g); });
    add_case(QStringLiteral("long_run_page"), [](Globals& g, QQuickWindow&) {
        auto& run = g.run_view();
        run.set_running(true);
        run.set_program_name(long_text(300));
        run.set_step_text(QStringLiteral("Schritt 1 von 5: Start"));
        run.set_temperature_text(QStringLiteral("1240 °C"));
        run.set_state_text(QStringLiteral("Warte auf Bestätigung"));
        run.set_elapsed_text(QStringLiteral("12:34:56"));
        // Skipping and waiting for an acknowledgement are both switched on, so that the page has
        // its controls to show next to the long message.
        run.set_can_skip(true);
        run.set_waiting_ack(true);
        run.set_ack_message(QStringLiteral("Start: ") + long_text(1600));
        long_banner(g);
        g.navigation().set_current_page(AppPage::Run);
    });
    for (const auto& [name, page] : {std::pair{"long_run_select", AppPage::RunSelect},
                                     std::pair{"long_programs", AppPage::Programs}}) {
        // page is captured by value, so each case keeps its own page after the loop has ended.
        add_case(QString::fromLatin1(name), [page](Globals& g, QQuickWindow&) {
            // The long row is followed by one of ordinary length, which shows whether the first
            // pushes into the second. The two rows have different ids.
            g.program_list().set_programs({{long_text(200), QStringLiteral("a"), long_text(200)},
                                           {QStringLiteral("5 Schritte · Dauer 9:30"), QStringLiteral("b"),
                                            QStringLiteral("Beispiel Glasur")}});
            long_banner(g);
            g.navigation().set_current_page(page);
        });
    }
    add_case(QStringLiteral("long_program_edit"), [](Globals& g, QQuickWindow& window) {
        orvo_core::Program program = orvo_core::sample_program();
        program.name = long_text(200).toStdString();
        // as_marker() is dereferenced without a check, so this relies on the sample program
        // beginning with a marker step.
        program.steps.front().as_marker()->note = long_text(500).toStdString();
        orvo_ui::screenshots::open_in_editor(g, window, std::move(program), 0);
        long_banner(g);
    });
    add_case(QStringLiteral("long_protocols"), [](Globals& g, QQuickWindow&) {
        // A single row whose two visible texts are both long; the ending "abgebrochen" comes after
        // 200 characters and is the first thing lost if the text is shortened.
        g.protocol_view().set_protocols({{long_text(200), QStringLiteral("a"), long_text(200) + " — abgebrochen"}});
        long_banner(g);
        g.navigation().set_current_page(AppPage::Protocols);
    });
    add_case(QStringLiteral("long_protocol_detail"), [](Globals& g, QQuickWindow&) {
        // Mixes forced line breaks with long paragraphs, so both wrapping and the height of the
        // text are put to the test.
        g.protocol_view().set_detail_text(QStringLiteral("Programm: ") + long_text(300) +
                                          QStringLiteral("\nStatus: abgebrochen\n\n") + long_text(2000));
        long_banner(g);
        g.navigation().set_current_page(AppPage::ProtocolDetail);
    });
    add_case(QStringLiteral("long_settings"), [](Globals& g, QQuickWindow&) {
        g.settings_view().set_sim_speed(10.0f);
        g.settings_view().set_resolution_text(QStringLiteral("800 × 480 px"));
        // Slashes in place of the spaces make one long path without a blank at which a line could
        // break.
        g.settings_view().set_data_dir(QStringLiteral("/") + long_text(200).replace(QLatin1Char(' '), QLatin1Char('/')));
        g.wifi_view().set_connection_text(QStringLiteral("verbunden mit ") + long_text(100));
        g.version_view().set_app_version(long_text(150));
        g.version_view().set_system_version(long_text(150));
        long_banner(g);
        g.navigation().set_current_page(AppPage::Settings);
    });
    add_case(QStringLiteral("long_wifi"), [](Globals& g, QQuickWindow&) {
        auto& wifi = g.wifi_view();
        wifi.set_available(true);
        wifi.set_radio_enabled(true);
        wifi.set_connection_text(QStringLiteral("verbunden mit ") + long_text(100));
        wifi.set_status_text(QStringLiteral("Verbinden: nmcli fehlgeschlagen (Code 4): ") + long_text(500));
        wifi.set_log_text(long_text(300) + QStringLiteral("\n") + long_text(300));
        std::vector<orvo_ui::WifiListItem> rows;
        // The lengths are 32, 72, 112 and 152 characters. The first two hold ordinary words, the
        // last two reach into the wide word.
        for (int i = 0; i < 4; ++i) {
            rows.push_back({false, 2, long_text(120), long_text(32 + 40 * i), false, true, long_text(32 + 40 * i)});
        }
        wifi.set_networks(std::move(rows));
        wifi.set_selected_ssid(long_text(120));
        wifi.set_selected_label(long_text(120));
        wifi.set_selected_secured(true);
        wifi.set_selected_saved(false);
        long_banner(g);
        g.navigation().set_current_page(AppPage::Wifi);
    });
    add_case(QStringLiteral("long_versions"), [](Globals& g, QQuickWindow&) {
        auto& v = g.version_view();
        v.set_target(QStringLiteral("system"));
        v.set_configured(true);
        v.set_hint(QStringLiteral("git fehlgeschlagen (Code 128): ") + long_text(500));
        // A branch name of 200 characters next to the short "main"; the long one is also the
        // selected branch, so it appears in the list and in the selection.
        v.set_branches({{QString(), long_text(200), long_text(200)}, {QString(), QStringLiteral("main"), QStringLiteral("main")}});
        v.set_selected_branch(long_text(200));
        v.set_commits({{long_text(150), QStringLiteral("c1"), long_text(300)},
                       {QStringLiteral("a0e3f9a · 28.05.2024 09:00"), QStringLiteral("c2"), QStringLiteral("Kurz")}});
        // Names the id of the first commit above, so the selected row is the one with the long
        // texts.
        v.set_selected_commit(QStringLiteral("c1"));
        v.set_can_switch(true);
        v.set_app_version(long_text(150));
        v.set_system_version(long_text(150));
        v.set_log_text(long_text(400) + QStringLiteral("\n") + long_text(400));
        long_banner(g);
        g.navigation().set_current_page(AppPage::Versions);
    });
    add_case(QStringLiteral("long_confirm_switch"), [](Globals& g, QQuickWindow&) {
        // The page is set first and the dialog opened on top of it, with its text in place before
        // it opens. No banner is set in this case.
        g.navigation().set_current_page(AppPage::Versions);
        g.version_view().set_confirm_text(QStringLiteral("System auf ") + long_text(200) + QStringLiteral(" · a0e3f9a · ") +
                                          long_text(600) + QStringLiteral(" setzen?"));
        g.version_view().set_confirm_dialog_open(true);
    });
    return true;
}();

}  // namespace
