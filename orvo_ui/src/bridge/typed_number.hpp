#pragma once
// The number parser of the step panel's fields, as the operator types a number on the on-screen keyboard. No Qt,
// so the fuzz build can feed it arbitrary text.

#include <optional>
#include <string_view>

namespace orvo_ui::bridge::editor {

// A number as the operator types it: surrounding Unicode white space is ignored, "," counts as ".", then a
// decimal floating-point number with optional sign and exponent, or inf/infinity/nan in any letter case.
// Anything else (inner spaces, thousands separators, hex) gives nothing.
std::optional<double> parse_number(std::string_view text);

}  // namespace orvo_ui::bridge::editor
