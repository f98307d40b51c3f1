/*
 * Walks the text one UTF-16 unit at a time and returns a description of the first offending
 * character, or of an isolate still open once the text has ended.
 */
#include "orvo_test_support/src/bidi_leak.hpp"

namespace orvo_test {

std::string bidi_leak(const QString& text) {
    // Counts isolates awaiting their pop: U+2068 then U+2069 gives 1, then 0. A lone U+2069 gives
    // -1 and is reported at once, so a later U+2068 cannot balance it.
    int open = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool embedding = c >= 0x202a && c <= 0x202e;
        const bool mark = c == 0x200e || c == 0x200f || c == 0x061c;
        const bool other_isolate = c == 0x2066 || c == 0x2067;
        const std::string at = " at " + std::to_string(i) + " of \"" + text.toStdString() + "\"";
        if (embedding || mark || other_isolate) {
            return "U+" + QString::number(c, 16).toStdString() + at;
        }
        if (c == 0x2068) {
            ++open;
        } else if (c == 0x2069 && --open < 0) {
            return "a pop without its isolate" + at;
        }
    }
    return open == 0 ? std::string() : "an isolate left open in \"" + text.toStdString() + "\"";
}

}  // namespace orvo_test
