/*
 * Turns JSON text into a tree of nodes and typed values, and turns values back into indented text.
 * Reading tries the quick FastReader first and falls back to the nlohmann parser, feeding
 * TreeBuilder, whenever the first one refuses, so syntax errors are worded in one place only. Each
 * node keeps the offset where it ends, and JsonContext turns that offset into a line and column
 * when a typed read fails. Writing goes either through a finished library document or step by step
 * through JsonWriter; both use the same number and indentation helpers, so their layout agrees.
 */
#include "orvo_core/src/json_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

#include <nlohmann/json.hpp>

#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/rfc3339.hpp"

namespace orvo_core {

namespace {

using ojson = nlohmann::ordered_json;

// A 64-bit integer takes at most 20 characters with its sign, so the buffer cannot overflow and
// the error code needs no check.
template <class T>
void append_integer(std::string& out, T value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    out.append(buf, end);
}

void append_escaped(std::string& out, const std::string& text) {
    // nlohmann's serializer escapes exactly the quotation mark, the backslash and U+0000 … U+001F (as \b, \t,
    // \n, \f, \r or \u00xx in lower-case hex) and leaves "/" and every non-ASCII character as UTF-8.
    out += ojson(text).dump(-1, ' ', false, ojson::error_handler_t::replace);
}

// Two spaces per level. The depth must not be negative, as the cast would turn it into a huge
// count.
void append_indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

// The escaping of append_escaped without building a library value, for ASCII text; anything else (where the
// library also mends broken UTF-8) goes through append_escaped itself.
void append_string(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    // The whole text is scanned before anything is written, so the switch to append_escaped
    // happens while `out` is still untouched and cannot leave half a string behind.
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            append_escaped(out, std::string(text));
            return;
        }
    }
    out += '"';
    std::size_t plain = 0;  // start of the run not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Copies the plain run in front of the special character in one go; two special characters
        // in a row give an empty run. The next run starts after the character, whose escape is
        // added below.
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                const char u[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xf]};
                out.append(u, sizeof u);
                break;
            }
        }
    }
    // The run after the last escape, or the whole text when nothing needed escaping.
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

// Writes one value without leading indentation: the caller has already placed the cursor. `depth`
// is the level of the value itself, so items go one level deeper and the closing bracket returns
// to `depth`. The recursion goes as deep as the document is nested.
void write_value(std::string& out, const ojson& v, int depth) {
    switch (v.type()) {
        case ojson::value_t::null:
        case ojson::value_t::discarded:
            out += "null";
            return;
        case ojson::value_t::boolean:
            out += v.get<bool>() ? "true" : "false";
            return;
        case ojson::value_t::number_integer:
            append_integer(out, v.get<std::int64_t>());
            return;
        case ojson::value_t::number_unsigned:
            append_integer(out, v.get<std::uint64_t>());
            return;
        case ojson::value_t::number_float:
            // Throws for NaN and infinities, which leaves `out` filled up to this point;
            // write_pretty_json keeps its text in a local, so a caller sees no partial document.
            out += format_json_number(v.get<double>());
            return;
        case ojson::value_t::string:
            append_escaped(out, v.get_ref<const std::string&>());
            return;
        // JSON has no form for raw bytes, so the content is dropped and null stands in its place.
        case ojson::value_t::binary:
            out += "null";
            return;
        case ojson::value_t::array: {
            // Empty containers stay on one line; without this case they would be spread over
            // several.
            if (v.empty()) {
                out += "[]";
                return;
            }
            out += "[\n";
            bool first = true;
            for (const auto& item : v) {
                // The separator goes in front of each item but the first, so no comma is left
                // before the closing bracket.
                if (!first) out += ",\n";
                first = false;
                append_indent(out, depth + 1);
                write_value(out, item, depth + 1);
            }
            out += '\n';
            append_indent(out, depth);
            out += ']';
            return;
        }
        case ojson::value_t::object: {
            if (v.empty()) {
                out += "{}";
                return;
            }
            out += "{\n";
            bool first = true;
            // An ordered_json object keeps its insertion order, so the members come out in the
            // order in which they were added.
            for (const auto& [key, item] : v.items()) {
                if (!first) out += ",\n";
                first = false;
                append_indent(out, depth + 1);
                append_escaped(out, key);
                out += ": ";
                write_value(out, item, depth + 1);
            }
            out += '\n';
            append_indent(out, depth);
            out += '}';
            return;
        }
    }
}

// ---- reading

constexpr std::size_t kMaxDepth = 128;

// An input iterator over the text that tells the parser's owner how far the parser has read, so every parsed
// value can be given the offset where it ends.
class TrackingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator() = default;
    // Copies of an iterator share the variable behind `latest`, so progress is reported whichever
    // copy the parser advances. The end iterator gets a null pointer because it has nothing to
    // report.
    TrackingIterator(const char* p, const char** latest) : p_(p), latest_(latest) {}

    reference operator*() const { return *p_; }
    TrackingIterator& operator++() {
        ++p_;
        if (latest_ != nullptr) *latest_ = p_;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator old = *this;
        ++*this;
        return old;
    }
    // Compares positions only; the start and end iterators differ in `latest_` and must still
    // become equal at the end of the text.
    friend bool operator==(const TrackingIterator& a, const TrackingIterator& b) { return a.p_ == b.p_; }

private:
    const char* p_ = nullptr;
    const char** latest_ = nullptr;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Receives the parser's events and builds the tree in place. stack_ points at the containers still
// open, the innermost last, and slot() finds the place of the next value from it. The pointers
// stay valid because only the innermost container's list grows: a parent gets its next item after
// the child has been closed and popped. The root lies inside the builder, so the builder must not
// be moved while parsing.
class TreeBuilder {
public:
    TreeBuilder(std::string_view text, const char** latest) : text_(text), latest_(latest) {}

    bool null() { return leaf(JsonNode::Type::Null, read()); }
    bool boolean(bool b) {
        JsonNode& n = slot();
        n.type = JsonNode::Type::Boolean;
        n.boolean = b;
        n.end = read();
        return true;
    }
    // Negative numbers arrive here, and so does "-0" with the value 0. Keeping non-negative values
    // as Unsigned means that the typed readers can treat Integer as "below zero".
    bool number_integer(std::int64_t v) {
        JsonNode& n = slot();
        if (v >= 0) {
            n.type = JsonNode::Type::Unsigned;
            n.unsigned_value = static_cast<std::uint64_t>(v);
        } else {
            n.type = JsonNode::Type::Integer;
            n.integer = v;
        }
        n.end = number_end();
        return true;
    }
    bool number_unsigned(std::uint64_t v) {
        JsonNode& n = slot();
        n.type = JsonNode::Type::Unsigned;
        n.unsigned_value = v;
        n.end = number_end();
        return true;
    }
    // The second argument is the number's source text, which is not kept.
    bool number_float(double v, const std::string&) {
        JsonNode& n = slot();
        n.type = JsonNode::Type::Float;
        n.number = v;
        n.end = number_end();
        return true;
    }
    bool string(std::string& s) {
        JsonNode& n = slot();
        n.type = JsonNode::Type::String;
        n.string = std::move(s);
        n.end = read();
        return true;
    }
    // JSON text cannot contain a binary value; the method is there because the handler interface
    // requires it.
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(JsonNode::Type::Object); }
    // Adds the member with a placeholder value, which the next event fills through slot(). At this
    // moment the parser has read just past the key's closing quote, so read() gives the key's end.
    // A repeated key becomes a second member, which leaves the detection of duplicates to the
    // typed readers.
    bool key(std::string& k) {
        JsonNode* obj = stack_.back();
        obj->members.push_back(JsonMember{std::move(k), read(), JsonNode{}});
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(JsonNode::Type::Array); }
    bool end_array() { return close(); }
    // Keeps the reason and the offset for the caller; returning false ends the parse.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        // nlohmann's texts read "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error
        // while parsing …"; the reason is kept and the position is given in this layer's own form.
        std::string what = ex.what();
        // The bracketed prefix goes first. The part up to the colon is then cut only when the text
        // starts with "parse error", so another kind of message, such as a number overflow, keeps
        // its full wording even if it contains a colon.
        if (auto bracket = what.find("] "); bracket != std::string::npos) what.erase(0, bracket + 2);
        if (what.rfind("parse error", 0) == 0) {
            if (auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
        }
        error_message_ = std::move(what);
        error_end_ = position;
        return false;
    }

    JsonNode& root() { return root_; }
    bool has_root() const { return has_root_; }
    const std::optional<std::string>& error_message() const { return error_message_; }
    std::size_t error_end() const { return error_end_; }

private:
    // `*latest_` starts at the text's first character, so the difference is the count of
    // characters read so far.
    std::size_t read() const { return static_cast<std::size_t>(*latest_ - text_.data()); }

    // The parser reads one character past a number unless the text ends with it; a number always ends in a digit.
    std::size_t number_end() const {
        // In "[12,3]" the comma has been read too, so position 4 becomes 3. In "[12]" the position
        // equals the text's size, yet the last character is a bracket, so 4 becomes 3 as well.
        // Only for a text such as "12", which ends in a digit, does the position stand.
        const std::size_t pos = read();
        if (pos == text_.size() && pos > 0 && is_digit(text_[pos - 1])) return pos;
        return pos > 0 ? pos - 1 : 0;
    }

    // Gives the place of the next value: the root when nothing is open, a new element in an array,
    // or the value of the member that key() added last. In an array each call appends an element,
    // so it must be called exactly once per value.
    JsonNode& slot() {
        if (stack_.empty()) {
            has_root_ = true;
            return root_;
        }
        JsonNode* top = stack_.back();
        if (top->type == JsonNode::Type::Array) return top->items.emplace_back();
        return top->members.back().value;
    }

    bool leaf(JsonNode::Type type, std::size_t end) {
        JsonNode& n = slot();
        n.type = type;
        n.end = end;
        return true;
    }

    bool open(JsonNode::Type type) {
        // Checked before slot(), so a refused container leaves no node behind. With the limit of
        // 128, the container nested 129th is refused. The message is set here because the parser
        // does not call parse_error when a handler itself stops it.
        if (stack_.size() >= kMaxDepth) {
            error_message_ = "recursion limit exceeded";
            error_end_ = read();
            return false;
        }
        JsonNode& n = slot();
        n.type = type;
        stack_.push_back(&n);
        return true;
    }

    // The closing bracket has just been read, so the end lies right behind it. The end must be set
    // before the pop, which drops the pointer to this container.
    bool close() {
        stack_.back()->end = read();
        stack_.pop_back();
        return true;
    }

    std::string_view text_;
    // Points at the caller's variable that the iterators update; it must outlive the builder's
    // use.
    const char** latest_;
    JsonNode root_;
    bool has_root_ = false;
    // Open containers from the outermost to the innermost; not owned, they point into root_.
    std::vector<JsonNode*> stack_;
    std::optional<std::string> error_message_;
    std::size_t error_end_ = 0;
};

bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The reader of well-formed text: builds the very tree the library's parser gives through TreeBuilder (the same
// types, values and end offsets), several times faster, and refuses anything else (a syntax error, nesting past
// the limit, a byte order mark, an integer beyond 64 bits, a number beyond the double range), which is then left
// to the library's parser and its error texts.
class FastReader {
public:
    // A null sink means that the whole tree is built. The text is not copied and must outlive the
    // reader.
    FastReader(std::string_view text, JsonElementSink* sink) : text_(text), sink_(sink) {}

    // Meant for one call per reader, since the position and the array count are not reset. On
    // false, `root` may be partly filled and the sink may already have received elements, so the
    // caller has to discard the one and restart the other.
    bool document(JsonNode& root) {
        skip_space();
        if (!value(root, 0, nullptr, 0, false)) return false;
        skip_space();
        return pos_ == text_.size();
    }

private:
    bool at_end() const { return pos_ >= text_.size(); }
    // The end of the text looks like a zero character. No token starts with one, so a missing
    // character and a real zero byte are both refused by the same tests.
    char peek() const { return at_end() ? '\0' : text_[pos_]; }

    void skip_space() {
        while (!at_end() && is_json_space(text_[pos_])) ++pos_;
    }

    // `open` counts the containers around the value; `key` and `index` place it in its container, for the sink.
    // `n` may hold an earlier value (the element slot of a handed-over array is used again and again, so that
    // its strings and lists keep their storage): every field is set anew.
    bool value(JsonNode& n, std::size_t open, const std::string* key, std::size_t index, bool in_handed) {
        n.boolean = false;
        n.integer = 0;
        n.unsigned_value = 0;
        n.number = 0.0;
        n.string.clear();
        const char c = peek();
        // The list of a matching container is kept: object() and array() overwrite its entries in
        // place and cut off the surplus. Lists of the other kinds are emptied, or old items would
        // remain in a node that is now a string or number.
        if (c != '[') n.items.clear();
        if (c != '{') n.members.clear();
        switch (c) {
            case '{':
                return object(n, open, in_handed);
            case '[':
                return array(n, open, key, index, in_handed);
            case '"':
                n.type = JsonNode::Type::String;
                if (!string(n.string)) return false;
                n.end = pos_;
                return true;
            case 't':
                return literal(n, "true", JsonNode::Type::Boolean, true);
            case 'f':
                return literal(n, "false", JsonNode::Type::Boolean, false);
            case 'n':
                return literal(n, "null", JsonNode::Type::Null, false);
            // Whatever starts no other value goes to number(), which refuses it unless it is a
            // minus sign or a digit.
            default:
                return number(n);
        }
    }

    bool literal(JsonNode& n, std::string_view word, JsonNode::Type type, bool b) {
        // substr stops at the end of the text, so a cut word such as "tru" merely compares
        // unequal. What follows the word is not looked at here: in "truex" the caller finds the x
        // where a comma, a bracket or the end must stand.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        n.type = type;
        n.boolean = b;
        n.end = pos_;
        return true;
    }

    bool object(JsonNode& n, std::size_t open, bool in_handed) {
        // `open` is 0 for the root, so 128 nested containers pass and the next one is refused, the
        // same limit as in TreeBuilder.
        if (open >= kMaxDepth) return false;
        n.type = JsonNode::Type::Object;
        ++pos_;
        skip_space();
        // An empty object is accepted only here, right after the brace. After a comma the loop
        // demands a quotation mark, so a trailing comma as in {"a":1,} is refused.
        if (peek() == '}') {
            ++pos_;
            n.members.clear();
            n.end = pos_;
            return true;
        }
        std::size_t count = 0;
        for (;;) {
            if (peek() != '"') return false;
            // Reuses a member left over from an earlier value where there is one. The reference
            // holds through the nested value() call, since that call fills `m.value` and does not
            // add to this list.
            JsonMember& m = count < n.members.size() ? n.members[count] : n.members.emplace_back();
            ++count;
            if (!string(m.key)) return false;
            m.key_end = pos_;
            skip_space();
            if (peek() != ':') return false;
            ++pos_;
            skip_space();
            if (!value(m.value, open + 1, &m.key, 0, in_handed)) return false;
            skip_space();
            const char c = peek();
            // Steps over the character before it is known to be valid. At the end of the text this
            // goes one past it, which at_end() allows for, and the zero from peek() then leads to
            // the refusal.
            ++pos_;
            if (c == '}') break;
            if (c != ',') return false;
            skip_space();
        }
        // Drops members left from a longer earlier value: if the node held five and this object
        // has three, the last two go.
        n.members.erase(n.members.begin() + static_cast<std::ptrdiff_t>(count), n.members.end());
        n.end = pos_;
        return true;
    }

    bool array(JsonNode& n, std::size_t open, const std::string* key, std::size_t index, bool in_handed) {
        if (open >= kMaxDepth) return false;
        n.type = JsonNode::Type::Array;
        // An array is handed over only if there is a sink, it is not the root, it lies in no array
        // already handed over, and the sink wants it. The order of the tests matters: takes() is
        // not asked about arrays that could not be handed over anyway.
        const bool hand_over = sink_ != nullptr && !in_handed && open > 0 && sink_->takes(open, key, index);
        // Handed-over arrays are numbered from 0 in document order. An empty one uses up a number
        // too, without any element() call.
        const std::size_t ordinal = hand_over ? handed_arrays_++ : 0;
        ++pos_;
        skip_space();
        if (peek() == ']') {
            ++pos_;
            n.items.clear();
            n.end = pos_;
            return true;
        }
        // Holds one element at a time when handing over, so that memory use follows the largest
        // element and not the length of the array.
        JsonNode element;
        std::size_t count = 0;
        for (;;) {
            JsonNode& slot = hand_over                  ? element
                             : count < n.items.size() ? n.items[count]
                                                      : n.items.emplace_back();
            // Arrays inside a handed-over element must stay part of that element, hence the flag
            // is passed down to every level below.
            if (!value(slot, open + 1, nullptr, count, in_handed || hand_over)) return false;
            ++count;
            // The element is complete here, but the next round reads into the same node, so its
            // content lasts only until then.
            if (hand_over) sink_->element(ordinal, element);
            skip_space();
            const char c = peek();
            ++pos_;
            if (c == ']') break;
            if (c != ',') return false;
            skip_space();
        }
        // A handed-over array keeps its type and end offset but has no items in the tree;
        // otherwise only leftovers beyond `count` are removed.
        n.items.erase(n.items.begin() + static_cast<std::ptrdiff_t>(hand_over ? 0 : count), n.items.end());
        n.end = pos_;
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    void digits() {
        while (!at_end() && digit(text_[pos_])) ++pos_;
    }

    // First walks over the number by JSON's grammar, then converts exactly that stretch. The walk
    // is needed because from_chars is less strict and would accept forms that JSON forbids, such
    // as "1." or "01".
    bool number(JsonNode& n) {
        const std::size_t start = pos_;
        const bool negative = peek() == '-';
        if (negative) ++pos_;
        // A leading zero stands alone. In "01" the walk stops after the 0 and the caller refuses
        // the 1 that follows.
        if (peek() == '0') {
            ++pos_;
        } else if (digit(peek())) {
            digits();
        } else {
            return false;
        }
        // The spelling decides the type, not the value: "1.0" and "1e2" become Float, while "1"
        // becomes Unsigned.
        bool fractional = false;
        if (peek() == '.') {
            fractional = true;
            ++pos_;
            if (!digit(peek())) return false;
            digits();
        }
        if (peek() == 'e' || peek() == 'E') {
            fractional = true;
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!digit(peek())) return false;
            digits();
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        n.end = pos_;
        if (fractional) {
            // Correctly rounded, as the library's strtod; what falls outside the double range is refused.
            double v = 0;
            const auto [ptr, ec] = std::from_chars(first, last, v);
            if (ec != std::errc() || ptr != last || !std::isfinite(v)) return false;
            n.type = JsonNode::Type::Float;
            n.number = v;
            return true;
        }
        if (negative) {
            std::int64_t v = 0;
            // Accepts down to -9223372036854775808; anything lower is out of range and goes to the
            // library's parser.
            const auto [ptr, ec] = std::from_chars(first, last, v);
            if (ec != std::errc() || ptr != last) return false;
            // "-0" is an integer 0, kept as TreeBuilder keeps every non-negative integer.
            if (v >= 0) {
                n.type = JsonNode::Type::Unsigned;
                n.unsigned_value = static_cast<std::uint64_t>(v);
            } else {
                n.type = JsonNode::Type::Integer;
                n.integer = v;
            }
            return true;
        }
        std::uint64_t v = 0;
        // Accepts up to 18446744073709551615. A larger integer is refused here, and the library's
        // parser then reads it as a floating point number.
        const auto [ptr, ec] = std::from_chars(first, last, v);
        if (ec != std::errc() || ptr != last) return false;
        n.type = JsonNode::Type::Unsigned;
        n.unsigned_value = v;
        return true;
    }

    static int hex_value(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u"; -1 when they are not there.
    long hex4() {
        // The length is checked first so that the loop stays inside the text. On failure the
        // position does not move.
        if (pos_ + 4 > text_.size()) return -1;
        long v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const int d = hex_value(text_[pos_ + i]);
            if (d < 0) return -1;
            // Builds the value from the highest digit down: "00e9" gives 14 × 16 + 9 = 233.
            v = v * 16 + d;
        }
        pos_ += 4;
        return v;
    }

    // Writes a code point in one to four bytes: the first byte holds the length mark and the top
    // bits, each further byte six bits. U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
    // Surrogates must have been joined or refused before, as they would be encoded like ordinary
    // code points.
    static void append_utf8(std::string& out, long cp) {
        const auto byte = [](long b) { return static_cast<char>(static_cast<unsigned char>(b)); };
        if (cp < 0x80) {
            out += byte(cp);
        } else if (cp < 0x800) {
            out += byte(0xC0 | (cp >> 6));
            out += byte(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += byte(0xE0 | (cp >> 12));
            out += byte(0x80 | ((cp >> 6) & 0x3F));
            out += byte(0x80 | (cp & 0x3F));
        } else {
            out += byte(0xF0 | (cp >> 18));
            out += byte(0x80 | ((cp >> 12) & 0x3F));
            out += byte(0x80 | ((cp >> 6) & 0x3F));
            out += byte(0x80 | (cp & 0x3F));
        }
    }

    // A string from its opening quote; leaves the position just past the closing one. Raw bytes must be
    // well-formed UTF-8 and not control characters, as the library requires.
    bool string(std::string& out) {
        ++pos_;
        out.clear();
        for (;;) {
            const std::size_t run = pos_;
            // Notes whether the run holds bytes from 0x80 on; the UTF-8 check is left out for pure
            // ASCII runs.
            bool wide = false;
            while (!at_end()) {
                const std::uint8_t kind = string_byte[static_cast<unsigned char>(text_[pos_])];
                if (kind == 0) {
                    ++pos_;
                } else if (kind == 2) {
                    wide = true;
                    ++pos_;
                } else {
                    break;
                }
            }
            if (at_end()) return false;
            const std::string_view raw = text_.substr(run, pos_ - run);
            // A run ends only at an ASCII byte or at the end of the text, so a well-formed
            // character is not split between two runs and each run can be checked on its own.
            if (wide && !is_valid_utf8(raw)) return false;
            out.append(raw);
            const char c = text_[pos_++];
            if (c == '"') return true;
            // What stopped the run is now a control character or a backslash. The first is
            // refused, and so is a backslash that ends the text, before the character behind it is
            // read.
            if (c != '\\' || at_end()) return false;
            switch (text_[pos_++]) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    long cp = hex4();
                    // Refuses missing hex digits and a low surrogate without a high one in front
                    // of it.
                    if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (text_.substr(pos_, 2) != "\\u") return false;
                        pos_ += 2;
                        const long low = hex4();
                        // Also catches the -1 of missing digits, which lies below the range.
                        if (low < 0xDC00 || low > 0xDFFF) return false;
                        // Each half carries ten bits. D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    append_utf8(out, cp);
                    break;
                }
                default:
                    return false;
            }
        }
    }

    // Per byte inside a string: 0 plain ASCII, 1 the end of a plain run (quotation mark, backslash, control
    // character), 2 part of a multi-byte character.
    static constexpr std::array<std::uint8_t, 256> string_byte = [] {
        // Computed at compile time, so the loop in string() costs one lookup per byte. Byte 0x7F
        // counts as plain, since JSON forbids only control characters below 0x20.
        std::array<std::uint8_t, 256> kinds{};
        for (std::size_t b = 0; b < 256; ++b) {
            kinds[b] = b < 0x20 || b == '"' || b == '\\' ? 1 : b >= 0x80 ? 2 : 0;
        }
        return kinds;
    }();

    std::string_view text_;
    JsonElementSink* sink_;
    std::size_t pos_ = 0;
    // The number for the next handed-over array.
    std::size_t handed_arrays_ = 0;
};

// After the library's parser built the whole tree: hands over what FastReader would have handed over, in the
// same order, and empties those arrays.
void hand_over(JsonNode& n, std::size_t depth, const std::string* key, std::size_t index, JsonElementSink& sink,
               std::size_t& handed) {
    // `depth` counts the containers around the node, as `open` does in FastReader, so the sink is
    // asked the same questions in both paths. Handed-over arrays are not searched further, which
    // keeps arrays nested in them part of their elements.
    if (n.type == JsonNode::Type::Array) {
        if (depth > 0 && sink.takes(depth, key, index)) {
            const std::size_t ordinal = handed++;
            for (const JsonNode& item : n.items) sink.element(ordinal, item);
            n.items.clear();
            // clear() alone would keep the list's storage for as long as the tree lives.
            n.items.shrink_to_fit();
            return;
        }
        for (std::size_t i = 0; i < n.items.size(); ++i) hand_over(n.items[i], depth + 1, nullptr, i, sink, handed);
    } else if (n.type == JsonNode::Type::Object) {
        for (JsonMember& m : n.members) hand_over(m.value, depth + 1, &m.key, 0, sink, handed);
    }
}

// Names a value for the "invalid type" and "invalid value" messages. Scalars show their content,
// so 5 becomes integer `5`; arrays and objects show only their kind, which keeps the message short
// however large they are.
std::string describe(const JsonNode& node) {
    switch (node.type) {
        case JsonNode::Type::Null:
            return "null";
        case JsonNode::Type::Boolean:
            return node.boolean ? "boolean `true`" : "boolean `false`";
        case JsonNode::Type::Integer: {
            std::string s = "integer `";
            append_integer(s, node.integer);
            return s + "`";
        }
        case JsonNode::Type::Unsigned: {
            std::string s = "integer `";
            append_integer(s, node.unsigned_value);
            return s + "`";
        }
        case JsonNode::Type::Float:
            // Never throws: the parser refuses numbers beyond the range of a double, so a parsed one is finite.
            return "floating point `" + format_json_number(node.number) + "`";
        case JsonNode::Type::String: {
            std::string s = "string ";
            // Escaping keeps the message on one line even when the string contains line breaks.
            append_escaped(s, node.string);
            return s;
        }
        case JsonNode::Type::Array:
            return "sequence";
        case JsonNode::Type::Object:
            return "map";
    }
    return "value";
}

std::string backticked_list(std::span<const std::string_view> names) {
    std::string s;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) s += ", ";
        s += "`";
        s += names[i];
        s += "`";
    }
    return s;
}

}  // namespace

// ---- writing

std::string format_json_number(double value) {
    // JSON has no spelling for NaN or infinity, so they are refused with an exception, before any
    // text exists.
    if (!std::isfinite(value)) {
        throw JsonWriteError(std::string("number is not finite: ") +
                             (std::isnan(value) ? "NaN" : value > 0 ? "inf" : "-inf"));
    }
    // The shortest round-trip digits come from to_chars in scientific form ("d.ddde±xx"); they are then laid out
    // as plain decimals where the magnitude allows and with a bare exponent otherwise.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    (void)ec;
    std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    std::string out;
    if (!sci.empty() && sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const std::size_t e_pos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e_pos)) {
        if (c != '.') digits += c;
    }
    int exponent = 0;
    std::string_view exp_text = sci.substr(e_pos + 1);
    // from_chars accepts a minus sign but no plus sign; with "+03" left as it is, the exponent
    // would stay 0.
    if (!exp_text.empty() && exp_text.front() == '+') exp_text.remove_prefix(1);
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

    // For 1234.5 the scientific form is 1.2345e+03: the digits are 12345, the exponent 3 and the
    // length 5, so k is -1 and kk is 4. The point goes after the fourth digit.
    const int length = static_cast<int>(digits.size());
    const int k = exponent - (length - 1);  // value = digits × 10^k
    const int kk = length + k;              // position of the decimal point within the digits
    // Whole numbers below 10^16. 100 has the digit 1 with k = 2, which gives "100.0"; the ".0"
    // makes the value read back as Float and not as an integer. Zero comes here too, as "0.0".
    if (k >= 0 && kk <= 16) {
        out += digits;
        out.append(static_cast<std::size_t>(k), '0');
        out += ".0";
    } else if (kk > 0 && kk <= 16) {
        out += digits.substr(0, static_cast<std::size_t>(kk));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(kk));
    } else if (kk > -5 && kk <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-kk), '0');
        out += digits;
    } else {
        // Everything else takes an exponent, counted from the first digit: 1e16 has kk = 17 and
        // prints as "1e16", and 1.5e-7 has kk = -6 and prints as "1.5e-7".
        out += digits[0];
        if (length > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        append_integer(out, kk - 1);
    }
    return out;
}

std::string write_pretty_json(const nlohmann::ordered_json& document) {
    std::string out;
    write_value(out, document, 0);
    return out;
}

// Puts the cursor where the next key or value belongs and must run before each of them. After a
// key the value follows on the same line. At the top level nothing is added. Otherwise filled_,
// with one entry per open container, tells whether a comma has to close the previous line.
void JsonWriter::next_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (filled_.empty()) return;
    out_ += filled_.back() ? ",\n" : "\n";
    filled_.back() = true;
    append_indent(out_, static_cast<int>(filled_.size()));
}

void JsonWriter::open(char bracket) {
    // Must come before the push: the bracket is itself a value of the parent, so the parent's
    // entry is the one to be marked as filled.
    next_value();
    out_ += bracket;
    filled_.push_back(false);
}

void JsonWriter::close(char bracket) {
    // Needs an open container. The entry is popped before the indentation is computed, so the
    // bracket lines up with the line on which its container began; an empty container closes right
    // behind its opening bracket.
    const bool filled = filled_.back();
    filled_.pop_back();
    if (filled) {
        out_ += '\n';
        append_indent(out_, static_cast<int>(filled_.size()));
    }
    out_ += bracket;
}

void JsonWriter::begin_object() { open('{'); }
void JsonWriter::end_object() { close('}'); }
void JsonWriter::begin_array() { open('['); }
void JsonWriter::end_array() { close(']'); }

// The key takes the comma and line break of its member; the flag then keeps the value from adding
// its own.
void JsonWriter::key(std::string_view name) {
    next_value();
    append_string(out_, name);
    out_ += ": ";
    after_key_ = true;
}

void JsonWriter::string(std::string_view text) {
    next_value();
    append_string(out_, text);
}

void JsonWriter::number(double value) {
    next_value();
    out_ += format_json_number(value);
}

void JsonWriter::integer(std::uint64_t value) {
    next_value();
    append_integer(out_, value);
}

void JsonWriter::boolean(bool value) {
    next_value();
    out_ += value ? "true" : "false";
}

// Appends the text as it stands, so it must already contain its line breaks, indentation and
// commas, including any needed before its first value. It needs an open container, which it marks
// as filled so that a later value gets its comma and the closing bracket its own line. Empty text
// changes nothing, and an otherwise empty container still closes on one line.
void JsonWriter::laid_out(std::string_view values) {
    if (values.empty()) return;
    out_ += values;
    filled_.back() = true;
}

// ---- reading

Result<JsonNode, JsonError> parse_json_document_by_library(std::string_view text) {
    JsonContext context(text);
    // Shared by the iterator, which moves it, and the builder, which reads it to give each node
    // its end offset.
    const char* latest = text.data();
    TreeBuilder builder(text, &latest);
    TrackingIterator first(text.data(), &latest);
    TrackingIterator last(text.data() + text.size(), nullptr);
    // The parser is told to stop after the first value, because what follows it is checked below
    // and reported in this layer's own words.
    const bool parsed = nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                                                  /*strict=*/false);
    if (!parsed || !builder.has_root()) {
        const std::string message = builder.error_message().value_or("EOF while parsing a value");
        return err(context.error_at(builder.error_end(), message));
    }
    JsonNode& root = builder.root();
    // Starts from the root's own end and not from the parser's position, which may lie one
    // character past a number.
    std::size_t i = root.end;
    while (i < text.size() && is_json_space(text[i])) ++i;
    // The offset just past the first stray character makes the column point at it: in "1 x" the x
    // has index 2 and is reported at column 3.
    if (i < text.size()) return err(context.error_at(i + 1, "trailing characters"));
    return std::move(root);
}

Result<JsonNode, JsonError> parse_json_document(std::string_view text) {
    JsonNode root;
    // A refusal carries no reason, so the text is read again from its start; the second reader
    // either accepts it or supplies the error.
    if (FastReader(text, nullptr).document(root)) return root;
    return parse_json_document_by_library(text);
}

Result<JsonNode, JsonError> parse_json_document(std::string_view text, JsonElementSink& sink) {
    JsonNode root;
    if (FastReader(text, &sink).document(root)) return root;
    auto whole = parse_json_document_by_library(text);
    // On an error the sink is not restarted, so it may still hold elements from the first attempt.
    if (!whole.ok()) return whole;
    // FastReader may have handed over some elements before it gave up. The sink is restarted
    // because the whole sequence follows once more, numbered from 0.
    sink.restart();
    std::size_t handed = 0;
    hand_over(whole.value(), 0, nullptr, 0, sink, handed);
    return whole;
}

JsonError JsonContext::error_at(std::size_t end, std::string_view message) const {
    // The clamp keeps the loop inside the text for offsets beyond its end.
    end = std::min(position(end), text_.size());
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text_[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    std::string s(message);
    s += " at line ";
    append_integer(s, line);
    s += " column ";
    append_integer(s, end - line_start);
    return JsonError{std::move(s)};
}

JsonError JsonContext::invalid_type(const JsonNode& node, std::string_view expected) const {
    return error_at(node.end, "invalid type: " + describe(node) + ", expected " + std::string(expected));
}

JsonError JsonContext::invalid_value(const JsonNode& node, std::string_view expected) const {
    return error_at(node.end, "invalid value: " + describe(node) + ", expected " + std::string(expected));
}

JsonError JsonContext::unknown_variant(const JsonNode& node, std::string_view variant,
                                       std::span<const std::string_view> expected) const {
    std::string s = "unknown variant `";
    s += variant;
    s += "`, expected ";
    // The wording follows the count: `a` for one name, `a` or `b` for two, and one of `a`, `b`,
    // `c` for more.
    if (expected.size() == 1) {
        s += backticked_list(expected);
    } else if (expected.size() == 2) {
        s += "`" + std::string(expected[0]) + "` or `" + std::string(expected[1]) + "`";
    } else {
        s += "one of " + backticked_list(expected);
    }
    return error_at(node.end, s);
}

// Integers are accepted as well, so a file may say 5 for 5.0. Beyond 2^53 the conversion can round
// to a neighbouring value.
Result<double, JsonError> JsonContext::read_f64(const JsonNode& node) const {
    switch (node.type) {
        case JsonNode::Type::Float:
            return node.number;
        case JsonNode::Type::Unsigned:
            return static_cast<double>(node.unsigned_value);
        case JsonNode::Type::Integer:
            return static_cast<double>(node.integer);
        default:
            return err(invalid_type(node, "f64"));
    }
}

Result<bool, JsonError> JsonContext::read_bool(const JsonNode& node) const {
    if (node.type != JsonNode::Type::Boolean) return err(invalid_type(node, "a boolean"));
    return node.boolean;
}

Result<std::string, JsonError> JsonContext::read_string(const JsonNode& node) const {
    if (node.type != JsonNode::Type::String) return err(invalid_type(node, "a string"));
    return node.string;
}

Result<std::uint32_t, JsonError> JsonContext::read_u32(const JsonNode& node) const {
    // Both readers store non-negative integers as Unsigned, so Integer here means a negative
    // number: the right kind, but out of range. A number written as 3.0 is a Float and is refused
    // as the wrong type.
    if (node.type == JsonNode::Type::Integer) return err(invalid_value(node, "u32"));
    if (node.type != JsonNode::Type::Unsigned) return err(invalid_type(node, "u32"));
    if (node.unsigned_value > UINT32_MAX) return err(invalid_value(node, "u32"));
    return static_cast<std::uint32_t>(node.unsigned_value);
}

Result<std::uint64_t, JsonError> JsonContext::read_u64(const JsonNode& node) const {
    if (node.type == JsonNode::Type::Integer) return err(invalid_value(node, "u64"));
    if (node.type != JsonNode::Type::Unsigned) return err(invalid_type(node, "u64"));
    return node.unsigned_value;
}

Result<std::size_t, JsonError> JsonContext::read_usize(const JsonNode& node) const {
    if (node.type == JsonNode::Type::Integer) return err(invalid_value(node, "usize"));
    if (node.type != JsonNode::Type::Unsigned) return err(invalid_type(node, "usize"));
    // Matters only where size_t is narrower than 64 bits; elsewhere the comparison cannot be true.
    if (node.unsigned_value > SIZE_MAX) return err(invalid_value(node, "usize"));
    return static_cast<std::size_t>(node.unsigned_value);
}

Result<Uuid, JsonError> JsonContext::read_uuid(const JsonNode& node) const {
    static constexpr std::string_view expected = "a formatted UUID string";
    if (node.type != JsonNode::Type::String) return err(invalid_type(node, expected));
    // A string that does not parse is an invalid value, while anything but a string is an invalid
    // type.
    auto id = Uuid::parse(node.string);
    if (!id) return err(invalid_value(node, expected));
    return *id;
}

Result<UtcTime, JsonError> JsonContext::read_time(const JsonNode& node) const {
    static constexpr std::string_view expected = "an RFC 3339 formatted date and time string";
    if (node.type != JsonNode::Type::String) return err(invalid_type(node, expected));
    auto t = parse_rfc3339(node.string);
    if (!t) return err(invalid_value(node, expected));
    return *t;
}

// Returns the position of the variant in `keys`, so the order of that list is part of the contract
// with the caller. A variant may be written as its name, as an object with the name as its only
// key and null as the value, or, if `accept_index` is set, as its number.
Result<std::size_t, JsonError> JsonContext::read_unit_enum(const JsonNode& node, std::string_view name,
                                                           std::span<const std::string_view> keys,
                                                           bool accept_index) const {
    const std::string expecting = "enum " + std::string(name);
    auto by_key = [&](const JsonNode& at, const std::string& key) -> Result<std::size_t, JsonError> {
        auto it = std::find(keys.begin(), keys.end(), key);
        if (it == keys.end()) return err(unknown_variant(at, key, keys));
        return static_cast<std::size_t>(it - keys.begin());
    };
    switch (node.type) {
        case JsonNode::Type::String:
            return by_key(node, node.string);
        case JsonNode::Type::Unsigned:
            if (accept_index) {
                // With three keys the numbers 0 to 2 are accepted, and 3 gives: invalid value:
                // integer `3`, expected variant index 0 <= i < 3.
                if (node.unsigned_value < keys.size()) return static_cast<std::size_t>(node.unsigned_value);
                std::string bound = "variant index 0 <= i < ";
                append_integer(bound, keys.size());
                return err(invalid_value(node, bound));
            }
            return err(invalid_type(node, expecting));
        case JsonNode::Type::Object: {
            if (node.members.size() != 1) return err(invalid_type(node, expecting));
            const JsonMember& m = node.members.front();
            // An unknown name is reported at the end of the whole object, since the node passed on
            // is the object.
            auto index = by_key(node, m.key);
            if (!index.ok()) return index;
            if (m.value.type != JsonNode::Type::Null) return err(invalid_type(m.value, "unit variant"));
            return index;
        }
        default:
            return err(invalid_type(node, expecting));
    }
}

// Reads a record from an object by name or from an array by position, and calls `visit` with the
// index of the field in `fields`. Nothing is returned on success; the first error, whether from
// here or from `visit`, ends the reading. Fields visited before an error have already been taken
// by then.
std::optional<JsonError> JsonContext::read_record(const JsonNode& node, std::string_view expecting,
                                                  std::span<const Field> fields, std::size_t min_elements,
                                                  const Visit& visit, std::size_t first_item) const {
    if (node.type == JsonNode::Type::Object) {
        // Records have a handful of fields; a bit each, without a heap allocation per record read.
        constexpr std::size_t few = 64;
        std::uint64_t seen_few = 0;
        std::vector<bool> seen_many(fields.size() > few ? fields.size() : 0, false);
        const auto seen = [&](std::size_t i) {
            return fields.size() > few ? static_cast<bool>(seen_many[i]) : ((seen_few >> i) & 1U) != 0;
        };
        for (const JsonMember& m : node.members) {
            auto it = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.name == m.key; });
            // Unknown members are skipped without an error, and repeated unknown ones are not
            // noticed.
            if (it == fields.end()) continue;
            const auto index = static_cast<std::size_t>(it - fields.begin());
            // Tested before the visit, so a second value does not overwrite the first; the error
            // points at the repeated key.
            if (seen(index)) return error_at(m.key_end, "duplicate field `" + m.key + "`");
            if (fields.size() > few) {
                seen_many[index] = true;
            } else {
                // This branch runs with at most 64 fields, so the index is at most 63 and the
                // shift is defined.
                seen_few |= std::uint64_t{1} << index;
            }
            if (auto e = visit(index, m.value)) return e;
        }
        // Runs after all members have been visited, so a wrong value is reported before a missing
        // field. Of several missing fields, the first in the order of `fields` is named.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].required && !seen(i)) {
                return error_at(node.end, "missing field `" + std::string(fields[i].name) + "`");
            }
        }
        return std::nullopt;
    }
    if (node.type == JsonNode::Type::Array) {
        // Elements are read in order first, so a wrong element is reported before a wrong length.
        const std::size_t size = node.items.size() - std::min(first_item, node.items.size());
        // Surplus elements are not visited. With three fields and five elements the first three
        // are read, and then the length 5 is reported.
        const std::size_t count = std::min(size, fields.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (auto e = visit(i, node.items[first_item + i])) return e;
        }
        // Lengths from `min_elements` up to the number of fields pass, which lets trailing fields
        // be left out. The elements before `first_item`, such as a variant tag, are not counted.
        if (size < min_elements || size > fields.size()) {
            std::string s = "invalid length ";
            append_integer(s, size);
            s += ", expected " + std::string(expecting) + " with ";
            append_integer(s, fields.size());
            s += fields.size() == 1 ? " element" : " elements";
            return error_at(node.end, s);
        }
        return std::nullopt;
    }
    return invalid_type(node, expecting);
}

// Finds out which variant a record holds and leaves its payload to a later read. The result points
// at `node` and does not copy it, so the tree must outlive the result.
Result<JsonTagged, JsonError> JsonContext::read_tagged(const JsonNode& node, std::string_view expecting,
                                                       std::string_view tag_key,
                                                       std::span<const std::string_view> variants) const {
    // The tag is read as it is met, so a second tag or an unknown one stops reading right there. The payload can
    // only be read once the whole record has been taken (the tag may come last), so its errors are placed at the
    // record's end.
    const JsonContext inner = pinned(position(node));
    auto variant_of = [&](const JsonNode& tag) -> Result<std::size_t, JsonError> {
        // Uses this context and not `inner`, so that an error in the tag is placed at the tag
        // itself.
        if (tag.type != JsonNode::Type::String) return err(invalid_type(tag, "variant identifier"));
        auto it = std::find(variants.begin(), variants.end(), tag.string);
        if (it == variants.end()) return err(unknown_variant(tag, tag.string, variants));
        return static_cast<std::size_t>(it - variants.begin());
    };
    const auto missing_tag = [&] { return "missing field `" + std::string(tag_key) + "`"; };
    if (node.type == JsonNode::Type::Object) {
        std::optional<std::size_t> variant;
        for (const JsonMember& m : node.members) {
            // Other members are passed over here; an error in them shows up only when the payload
            // is read.
            if (m.key != tag_key) continue;
            if (variant) return err(error_at(m.key_end, "duplicate field `" + m.key + "`"));
            auto v = variant_of(m.value);
            if (!v.ok()) return err(std::move(v).error());
            variant = v.value();
        }
        if (!variant) return err(inner.error_at(node.end, missing_tag()));
        // The payload starts at item 0, and the tag remains among the members, where read_record
        // skips it as an unknown name unless it is listed as a field.
        return JsonTagged{*variant, &node, 0, inner};
    }
    if (node.type == JsonNode::Type::Array) {
        // The array form names its tag first; without any element the tag is missing.
        if (node.items.empty()) return err(inner.error_at(node.end, missing_tag()));
        auto variant = variant_of(node.items.front());
        if (!variant.ok()) return err(std::move(variant).error());
        // The 1 makes the payload begin after the tag, to be passed on as read_record's
        // `first_item`.
        return JsonTagged{variant.value(), &node, 1, inner};
    }
    return err(inner.invalid_type(node, expecting));
}

}  // namespace orvo_core
