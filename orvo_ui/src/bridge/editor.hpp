#pragma once
// The program editor's state and its pure helpers: the working copy of the edited program, the copy last
// loaded or saved, the selection and the page that waits for the unsaved-changes dialog; the number parser
// (typed_number.hpp), the unit-aware field writer, the conversion between step kinds and the texts of a step's
// band.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "orvo_core/src/profile.hpp"
#include "orvo_core/src/program.hpp"
#include "orvo_ui/src/bridge/typed_number.hpp"
#include "orvo_ui/ui/globals/app_page.hpp"

namespace orvo_ui::bridge::editor {

// The number fields of the step panel, by their keys "target", "rate", "duration" and "hold".
enum class Field { Target, Rate, Duration, Hold };

// The texts the controller last wrote into the number fields, so that a field which merely loses the focus
// does not store its (possibly rounded) text back.
struct ShownFields {
    std::string target;
    std::string rate;
    std::string duration;
    std::string hold;

    const std::string& of(Field field) const;
};

struct EditorState {
    // 0-based index of the selected step; always below the working copy's number of steps when set.
    std::optional<std::size_t> selected;
    // The working copy; every step operation changes it. Its name is only updated on saving.
    orvo_core::Program program;
    // The copy as last loaded or saved; none for a new program never saved.
    std::optional<orvo_core::Program> saved;
    // The page navigation wanted to enter when it opened the unsaved-changes dialog.
    std::optional<AppPage> pending_page;
    // What the number fields show since the last push of the editor view.
    ShownFields shown;

    // True when leaving the editor would lose something: no saved copy, a typed name other than the saved
    // one (byte-exact), another number of steps, or a step that differs from the saved step at its position.
    // `typed_name` is the current text of the name field.
    bool has_changes(std::string_view typed_name) const;
};

// Exact, case-sensitive keys; nothing for any other text.
std::optional<Field> field_from_key(std::string_view key);

// Stores a value given in `unit` into the field of the step, converting to the stored unit and clamping:
// target −20 … 1400 °C, a rate of at least 0.01 °C/min, a duration of at least one second. Writing a rate
// clears the duration and vice versa. Values that are not finite and fields the step lacks change nothing.
void write_field(orvo_core::Step& step, Field field, orvo_core::TimeUnit unit, double value);

// How far one touch of a number field's step buttons moves its value, in the unit shown.
double rate_step(orvo_core::TimeUnit unit);
double duration_step(orvo_core::TimeUnit unit);
inline constexpr double target_step_c = 5.0;

// The step converted to `kind`, keeping what still makes sense: the confirmation flag, the time unit, a
// target on the right side of the temperature reached before the step, the rate or the duration.
orvo_core::Step convert_step(const orvo_core::Step& old, orvo_core::StepKind kind, double temp_before_c);

// The time unit a step is shown and edited in; start and end steps count as minutes.
orvo_core::TimeUnit unit_of(const orvo_core::Step& step);

// The summary line under a step's editor, e.g. "20 °C → 200 °C · +180 °C · 36 min · 5 °C/min"; empty for
// start and end bands.
std::string band_summary(const orvo_core::StepBand& band, orvo_core::TimeUnit unit);

// The warning for a heating or cooling step that takes no time in the plan; nothing otherwise.
std::optional<std::string> step_warning(const orvo_core::StepBand& band);

}  // namespace orvo_ui::bridge::editor
