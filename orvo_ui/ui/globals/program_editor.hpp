/*
 * Holds the state of the program edit page as Qt properties and carries the page's requests back
 * as signals. Values enter through the C++ setters and reach QML through the getters and their
 * notify signals. QML can assign only the properties that declare WRITE: the program name and the
 * step texts for duration, hold, note, rate and target. Everything else it changes by raising a
 * request signal, and the shown value moves once C++ calls the matching setter. The step rows live
 * in a list model that is part of this object, so the model pointer stays the same while its
 * content is replaced.
 */
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "orvo_ui/ui/globals/list_model.hpp"
#include "orvo_ui/ui/globals/records.hpp"

namespace orvo_ui {

// The program being edited and its selected step; number values travel as texts already formatted for their
// fields.
class ProgramEditor : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString program_name READ program_name WRITE set_program_name NOTIFY program_nameChanged)
    Q_PROPERTY(int selected_index READ selected_index NOTIFY selected_indexChanged)
    Q_PROPERTY(bool selected_editable READ selected_editable NOTIFY selected_editableChanged)
    Q_PROPERTY(bool unsaved_dialog_open READ unsaved_dialog_open NOTIFY unsaved_dialog_openChanged)
    Q_PROPERTY(QString step_band_summary READ step_band_summary NOTIFY step_band_summaryChanged)
    Q_PROPERTY(QString step_duration READ step_duration WRITE set_step_duration NOTIFY step_durationChanged)
    Q_PROPERTY(QString step_hold READ step_hold WRITE set_step_hold NOTIFY step_holdChanged)
    Q_PROPERTY(QString step_kind READ step_kind NOTIFY step_kindChanged)
    Q_PROPERTY(QString step_note READ step_note WRITE set_step_note NOTIFY step_noteChanged)
    Q_PROPERTY(bool step_notify READ step_notify NOTIFY step_notifyChanged)
    Q_PROPERTY(QString step_ramp_mode READ step_ramp_mode NOTIFY step_ramp_modeChanged)
    Q_PROPERTY(QString step_rate READ step_rate WRITE set_step_rate NOTIFY step_rateChanged)
    Q_PROPERTY(QString step_target READ step_target WRITE set_step_target NOTIFY step_targetChanged)
    Q_PROPERTY(QString step_time_unit READ step_time_unit NOTIFY step_time_unitChanged)
    Q_PROPERTY(QString step_warning READ step_warning NOTIFY step_warningChanged)
    Q_PROPERTY(orvo_ui::ListModel* steps READ steps CONSTANT)
    Q_PROPERTY(QString total_text READ total_text NOTIFY total_textChanged)
    Q_PROPERTY(bool is_hold READ is_hold NOTIFY step_kindChanged)
    Q_PROPERTY(bool is_marker READ is_marker NOTIFY step_kindChanged)
    Q_PROPERTY(bool is_ramp READ is_ramp NOTIFY step_kindChanged)
    Q_PROPERTY(QString step_unit_label READ step_unit_label NOTIFY step_time_unitChanged)

public:
    explicit ProgramEditor(QObject* parent = nullptr);

    QString program_name() const { return program_name_; }
    void set_program_name(const QString& value);
    int selected_index() const { return selected_index_; }
    // Not reachable from QML, because the property has no WRITE and this is neither a slot nor
    // invokable; a screen raises select_step instead.
    void set_selected_index(int value);
    bool selected_editable() const { return selected_editable_; }
    void set_selected_editable(bool value);
    bool unsaved_dialog_open() const { return unsaved_dialog_open_; }
    void set_unsaved_dialog_open(bool value);
    QString step_band_summary() const { return step_band_summary_; }
    void set_step_band_summary(const QString& value);
    QString step_duration() const { return step_duration_; }
    // Also the WRITE function of the property, so it is called both by C++ and by a QML
    // assignment. The argument is text, and no numeric type guards what arrives here.
    void set_step_duration(const QString& value);
    QString step_hold() const { return step_hold_; }
    void set_step_hold(const QString& value);
    QString step_kind() const { return step_kind_; }
    // Not set_step_kind: that name is the callback of the kind selector.
    void set_step_kind_key(const QString& value);
    QString step_note() const { return step_note_; }
    void set_step_note(const QString& value);
    bool step_notify() const { return step_notify_; }
    // Stores the state to show, while the signal set_notify is the screen's request to change it.
    // The same split holds for set_step_ramp_mode and set_ramp_mode, and for set_step_time_unit
    // and set_time_unit; calling the wrong one of a pair compiles for the strings and the bool
    // alike.
    void set_step_notify(bool value);
    QString step_ramp_mode() const { return step_ramp_mode_; }
    void set_step_ramp_mode(const QString& value);
    QString step_rate() const { return step_rate_; }
    void set_step_rate(const QString& value);
    QString step_target() const { return step_target_; }
    void set_step_target(const QString& value);
    QString step_time_unit() const { return step_time_unit_; }
    void set_step_time_unit(const QString& value);
    QString step_warning() const { return step_warning_; }
    void set_step_warning(const QString& value);
    // Declared CONSTANT, which holds because the address of a member never changes. New rows
    // therefore raise no signal of this class, and views have to learn of them from the model.
    ListModel* steps() { return &steps_; }
    const std::vector<StepListItem>& steps_rows() const { return steps_.rows(); }
    // Takes the rows by value and moves them on, so a caller that passes a temporary or moves its
    // vector avoids a copy of the rows.
    void set_steps(std::vector<StepListItem> rows) { steps_.set_rows(std::move(rows)); }
    QString total_text() const { return total_text_; }
    void set_total_text(const QString& value);

    // Derived from the step kind and the time unit; never written.
    bool is_hold() const;
    bool is_marker() const;
    bool is_ramp() const;
    QString step_unit_label() const;

signals:
    void program_nameChanged();
    void selected_indexChanged();
    void selected_editableChanged();
    void unsaved_dialog_openChanged();
    void step_band_summaryChanged();
    void step_durationChanged();
    void step_holdChanged();
    void step_kindChanged();
    void step_noteChanged();
    void step_notifyChanged();
    void step_ramp_modeChanged();
    void step_rateChanged();
    void step_targetChanged();
    void step_time_unitChanged();
    void step_warningChanged();
    void total_textChanged();

    // Callbacks raised by the screens and answered by the controller.
    void add_step();
    // The field is named by a string so that one signal serves several values; delta is signed, so
    // one signal covers steps up and down.
    void adjust_value(const QString& field, int delta);
    void commit_note(const QString& note);
    // The value travels as text, so whoever is connected has to parse it and deal with input that
    // is not a number.
    void commit_value(const QString& field, const QString& value);
    void duplicate_step();
    void move_step_down();
    void move_step_up();
    void remove_step();
    void save();
    // Raising this does not move selected_index_ by itself; the index changes through
    // set_selected_index.
    void select_step(int index);
    void set_notify(bool on);
    void set_ramp_mode(const QString& key);
    void set_step_kind(const QString& key);
    void set_time_unit(const QString& key);
    // The three answers to the dialog leave unsaved_dialog_open_ untouched, so the dialog flag
    // falls only when set_unsaved_dialog_open(false) is called.
    void unsaved_continue();
    void unsaved_discard();
    void unsaved_save();

private:
    QString program_name_;
    // Starts at -1, which is no valid row, so a new editor has no selected step; code that indexes
    // the rows has to check for it.
    int selected_index_ = -1;
    bool selected_editable_ = false;
    bool unsaved_dialog_open_ = false;
    QString step_band_summary_;
    QString step_duration_;
    QString step_hold_;
    QString step_kind_;
    QString step_note_;
    bool step_notify_ = false;
    QString step_ramp_mode_;
    QString step_rate_;
    QString step_target_;
    QString step_time_unit_;
    QString step_warning_;
    RecordListModel<StepListItem> steps_;
    QString total_text_;
};

}  // namespace orvo_ui
