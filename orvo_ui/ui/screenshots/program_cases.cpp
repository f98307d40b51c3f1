// The program list and the program editor with the sample program "Beispiel Glasur" (start "Ofen beladen",
// heat to 200 °C at 60 °C/min, hold 1 min, natural cooling to 80 °C, end), its steps, a selected step and its
// planned profile, as the controller pushes them.
#include <QCoreApplication>
#include <QQuickItem>
#include <QStringList>
#include <vector>

#include "orvo_core/src/sample_program.hpp"
#include "orvo_ui/ui/screenshots/sample_editor.hpp"
#include "orvo_ui/ui/screenshots/screenshot_case.hpp"

namespace {

using orvo_ui::AppPage;
using orvo_ui::Globals;
using orvo_ui::ProgramListItem;
using orvo_ui::screenshots::add_case;
using orvo_ui::screenshots::open_in_editor;

std::vector<ProgramListItem> program_rows() {
    return {
        {QStringLiteral("5 Schritte · Dauer 9:30"), QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"),
         QStringLiteral("Beispiel Glasur")},
        {QStringLiteral("6 Schritte · Dauer 8:12:40"), QStringLiteral("6f1c1c2e-6b1f-4d0e-9a53-2b7c2a0c9b11"),
         QStringLiteral("Glasurbrand Steinzeug 1240 °C")},
        {QStringLiteral("4 Schritte · Dauer 7:05:00"), QStringLiteral("9b2d7f40-1c3e-4a8b-b6d2-5e7f9a0b1c2d"),
         QStringLiteral("Schrühbrand")},
    };
}

const bool registered = [] {
    add_case(QStringLiteral("programs_list"), [](Globals& g, QQuickWindow&) {
        g.program_list().set_programs(program_rows());
        g.navigation().set_current_page(AppPage::Programs);
    });
    // More programs than the card holds, one with a name too long for its row.
    add_case(QStringLiteral("programs_list_long"), [](Globals& g, QQuickWindow&) {
        std::vector<ProgramListItem> rows = program_rows();
        rows[1].name = QStringLiteral("Glasurbrand Steinzeug 1240 °C mit langsamer Abkühlung und zwei Haltestufen");
        for (int i = 0; i < 8; ++i) {
            rows.push_back({QStringLiteral("3 Schritte · Dauer 2:00:00"), QStringLiteral("id-%1").arg(i),
                            QStringLiteral("Testprogramm %1").arg(i + 1)});
        }
        g.program_list().set_programs(std::move(rows));
        g.navigation().set_current_page(AppPage::Programs);
    });
    add_case(QStringLiteral("program_edit_sample"), [](Globals& g, QQuickWindow& window) {
        open_in_editor(g, window, orvo_core::sample_program(), 2);
    });
    add_case(QStringLiteral("program_edit_no_selection"), [](Globals& g, QQuickWindow& window) {
        open_in_editor(g, window, orvo_core::sample_program(), -1);
    });
    // The name being typed: focus frame and text keyboard.
    add_case(QStringLiteral("program_edit_name_focused"), [](Globals& g, QQuickWindow& window) {
        open_in_editor(g, window, orvo_core::sample_program(), 2);
        QCoreApplication::processEvents();
        if (QQuickItem* input = orvo_ui::screenshots::find_item(window.contentItem(), QStringLiteral("name_input"))) {
            input->forceActiveFocus();
        }
    });
    return true;
}();

}  // namespace
