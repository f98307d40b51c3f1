/*
 * Turns the keys, counts and texts the screens send into changes of one in-memory program, and
 * writes the resulting texts, step list and graph back to the view. A step operation changes the
 * working copy in editor_ and then calls push_editor, which plans the program anew and rewrites
 * the view; some refused inputs return before that push. The number texts written last are
 * remembered, so that a later commit can tell an untouched field from a real entry. Saving makes
 * the working copy the saved one, and leaving reads the waiting page before it drops the state.
 */
#include "orvo_ui/src/bridge/editor_controller.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "orvo_core/src/format.hpp"
#include "orvo_core/src/kiln.hpp"
#include "orvo_core/src/profile.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_core/src/unicode_text.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/editor.hpp"
#include "orvo_ui/src/bridge/graph.hpp"
#include "orvo_ui/src/bridge/lists_controller.hpp"
#include "orvo_ui/src/bridge/navigation_controller.hpp"
#include "orvo_ui/src/bridge/view_text.hpp"

namespace orvo_ui::bridge {

using orvo_core::PlannedProfile;
using orvo_core::Program;
using orvo_core::Step;
using orvo_core::StepBand;
using orvo_core::StepKind;
using orvo_core::TimeUnit;
using editor::Field;

namespace {

// The plans made in add_step, selected_band and push_editor_once all start from this temperature.
// They have to share it, or a kind change would use another start temperature than the band
// summary shows.
constexpr double plan_start_c = orvo_core::kiln::ambient_c;
constexpr double new_step_default_c = 120.0;

// Gives none both without a selection and for an index past the last step, so callers need a
// single test before they index the steps.
std::optional<std::size_t> valid_selection(const EditorState& editor) {
    if (editor.selected && *editor.selected < editor.program.steps.size()) return editor.selected;
    return std::nullopt;
}

// The step the step operations act on: the selected one, when the selection lies within the steps.
Step* selected_step(EditorState& editor) {
    // The pointer leads into the steps vector, so it must not be used after an operation that
    // inserts, removes or reorders steps.
    const auto i = valid_selection(editor);
    return i ? &editor.program.steps[*i] : nullptr;
}

// Searches by the step index stored in the band, not by the band's position, and gives null when
// no band carries that index. The pointer leads into the profile, which has to outlive it.
const StepBand* band_with_index(const PlannedProfile& profile, std::size_t index) {
    for (const StepBand& band : profile.bands) {
        if (band.index == index) return &band;
    }
    return nullptr;
}

// The texts of the step panel for one step, in the step's own time unit.
struct StepTexts {
    QString kind;
    QString time_unit;
    bool notify = false;
    QString note;
    QString ramp_mode;
    // Kept as std::string because push_editor_once copies them into the editor state, where
    // commit_value compares them with the typed text.
    editor::ShownFields fields;
};

// Stored numbers are per minute or in minutes. With f minutes per unit a rate is multiplied by f
// and a duration divided by it: in hours (f = 60) 5 °C/min shows as 300 and 90 min as 1.5.
StepTexts texts_of(const Step& step) {
    namespace format = orvo_core::format;
    const TimeUnit unit = editor::unit_of(step);
    const double f = orvo_core::minutes_per_unit(unit);
    StepTexts t;
    t.kind = QString::fromUtf8(orvo_core::step_kind_key(step.kind()));
    t.time_unit = QString::fromUtf8(orvo_core::time_unit_key(unit));
    t.notify = step.notify();
    // Only marker steps carry a note; for ramps and holds the text stays empty, which also clears
    // the note of the step shown before.
    if (const auto* m = step.as_marker()) t.note = qs(m->note.value_or(std::string()));

    const auto* r = step.as_ramp();
    t.ramp_mode = QStringLiteral("auto");
    // A rate wins over a duration if both are set, and a ramp with neither is automatic. The
    // duration text below follows the same order, so mode and fields agree.
    if (r && r->rate_c_per_min) {
        t.ramp_mode = QStringLiteral("rate");
    } else if (r && r->duration_min) {
        t.ramp_mode = QStringLiteral("duration");
    }
    // Fields that do not apply show the defaults they take when the operator switches the mode or the kind.
    t.fields.target = r ? format::number(r->target_c) : std::string();
    // The default is scaled like a stored rate: 5 °C/min shows as 300 in hours.
    t.fields.rate = format::number(r && r->rate_c_per_min ? *r->rate_c_per_min * f : 5.0 * f);
    t.fields.duration =
        format::number(r && r->duration_min && !r->rate_c_per_min ? *r->duration_min / f : 10.0 / f);
    const auto* h = step.as_hold();
    // A step that is not a hold shows 30 minutes in its own unit, for example 1800 in seconds.
    t.fields.hold = format::number(h ? h->duration_min / f : 30.0 / f);
    return t;
}

}  // namespace

// ---- step editing -----------------------------------------------------------------------------------------

void EditorController::select_step(int index) {
    Window* window = window_.lock();
    // Without a window the operation is dropped as a whole: the program is not changed either, so
    // the state never runs ahead of a view that is gone.
    if (!window) return;
    if (auto& editor = editor_) {
        // The sign is tested before the cast, since a negative index would wrap to a huge size_t.
        // An index out of range, such as -1, clears the selection.
        const bool in_range = index >= 0 && static_cast<std::size_t>(index) < editor->program.steps.size();
        editor->selected = in_range ? std::optional<std::size_t>(static_cast<std::size_t>(index)) : std::nullopt;
    }
    push_editor(*window);
}

// The new heat step aims 100 °C above the temperature at the end of the step it follows, so that
// it has something to heat. After the sample's cool step, which ends at 80 °C, the target is 180
// °C.
void EditorController::add_step() {
    Window* window = window_.lock();
    if (!window) return;

    double target = new_step_default_c;
    if (const auto& editor = editor_) {
        const PlannedProfile profile = orvo_core::planned_profile(editor->program, plan_start_c);
        if (const auto i = valid_selection(*editor)) {
            const StepBand* band = band_with_index(profile, *i);
            target = band ? band->temp_end + 100.0 : new_step_default_c;
        } else if (!editor->selected && profile.bands.size() >= 2) {
            // The last band belongs to the end step, so the one before it gives the temperature at
            // which an appended step begins.
            target = profile.bands[profile.bands.size() - 2].temp_end + 100.0;
        }
    }
    // 1350 + 100 = 1450 °C becomes the maximum of 1400 °C. NaN is tested on its own because every
    // ordered comparison with it is false.
    if (std::isnan(target) || target > orvo_core::kiln::max_target_c) target = orvo_core::kiln::max_target_c;

    const Step step = Step::heat(
        orvo_core::RampStep{target, orvo_core::kiln::default_rate_c_per_min, std::nullopt, TimeUnit::Minutes, false});
    if (auto& editor = editor_) {
        // The returned index is used rather than selected + 1, because the program may place the
        // step elsewhere: with the end step selected, the new step goes in front of it.
        const std::size_t at = editor->selected ? editor->program.insert_after(*editor->selected, step)
                                                : editor->program.append_step(step);
        editor->selected = at;
    }
    push_editor(*window);
}

void EditorController::duplicate_step() {
    Window* window = window_.lock();
    if (!window) return;
    if (auto& editor = editor_; editor && editor->selected) {
        // Start and end steps give no index here, and the selection then stays where it was;
        // otherwise it moves to the copy.
        if (const auto copy = editor->program.duplicate_step(*editor->selected)) editor->selected = *copy;
    }
    push_editor(*window);
}

void EditorController::move_step(bool down) {
    Window* window = window_.lock();
    if (!window) return;
    if (auto& editor = editor_; editor && editor->selected) {
        // The selection follows the moved step. A move that is refused, such as the first editable
        // step going up, returns nothing and leaves the selection alone.
        if (const auto moved = editor->program.move_step(*editor->selected, down)) editor->selected = *moved;
    }
    push_editor(*window);
}

void EditorController::remove_step() {
    Window* window = window_.lock();
    if (!window) return;
    if (auto& editor = editor_; editor && editor->selected) {
        // After the removal the same index means the next step, so the selection has to be judged
        // again against the shortened program.
        const std::size_t i = *editor->selected;
        if (editor->program.remove_step(i)) {
            // The selection stays on the step that moved up into the place, unless that is the end step.
            editor->selected = editor->program.is_editable(i) ? std::optional<std::size_t>(i) : std::nullopt;
        }
    }
    push_editor(*window);
}

void EditorController::set_step_kind(const QString& key) {
    Window* window = window_.lock();
    if (!window) return;
    const auto kind = orvo_core::step_kind_from_key(key.toStdString());
    // Unknown keys and the two marker kinds end the call without a push, since a program has its
    // start and end steps from the outset and no step is turned into one.
    if (!kind || *kind == StepKind::Start || *kind == StepKind::End) return;

    // The band is planned before the step is replaced: convert_step needs the temperature at which
    // the step begins to choose a target on the right side of it.
    const auto band = selected_band();
    const double before = band ? band->temp_start : plan_start_c;
    if (auto& editor = editor_) {
        // is_editable keeps the start and end steps from being converted; the view is pushed all
        // the same.
        if (const auto i = valid_selection(*editor); i && editor->program.is_editable(*i)) {
            editor->program.steps[*i] = editor::convert_step(editor->program.steps[*i], *kind, before);
        }
    }
    push_editor(*window);
}

void EditorController::set_ramp_mode(const QString& key) {
    Window* window = window_.lock();
    if (!window) return;

    double minutes = 10.0;
    double rise = 0.0;
    // Both figures come from the plan under the old mode, so they must be read before the ramp is
    // changed. The sample's natural cooling from 200 to 80 °C takes about 329.6 s, which gives
    // 5.49 min.
    if (const auto band = selected_band()) {
        minutes = std::max(band->t_end - band->t_start, 0.0) / 60.0;
        // The absolute difference gives a cool step a positive rate as well.
        rise = std::fabs(band->temp_end - band->temp_start);
    }
    if (auto& editor = editor_) {
        Step* step = selected_step(*editor);
        if (auto* r = step ? step->as_ramp() : nullptr) {
            if (key == QLatin1String("duration")) {
                // The rate has to go, because a ramp with both values counts as being in rate
                // mode. 180 °C at 60 °C/min took 3 min, so that becomes the duration; a step that
                // takes no time gets 10 min.
                r->rate_c_per_min.reset();
                r->duration_min = minutes > 0 ? minutes : 10.0;
            } else if (key == QLatin1String("rate")) {
                // The mean rate of the step in the current plan.
                r->rate_c_per_min = minutes > 0 && rise > 0 ? rise / minutes : 5.0;
                // Exactly one of the two values remains. A ramp of 180 °C in 36 min is left with 5
                // °C/min, and a band without time or rise gets that same figure as its default.
                r->duration_min.reset();
            } else {
                // Every key other than "duration" and "rate" ends here, not just "auto". With both
                // values empty the ramp is automatic.
                r->rate_c_per_min.reset();
                r->duration_min.reset();
            }
        }
    }
    push_editor(*window);
}

void EditorController::set_time_unit(const QString& key) {
    Window* window = window_.lock();
    if (!window) return;
    const auto unit = orvo_core::time_unit_from_key(key.toStdString());
    // An unknown key returns without a push, so nothing on the screen is rewritten.
    if (!unit) return;
    if (auto& editor = editor_) {
        if (Step* step = selected_step(*editor)) {
            // Only the unit of display changes; the stored minutes stay as they are.
            if (auto* r = step->as_ramp()) r->time_unit = *unit;
            if (auto* h = step->as_hold()) h->time_unit = *unit;
        }
    }
    push_editor(*window);
}

void EditorController::set_step_notify(bool on) {
    Window* window = window_.lock();
    if (!window) return;
    if (auto& editor = editor_) {
        // Not limited to editable steps: the flag of the start and end steps can be switched too.
        if (Step* step = selected_step(*editor)) step->set_notify(on);
    }
    push_editor(*window);
}

void EditorController::commit_note(const QString& text) {
    Window* window = window_.lock();
    if (!window) return;
    if (auto& editor = editor_) {
        Step* step = selected_step(*editor);
        if (auto* m = step ? step->as_marker() : nullptr) {
            const std::string note = text.toStdString();
            // A note of nothing but blanks is stored as no note. Any other text is kept as typed,
            // with its leading and trailing spaces.
            m->note = orvo_core::is_blank(note) ? std::nullopt : std::optional<std::string>(note);
        }
    }
    push_editor(*window);
}

void EditorController::adjust_value(const QString& field_key, int delta) {
    Window* window = window_.lock();
    if (!window) return;
    const auto field = editor::field_from_key(field_key.toStdString());
    if (!field) return;
    if (auto& editor = editor_) {
        if (Step* step = selected_step(*editor)) {
            const TimeUnit unit = editor::unit_of(*step);
            const double f = orvo_core::minutes_per_unit(unit);
            const auto* r = step->as_ramp();
            const auto* h = step->as_hold();
            const double count = static_cast<double>(delta);
            // The new value starts from the stored number, not from the rounded text in the field,
            // so repeated touches do not add up rounding errors. A value the step does not have in
            // its current mode counts as 0.
            double value = 0.0;
            switch (*field) {
                case Field::Target:
                    value = (r ? r->target_c : 0.0) + count * editor::target_step_c;
                    break;
                case Field::Rate:
                    // For a ramp with a duration in hours, one touch up gives 0 + 10 °C/h;
                    // write_field stores 10/60 °C/min and clears the duration, so the touch also
                    // switches the mode.
                    value = (r && r->rate_c_per_min ? *r->rate_c_per_min * f : 0.0) + count * editor::rate_step(unit);
                    break;
                case Field::Duration:
                    // A duration counts only when no rate is set, as in texts_of. One touch up on
                    // a ramp in rate mode therefore gives 1 min and switches it to duration mode.
                    value = (r && r->duration_min && !r->rate_c_per_min ? *r->duration_min / f : 0.0) +
                            count * editor::duration_step(unit);
                    break;
                case Field::Hold:
                    value = (h ? h->duration_min / f : 0.0) + count * editor::duration_step(unit);
                    break;
            }
            // Clamping is left to write_field: a hold of 1 min touched down once arrives here as 0
            // and is stored as one second. A field the step lacks is ignored there.
            editor::write_field(*step, *field, unit, value);
        }
    }
    push_editor(*window);
}

void EditorController::commit_value(const QString& field_key, const QString& text) {
    Window* window = window_.lock();
    if (!window) return;
    const auto field = editor::field_from_key(field_key.toStdString());
    if (!field) return;
    const std::string typed = text.toStdString();
    // A field that loses the focus commits its text even when the operator did not touch it. That text is the
    // rounded display of the stored value (or the default of a field that does not apply), so storing it back
    // would change the step: ignore a text equal to the one last shown in that field.
    if (const auto& editor = editor_; editor && typed == editor->shown.of(*field)) return;
    const auto value = editor::parse_number(typed);
    // Text that is no number returns without a push, so the field keeps what was typed and can be
    // corrected.
    if (!value) return;
    if (auto& editor = editor_) {
        // Values such as "nan" parse but are not stored by write_field; the push that follows puts
        // the stored value back into the field.
        if (Step* step = selected_step(*editor)) editor::write_field(*step, *field, editor::unit_of(*step), *value);
    }
    push_editor(*window);
}

// ---- editor view ------------------------------------------------------------------------------------------

void EditorController::push_editor_once(Window& window) {
    ProgramEditor& view = window.program_editor();

    // 1. The step list.
    if (!editor_) return;
    push_step_list(window);

    // 2. The selected step's texts. The shown field texts are recorded before they are written, so a commit
    // that a write triggers already compares with them.
    std::optional<StepTexts> texts;
    // editor_ is tested again in each stage, because a handler run by the writes before may have
    // changed the state. The texts are copied out first, so no pointer to a step is held while the
    // view is written.
    if (auto& editor = editor_) {
        if (const Step* step = selected_step(*editor)) {
            texts = texts_of(*step);
            editor->shown = texts->fields;
        } else {
            editor->shown = {};
        }
    } else {
        return;
    }
    if (texts) {
        view.set_step_kind_key(texts->kind);
        view.set_step_time_unit(texts->time_unit);
        view.set_step_notify(texts->notify);
        view.set_step_note(texts->note);
        // This write can make a number field commit its text. The call then finds push_running_
        // set, changes the step at once and leaves the view to the next pass.
        view.set_step_ramp_mode(texts->ramp_mode);
        view.set_step_target(qs(texts->fields.target));
        view.set_step_rate(qs(texts->fields.rate));
        view.set_step_duration(qs(texts->fields.duration));
        view.set_step_hold(qs(texts->fields.hold));
    } else {
        // Without a selection the mode falls back to "auto" and the texts are emptied. The time
        // unit and the confirmation flag are not written and keep their last values.
        view.set_step_ramp_mode(QStringLiteral("auto"));
        view.set_step_kind_key(QString());
        view.set_step_note(QString());
        view.set_step_target(QString());
        view.set_step_rate(QString());
        view.set_step_duration(QString());
        view.set_step_hold(QString());
        view.set_step_band_summary(QString());
    }

    // 3. The planned profile of the working copy, once for this pass: the total time, the band summary and
    // warning of the selected step, and the graph. A write below that changes the program asks for another pass,
    // which plans again.
    std::optional<PlannedProfile> profile;
    std::string total;
    std::string summary;
    std::string warning;
    if (const auto& editor = editor_) {
        profile = orvo_core::planned_profile(editor->program, plan_start_c);
        // The clock text is rounded to whole seconds: the sample's 569.6 s show as 9:30.
        total = "Gesamt " + orvo_core::format::clock(profile->total_s);
        const Step* step = nullptr;
        if (const auto i = valid_selection(*editor)) step = &editor->program.steps[*i];
        const StepBand* band = editor->selected ? band_with_index(*profile, *editor->selected) : nullptr;
        if (band) {
            summary = editor::band_summary(*band, step ? editor::unit_of(*step) : TimeUnit::Minutes);
            warning = editor::step_warning(*band).value_or(std::string());
        }
    } else {
        return;
    }
    // The three texts are written only after they have all been gathered, so a handler that
    // changes the program cannot disturb the step and band pointers used above.
    view.set_total_text(qs(total));
    view.set_step_band_summary(qs(summary));
    view.set_step_warning(qs(warning));

    // 4. The planned graph of the edited program.
    if (editor_) graph::push(window, *profile, {}, std::nullopt);
}

void EditorController::push_editor(Window& window) {
    // A view-model write can run a QML handler that changes the step, for instance a focused number field that
    // disappears with the old ramp mode and commits its text. Pushing again at once would be overwritten by
    // the older texts this push still has to write, so the push is repeated after it instead.
    if (push_running_) {
        push_again_ = true;
        return;
    }
    // Set for the whole loop, so a nested call only leaves its request and returns; passes never
    // overlap.
    push_running_ = true;
    do {
        // Cleared before the pass, not after it, or a request made during the pass would be lost.
        // The loop ends with the first pass that triggers no further change; a field that commits
        // its shown text asks for none.
        push_again_ = false;
        push_editor_once(window);
    } while (push_again_);
    push_running_ = false;
}

void EditorController::push_step_list(Window& window) {
    std::vector<StepListItem> rows;
    int selected = -1;
    bool editable = false;
    if (const auto& editor = editor_) {
        const Program& program = editor->program;
        rows.reserve(program.steps.size());
        for (std::size_t i = 0; i < program.steps.size(); ++i) {
            const Step& step = program.steps[i];
            StepListItem row;
            // The visible number counts from 1, while row.index stays 0-based as select_step
            // expects it.
            row.title = QString::number(i + 1) + QStringLiteral(". ") +
                        QString::fromUtf8(orvo_core::step_kind_label(step.kind()));
            row.detail = qs(step.details());
            row.kind = QString::fromUtf8(orvo_core::step_kind_key(step.kind()));
            row.notify = step.notify();
            row.editable = program.is_editable(i);
            row.index = static_cast<int>(i);
            rows.push_back(std::move(row));
        }
        if (editor->selected) {
            selected = static_cast<int>(*editor->selected);
            editable = program.is_editable(*editor->selected);
        }
    } else {
        return;
    }
    ProgramEditor& view = window.program_editor();
    // The rows go in before the index, so the selection written next refers to the new list.
    view.set_steps(std::move(rows));
    view.set_selected_index(selected);
    view.set_selected_editable(editable);
}

// Plans the whole program on each call and returns a copy, since the profile that holds the band
// ends with the function.
std::optional<StepBand> EditorController::selected_band() const {
    if (!editor_ || !editor_->selected) return std::nullopt;
    const PlannedProfile profile = orvo_core::planned_profile(editor_->program, plan_start_c);
    const StepBand* band = band_with_index(profile, *editor_->selected);
    return band ? std::optional<StepBand>(*band) : std::nullopt;
}

// ---- opening, saving and leaving programs -----------------------------------------------------------------

EditorController::EditorController(WeakWindow window, std::filesystem::path data_root, ListsController& lists,
                                   NavigationController& navigation)
    : window_(std::move(window)),
      programs_dir_(orvo_core::programs_dir(data_root)),
      lists_(lists),
      navigation_(navigation),
      wall_clock_(orvo_core::now_utc) {}

void EditorController::create_program() {
    Window* window = window_.lock();
    if (!window) return;
    // Replaces whatever was open. The empty saved copy makes has_changes true from the start, so
    // leaving a new program asks even when nothing was edited.
    editor_ = EditorState{std::nullopt, Program::create("Neues Programm"), std::nullopt, std::nullopt, {}};
    push_program_name(*window);
    push_editor(*window);
    window->navigation().set_current_page(AppPage::ProgramEdit);
}

void EditorController::open_program(const QString& id_text) {
    Window* window = window_.lock();
    if (!window) return;
    const auto id = orvo_core::Uuid::parse(id_text.toStdString());
    if (!id) {
        UiController::set_status(*window, std::string_view("Ungültige Programm-ID"));
        return;
    }
    auto loaded = orvo_core::ProgramStore::load(programs_dir_, *id);
    // Both failures return before editor_ is assigned, so a program that is already open stays as
    // it was.
    if (!loaded.ok()) {
        UiController::set_status(*window, "Laden: " + loaded.error().text());
        return;
    }
    Program program = std::move(loaded.value());
    // Copied before the move below empties program; the two equal copies make a freshly opened
    // program count as unchanged.
    Program saved = program;
    editor_ = EditorState{std::nullopt, std::move(program), std::move(saved), std::nullopt, {}};
    push_program_name(*window);
    push_editor(*window);
    window->navigation().set_current_page(AppPage::ProgramEdit);
}

bool EditorController::write_program(Window& window) {
    const std::string name = window.program_editor().program_name().toStdString();
    std::optional<Program> copy;
    if (auto& editor = editor_) {
        // The typed name enters the working copy before the save is tried and stays there if it
        // fails. The saved copy is replaced only on success, so a failed save still counts as
        // unsaved.
        editor->program.name = name;
        editor->program.touch(wall_clock_());
        copy = editor->program;
    } else {
        return false;
    }

    const auto saved = orvo_core::ProgramStore::save(programs_dir_, *copy);
    if (!saved.ok()) {
        UiController::set_status(window, "Speichern: " + saved.error().text());
        return false;
    }
    if (auto& editor = editor_) editor->saved = std::move(*copy);
    UiController::set_status(window, std::string_view("Gespeichert"));
    lists_.refresh_programs();
    return true;
}

void EditorController::save_program() {
    Window* window = window_.lock();
    if (!window) return;
    write_program(*window);
}

void EditorController::unsaved_save() {
    Window* window = window_.lock();
    if (!window) return;
    // A failed save keeps the dialog open and the waiting page set, so the operator can correct
    // the name and try again.
    if (write_program(*window)) leave_editor(*window);
}

void EditorController::unsaved_discard() {
    Window* window = window_.lock();
    if (!window) return;
    leave_editor(*window);
}

void EditorController::unsaved_continue() {
    Window* window = window_.lock();
    if (!window) return;
    if (auto& editor = editor_) editor->pending_page.reset();
    window->program_editor().set_unsaved_dialog_open(false);
}

void EditorController::leave_editor(Window& window) {
    AppPage target = AppPage::Programs;
    if (auto& editor = editor_) {
        // The waiting page lives in the state, so it has to be read before the reset destroys it.
        // The page is entered last, once the state is gone and the dialog is closed.
        target = editor->pending_page.value_or(AppPage::Programs);
        editor.reset();
    }
    window.program_editor().set_unsaved_dialog_open(false);
    navigation_.enter_page(window, target);
}

// Kept apart from push_editor, so that step edits do not overwrite a name that is typed but not
// yet saved.
void EditorController::push_program_name(Window& window) {
    std::optional<QString> name;
    if (const auto& editor = editor_) name = qs(editor->program.name);
    if (name) window.program_editor().set_program_name(*name);
}

}  // namespace orvo_ui::bridge
