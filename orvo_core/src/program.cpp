/*
 * Builds and edits firing programs as an ordered list of steps, and turns step kinds, time units
 * and step values into keys and display text. A program made by create starts with a start and an
 * end marker, and the editing methods work by position so that later steps land between these two.
 * is_editable is the shared gate for removing, duplicating and moving, while the two insert
 * methods clamp their position instead of refusing. Ramp reduces a heating or cooling step to a
 * single rate within the kiln limits.
 */
#include "orvo_core/src/program.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "orvo_core/src/format.hpp"
#include "orvo_core/src/kiln.hpp"
#include "orvo_core/src/unicode_text.hpp"

namespace orvo_core {

namespace {

// These three tables are indexed by the numeric value of the enum, so their order must follow the
// enumerators.
constexpr std::string_view kind_labels[] = {"Start", "Heizen", "Halten", "Abkühlen", "Ende"};
constexpr std::string_view rate_units[] = {"°C/s", "°C/min", "°C/h"};
constexpr std::string_view duration_units[] = {"s", "min", "h"};

}  // namespace

// The position of the matching key becomes the enum value, so reordering the key array would
// change the meaning of stored keys. The match is exact, and an unknown key gives nullopt.
std::optional<StepKind> step_kind_from_key(std::string_view key) {
    for (std::size_t i = 0; i < step_kind_keys.size(); ++i) {
        if (step_kind_keys[i] == key) return static_cast<StepKind>(i);
    }
    return std::nullopt;
}

std::string_view step_kind_key(StepKind kind) { return step_kind_keys[static_cast<std::size_t>(kind)]; }

std::string_view step_kind_label(StepKind kind) { return kind_labels[static_cast<std::size_t>(kind)]; }

std::optional<TimeUnit> time_unit_from_key(std::string_view key) {
    for (std::size_t i = 0; i < time_unit_keys.size(); ++i) {
        if (time_unit_keys[i] == key) return static_cast<TimeUnit>(i);
    }
    return std::nullopt;
}

std::string_view time_unit_key(TimeUnit unit) { return time_unit_keys[static_cast<std::size_t>(unit)]; }

// Durations in the unit are multiplied by this factor and rates are divided by it: 2 h is 120 min,
// but 300 °C/h is 5 °C/min.
double minutes_per_unit(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Seconds:
            return 1.0 / 60.0;
        case TimeUnit::Minutes:
            return 1.0;
        case TimeUnit::Hours:
            return 60.0;
    }
    return 1.0;
}

std::string_view rate_unit_text(TimeUnit unit) { return rate_units[static_cast<std::size_t>(unit)]; }

std::string_view duration_unit_text(TimeUnit unit) { return duration_units[static_cast<std::size_t>(unit)]; }

Step Step::default_for(StepKind kind) {
    switch (kind) {
        case StepKind::Start:
            return start(MarkerStep{false, std::nullopt});
        case StepKind::Heat:
            return heat(RampStep{kiln::default_heat_target_c, kiln::default_rate_c_per_min, std::nullopt,
                                 TimeUnit::Minutes, false});
        case StepKind::Hold:
            return hold(HoldStep{kiln::default_hold_min, TimeUnit::Minutes, false});
        case StepKind::Cool:
            // Neither rate nor duration is set, which the planner treats as natural cooling.
            return cool(RampStep{kiln::default_cool_target_c, std::nullopt, std::nullopt, TimeUnit::Minutes, false});
        case StepKind::End:
            return end(MarkerStep{true, std::string("Fertig")});
    }
    return start();
}

bool Step::notify() const {
    // The generic lambda compiles only while every payload type has a notify member.
    return std::visit([](const auto& p) { return p.notify; }, payload_);
}

void Step::set_notify(bool value) {
    std::visit([value](auto& p) { p.notify = value; }, payload_);
}

std::optional<TimeUnit> Step::time_unit() const {
    if (const auto* r = as_ramp()) return r->time_unit;
    if (const auto* h = as_hold()) return h->time_unit;
    return std::nullopt;
}

std::string Step::details() const {
    if (const auto* m = as_marker()) {
        if (m->note && !is_blank(*m->note)) return "· " + *m->note;
        return {};
    }
    if (const auto* r = as_ramp()) {
        std::string out = "→ " + format::temperature(r->target_c);
        // The rate wins when both values are set, the same precedence as in Ramp::from_step and
        // the planner. With neither, only the target is shown.
        if (r->rate_c_per_min) {
            out += " @ " + format::rate(*r->rate_c_per_min, r->time_unit);
        } else if (r->duration_min) {
            out += " in " + format::duration(*r->duration_min, r->time_unit);
        }
        return out;
    }
    // Dereferenced unchecked: markers and ramps have returned above, so a new payload type needs
    // its own branch before this.
    const auto* h = as_hold();
    return format::duration(h->duration_min, h->time_unit);
}

std::optional<Ramp> Ramp::from_step(const RampStep& step) {
    if (step.rate_c_per_min) return rate(*step.rate_c_per_min);
    if (step.duration_min) return duration(*step.duration_min);
    return std::nullopt;
}

// A duration becomes the rate that covers the distance in that time: 580 °C in 58 min gives 10
// °C/min. A duration that is zero, negative or NaN gives the maximum rate, and a distance of 0
// ends at the minimum of 0.01.
double Ramp::rate_c_per_min(double distance_c) const {
    double r = 0.0;
    if (kind == Kind::Rate) {
        r = std::fabs(value);
    } else {
        r = value > 0 ? std::fabs(distance_c) / value : kiln::max_rate_c_per_min;
    }
    return kiln::limit_rate(r);
}

Program Program::create(std::string name) {
    // Read once, so that both timestamps of a new program are equal.
    const UtcTime now = now_utc();
    Program p;
    p.id = Uuid::new_v4();
    p.name = std::move(name);
    p.created_at = now;
    p.updated_at = now;
    p.steps.push_back(Step::start(MarkerStep{true, std::nullopt}));
    p.steps.push_back(Step::default_for(StepKind::End));
    return p;
}

// Compares i + 1 with the size because size() - 1 would wrap on an empty list. With five steps, 1,
// 2 and 3 are editable.
bool Program::is_editable(std::size_t i) const { return i > 0 && i + 1 < steps.size(); }

std::size_t Program::append_step(Step step) {
    const std::size_t len = steps.size();
    // Before the last step, but never at 0; an empty list (possible in a file) just receives the step.
    const std::size_t pos = std::min(std::max<std::size_t>(len > 0 ? len - 1 : 0, 1), len);
    steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(pos), std::move(step));
    return pos;
}

// Inserting after the last step or beyond lands before the last step instead: with five steps, i =
// 0 gives 1, while i = 4 and i = 9 both give 4. A single step is kept in front, and an empty list
// gives 0.
std::size_t Program::insert_after(std::size_t i, Step step) {
    const std::size_t len = steps.size();
    const std::size_t last_slot = std::max<std::size_t>(len > 0 ? len - 1 : 0, 1);
    // i + 1 cannot overflow into a small number: i == SIZE_MAX is clamped by last_slot first.
    const std::size_t after = i < last_slot ? i + 1 : last_slot;
    const std::size_t pos = std::min(after, len);
    steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(pos), std::move(step));
    return pos;
}

bool Program::remove_step(std::size_t i) {
    if (!is_editable(i)) return false;
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

std::optional<std::size_t> Program::duplicate_step(std::size_t i) {
    if (!is_editable(i)) return std::nullopt;
    // A separate copy, so that moving it into the list leaves the original step intact.
    Step copy = steps[i];
    steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(copy));
    return i + 1;
}

std::optional<std::size_t> Program::move_step(std::size_t i, bool down) {
    if (!is_editable(i)) return std::nullopt;
    // i is editable, so i ≥ 1 and i + 1 < length: neither neighbour index wraps.
    const std::size_t target = down ? i + 1 : i - 1;
    // The target must be editable too, or the swap would displace the first or last step: with
    // five steps, moving 3 down is refused.
    if (!is_editable(target)) return std::nullopt;
    std::swap(steps[i], steps[target]);
    return target;
}

// The step edits above don't call this, so a caller that wants updated_at to follow an edit must
// do so itself.
void Program::touch() { touch(now_utc()); }

void Program::touch(UtcTime now) { updated_at = now; }

}  // namespace orvo_core
