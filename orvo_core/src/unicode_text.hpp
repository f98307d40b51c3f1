#pragma once
// Unicode-aware text checks shared by the core.

#include <string_view>

namespace orvo_core {

// True when the UTF-8 text is empty or holds only Unicode white space (the White_Space property).
// A byte sequence that is not valid UTF-8 counts as non-blank.
bool is_blank(std::string_view utf8);

}  // namespace orvo_core
