#pragma once
// The program file: one Program as a pretty-printed JSON document (keys "id", "name", "created_at",
// "updated_at", "steps"; each step tagged by "type").

#include <string>
#include <string_view>

#include "orvo_core/src/json_text.hpp"
#include "orvo_core/src/program.hpp"
#include "orvo_core/src/result.hpp"

namespace orvo_core {

// The file text of a program. Throws JsonWriteError for a number that is not finite, which a program that
// passed validation never holds.
std::string program_to_json(const Program& program);

// Reads a whole file text; any failure makes the whole text unreadable. Not validated.
Result<Program, JsonError> program_from_json(std::string_view text);

}  // namespace orvo_core
