#pragma once
// Whether a program may be stored or run. The first problem found is reported; its German text reaches the
// operator inside the storage or runner error.

#include <cstddef>
#include <string>

#include "orvo_core/src/program.hpp"
#include "orvo_core/src/result.hpp"

namespace orvo_core {

struct ValidationError {
    enum class Kind {
        MissingStartOrEnd,
        FirstMustBeStart,
        LastMustBeEnd,
        EmptyName,
        ImplausibleTemp,      // index, temp_c
        InvalidHoldDuration,  // index
        InvalidRampRate,      // index
        InvalidRampDuration,  // index
        AmbiguousRamp,        // index
    };

    Kind kind = Kind::MissingStartOrEnd;
    // Position of the offending step, counted from 0; meaningful for the per-step kinds only.
    std::size_t index = 0;
    // The offending target temperature; meaningful for ImplausibleTemp only.
    double temp_c = 0.0;

    static ValidationError missing_start_or_end() { return {Kind::MissingStartOrEnd}; }
    static ValidationError first_must_be_start() { return {Kind::FirstMustBeStart}; }
    static ValidationError last_must_be_end() { return {Kind::LastMustBeEnd}; }
    static ValidationError empty_name() { return {Kind::EmptyName}; }
    static ValidationError implausible_temp(std::size_t i, double t) { return {Kind::ImplausibleTemp, i, t}; }
    static ValidationError invalid_hold_duration(std::size_t i) { return {Kind::InvalidHoldDuration, i}; }
    static ValidationError invalid_ramp_rate(std::size_t i) { return {Kind::InvalidRampRate, i}; }
    static ValidationError invalid_ramp_duration(std::size_t i) { return {Kind::InvalidRampDuration, i}; }
    static ValidationError ambiguous_ramp(std::size_t i) { return {Kind::AmbiguousRamp, i}; }

    // The German display text, e.g. "Schritt 1: Rate muss größer als 0 sein".
    std::string text() const;
    // The variant with its fields, e.g. "ImplausibleTemp { index: 1, temp_c: 1400.5 }".
    std::string debug() const;

    friend bool operator==(const ValidationError&, const ValidationError&) = default;
};

// Success, or the first ValidationError in check order: name, step count, first, last, then each step.
Result<void, ValidationError> validate_program(const Program& program);

}  // namespace orvo_core
