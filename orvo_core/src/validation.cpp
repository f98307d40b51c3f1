/*
 * Checks a program's name, then its first and last steps, then each step in turn, and returns at
 * the first problem. The problem travels as a ValidationError that holds only its kind and, where
 * they apply, the step index and temperature. Wording is left to text() for the operator's German
 * message and debug() for the variant form, so both are built from the same fields on request.
 */
#include "orvo_core/src/validation.hpp"

#include <charconv>
#include <cmath>

#include "orvo_core/src/kiln.hpp"
#include "orvo_core/src/unicode_text.hpp"

namespace orvo_core {

namespace {

std::string index_text(std::size_t i) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, i);
    return std::string(buf, res.ptr);
}

// Shortest text that reads back as the same double, never with an exponent ("1500", "1450.5", "-25").
std::string exact_number_text(double x) {
    // Non-finite values do reach this point, because validate_program reports a NaN or infinite
    // target with its value.
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    // Fixed notation can run long: the largest double has 309 digits, and 5e-324 needs 324 places
    // after the point. Both fit with a sign.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

// Infinity would pass x > 0 alone, so the finite test is needed; NaN fails both.
bool positive_finite(double x) { return std::isfinite(x) && x > 0; }

// The index is printed as it is, counted from 0, so the step right after the opening one is
// "Schritt 1".
std::string step_prefix(std::size_t i) { return "Schritt " + index_text(i) + ": "; }

}  // namespace

std::string ValidationError::text() const {
    switch (kind) {
        case Kind::MissingStartOrEnd:
            return "Programm muss mindestens einen Start- und einen Ende-Schritt haben";
        case Kind::FirstMustBeStart:
            return "Erster Schritt muss vom Typ Start sein";
        case Kind::LastMustBeEnd:
            return "Letzter Schritt muss vom Typ Ende sein";
        case Kind::EmptyName:
            return "Programmname darf nicht leer sein";
        case Kind::ImplausibleTemp:
            return step_prefix(index) + "Temperatur " + exact_number_text(temp_c) + " °C ist nicht plausibel";
        case Kind::InvalidHoldDuration:
            return step_prefix(index) + "Haltedauer muss größer als 0 sein";
        case Kind::InvalidRampRate:
            return step_prefix(index) + "Rate muss größer als 0 sein";
        case Kind::InvalidRampDuration:
            return step_prefix(index) + "Rampendauer muss größer als 0 sein";
        case Kind::AmbiguousRamp:
            return step_prefix(index) + "entweder Rate oder Dauer angeben, nicht beides";
    }
    // Without a default label a compiler can warn when a new Kind has no case; this return serves
    // only values outside the enumerators.
    return {};
}

std::string ValidationError::debug() const {
    switch (kind) {
        case Kind::MissingStartOrEnd:
            return "MissingStartOrEnd";
        case Kind::FirstMustBeStart:
            return "FirstMustBeStart";
        case Kind::LastMustBeEnd:
            return "LastMustBeEnd";
        case Kind::EmptyName:
            return "EmptyName";
        case Kind::ImplausibleTemp:
            return "ImplausibleTemp { index: " + index_text(index) + ", temp_c: " + exact_number_text(temp_c) + " }";
        case Kind::InvalidHoldDuration:
            return "InvalidHoldDuration { index: " + index_text(index) + " }";
        case Kind::InvalidRampRate:
            return "InvalidRampRate { index: " + index_text(index) + " }";
        case Kind::InvalidRampDuration:
            return "InvalidRampDuration { index: " + index_text(index) + " }";
        case Kind::AmbiguousRamp:
            return "AmbiguousRamp { index: " + index_text(index) + " }";
    }
    return {};
}

Result<void, ValidationError> validate_program(const Program& program) {
    if (is_blank(program.name)) return err(ValidationError::empty_name());
    const auto& steps = program.steps;
    // This must precede the next two checks: front() and back() are undefined on an empty vector,
    // and one step cannot be both start and end.
    if (steps.size() < 2) return err(ValidationError::missing_start_or_end());
    if (steps.front().kind() != StepKind::Start) return err(ValidationError::first_must_be_start());
    if (steps.back().kind() != StepKind::End) return err(ValidationError::last_must_be_end());

    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (const RampStep* r = steps[i].as_ramp()) {
            // NaN compares false with both bounds, so isfinite has to catch it. The comparisons
            // are strict, so a target equal to a bound passes.
            if (!std::isfinite(r->target_c) || r->target_c < kiln::min_target_c || r->target_c > kiln::max_target_c) {
                return err(ValidationError::implausible_temp(i, r->target_c));
            }
            // Testing for both values first means a rate of 0 given with a duration of 10 is
            // reported as ambiguous, not as a bad rate. A ramp with neither value passes.
            if (r->rate_c_per_min && r->duration_min) return err(ValidationError::ambiguous_ramp(i));
            if (r->rate_c_per_min && !positive_finite(*r->rate_c_per_min)) {
                return err(ValidationError::invalid_ramp_rate(i));
            }
            if (r->duration_min && !positive_finite(*r->duration_min)) {
                return err(ValidationError::invalid_ramp_duration(i));
            }
        } else if (const HoldStep* h = steps[i].as_hold()) {
            // Steps that are neither ramp nor hold get no check here, so further start or end
            // steps may stand in the middle.
            if (!positive_finite(h->duration_min)) return err(ValidationError::invalid_hold_duration(i));
        }
    }
    return {};
}

}  // namespace orvo_core
