/*
 * Holds the editor's state as a form: the selection, the step fields, mostly as text, and the
 * total. The setters write one field each through set_if_changed and neither parse nor check it,
 * so keeping the fields in agreement is left to the caller. The step kind and the time unit are
 * text keys, from which the predicates and the unit label are worked out at each call.
 */
#include "orvo_ui/ui/globals/program_editor.hpp"

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

ProgramEditor::ProgramEditor(QObject* parent) : QObject(parent), steps_(this) {}

void ProgramEditor::set_program_name(const QString& value) {
    set_if_changed(this, program_name_, value, &ProgramEditor::program_nameChanged);
}

// Moves the number only: there is no range check against the steps, and the step fields keep their
// values until they are written too.
void ProgramEditor::set_selected_index(int value) {
    set_if_changed(this, selected_index_, value, &ProgramEditor::selected_indexChanged);
}

void ProgramEditor::set_selected_editable(bool value) {
    set_if_changed(this, selected_editable_, value, &ProgramEditor::selected_editableChanged);
}

void ProgramEditor::set_unsaved_dialog_open(bool value) {
    set_if_changed(this, unsaved_dialog_open_, value, &ProgramEditor::unsaved_dialog_openChanged);
}

void ProgramEditor::set_step_band_summary(const QString& value) {
    set_if_changed(this, step_band_summary_, value, &ProgramEditor::step_band_summaryChanged);
}

void ProgramEditor::set_step_duration(const QString& value) {
    set_if_changed(this, step_duration_, value, &ProgramEditor::step_durationChanged);
}

void ProgramEditor::set_step_hold(const QString& value) {
    set_if_changed(this, step_hold_, value, &ProgramEditor::step_holdChanged);
}

// is_hold, is_marker and is_ramp compare this key exactly, capitals included: "heat" makes a ramp,
// "Heat" none of the three.
void ProgramEditor::set_step_kind_key(const QString& value) {
    set_if_changed(this, step_kind_, value, &ProgramEditor::step_kindChanged);
}

void ProgramEditor::set_step_note(const QString& value) {
    set_if_changed(this, step_note_, value, &ProgramEditor::step_noteChanged);
}

void ProgramEditor::set_step_notify(bool value) {
    set_if_changed(this, step_notify_, value, &ProgramEditor::step_notifyChanged);
}

void ProgramEditor::set_step_ramp_mode(const QString& value) {
    set_if_changed(this, step_ramp_mode_, value, &ProgramEditor::step_ramp_modeChanged);
}

void ProgramEditor::set_step_rate(const QString& value) {
    set_if_changed(this, step_rate_, value, &ProgramEditor::step_rateChanged);
}

void ProgramEditor::set_step_target(const QString& value) {
    set_if_changed(this, step_target_, value, &ProgramEditor::step_targetChanged);
}

// Changes what step_unit_label returns but converts no number: a duration text of "90" stays "90"
// when the unit goes from "seconds" to "hours".
void ProgramEditor::set_step_time_unit(const QString& value) {
    set_if_changed(this, step_time_unit_, value, &ProgramEditor::step_time_unitChanged);
}

void ProgramEditor::set_step_warning(const QString& value) {
    set_if_changed(this, step_warning_, value, &ProgramEditor::step_warningChanged);
}

void ProgramEditor::set_total_text(const QString& value) {
    set_if_changed(this, total_text_, value, &ProgramEditor::total_textChanged);
}

bool ProgramEditor::is_hold() const { return step_kind_ == QLatin1String("hold"); }

bool ProgramEditor::is_marker() const {
    return step_kind_ == QLatin1String("start") || step_kind_ == QLatin1String("end");
}

bool ProgramEditor::is_ramp() const {
    return step_kind_ == QLatin1String("heat") || step_kind_ == QLatin1String("cool");
}

QString ProgramEditor::step_unit_label() const {
    if (step_time_unit_ == QLatin1String("seconds")) {
        return QStringLiteral("s");
    }
    if (step_time_unit_ == QLatin1String("hours")) {
        return QStringLiteral("h");
    }
    // Any other key, an empty one included, counts as minutes.
    return QStringLiteral("min");
}

}  // namespace orvo_ui
