/*
 * Assembles the expected file from raw string pieces with the three arguments spliced in between.
 */
#include "orvo_test_support/src/sample_file.hpp"

namespace orvo_test {

// The arguments are inserted without escaping, so they must hold nothing that JSON would escape,
// such as a quote.
std::string sample_program_file(std::string_view id, std::string_view created_at, std::string_view updated_at) {
    // Indentation, key order and number forms such as 200.0 are all part of the text, and no line
    // feed follows the last brace.
    return R"({
  "id": ")" + std::string(id) + R"(",
  "name": "Beispiel Glasur",
  "created_at": ")" + std::string(created_at) + R"(",
  "updated_at": ")" + std::string(updated_at) + R"(",
  "steps": [
    {
      "type": "start",
      "notify": true,
      "note": "Ofen beladen"
    },
    {
      "type": "heat",
      "target_c": 200.0,
      "rate_c_per_min": 60.0,
      "time_unit": "minutes",
      "notify": false
    },
    {
      "type": "hold",
      "duration_min": 1.0,
      "time_unit": "minutes",
      "notify": true
    },
    {
      "type": "cool",
      "target_c": 80.0,
      "time_unit": "minutes",
      "notify": false
    },
    {
      "type": "end",
      "notify": true,
      "note": "Fertig"
    }
  ]
})";
}

}  // namespace orvo_test
