/*
 * The rules of the program editor, free of any view: which field a key names, how far one press
 * changes a value, what an entry becomes in a step, how a step changes kind, and the German text
 * for a step's computed band. Rates are stored in °C per minute and durations in minutes; the unit
 * of a step matters only where values are entered or shown. Nothing is shared between calls, and
 * write_field alone changes something it is given.
 */
#include "orvo_ui/src/bridge/editor.hpp"

#include <algorithm>
#include <cmath>

#include "orvo_core/src/format.hpp"
#include "orvo_core/src/kiln.hpp"

namespace orvo_ui::bridge::editor {

using orvo_core::HoldStep;
using orvo_core::MarkerStep;
using orvo_core::RampStep;
using orvo_core::Step;
using orvo_core::StepBand;
using orvo_core::StepKind;
using orvo_core::TimeUnit;
namespace kiln = orvo_core::kiln;

namespace {

// The smallest rate that can be entered, in the unit shown (0.01 °C/min in every unit).
double smallest_rate(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Seconds:
            return kiln::min_rate_c_per_min / 60.0;
        case TimeUnit::Minutes:
            return kiln::min_rate_c_per_min;
        case TimeUnit::Hours:
            return kiln::min_rate_c_per_min * 60.0;
    }
    // Reached only by a value outside the enum, which is then treated as minutes. The other unit
    // switches here end the same way.
    return kiln::min_rate_c_per_min;
}

// One second in the unit shown: the shortest duration that can be entered.
double one_second(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Seconds:
            return 1.0;
        case TimeUnit::Minutes:
            return 1.0 / 60.0;
        case TimeUnit::Hours:
            return 1.0 / 3600.0;
    }
    return 1.0 / 60.0;
}

bool is_ramp_kind(StepKind kind) { return kind == StepKind::Heat || kind == StepKind::Cool; }

}  // namespace

const std::string& ShownFields::of(Field field) const {
    switch (field) {
        case Field::Target:
            return target;
        case Field::Rate:
            return rate;
        case Field::Duration:
            return duration;
        case Field::Hold:
            return hold;
    }
    return target;
}

// Compares the name as typed, not program.name, so an edit still sitting in the input field counts
// as a change.
bool EditorState::has_changes(std::string_view typed_name) const {
    if (!saved) return true;
    if (typed_name != saved->name) return true;
    // Step equality compares the kind and every field of the kind's payload by value, so a NaN never equals
    // anything and an absent note differs from an empty one.
    return program.steps != saved->steps;
}

// Keys must match exactly, capitals included. An unknown key gives no field, never a default one.
std::optional<Field> field_from_key(std::string_view key) {
    if (key == "target") return Field::Target;
    if (key == "rate") return Field::Rate;
    if (key == "duration") return Field::Duration;
    if (key == "hold") return Field::Hold;
    return std::nullopt;
}

// The steps are handy numbers in each unit, not the same rate: 0.1 °C/s is 6 °C/min, while 10 °C/h
// is about 0.17 °C/min.
double rate_step(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Seconds:
            return 0.1;
        case TimeUnit::Minutes:
            return 1.0;
        case TimeUnit::Hours:
            return 10.0;
    }
    return 1.0;
}

double duration_step(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Seconds:
            return 10.0;
        case TimeUnit::Minutes:
            return 1.0;
        case TimeUnit::Hours:
            return 0.5;
    }
    return 1.0;
}

void write_field(Step& step, Field field, TimeUnit unit, double value) {
    // Needed before the limits below: std::max and std::clamp let a NaN through, and an infinite
    // rate would pass the lower bound.
    if (!std::isfinite(value)) return;
    const double f = orvo_core::minutes_per_unit(unit);
    switch (field) {
        case Field::Target:
            // Temperatures do not depend on the time unit, so f is not used. A field the step's
            // kind does not have is ignored.
            if (auto* r = step.as_ramp()) r->target_c = std::clamp(value, kiln::min_target_c, kiln::max_target_c);
            return;
        case Field::Rate:
            if (auto* r = step.as_ramp()) {
                // The limit is applied in the shown unit, then converted. An entry of 0 °C/h
                // becomes 0.6 and, divided by 60, is stored as 0.01 °C/min.
                r->rate_c_per_min = std::max(value, smallest_rate(unit)) / f;
                // A ramp is given by its rate or by its duration, not both, so writing one clears
                // the other.
                r->duration_min.reset();
            }
            return;
        case Field::Duration:
            if (auto* r = step.as_ramp()) {
                // Durations are multiplied where rates are divided: 90 entered in seconds is
                // stored as 1.5 minutes.
                r->duration_min = std::max(value, one_second(unit)) * f;
                r->rate_c_per_min.reset();
            }
            return;
        case Field::Hold:
            if (auto* h = step.as_hold()) h->duration_min = std::max(value, one_second(unit)) * f;
            return;
    }
}

TimeUnit unit_of(const Step& step) { return step.time_unit().value_or(TimeUnit::Minutes); }

Step convert_step(const Step& old, StepKind kind, double temp_before_c) {
    const bool notify = old.notify();
    const TimeUnit unit = unit_of(old);
    const double t = temp_before_c;
    const RampStep* old_ramp = old.as_ramp();

    switch (kind) {
        case StepKind::Hold: {
            const HoldStep* h = old.as_hold();
            // Only another hold hands on its duration; a ramp's duration is not taken over.
            return Step::hold(HoldStep{h ? h->duration_min : kiln::default_hold_min, unit, notify});
        }
        case StepKind::Heat:
        case StepKind::Cool: {
            RampStep r;
            r.time_unit = unit;
            r.notify = notify;
            if (kind == StepKind::Heat) {
                // The old target stays only if it still means heating from t. Otherwise the step
                // aims 100 degrees higher, up to the maximum: from 600 with an old target of 500
                // it becomes 700. A NaN fails this comparison and is caught below.
                if (old_ramp && old_ramp->target_c > t) {
                    r.target_c = old_ramp->target_c;
                } else {
                    r.target_c = std::isnan(t) ? kiln::max_target_c : std::min(t + 100.0, kiln::max_target_c);
                }
            } else {
                if (old_ramp && old_ramp->target_c < t) {
                    r.target_c = old_ramp->target_c;
                } else {
                    // Goes down by 100 degrees at most and not below the default. From 600 the
                    // target is 500 if the default is lower than that. If t is already at or below
                    // the default, the target is t itself, a ramp without effect.
                    r.target_c = std::isnan(t) ? kiln::default_cool_target_c
                                               : std::max(std::min(t, kiln::default_cool_target_c), t - 100.0);
                }
            }
            // Carries over whichever of the two the old ramp was given by, with the rate first, so
            // the new step has one of them set.
            if (old_ramp && old_ramp->rate_c_per_min) {
                r.rate_c_per_min = old_ramp->rate_c_per_min;
            } else if (old_ramp && old_ramp->duration_min) {
                r.duration_min = old_ramp->duration_min;
            } else {
                r.rate_c_per_min = kiln::default_rate_c_per_min;
            }
            return kind == StepKind::Heat ? Step::heat(r) : Step::cool(r);
        }
        case StepKind::Start:
        case StepKind::End: {
            const MarkerStep* m = old.as_marker();
            // The note survives only between start and end; a step coming from any other kind
            // begins without one.
            MarkerStep marker{notify, m ? m->note : std::nullopt};
            return kind == StepKind::Start ? Step::start(marker) : Step::end(marker);
        }
    }
    return old;
}

std::string band_summary(const StepBand& band, TimeUnit unit) {
    namespace format = orvo_core::format;
    if (band.kind == StepKind::Start || band.kind == StepKind::End) return {};

    // Times in a band are in seconds. Heating from 20 to 620 °C in 7200 s gives a rise of 600, 120
    // minutes and so 5 °C/min, which is then shown in the step's unit.
    const double delta = band.temp_end - band.temp_start;
    const double rise = std::fabs(delta);
    std::string out;
    if (is_ramp_kind(band.kind)) {
        out = format::temperature(band.temp_start) + " → " + format::temperature(band.temp_end);
        out += " · ";
        // The sign is written separately because the rise is an absolute value.
        out += delta < 0 ? "−" : "+";
        out += format::temperature(rise);
    } else {
        out = "hält " + format::temperature(band.temp_end);
    }
    const double length_s = band.t_end - band.t_start;
    if (length_s > 0) {
        const double m = length_s / 60.0;
        out += " · " + format::duration(m, unit);
        // A rate of 0.001 °C/min or less is left out, so a hold at constant temperature shows just
        // its duration.
        if (m > 0 && rise / m > 0.001) out += " · " + format::rate(rise / m, unit);
    }
    return out;
}

std::optional<std::string> step_warning(const StepBand& band) {
    // A ramp whose band has no length does nothing, since the temperature is already at or past
    // its target. Holds and markers never warn.
    if (!is_ramp_kind(band.kind) || band.t_end > band.t_start) return std::nullopt;
    const std::string t = orvo_core::format::temperature(band.temp_start);
    if (band.kind == StepKind::Cool) {
        return "Ohne Wirkung: hier sind es nur " + t + ". Ziel tiefer setzen oder Schritt verschieben.";
    }
    return "Ohne Wirkung: hier sind schon " + t + " erreicht. Ziel höher setzen oder Schritt verschieben.";
}

}  // namespace orvo_ui::bridge::editor
