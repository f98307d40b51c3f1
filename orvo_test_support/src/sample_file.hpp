#pragma once
// The exact file text of the sample program (orvo_core::sample_program), as the program store writes it.

#include <string>
#include <string_view>

namespace orvo_test {

// With the given id and the two times in their RFC 3339 form.
std::string sample_program_file(std::string_view id, std::string_view created_at, std::string_view updated_at);

}  // namespace orvo_test
