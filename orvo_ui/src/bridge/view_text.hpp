#pragma once
// The texts the features write into the view-model, from the core's UTF-8 strings.

#include <QString>
#include <string>
#include <vector>

namespace orvo_ui::bridge {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// The lines joined with line feeds, as the Wi-Fi and version logs show them.
QString join_lines(const std::vector<std::string>& lines);

}  // namespace orvo_ui::bridge
