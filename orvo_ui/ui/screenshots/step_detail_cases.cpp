// The step panel beside the step list, filled by the controller: each step of the sample program "Beispiel
// Glasur" (the heating step in each of its three ramp modes), a heating step without effect with its warning,
// the end step of a new program, and a number field and the note being typed into with the keyboard open.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QString>
#include <algorithm>

#include "orvo_core/src/program.hpp"
#include "orvo_core/src/sample_program.hpp"
#include "orvo_ui/ui/screenshots/sample_editor.hpp"
#include "orvo_ui/ui/screenshots/screenshot_case.hpp"

namespace {

using orvo_core::Program;
using orvo_ui::Globals;
using orvo_ui::bridge::EditorController;
using orvo_ui::screenshots::add_case;
using orvo_ui::screenshots::find_item;
using orvo_ui::screenshots::open_in_editor;

void sample_step(const QString& name, int selected, const char* ramp_mode = nullptr) {
    add_case(name, [selected, ramp_mode](Globals& g, QQuickWindow& window) {
        open_in_editor(g, window, orvo_core::sample_program(), selected, [ramp_mode](EditorController& c) {
            if (ramp_mode) {
                c.set_ramp_mode(QString::fromUtf8(ramp_mode));
            }
        });
    });
}

// Gives the keyboard focus to the named text input of the step panel, which opens the on-screen keyboard.
void focus_entry(QQuickWindow& window, const QString& field, const QString& entry) {
    QCoreApplication::processEvents();
    QQuickItem* host = find_item(window.contentItem(), field);
    if (QQuickItem* input = host ? find_item(host, entry) : nullptr) {
        input->forceActiveFocus();
    } else {
        qWarning("screenshot: no %s in %s", qPrintable(entry), qPrintable(field));
    }
}

// Scrolls the step panel to its end, once the window has laid the panel out.
void scroll_panel_to_end(QQuickWindow& window) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 100) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (QQuickItem* viewport = find_item(window.contentItem(), QStringLiteral("editor_area"))) {
        const double end = viewport->property("contentHeight").toDouble() - viewport->height();
        viewport->setProperty("contentY", std::max(0.0, end));
    }
}

const bool registered = [] {
    sample_step(QStringLiteral("step_start"), 0);
    sample_step(QStringLiteral("step_heat_rate"), 1);
    sample_step(QStringLiteral("step_heat_duration"), 1, "duration");
    sample_step(QStringLiteral("step_heat_auto"), 1, "auto");
    sample_step(QStringLiteral("step_hold"), 2);
    sample_step(QStringLiteral("step_cool"), 3);
    sample_step(QStringLiteral("step_end"), 4);

    // A second heating step below the first one's target: no effect in the plan, so a warning below the summary;
    // scrolled to the end of the panel.
    add_case(QStringLiteral("step_heat_warning"), [](Globals& g, QQuickWindow& window) {
        using namespace orvo_core;
        Program program = orvo_core::sample_program();
        program.insert_after(1, Step::heat(RampStep{150.0, 5.0, std::nullopt, TimeUnit::Hours, true}));
        open_in_editor(g, window, std::move(program), 2);
        scroll_panel_to_end(window);
    });
    add_case(QStringLiteral("step_new_program_end"), [](Globals& g, QQuickWindow& window) {
        open_in_editor(g, window, Program::create("Neues Programm"), 1);
    });
    add_case(QStringLiteral("step_keyboard_numeric"), [](Globals& g, QQuickWindow& window) {
        open_in_editor(g, window, orvo_core::sample_program(), 1);
        focus_entry(window, QStringLiteral("target_field"), QStringLiteral("entry"));
    });
    add_case(QStringLiteral("step_keyboard_hold"), [](Globals& g, QQuickWindow& window) {
        open_in_editor(g, window, orvo_core::sample_program(), 2);
        focus_entry(window, QStringLiteral("hold_field"), QStringLiteral("entry"));
    });
    add_case(QStringLiteral("step_keyboard_note"), [](Globals& g, QQuickWindow& window) {
        open_in_editor(g, window, orvo_core::sample_program(), 4);
        focus_entry(window, QStringLiteral("note_slot"), QStringLiteral("note_entry"));
    });
    return true;
}();

}  // namespace
