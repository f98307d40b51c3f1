#include "orvo_ui/src/bridge/view_text.hpp"

#include <unicode/ubrk.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace orvo_ui::bridge {

namespace {

std::size_t limit_of(OutsideText kind) {
    switch (kind) {
        case OutsideText::name:
            return outside_name_limit;
        case OutsideText::line:
            return outside_line_limit;
        case OutsideText::message:
            break;
    }
    return outside_message_limit;
}

bool is_bidi_control(UChar32 c) {
    return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x200e || c == 0x200f || c == 0x061c;
}

bool is_written_out_control(UChar32 c) { return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7f; }

void append_hex(std::string& out, UChar32 c, int digits) {
    static constexpr char hex[] = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += hex[(c >> shift) & 0xf];
    }
}

// `c` is a code point that U8_NEXT decoded, or U+FFFD.
void append_utf8(std::string& out, UChar32 c) {
    char bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, c);
    out.append(bytes, static_cast<std::size_t>(length));
}

// Where the shown text of one character of the input begins: its byte in the shown text, and how many
// characters the shown text holds before it.
struct Piece {
    std::size_t byte;
    std::size_t count;
};

// Whether the shown text may be cut at this byte without parting a letter from its marks (or the halves of a
// flag, or the parts of a joined emoji). Without a working break iterator every character start will do.
class GraphemeBoundaries {
public:
    explicit GraphemeBoundaries(const std::string& utf8) {
        UErrorCode status = U_ZERO_ERROR;
        text_.reset(utext_openUTF8(nullptr, utf8.data(), static_cast<std::int64_t>(utf8.size()), &status));
        breaks_.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
        if (U_SUCCESS(status)) {
            ubrk_setUText(breaks_.get(), text_.get(), &status);
        }
        ok_ = U_SUCCESS(status);
    }

    bool at(std::size_t byte) const {
        return !ok_ || byte == 0 || ubrk_isBoundary(breaks_.get(), static_cast<std::int32_t>(byte)) != 0;
    }

private:
    struct CloseText {
        void operator()(UText* t) const { utext_close(t); }
    };
    struct CloseBreaks {
        void operator()(UBreakIterator* b) const { ubrk_close(b); }
    };
    std::unique_ptr<UText, CloseText> text_;
    std::unique_ptr<UBreakIterator, CloseBreaks> breaks_;
    bool ok_ = false;
};

}  // namespace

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

std::string shown_outside(std::string_view text, OutsideText kind) {
    const std::size_t limit = limit_of(kind);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::string out;
    std::vector<Piece> pieces;
    std::size_t count = 0;
    std::size_t pos = 0;
    // One character past the limit is enough to know that the text is cut and where a cut may fall.
    while (pos < text.size() && count <= limit) {
        pieces.push_back(Piece{out.size(), count});
        // One character at a time through a window of at most four bytes, so that ICU's 32-bit offsets never
        // limit the length of the text.
        const auto window = static_cast<std::int32_t>(std::min<std::size_t>(U8_MAX_LENGTH, text.size() - pos));
        std::int32_t step = 0;
        UChar32 c = 0;
        U8_NEXT(bytes + pos, step, window, c);
        pos += static_cast<std::size_t>(step);
        if (c < 0) {
            append_utf8(out, 0xfffd);
            count += 1;
        } else if (is_written_out_control(c)) {
            out += "\\x";
            append_hex(out, c, 2);
            count += 4;
        } else if (is_bidi_control(c)) {
            out += "\\u";
            append_hex(out, c, 4);
            count += 6;
        } else {
            append_utf8(out, c);
            count += 1;
        }
    }
    if (pos < text.size() || count > limit) {
        // Room for the "…": the last piece that starts at most one character before the limit and at a
        // boundary of what the reader sees as one character.
        const GraphemeBoundaries boundaries(out);
        std::size_t cut = 0;
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            if (it->count + 1 <= limit && boundaries.at(it->byte)) {
                cut = it->byte;
                break;
            }
        }
        out.resize(cut);
        out += "\u2026";
    }
    if (kind == OutsideText::name) {
        return "\u2068" + out + "\u2069";
    }
    return out;
}

}  // namespace orvo_ui::bridge
