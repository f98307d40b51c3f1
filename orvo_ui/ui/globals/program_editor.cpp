#include "orvo_ui/ui/globals/program_editor.hpp"

namespace orvo_ui {

ProgramEditor::ProgramEditor(QObject* parent) : QObject(parent), steps_(this) {}

void ProgramEditor::set_program_name(const QString& value) {
    if (program_name_ == value) {
        return;
    }
    program_name_ = value;
    emit program_nameChanged();
}

void ProgramEditor::set_selected_index(int value) {
    if (selected_index_ == value) {
        return;
    }
    selected_index_ = value;
    emit selected_indexChanged();
}

void ProgramEditor::set_selected_editable(bool value) {
    if (selected_editable_ == value) {
        return;
    }
    selected_editable_ = value;
    emit selected_editableChanged();
}

void ProgramEditor::set_unsaved_dialog_open(bool value) {
    if (unsaved_dialog_open_ == value) {
        return;
    }
    unsaved_dialog_open_ = value;
    emit unsaved_dialog_openChanged();
}

void ProgramEditor::set_step_band_summary(const QString& value) {
    if (step_band_summary_ == value) {
        return;
    }
    step_band_summary_ = value;
    emit step_band_summaryChanged();
}

void ProgramEditor::set_step_duration(const QString& value) {
    if (step_duration_ == value) {
        return;
    }
    step_duration_ = value;
    emit step_durationChanged();
}

void ProgramEditor::set_step_hold(const QString& value) {
    if (step_hold_ == value) {
        return;
    }
    step_hold_ = value;
    emit step_holdChanged();
}

void ProgramEditor::set_step_kind_key(const QString& value) {
    if (step_kind_ == value) {
        return;
    }
    step_kind_ = value;
    emit step_kindChanged();
}

void ProgramEditor::set_step_note(const QString& value) {
    if (step_note_ == value) {
        return;
    }
    step_note_ = value;
    emit step_noteChanged();
}

void ProgramEditor::set_step_notify(bool value) {
    if (step_notify_ == value) {
        return;
    }
    step_notify_ = value;
    emit step_notifyChanged();
}

void ProgramEditor::set_step_ramp_mode(const QString& value) {
    if (step_ramp_mode_ == value) {
        return;
    }
    step_ramp_mode_ = value;
    emit step_ramp_modeChanged();
}

void ProgramEditor::set_step_rate(const QString& value) {
    if (step_rate_ == value) {
        return;
    }
    step_rate_ = value;
    emit step_rateChanged();
}

void ProgramEditor::set_step_target(const QString& value) {
    if (step_target_ == value) {
        return;
    }
    step_target_ = value;
    emit step_targetChanged();
}

void ProgramEditor::set_step_time_unit(const QString& value) {
    if (step_time_unit_ == value) {
        return;
    }
    step_time_unit_ = value;
    emit step_time_unitChanged();
}

void ProgramEditor::set_step_warning(const QString& value) {
    if (step_warning_ == value) {
        return;
    }
    step_warning_ = value;
    emit step_warningChanged();
}

void ProgramEditor::set_total_text(const QString& value) {
    if (total_text_ == value) {
        return;
    }
    total_text_ = value;
    emit total_textChanged();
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
    return QStringLiteral("min");
}

}  // namespace orvo_ui
