#pragma once
// The texts the features write into the view-model, from the core's UTF-8 strings.

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvo_ui::bridge {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// The lines joined with line feeds, as the Wi-Fi and version logs show them.
QString join_lines(const std::vector<std::string>& lines);

// What a text from outside is, for the screens: a tool's output or a server's answer, or a name that one of
// them chose (an SSID, a branch, a commit's subject or author, a release).
enum class OutsideText {
    // A name shown in a list row or inside a text of ours.
    name,
    // One progress line of a log.
    line,
    // A status or failure text, shown in a banner and kept in a log; may span several lines.
    message,
};

// The most characters (code points, the "…" of a cut included) shown of each kind. The screens lay out and
// wrap whatever they are given: one megabyte of a tool's error freezes the window for a minute, and a few
// hundred megabytes take it down. These are far above any real name, line or message.
inline constexpr std::size_t outside_name_limit = 100;
inline constexpr std::size_t outside_line_limit = 300;
inline constexpr std::size_t outside_message_limit = 600;

// The text from outside as the screens show it:
// - control characters other than line feed and tab written out as "\x1b", and the bidirectional formatting
//   characters (U+202A to U+202E, U+2066 to U+2069, U+200E, U+200F, U+061C) as "\u202e": a text shown with
//   others is one paragraph for the layout, so an override in one line would mirror every line after it;
// - bytes that are not UTF-8 replaced by U+FFFD;
// - cut after at most the kind's limit, where a character begins (never inside a written-out one or between
//   a letter and its marks), and then ending with "…";
// - a name besides isolated (U+2068 … U+2069), so that its own direction cannot reorder the text around it.
// Reads no further into the text than the limit needs, however long the text is.
std::string shown_outside(std::string_view text, OutsideText kind);

}  // namespace orvo_ui::bridge
