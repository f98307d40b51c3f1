/*
 * Parses JSON text while a callback watches the keys, so that a key repeated within one object
 * rejects the whole text.
 */
#include "orvo_deploy/src/json_read.hpp"

#include <set>
#include <string>
#include <vector>

namespace orvo_deploy {

std::optional<nlohmann::json> parse_json_strict(std::string_view text) {
    // One key set for each open object, innermost last: {"a": {"a": 1}} passes, {"a": 1, "a": 2}
    // does not.
    std::vector<std::set<std::string>> open_objects;
    bool duplicate = false;
    auto check = [&](int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
                open_objects.emplace_back();
                break;
            case Event::object_end:
                if (!open_objects.empty()) open_objects.pop_back();
                break;
            case Event::key:
                if (!open_objects.empty() && parsed.is_string() &&
                    !open_objects.back().insert(parsed.get_ref<const std::string&>()).second) {
                    duplicate = true;
                }
                break;
            default:
                break;
        }
        // Keeps the value; returning false would drop it from the result.
        return true;
    };
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), check, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error shows up as a discarded value.
    if (duplicate || value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace orvo_deploy
