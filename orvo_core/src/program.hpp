#pragma once
// Firing programs: a named, ordered list of steps (start, heating and cooling ramps, holds, end).
// Stored units are fixed: temperatures in °C, rates in °C per minute, durations in minutes. TimeUnit only says in
// which unit a step's rate or duration is shown and typed; it never changes a stored value.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvo_core/src/time.hpp"
#include "orvo_core/src/uuid.hpp"

namespace orvo_core {

enum class StepKind { Start = 0, Heat = 1, Hold = 2, Cool = 3, End = 4 };

// The keys of the step kinds in the files and towards the screens, in the order of StepKind.
inline constexpr std::array<std::string_view, 5> step_kind_keys = {"start", "heat", "hold", "cool", "end"};

// "start", "heat", "hold", "cool", "end"; exact text only.
std::optional<StepKind> step_kind_from_key(std::string_view key);
std::string_view step_kind_key(StepKind kind);
// "Start", "Heizen", "Halten", "Abkühlen", "Ende".
std::string_view step_kind_label(StepKind kind);

enum class TimeUnit { Seconds = 0, Minutes = 1, Hours = 2 };

// The keys of the time units, in the order of TimeUnit.
inline constexpr std::array<std::string_view, 3> time_unit_keys = {"seconds", "minutes", "hours"};

// "seconds", "minutes", "hours"; exact text only.
std::optional<TimeUnit> time_unit_from_key(std::string_view key);
std::string_view time_unit_key(TimeUnit unit);
// Minutes in one unit: 1/60, 1, 60.
double minutes_per_unit(TimeUnit unit);
// "°C/s", "°C/min", "°C/h".
std::string_view rate_unit_text(TimeUnit unit);
// "s", "min", "h".
std::string_view duration_unit_text(TimeUnit unit);

// Payload of start and end steps.
struct MarkerStep {
    bool notify = false;
    std::optional<std::string> note;

    friend bool operator==(const MarkerStep&, const MarkerStep&) = default;
};

// Payload of heating and cooling steps. At most one of rate and duration in a valid program; neither on a cooling
// step means natural cooling.
struct RampStep {
    double target_c = 0.0;
    std::optional<double> rate_c_per_min;
    std::optional<double> duration_min;
    TimeUnit time_unit = TimeUnit::Minutes;
    bool notify = false;

    friend bool operator==(const RampStep&, const RampStep&) = default;
};

// Payload of hold steps.
struct HoldStep {
    double duration_min = 0.0;
    TimeUnit time_unit = TimeUnit::Minutes;
    bool notify = false;

    friend bool operator==(const HoldStep&, const HoldStep&) = default;
};

// One step: its kind and the payload that kind carries (start/end: MarkerStep, heat/cool: RampStep,
// hold: HoldStep). The factories keep kind and payload consistent.
class Step {
public:
    using Payload = std::variant<MarkerStep, RampStep, HoldStep>;

    static Step start(MarkerStep m = {}) { return Step(StepKind::Start, std::move(m)); }
    static Step heat(RampStep r) { return Step(StepKind::Heat, std::move(r)); }
    static Step hold(HoldStep h) { return Step(StepKind::Hold, std::move(h)); }
    static Step cool(RampStep r) { return Step(StepKind::Cool, std::move(r)); }
    static Step end(MarkerStep m = {}) { return Step(StepKind::End, std::move(m)); }

    // The default step of a kind (heat 200 °C at 5 °C/min, hold 30 min, cool to 80 °C naturally, end "Fertig"
    // with confirmation, start without).
    static Step default_for(StepKind kind);

    StepKind kind() const { return kind_; }
    const Payload& payload() const { return payload_; }

    // The payload of this step, or null when the step is of another kind.
    const MarkerStep* as_marker() const { return std::get_if<MarkerStep>(&payload_); }
    MarkerStep* as_marker() { return std::get_if<MarkerStep>(&payload_); }
    const RampStep* as_ramp() const { return std::get_if<RampStep>(&payload_); }
    RampStep* as_ramp() { return std::get_if<RampStep>(&payload_); }
    const HoldStep* as_hold() const { return std::get_if<HoldStep>(&payload_); }
    HoldStep* as_hold() { return std::get_if<HoldStep>(&payload_); }

    // Whether the run stops before this step for the operator's confirmation (every kind carries the flag).
    bool notify() const;
    void set_notify(bool value);

    // The time unit of ramp and hold steps; nothing for start and end.
    std::optional<TimeUnit> time_unit() const;

    // One-line summary shown under the step's name in the step list, e.g. "→ 200 °C @ 5 °C/min".
    std::string details() const;

    friend bool operator==(const Step&, const Step&) = default;

private:
    Step(StepKind kind, Payload payload) : kind_(kind), payload_(std::move(payload)) {}

    StepKind kind_;
    Payload payload_;
};

// How a cooling step reaches its target: at a rate (°C/min) or within a duration (min).
struct Ramp {
    enum class Kind { Rate, Duration };

    Kind kind = Kind::Rate;
    double value = 0.0;

    static Ramp rate(double c_per_min) { return Ramp{Kind::Rate, c_per_min}; }
    static Ramp duration(double minutes) { return Ramp{Kind::Duration, minutes}; }

    // Rate when present, otherwise duration when present, otherwise nothing (natural cooling).
    static std::optional<Ramp> from_step(const RampStep& step);

    // The cooling rate in °C/min for a remaining distance in °C, limited to 0.01 … 6000.
    double rate_c_per_min(double distance_c) const;

    friend bool operator==(const Ramp&, const Ramp&) = default;
};

struct Program {
    Uuid id;
    std::string name;
    UtcTime created_at;
    UtcTime updated_at;
    std::vector<Step> steps;

    // A new program: fresh id, both times set to one reading of the clock, a start step asking for confirmation
    // and the default end step.
    static Program create(std::string name);

    // True exactly for 0 < i < length − 1: the start and end steps are never moved, copied or removed.
    bool is_editable(std::size_t i) const;

    // Inserts before the last step (position max(length − 1, 1), capped at the length) and returns the position.
    std::size_t append_step(Step step);
    // Inserts at min(i + 1, max(length − 1, 1)), capped at the length, and returns the position.
    std::size_t insert_after(std::size_t i, Step step);
    // Removes an editable step; false (and no change) otherwise.
    bool remove_step(std::size_t i);
    // Inserts a copy of an editable step behind it and returns its position; nothing otherwise.
    std::optional<std::size_t> duplicate_step(std::size_t i);
    // Swaps an editable step with its neighbour (towards the end when `down`) when that neighbour is editable too;
    // returns the new position, nothing otherwise.
    std::optional<std::size_t> move_step(std::size_t i, bool down);

    // Sets updated_at to now (or to the given time, from a clock of the caller's); called just before saving.
    void touch();
    void touch(UtcTime now);

    friend bool operator==(const Program&, const Program&) = default;
};

}  // namespace orvo_core
