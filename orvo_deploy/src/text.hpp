#pragma once
// Text helpers of the version back end.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_core/src/unicode_text.hpp"

namespace orvo_deploy {

// The text without leading and trailing Unicode white space (the White_Space property, line breaks included).
// Control characters such as the unit separator are not white space and stay.
inline std::string_view trim(std::string_view utf8) { return orvo_core::trim_white_space(utf8); }

// The text without leading and trailing Unicode white space, cut in place: no copy of what is kept.
std::string trimmed(std::string utf8);

// True when nothing is left of the text after trim().
using orvo_core::is_blank;

// The tokens of the text between runs of Unicode white space, in order; never an empty one.
std::vector<std::string_view> split_white_space(std::string_view utf8);

// The first `count` lines of a text (lines end at "\n"; a line break at the very end starts no further line),
// and how many lines that are not blank follow them.
struct FirstLines {
    std::string_view head;
    std::size_t more = 0;
};
FirstLines first_lines(std::string_view text, std::size_t count);

// "{count} weitere {what} nicht angezeigt (höchstens {shown})": the progress line of a list that was cut.
std::string left_out_text(std::size_t count, std::string_view what, std::size_t shown);

// The text with the user information of every URL in it ("https://user:secret@host/...") replaced by "***",
// so that an address with credentials can be shown in a progress line or an error text. Everything else,
// addresses without credentials included, stays as it is.
std::string mask_url_credentials(std::string_view text);

}  // namespace orvo_deploy
