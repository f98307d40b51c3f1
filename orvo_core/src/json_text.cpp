#include "orvo_core/src/json_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include <nlohmann/json.hpp>

#include "orvo_core/src/rfc3339.hpp"

namespace orvo_core {

namespace {

using ojson = nlohmann::ordered_json;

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

void append_indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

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
            out += format_json_number(v.get<double>());
            return;
        case ojson::value_t::string:
            append_escaped(out, v.get_ref<const std::string&>());
            return;
        case ojson::value_t::binary:
            out += "null";
            return;
        case ojson::value_t::array: {
            if (v.empty()) {
                out += "[]";
                return;
            }
            out += "[\n";
            bool first = true;
            for (const auto& item : v) {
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
    friend bool operator==(const TrackingIterator& a, const TrackingIterator& b) { return a.p_ == b.p_; }

private:
    const char* p_ = nullptr;
    const char** latest_ = nullptr;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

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
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(JsonNode::Type::Object); }
    bool key(std::string& k) {
        JsonNode* obj = stack_.back();
        obj->members.push_back(JsonMember{std::move(k), read(), JsonNode{}});
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(JsonNode::Type::Array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        // nlohmann's texts read "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error
        // while parsing …"; the reason is kept and the position is given in this layer's own form.
        std::string what = ex.what();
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
    std::size_t read() const { return static_cast<std::size_t>(*latest_ - text_.data()); }

    // The parser reads one character past a number unless the text ends with it; a number always ends in a digit.
    std::size_t number_end() const {
        const std::size_t pos = read();
        if (pos == text_.size() && pos > 0 && is_digit(text_[pos - 1])) return pos;
        return pos > 0 ? pos - 1 : 0;
    }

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

    bool close() {
        stack_.back()->end = read();
        stack_.pop_back();
        return true;
    }

    std::string_view text_;
    const char** latest_;
    JsonNode root_;
    bool has_root_ = false;
    std::vector<JsonNode*> stack_;
    std::optional<std::string> error_message_;
    std::size_t error_end_ = 0;
};

bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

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
    if (!exp_text.empty() && exp_text.front() == '+') exp_text.remove_prefix(1);
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

    const int length = static_cast<int>(digits.size());
    const int k = exponent - (length - 1);  // value = digits × 10^k
    const int kk = length + k;              // position of the decimal point within the digits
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

// ---- reading

Result<JsonNode, JsonError> parse_json_document(std::string_view text) {
    JsonContext context(text);
    const char* latest = text.data();
    TreeBuilder builder(text, &latest);
    TrackingIterator first(text.data(), &latest);
    TrackingIterator last(text.data() + text.size(), nullptr);
    const bool parsed = nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                                                  /*strict=*/false);
    if (!parsed || !builder.has_root()) {
        const std::string message = builder.error_message().value_or("EOF while parsing a value");
        return err(context.error_at(builder.error_end(), message));
    }
    JsonNode& root = builder.root();
    std::size_t i = root.end;
    while (i < text.size() && is_json_space(text[i])) ++i;
    if (i < text.size()) return err(context.error_at(i + 1, "trailing characters"));
    return std::move(root);
}

JsonError JsonContext::error_at(std::size_t end, std::string_view message) const {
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
    if (expected.size() == 1) {
        s += backticked_list(expected);
    } else if (expected.size() == 2) {
        s += "`" + std::string(expected[0]) + "` or `" + std::string(expected[1]) + "`";
    } else {
        s += "one of " + backticked_list(expected);
    }
    return error_at(node.end, s);
}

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
    if (node.unsigned_value > SIZE_MAX) return err(invalid_value(node, "usize"));
    return static_cast<std::size_t>(node.unsigned_value);
}

Result<Uuid, JsonError> JsonContext::read_uuid(const JsonNode& node) const {
    static constexpr std::string_view expected = "a formatted UUID string";
    if (node.type != JsonNode::Type::String) return err(invalid_type(node, expected));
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
                if (node.unsigned_value < keys.size()) return static_cast<std::size_t>(node.unsigned_value);
                std::string bound = "variant index 0 <= i < ";
                append_integer(bound, keys.size());
                return err(invalid_value(node, bound));
            }
            return err(invalid_type(node, expecting));
        case JsonNode::Type::Object: {
            if (node.members.size() != 1) return err(invalid_type(node, expecting));
            const JsonMember& m = node.members.front();
            auto index = by_key(node, m.key);
            if (!index.ok()) return index;
            if (m.value.type != JsonNode::Type::Null) return err(invalid_type(m.value, "unit variant"));
            return index;
        }
        default:
            return err(invalid_type(node, expecting));
    }
}

std::optional<JsonError> JsonContext::read_record(const JsonNode& node, std::string_view expecting,
                                                  std::span<const Field> fields, std::size_t min_elements,
                                                  const Visit& visit, std::size_t first_item) const {
    if (node.type == JsonNode::Type::Object) {
        std::vector<bool> seen(fields.size(), false);
        for (const JsonMember& m : node.members) {
            auto it = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.name == m.key; });
            if (it == fields.end()) continue;
            const auto index = static_cast<std::size_t>(it - fields.begin());
            if (seen[index]) return error_at(m.key_end, "duplicate field `" + m.key + "`");
            seen[index] = true;
            if (auto e = visit(index, m.value)) return e;
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].required && !seen[i]) {
                return error_at(node.end, "missing field `" + std::string(fields[i].name) + "`");
            }
        }
        return std::nullopt;
    }
    if (node.type == JsonNode::Type::Array) {
        // Elements are read in order first, so a wrong element is reported before a wrong length.
        const std::size_t size = node.items.size() - std::min(first_item, node.items.size());
        const std::size_t count = std::min(size, fields.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (auto e = visit(i, node.items[first_item + i])) return e;
        }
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

Result<JsonTagged, JsonError> JsonContext::read_tagged(const JsonNode& node, std::string_view expecting,
                                                       std::string_view tag_key,
                                                       std::span<const std::string_view> variants) const {
    // The tag is read as it is met, so a second tag or an unknown one stops reading right there. The payload can
    // only be read once the whole record has been taken (the tag may come last), so its errors are placed at the
    // record's end.
    const JsonContext inner = pinned(position(node));
    auto variant_of = [&](const JsonNode& tag) -> Result<std::size_t, JsonError> {
        if (tag.type != JsonNode::Type::String) return err(invalid_type(tag, "variant identifier"));
        auto it = std::find(variants.begin(), variants.end(), tag.string);
        if (it == variants.end()) return err(unknown_variant(tag, tag.string, variants));
        return static_cast<std::size_t>(it - variants.begin());
    };
    const std::string missing_tag = "missing field `" + std::string(tag_key) + "`";
    if (node.type == JsonNode::Type::Object) {
        std::optional<std::size_t> variant;
        for (const JsonMember& m : node.members) {
            if (m.key != tag_key) continue;
            if (variant) return err(error_at(m.key_end, "duplicate field `" + m.key + "`"));
            auto v = variant_of(m.value);
            if (!v.ok()) return err(std::move(v).error());
            variant = v.value();
        }
        if (!variant) return err(inner.error_at(node.end, missing_tag));
        return JsonTagged{*variant, &node, 0, inner};
    }
    if (node.type == JsonNode::Type::Array) {
        // The array form names its tag first; without any element the tag is missing.
        if (node.items.empty()) return err(inner.error_at(node.end, missing_tag));
        auto variant = variant_of(node.items.front());
        if (!variant.ok()) return err(std::move(variant).error());
        return JsonTagged{variant.value(), &node, 1, inner};
    }
    return err(inner.invalid_type(node, expecting));
}

}  // namespace orvo_core
