#pragma once
// Unicode-aware text checks shared by the core.

#include <string_view>

namespace orvo_core {

// The UTF-8 text without leading and trailing Unicode white space (the White_Space property). A byte sequence
// that is not valid UTF-8 is not white space, so trimming stops at it.
std::string_view trim_white_space(std::string_view utf8);

// True when the UTF-8 text is empty or holds only Unicode white space (the White_Space property).
// A byte sequence that is not valid UTF-8 counts as non-blank.
bool is_blank(std::string_view utf8);

}  // namespace orvo_core
