#pragma once
// The failure of reading or writing a JSON file, on its own so that the error types that wrap it (storage,
// settings) need nothing else of the JSON layer.

#include <string>

namespace orvo_core {

// A reader's or writer's failure; the reader's text ends in " at line L column C".
struct JsonError {
    std::string message;

    const std::string& text() const { return message; }

    friend bool operator==(const JsonError&, const JsonError&) = default;
};

}  // namespace orvo_core
