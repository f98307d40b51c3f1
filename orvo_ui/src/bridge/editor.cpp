#include "orvo_ui/src/bridge/editor.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "orvo_core/src/format.hpp"
#include "orvo_core/src/kiln.hpp"
#include "orvo_core/src/unicode_text.hpp"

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

// Whether a well-formed decimal number without sign and not zero lies below 1 in magnitude: its first
// significant digit and its exponent decide, so "0.000…01" is tiny and "1000…0e-5" is not.
bool below_one(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos) return true;
    // Decimal exponent of the first significant digit; the digit counts are bounded by the text's length.
    std::int64_t exponent = first < point ? static_cast<std::int64_t>(point - first) - 1
                                          : -static_cast<std::int64_t>(first - point);
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        // Saturate: a larger exponent than this decides the same way.
        std::int64_t written = 0;
        for (const char c : digits) written = std::min<std::int64_t>(written * 10 + (c - '0'), 1'000'000'000'000);
        exponent += negative ? -written : written;
    }
    return exponent < 0;
}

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

bool EditorState::has_changes(std::string_view typed_name) const {
    if (!saved) return true;
    if (typed_name != saved->name) return true;
    // Step equality compares the kind and every field of the kind's payload by value, so a NaN never equals
    // anything and an absent note differs from an empty one.
    return program.steps != saved->steps;
}

std::optional<Field> field_from_key(std::string_view key) {
    if (key == "target") return Field::Target;
    if (key == "rate") return Field::Rate;
    if (key == "duration") return Field::Duration;
    if (key == "hold") return Field::Hold;
    return std::nullopt;
}

std::optional<double> parse_number(std::string_view text) {
    std::string s(orvo_core::trim_white_space(text));
    std::replace(s.begin(), s.end(), ',', '.');
    // from_chars takes no plus sign and, for NaN, also the form "nan(...)", which is not a number as typed.
    std::string_view body = s;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.empty() || body.front() == '+' || body.front() == '-' || body.find('(') != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* first = body.data();
    const char* last = body.data() + body.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ptr != last) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero, as a typed number would read.
        value = below_one(body) ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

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
    if (!std::isfinite(value)) return;
    const double f = orvo_core::minutes_per_unit(unit);
    switch (field) {
        case Field::Target:
            if (auto* r = step.as_ramp()) r->target_c = std::clamp(value, kiln::min_target_c, kiln::max_target_c);
            return;
        case Field::Rate:
            if (auto* r = step.as_ramp()) {
                r->rate_c_per_min = std::max(value, smallest_rate(unit)) / f;
                r->duration_min.reset();
            }
            return;
        case Field::Duration:
            if (auto* r = step.as_ramp()) {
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
            return Step::hold(HoldStep{h ? h->duration_min : kiln::default_hold_min, unit, notify});
        }
        case StepKind::Heat:
        case StepKind::Cool: {
            RampStep r;
            r.time_unit = unit;
            r.notify = notify;
            if (kind == StepKind::Heat) {
                if (old_ramp && old_ramp->target_c > t) {
                    r.target_c = old_ramp->target_c;
                } else {
                    r.target_c = std::isnan(t) ? kiln::max_target_c : std::min(t + 100.0, kiln::max_target_c);
                }
            } else {
                if (old_ramp && old_ramp->target_c < t) {
                    r.target_c = old_ramp->target_c;
                } else {
                    r.target_c = std::isnan(t) ? kiln::default_cool_target_c
                                               : std::max(std::min(t, kiln::default_cool_target_c), t - 100.0);
                }
            }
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
            MarkerStep marker{notify, m ? m->note : std::nullopt};
            return kind == StepKind::Start ? Step::start(marker) : Step::end(marker);
        }
    }
    return old;
}

std::string band_summary(const StepBand& band, TimeUnit unit) {
    namespace format = orvo_core::format;
    if (band.kind == StepKind::Start || band.kind == StepKind::End) return {};

    const double delta = band.temp_end - band.temp_start;
    const double rise = std::fabs(delta);
    std::string out;
    if (is_ramp_kind(band.kind)) {
        out = format::temperature(band.temp_start) + " → " + format::temperature(band.temp_end);
        out += " · ";
        out += delta < 0 ? "−" : "+";
        out += format::temperature(rise);
    } else {
        out = "hält " + format::temperature(band.temp_end);
    }
    const double length_s = band.t_end - band.t_start;
    if (length_s > 0) {
        const double m = length_s / 60.0;
        out += " · " + format::duration(m, unit);
        if (m > 0 && rise / m > 0.001) out += " · " + format::rate(rise / m, unit);
    }
    return out;
}

std::optional<std::string> step_warning(const StepBand& band) {
    if (!is_ramp_kind(band.kind) || band.t_end > band.t_start) return std::nullopt;
    const std::string t = orvo_core::format::temperature(band.temp_start);
    if (band.kind == StepKind::Cool) {
        return "Ohne Wirkung: hier sind es nur " + t + ". Ziel tiefer setzen oder Schritt verschieben.";
    }
    return "Ohne Wirkung: hier sind schon " + t + " erreicht. Ziel höher setzen oder Schritt verschieben.";
}

}  // namespace orvo_ui::bridge::editor
