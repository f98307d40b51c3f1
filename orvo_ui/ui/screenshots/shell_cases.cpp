// The window on each page, with and without a status message, and with each dialog open.
#include <algorithm>

#include "orvo_ui/ui/screenshots/screenshot_case.hpp"

namespace {

using orvo_ui::AppPage;
using orvo_ui::Globals;
using orvo_ui::screenshots::add_case;

// Registers screenshot cases of the window through add_case while the program's globals are being
// initialised. Each row of the page table yields two cases, one plain and one with a status
// message, and six more cases are written out singly after the loop. Every case body first puts
// the same fixed values into the status bar, then sets page, dialog flags or canvas size through
// the view objects of the Globals it is handed. The two menu cases set no page and so show the one
// that is current when they start.
struct PageCase {
    const char* name;
    AppPage page;
};

constexpr PageCase pages[] = {
    {"page_menu", AppPage::Menu},
    {"page_run_select", AppPage::RunSelect},
    {"page_run", AppPage::Run},
    {"page_programs", AppPage::Programs},
    {"page_program_edit", AppPage::ProgramEdit},
    {"page_protocols", AppPage::Protocols},
    {"page_protocol_detail", AppPage::ProtocolDetail},
    {"page_settings", AppPage::Settings},
    {"page_versions", AppPage::Versions},
    {"page_wifi", AppPage::Wifi},
};

// Constant values, the clock included, keep the pictures independent of the time and machine they
// are taken on.
void status_bar_running(Globals& g) {
    g.system_status().set_signal_bars(2);
    g.system_status().set_connected(true);
    g.system_status().set_network_text(QStringLiteral("WLAN"));
    g.system_status().set_temperature_text(QStringLiteral("20 °C"));
    g.system_status().set_clock_text(QStringLiteral("14:05"));
}

// The lambda runs when this constant is initialised, so the cases register without a call from
// elsewhere, provided the object file is linked in.
const bool registered = [] {
    for (const PageCase& p : pages) {
        // A local copy lets both lambdas below capture the plain enum value instead of the loop's
        // reference.
        const AppPage page = p.page;
        add_case(QString::fromLatin1(p.name), [page](Globals& g, QQuickWindow&) {
            status_bar_running(g);
            g.navigation().set_current_page(page);
        });
        add_case(QString::fromLatin1(p.name) + QStringLiteral("_message"), [page](Globals& g, QQuickWindow&) {
            status_bar_running(g);
            g.navigation().set_current_page(page);
            g.navigation().set_status_message(QStringLiteral("Gespeichert"));
        });
    }
    add_case(QStringLiteral("menu_running_long_message"), [](Globals& g, QQuickWindow&) {
        status_bar_running(g);
        g.run_view().set_running(true);
        g.navigation().set_status_message(QStringLiteral(
            "Speichern: Datei konnte nicht geschrieben werden: Permission denied (os error 13) – bitte prüfen "
            "Sie, ob das Datenverzeichnis beschreibbar ist und genug Platz auf dem Datenträger frei ist."));
    });
    // The default design canvas in a window of another shape: scaled as the controller's timer would, centred.
    add_case(QStringLiteral("menu_default_canvas_scaled"), [](Globals& g, QQuickWindow& window) {
        status_bar_running(g);
        g.metrics().set_design_width(1024.0f);
        g.metrics().set_design_height(800.0f);
        // The smaller ratio fits the whole canvas in both directions: a window of 800 by 480 gives
        // min(0.78, 0.6) = 0.6. At 320 by 240 the ratio 0.3 is lifted to 0.4, so the canvas then
        // exceeds the window.
        g.metrics().set_scale(std::clamp(
            std::min(static_cast<float>(window.width()) / 1024.0f, static_cast<float>(window.height()) / 800.0f),
            0.4f, 4.0f));
    });
    // A canvas too narrow for the whole top row: the page title gives way to the status bar and elides.
    add_case(QStringLiteral("page_program_edit_narrow_canvas"), [](Globals& g, QQuickWindow&) {
        status_bar_running(g);
        g.run_view().set_running(true);
        g.metrics().set_design_width(520.0f);
        g.navigation().set_current_page(AppPage::ProgramEdit);
    });
    add_case(QStringLiteral("dialog_unsaved"), [](Globals& g, QQuickWindow&) {
        status_bar_running(g);
        g.navigation().set_current_page(AppPage::ProgramEdit);
        g.program_editor().set_unsaved_dialog_open(true);
    });
    add_case(QStringLiteral("dialog_confirm_switch"), [](Globals& g, QQuickWindow&) {
        status_bar_running(g);
        g.navigation().set_current_page(AppPage::Versions);
        g.version_view().set_confirm_text(QStringLiteral("Anwendung auf main · 1a2b3c4 · 2024-05-01 setzen?"));
        g.version_view().set_confirm_dialog_open(true);
    });
    add_case(QStringLiteral("dialog_both"), [](Globals& g, QQuickWindow&) {
        status_bar_running(g);
        g.navigation().set_current_page(AppPage::ProgramEdit);
        // The two dialog flags sit in separate view objects, so each is raised by its own call.
        g.program_editor().set_unsaved_dialog_open(true);
        g.version_view().set_confirm_text(QStringLiteral("System auf releases · v1.2.0 · 2024-05-01 setzen?"));
        g.version_view().set_confirm_dialog_open(true);
    });
    return true;
}();

}  // namespace
