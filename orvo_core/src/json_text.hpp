#pragma once
// The JSON layer shared by the program, protocol and settings files.
//
// Writing: the record files are written straight from their records through JsonWriter; the settings file is
// built as nlohmann::ordered_json (keys in insertion order) and printed by write_pretty_json. Both lay a document
// out alike: two-space indentation, one key or element per line, ": " after a key, "[]" and "{}" for empty
// containers, no line break at the end, strings escaped as JSON requires and otherwise written as UTF-8, and
// numbers as the shortest text that reads back as the same value (200.0, 0.1, 1e21, 1.5e-7).
//
// Reading: parse_json_document turns the text into a JsonNode tree that keeps every object member in document
// order (duplicates included) and the byte offset where each value ends, so that the record readers can report
// "duplicate field `…`", "missing field `…`" and the like with " at line L column C" of the place where reading
// stopped. The record readers build their errors with the helpers of JsonContext. A long list need not be kept
// whole: with a JsonElementSink the elements of chosen arrays are handed over one at a time as they are read.
//
// The header needs only the JSON library's forward declarations; a source that builds documents includes
// <nlohmann/json.hpp> itself.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "orvo_core/src/json_error.hpp"
#include "orvo_core/src/result.hpp"
#include "orvo_core/src/time.hpp"
#include "orvo_core/src/uuid.hpp"

namespace orvo_core {

// ---- writing

// Thrown by the number writer for a value that is infinite or not a number. JSON has no such number, and writing
// null in its place would leave a file that its own reader refuses, so the whole write fails instead; the file
// writers catch it (through json_file_text) and report it as their JSON error, keeping the previous file.
class JsonWriteError : public std::runtime_error {
public:
    explicit JsonWriteError(const std::string& message) : std::runtime_error(message) {}
    JsonError error() const { return JsonError{what()}; }
};

// The shortest decimal text that reads back as the same double, whole numbers with ".0", magnitudes from 1e16
// up and below 1e-5 with an exponent ("1e21", "1.5e-7"). Throws JsonWriteError for a value that is not finite.
std::string format_json_number(double value);

// The pretty text of a document, as described above. Floating numbers go through format_json_number (so a
// number that is not finite throws JsonWriteError), integers are written as integers. Text that is not valid
// UTF-8 is written with U+FFFD in place of the broken bytes.
std::string write_pretty_json(const nlohmann::ordered_json& document);

// The text that `write` builds for a file, or the JsonWriteError it threw as an error value.
template <class Write>
Result<std::string, JsonError> json_file_text(Write&& write) {
    try {
        return std::forward<Write>(write)();
    } catch (const JsonWriteError& e) {
        return err(e.error());
    }
}

// Writes a document as it is produced, with the layout of write_pretty_json, to the end of `out`. The calls
// must form one well-formed value: key() before each value inside an object, none inside an array.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}
    // Goes on inside `depth` open containers, the innermost of which already holds values when `filled`: lays
    // out values ahead for a later writer's laid_out(). Such a writer does not close those containers.
    JsonWriter(std::string& out, std::size_t depth, bool filled) : out_(out), filled_(depth, true) {
        if (depth > 0) filled_.back() = filled;
    }

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // The key of the next member of the open object.
    void key(std::string_view name);

    void string(std::string_view text);
    // Through format_json_number.
    void number(double value);
    void integer(std::uint64_t value);
    void boolean(bool value);
    // Values of the open array that a writer going on at this depth has laid out (nothing, or one value or more
    // with their line breaks and indentation); the array must have no values yet.
    void laid_out(std::string_view values);

private:
    // Starts the next value: its line inside a container, nothing after a key or at the top.
    void next_value();
    void open(char bracket);
    void close(char bracket);

    std::string& out_;
    // Per open container, whether anything has been written into it yet.
    std::vector<bool> filled_;
    bool after_key_ = false;
};

// ---- reading

struct JsonMember;

// One parsed value with the byte offset just past its last character.
struct JsonNode {
    enum class Type { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    std::int64_t integer = 0;    // Type::Integer (negative numbers)
    std::uint64_t unsigned_value = 0;  // Type::Unsigned (non-negative integers)
    double number = 0.0;         // Type::Float
    std::string string;          // Type::String
    std::vector<JsonNode> items;      // Type::Array
    std::vector<JsonMember> members;  // Type::Object, in document order, duplicates kept
    std::size_t end = 0;

    friend bool operator==(const JsonNode&, const JsonNode&) = default;
};

struct JsonMember {
    std::string key;
    std::size_t key_end = 0;  // byte offset just past the key's closing quote
    JsonNode value;

    friend bool operator==(const JsonMember&, const JsonMember&) = default;
};

// Parses one JSON value; only white space may follow it ("trailing characters" otherwise). Nesting deeper than
// 128 levels fails with "recursion limit exceeded".
Result<JsonNode, JsonError> parse_json_document(std::string_view text);

// Takes the elements of chosen arrays while a document is read, so that a long list is never held whole.
class JsonElementSink {
public:
    // Whether the elements of the array that starts here are handed over instead of kept; asked once per array
    // that is not itself inside a handed-over element. `depth` counts the containers around the array (1 for a
    // value of the root; the root itself is never handed over), `key` is its member key when its container is
    // an object (nullptr otherwise), `index` its position when its container is an array. Must depend on
    // nothing else.
    virtual bool takes(std::size_t depth, const std::string* key, std::size_t index) = 0;
    // One complete element of the `array`-th array handed over (counted from 0 in document order). The element
    // is dropped afterwards.
    virtual void element(std::size_t array, const JsonNode& element) = 0;
    // Reading starts over from the beginning of the text: everything handed over so far is void.
    virtual void restart() = 0;

protected:
    ~JsonElementSink() = default;
};

// parse_json_document, with the elements of the arrays that `sink` takes handed to it one by one and left out
// of the tree: such an array stays in the tree with its type and end but no items. The same texts succeed and
// fail, with the same errors; after a failure, what the sink was given means nothing.
Result<JsonNode, JsonError> parse_json_document(std::string_view text, JsonElementSink& sink);

// The reading of parse_json_document done wholly by the JSON library's parser. parse_json_document scans well-formed
// text itself, much faster, and leaves the rest to this, which gives every error text. Tests hold the two
// against each other.
Result<JsonNode, JsonError> parse_json_document_by_library(std::string_view text);

struct JsonTagged;

// Error construction and value reading for the record readers. Errors name the position where reading stopped;
// inside a tagged record (a step, an event) that is the end of the record, as the record is read whole first.
class JsonContext {
public:
    explicit JsonContext(std::string_view text) : text_(text) {}

    // A context whose every error is placed at `offset`.
    JsonContext pinned(std::size_t offset) const {
        JsonContext c(text_);
        c.pin_ = offset;
        return c;
    }

    // "{message} at line L column C" for the position just before byte offset `end`.
    JsonError error_at(std::size_t end, std::string_view message) const;

    JsonError invalid_type(const JsonNode& node, std::string_view expected) const;
    JsonError invalid_value(const JsonNode& node, std::string_view expected) const;
    JsonError unknown_variant(const JsonNode& node, std::string_view variant,
                              std::span<const std::string_view> expected) const;

    Result<double, JsonError> read_f64(const JsonNode& node) const;
    Result<bool, JsonError> read_bool(const JsonNode& node) const;
    Result<std::string, JsonError> read_string(const JsonNode& node) const;
    Result<std::uint32_t, JsonError> read_u32(const JsonNode& node) const;
    Result<std::uint64_t, JsonError> read_u64(const JsonNode& node) const;
    Result<std::size_t, JsonError> read_usize(const JsonNode& node) const;
    // Hyphenated or 32-digit UUID text in any letter case.
    Result<Uuid, JsonError> read_uuid(const JsonNode& node) const;
    // RFC 3339 date-time text with "Z" or a numeric offset, converted to UTC.
    Result<UtcTime, JsonError> read_time(const JsonNode& node) const;

    // A unit-only enumeration: one of `keys` exactly; when `accept_index`, also its index as an integer; and the
    // object form with the key as its only member and null as its value. `name` is the enum's name for messages.
    Result<std::size_t, JsonError> read_unit_enum(const JsonNode& node, std::string_view name,
                                                  std::span<const std::string_view> keys, bool accept_index) const;

    // Reads a record given as an object (keys in any order, unknown keys skipped, a known key twice fails with
    // "duplicate field `…`") or as an array of its values in `fields` order. `visit` is called once per field
    // present, in document order, with the field's index in `fields`; a required field that is absent fails with
    // "missing field `…`". An array needs at least `min_elements` and at most fields.size() elements.
    // `expecting` names the record in messages ("struct Program").
    struct Field {
        std::string_view name;
        bool required = true;
    };
    using Visit = std::function<std::optional<JsonError>(std::size_t field, const JsonNode& value)>;
    std::optional<JsonError> read_record(const JsonNode& node, std::string_view expecting,
                                         std::span<const Field> fields, std::size_t min_elements,
                                         const Visit& visit, std::size_t first_item = 0) const;

    // A record tagged by `tag_key`: an object holding the tag under that key anywhere, or an array whose first
    // element is the tag. Gives the variant's index in `variants` and the record itself, to be read on with
    // read_record from `first_item` (which passes over the tag of the array form; the tag key of the object form
    // is not a payload field and so is skipped as unknown). A second tag, an unknown tag or one that is not a string
    // fails where it stands; a missing tag (also an empty array) fails with "missing field `…`" at the record's
    // end. The context given back places every further error at the end of the record, as the record is read
    // whole before its variant is known.
    Result<JsonTagged, JsonError> read_tagged(const JsonNode& node, std::string_view expecting,
                                              std::string_view tag_key,
                                              std::span<const std::string_view> variants) const;

    std::size_t position(const JsonNode& node) const { return pin_ ? *pin_ : node.end; }
    std::size_t position(std::size_t offset) const { return pin_ ? *pin_ : offset; }

private:
    std::string_view text_;
    std::optional<std::size_t> pin_;
};

struct JsonTagged {
    std::size_t variant = 0;
    const JsonNode* record = nullptr;
    std::size_t first_item = 0;
    JsonContext context;
};

// The usual step of a record reader's visit: stores the value read, or gives back the reader's error.
template <class T>
std::optional<JsonError> assign(Result<T, JsonError> read, T& out) {
    if (!read.ok()) return std::move(read).error();
    out = std::move(read).value();
    return std::nullopt;
}

// An optional field: null (like an absent key) gives no value, anything else is read with `read`.
template <class T, class Read>
std::optional<JsonError> read_optional(const JsonNode& node, std::optional<T>& out, Read read) {
    if (node.type == JsonNode::Type::Null) {
        out.reset();
        return std::nullopt;
    }
    auto value = read(node);
    if (!value.ok()) return std::move(value).error();
    out = std::move(value).value();
    return std::nullopt;
}

}  // namespace orvo_core
