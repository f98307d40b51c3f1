#pragma once
// Text helpers of the version back end.

#include <string>
#include <string_view>
#include <vector>

#include "orvo_core/src/unicode_text.hpp"

namespace orvo_deploy {

// The text without leading and trailing Unicode white space (the White_Space property, line breaks included).
// Control characters such as the unit separator are not white space and stay.
inline std::string_view trim(std::string_view utf8) { return orvo_core::trim_white_space(utf8); }

// True when nothing is left of the text after trim().
using orvo_core::is_blank;

// The tokens of the text between runs of Unicode white space, in order; never an empty one.
std::vector<std::string_view> split_white_space(std::string_view utf8);

// The text with the user information of every URL in it ("https://user:secret@host/...") replaced by "***",
// so that an address with credentials can be shown in a progress line or an error text. Everything else,
// addresses without credentials included, stays as it is.
std::string mask_url_credentials(std::string_view text);

}  // namespace orvo_deploy
