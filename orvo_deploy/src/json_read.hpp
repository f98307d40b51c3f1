#pragma once
// Strict JSON reading for the files of the version back end: one value, nothing after it, and no key given
// twice in one object (a plain parse would silently keep the last one).

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvo_deploy {

// The parsed value, or nothing on any error.
std::optional<nlohmann::json> parse_json_strict(std::string_view text);

}  // namespace orvo_deploy
