#include "orvo_ui/src/bridge/view_text.hpp"

namespace orvo_ui::bridge {

QString join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += lines[i];
    }
    return qs(text);
}

}  // namespace orvo_ui::bridge
