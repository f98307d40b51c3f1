// The program list and the program editor with the sample program "Beispiel Glasur" (start "Ofen beladen",
// heat to 200 °C at 60 °C/min, hold 1 min, natural cooling to 80 °C, end), its steps, a selected step and its
// planned profile, as the controller would push them.
#include <QCoreApplication>
#include <QQuickItem>
#include <QStringList>
#include <vector>

#include "orvo_ui/ui/screenshots/screenshot_case.hpp"

namespace {

using orvo_ui::AppPage;
using orvo_ui::Globals;
using orvo_ui::GraphBand;
using orvo_ui::GraphTick;
using orvo_ui::ProgramListItem;
using orvo_ui::StepListItem;
using orvo_ui::screenshots::add_case;

// The sample's planned profile from 20 °C: 569.6 s in all, 20 … 200 °C widened by 8 % on each side.
constexpr double total_s = 569.583687;
constexpr double temp_lo = 5.6;
constexpr double temp_hi = 214.4;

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

std::vector<StepListItem> sample_steps() {
    return {
        {QStringLiteral("· Ofen beladen"), false, 0, QStringLiteral("start"), true, QStringLiteral("1. Start")},
        {QStringLiteral("→ 200 °C @ 60 °C/min"), true, 1, QStringLiteral("heat"), false, QStringLiteral("2. Heizen")},
        {QStringLiteral("1 min"), true, 2, QStringLiteral("hold"), true, QStringLiteral("3. Halten")},
        {QStringLiteral("→ 80 °C"), true, 3, QStringLiteral("cool"), false, QStringLiteral("4. Abkühlen")},
        {QStringLiteral("· Fertig"), false, 4, QStringLiteral("end"), true, QStringLiteral("5. Ende")},
    };
}

void push_sample_graph(Globals& g) {
    auto& graph = g.graph_data();
    graph.set_planned_path(QStringLiteral(
        "M 0.00 358.62 L 0.00 358.62 L 316.02 41.38 L 421.36 41.38 L 493.69 82.09 L 566.02 117.57 L 638.35 148.50 "
        "L 710.68 175.46 L 783.01 198.96 L 855.34 219.45 L 927.67 237.31 L 1000.00 252.87 L 1000.00 252.87"));
    graph.set_bands({
        {QStringLiteral("heat"), 0.316020f, 0.0f},
        {QStringLiteral("hold"), 0.105340f, 0.316020f},
        {QStringLiteral("cool"), 0.578640f, 0.421360f},
    });
    std::vector<GraphTick> temp_ticks;
    for (int v = 50; v <= 200; v += 50) {
        const double f = (v - temp_lo) / (temp_hi - temp_lo);
        temp_ticks.push_back({QString::number(v), static_cast<float>((384.0 - 368.0 * f) / 400.0)});
    }
    graph.set_temp_ticks(std::move(temp_ticks));
    std::vector<GraphTick> time_ticks;
    for (int minutes = 0; minutes <= 8; minutes += 2) {
        time_ticks.push_back({QString::number(minutes), static_cast<float>(minutes * 60.0 / total_s)});
    }
    graph.set_time_ticks(std::move(time_ticks));
    graph.set_time_caption(QStringLiteral("Zeit (min)"));
}

void open_sample(Globals& g, int selected) {
    auto& editor = g.program_editor();
    editor.set_program_name(QStringLiteral("Beispiel Glasur"));
    editor.set_steps(sample_steps());
    editor.set_selected_index(selected);
    editor.set_selected_editable(selected > 0 && selected < 4);
    editor.set_total_text(QStringLiteral("Gesamt 9:30"));
    push_sample_graph(g);
    g.navigation().set_current_page(AppPage::ProgramEdit);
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
    add_case(QStringLiteral("program_edit_sample"), [](Globals& g, QQuickWindow&) { open_sample(g, 2); });
    add_case(QStringLiteral("program_edit_no_selection"), [](Globals& g, QQuickWindow&) { open_sample(g, -1); });
    // The name being typed: focus frame and text keyboard.
    add_case(QStringLiteral("program_edit_name_focused"), [](Globals& g, QQuickWindow& window) {
        open_sample(g, 2);
        QCoreApplication::processEvents();
        if (QQuickItem* input = orvo_ui::screenshots::find_item(window.contentItem(), QStringLiteral("name_input"))) {
            input->forceActiveFocus();
        }
    });
    return true;
}();

}  // namespace
