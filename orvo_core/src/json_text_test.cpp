/*
 * Checks the JSON layer in two ways: against texts, offsets and error messages written out by
 * hand, and by holding two implementations of the same job against each other. For writing, random
 * documents are replayed call by call through JsonWriter and must match write_pretty_json byte for
 * byte. For reading, parse_json_document must give the same tree or the same error text as
 * parse_json_document_by_library. The random documents serve both comparisons, and the reading one
 * also damages their texts. The generators start from fixed seeds, so a failing document comes up
 * again on the next run.
 */
#include "orvo_core/src/json_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvo_core {
namespace {

using ojson = nlohmann::ordered_json;

TEST(JsonText, NumbersAreShortestRoundTripWithFractionOrExponent) {
    // The rows on either side of a layout switch belong together: 1e15 is written out in full with
    // ".0" while 1e16 takes an exponent, and 0.00001 stays positional while 0.000001 becomes
    // "1e-6".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {200.0, "200.0"},
        {-25.0, "-25.0"},
        {0.1, "0.1"},
        {1450.5, "1450.5"},
        {0.30000000000000004, "0.30000000000000004"},
        {1.0 / 60.0, "0.016666666666666666"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e16"},
        {1e21, "1e21"},
        {1.5e300, "1.5e300"},
        {0.00001, "0.00001"},
        {0.000001, "1e-6"},
        {1.5e-7, "1.5e-7"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_json_number(c.value), c.text);
        const std::string text = c.text;
        // Reading the expected text back proves that the table itself is right, independently of
        // the formatter. The comparison of texts above is what tells -0.0 from 0.0, as the two
        // doubles compare equal here.
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, c.value) << text;
    }
}

// JSON has no such numbers, and null in their place would give a file its own reader refuses: the write fails.
TEST(JsonText, NumbersThatAreNotFiniteFailTheWholeWrite) {
    const struct {
        double value;
        const char* error;
    } cases[] = {
        {std::nan(""), "number is not finite: NaN"},
        {std::numeric_limits<double>::infinity(), "number is not finite: inf"},
        {-std::numeric_limits<double>::infinity(), "number is not finite: -inf"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW((void)format_json_number(c.value), JsonWriteError);
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        doc["ok"] = 1.5;
        // The bad number comes after values that can be written and one level down, so the
        // exception has to pass out of a partly printed document before json_file_text turns it
        // into an error value.
        doc["samples"] = nlohmann::ordered_json::array({20.0, c.value});
        auto text = json_file_text([&] { return write_pretty_json(doc); });
        ASSERT_FALSE(text.ok());
        EXPECT_EQ(text.error().text(), c.error);
    }
    // The success path through the same wrapper: the text comes back as the printer made it,
    // without a line break at its end.
    auto fine = json_file_text([] { return write_pretty_json(nlohmann::ordered_json::array({2.5})); });
    ASSERT_TRUE(fine.ok());
    EXPECT_EQ(fine.value(), "[\n  2.5\n]");
}

TEST(JsonText, PrettyLayoutAndEscapes) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["z"] = "a\"b\\c/d\b\f\n\r\t\x1f\x7f ü →";
    doc["a"] = nlohmann::ordered_json::array({1, -2, 2.5, true, nullptr});
    doc["e"] = nlohmann::ordered_json::array();
    doc["o"] = nlohmann::ordered_json::object();
    // A list holding a pair whose first part is a string becomes an object in the JSON library,
    // here {"k": ...}, not an array. The byte 0xff cannot occur in UTF-8, so it is expected back
    // as the three bytes of U+FFFD.
    doc["n"] = {{"k", std::string("bad \xff byte")}};
    EXPECT_EQ(write_pretty_json(doc),
              "{\n"
              "  \"z\": \"a\\\"b\\\\c/d\\b\\f\\n\\r\\t\\u001f\x7f ü →\",\n"
              "  \"a\": [\n"
              "    1,\n"
              "    -2,\n"
              "    2.5,\n"
              "    true,\n"
              "    null\n"
              "  ],\n"
              "  \"e\": [],\n"
              "  \"o\": {},\n"
              "  \"n\": {\n"
              "    \"k\": \"bad \xef\xbf\xbd byte\"\n"
              "  }\n"
              "}");
}

TEST(JsonText, TreeKeepsDuplicatesOrderAndEndOffsets) {
    // The blanks around the object keep its end apart from the end of the text: the closing brace
    // is byte 40, so root.end is 41 while the text is 42 bytes long.
    const std::string text = R"( {"b": [1, 2.5, "x"], "a": null, "b": -3} )";
    auto doc = parse_json_document(text);
    ASSERT_TRUE(doc.ok()) << doc.error().text();
    const JsonNode& root = doc.value();
    ASSERT_EQ(root.members.size(), 3u);
    EXPECT_EQ(root.members[0].key, "b");
    EXPECT_EQ(root.members[2].key, "b");
    // The sign decides the type: -3 is kept as Integer, whereas a whole number without a minus
    // goes to Unsigned and its own field.
    EXPECT_EQ(root.members[2].value.type, JsonNode::Type::Integer);
    EXPECT_EQ(root.members[2].value.integer, -3);
    // Each end offset lies just past the value's last character.
    EXPECT_EQ(text.substr(0, root.end).back(), '}');
    EXPECT_EQ(text.substr(0, root.members[0].value.end).back(), ']');
    EXPECT_EQ(text.substr(0, root.members[0].value.items[0].end).back(), '1');
    EXPECT_EQ(text.substr(0, root.members[0].value.items[1].end).back(), '5');
    EXPECT_EQ(text.substr(0, root.members[1].value.end).back(), 'l');
    EXPECT_EQ(text.substr(0, root.members[1].key_end).back(), '"');
}

TEST(JsonText, DocumentLevelFailures) {
    // Columns count from 1 and name the byte that stopped the reading: in "{} x" the x is at
    // offset 3, hence column 4. In the last row seven characters open three containers, so the
    // 126th bracket after them is level 129 and stands at column 7 + 126 = 133. A null message
    // marks a text that must parse.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"{} x", "trailing characters at line 1 column 4"},
        {"1-", "trailing characters at line 1 column 2"},
        {"{}\n\n  {}", "trailing characters at line 3 column 3"},
        {std::string(128, '[') + std::string(128, ']'), nullptr},
        {std::string(129, '['), "recursion limit exceeded at line 1 column 129"},
        {"[[{\"a\":" + std::string(126, '['), "recursion limit exceeded at line 1 column 133"},
    };
    for (const auto& c : cases) {
        auto doc = parse_json_document(c.text);
        if (c.message == nullptr) {
            EXPECT_TRUE(doc.ok()) << doc.error().text();
        } else {
            ASSERT_FALSE(doc.ok()) << c.text;
            EXPECT_EQ(doc.error().text(), c.message);
        }
    }
}

// ---- the record writer against the document printer

// Strings that exercise every escape, non-ASCII text and broken UTF-8 (which the printer mends with U+FFFD).
const std::vector<std::string> kTrickyStrings = {
    "", "plain", "a\"b\\c/d", std::string("\0\x01\x1f\x7f", 4), "\b\f\n\r\t", "Abkühlen →", "\xf0\x9f\x94\xa5",
    "bad \xff byte", "cut \xc3", "\xed\xa0\x80 surrogate", "\xc0\x80 overlong", "\xf4\x90\x80\x80 beyond",
};

// Finite doubles, the edges of the number layout first, then any bit pattern.
double tricky_number(std::mt19937_64& rng) {
    static const double edges[] = {0.0, -0.0, 1.0, -25.0, 0.1, 1e15, 1e16, 1e21, 1e-5, 1e-6, 1.5e-7, 5e-324,
                                   std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                   123456789012345680.0, 0.30000000000000004};
    // About a third of the draws take a listed edge, which random bits would hardly ever hit.
    if (rng() % 3 == 0) return edges[rng() % std::size(edges)];
    // Random bits spread over the whole range of exponents. Patterns with all eleven exponent bits
    // set are infinities or NaN, about 1 in 2048, and are drawn again because the number writer
    // throws for them.
    for (;;) {
        const double d = std::bit_cast<double>(rng());
        if (std::isfinite(d)) return d;
    }
}

// Makes no null and no negative integer, since JsonWriter has no call for either and write_through
// would report a failure.
ojson random_value(std::mt19937_64& rng, int depth) {
    // Below depth 4 the outcomes 0 to 4 are scalars, 5 is an array, and 6 and 7 are both objects.
    // From depth 4 on just the scalars remain, which ends the recursion with at most four
    // containers around a value.
    const auto pick = rng() % (depth < 4 ? 8 : 5);
    switch (pick) {
        case 0:
            return kTrickyStrings[rng() % kTrickyStrings.size()];
        case 1:
            return tricky_number(rng);
        case 2:
            return rng() % 2 == 0 ? std::uint64_t{rng() % 1000} : std::uint64_t{rng()};
        case 3:
            return rng() % 2 == 0;
        case 4:
            return std::string(1, static_cast<char>('a' + rng() % 26));
        case 5: {
            ojson a = ojson::array();
            for (auto n = rng() % 4; n > 0; --n) a.push_back(random_value(rng, depth + 1));
            return a;
        }
        default: {
            ojson o = ojson::object();
            for (auto n = rng() % 4; n > 0; --n) {
                // The counter at the end keeps the keys of one object distinct even when the same
                // string is drawn twice; otherwise the second value would overwrite the first.
                o[kTrickyStrings[rng() % kTrickyStrings.size()] + std::to_string(n)] = random_value(rng, depth + 1);
            }
            return o;
        }
    }
}

// Replays a document as writer calls in the order the writer demands: key() before each member's
// value, nothing before an array element. The recursion passes on the one writer, because that is
// where the open containers are tracked.
void write_through(JsonWriter& w, const ojson& v) {
    switch (v.type()) {
        case ojson::value_t::object:
            w.begin_object();
            for (const auto& [key, item] : v.items()) {
                w.key(key);
                write_through(w, item);
            }
            w.end_object();
            break;
        case ojson::value_t::array:
            w.begin_array();
            for (const auto& item : v) write_through(w, item);
            w.end_array();
            break;
        case ojson::value_t::string:
            w.string(v.get_ref<const std::string&>());
            break;
        case ojson::value_t::number_float:
            w.number(v.get<double>());
            break;
        case ojson::value_t::number_unsigned:
            w.integer(v.get<std::uint64_t>());
            break;
        case ojson::value_t::boolean:
            w.boolean(v.get<bool>());
            break;
        default:
            // FAIL records the failure and returns from this call alone, so the callers further up
            // would still close their containers. It needs a function returning void, as this one
            // is.
            FAIL() << "no such value in a record";
    }
}

TEST(JsonText, WriterLaysOutEveryDocumentAsThePrinter) {
    std::mt19937_64 rng(16);
    for (int i = 0; i < 3000; ++i) {
        const ojson doc = random_value(rng, 0);
        std::string written;
        JsonWriter w(written);
        write_through(w, doc);
        // The message is dumped with the replacing error handler, as the library's default one
        // throws on the broken UTF-8 that these documents contain on purpose.
        ASSERT_EQ(written, write_pretty_json(doc)) << doc.dump(-1, ' ', true, ojson::error_handler_t::replace);
    }
}

TEST(JsonText, ValuesLaidOutAheadFitInPlace) {
    // An array inside an object inside an array, filled once in one go and once from values laid out ahead by two other writers.
    std::string whole;
    JsonWriter direct(whole);
    direct.begin_array();
    direct.begin_object();
    direct.key("k");
    direct.begin_array();
    for (const double d : {1.5, 2.0, 1e21}) direct.number(d);
    direct.end_array();
    direct.end_object();
    direct.end_array();

    std::string ahead;
    // Depth 3 stands for the array, the object and the inner array, so each value is indented by
    // six spaces. The first writer is told that the array is still empty and puts no comma before
    // 1.5; the second is told that it is filled, so 2.0 starts with the separating comma.
    JsonWriter first(ahead, 3, false);
    first.number(1.5);
    JsonWriter more(ahead, 3, true);
    more.number(2.0);
    more.number(1e21);
    for (const std::string& values : {ahead, std::string()}) {
        std::string joined;
        JsonWriter w(joined);
        w.begin_array();
        w.begin_object();
        w.key("k");
        w.begin_array();
        // An empty text must leave the array counted as empty, so that end_array gives "[]" on one
        // line; after real values the closing bracket needs a line of its own.
        w.laid_out(values);
        w.end_array();
        w.end_object();
        w.end_array();
        EXPECT_EQ(joined, values.empty() ? "[\n  {\n    \"k\": []\n  }\n]" : whole);
    }
}

// ---- the reader against the library's parser

// `depth` objects, each the only member of the one around it.
std::string deep_objects(std::size_t depth) {
    // A depth of 2 gives {"a":{"a":1}}, so the depth is also the number of open containers at the
    // innermost value.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    return text + std::string(depth, '}');
}

// Both readings of a text: the same tree, offsets included, or the same error.
void expect_same_reading(const std::string& text) {
    auto fast = parse_json_document(text);
    auto library = parse_json_document_by_library(text);
    // A failed assertion leaves just this helper, so the caller goes on with its next text; each
    // message therefore carries the text it is about.
    ASSERT_EQ(fast.ok(), library.ok()) << text << "\n" << (fast.ok() ? library.error() : fast.error()).text();
    if (fast.ok()) {
        ASSERT_TRUE(fast.value() == library.value()) << text;
    } else {
        ASSERT_EQ(fast.error().text(), library.error().text()) << text;
    }
}

TEST(JsonText, ReaderGivesTheLibrarysTreeAndErrors) {
    // No outcome is spelled out here, as the library's reading is the yardstick. Many entries come
    // in pairs across a limit: 18446744073709551615 is the largest 64-bit unsigned value and the
    // next number no longer fits, and three containers plus 125 brackets make 128 levels where 126
    // make 129.
    const std::string cases[] = {
        // numbers: integer or not, signs, the 64-bit edges, the double range, forms the grammar refuses
        "0", "-0", "-0.0", "0.0e0", "1E+2", "1e-2", "-12.5e3", "18446744073709551615", "18446744073709551616",
        "-9223372036854775808", "-9223372036854775809", "1.7976931348623157e308", "1e309", "1e400", "-1e400",
        "4.9e-324", "2.4e-324", "1e-400", "2.2250738585072011e-308", "01", "-", "1.", ".5", "1e", "1e+", "+1",
        "0x10", "1.5.2", "[1,2,]", "[-]", "NaN", "Infinity",
        // literals and structure
        "true", "false", "null", "tru", "nulll", "[true false]", "{}", "[]", "[[]]", "{\"a\":{}}", "{\"a\" 1}",
        "{\"a\":}", "{a:1}", "{\"a\":1,}", "{,}", "[", "]", "{\"a\":1", "", "   ", "\t\n\r [ 1 , { \"b\" : [ ] } ] \n",
        "{\"a\":1,\"a\":[2,{\"a\":null}]}", "[1]x", "[1] [2]", "\xef\xbb\xbf{}", "\xef\xbb\xbf", "{}\xef\xbb\xbf",
        // strings: escapes, surrogates, control characters, UTF-8
        R"("\"\\\/\b\f\n\r\t")", R"("\u0000\u001f\u00e4\u20AC\uFFFF")", R"("\ud83d\ude00")", R"("\ud83d")",
        R"("\ud83dx")", R"("\ud83d\u0041")", R"("\ud83d\ue000")", R"("\ude00")", R"("\u12")", R"("\u12G4")",
        R"("\x")", R"("\)",
        "\"tab\there\"", "\"nl\nhere\"", "\"ümlaut → 🔥\"", "\"cut \xc3\"", "\"\xed\xa0\x80\"", "\"\xc0\x80\"",
        "\"\xf4\x90\x80\x80\"", "\"\xc3\\n\"", "\"open", "\"a\" \"b\"", "\"\x7f\"",
        // nesting at and past the limit
        std::string(128, '[') + std::string(128, ']'), std::string(129, '[') + std::string(129, ']'),
        "[[{\"a\":" + std::string(126, '[') + std::string(126, ']') + "}]]",
        "[[{\"a\":" + std::string(125, '[') + std::string(125, ']') + "}]]",
        deep_objects(128), deep_objects(129),
    };
    for (const std::string& text : cases) expect_same_reading(text);

    // Documents of every shape in several layouts, whole and damaged: a byte dropped, changed or cut off.
    std::mt19937_64 rng(1234);
    // Mostly characters with a meaning in JSON, so that a swap tends to change the structure, plus
    // 0x80, which is not valid UTF-8 on its own.
    static const char noise[] = "{}[]\",:.-+eE0 \\u\n\x80";
    for (int i = 0; i < 1500; ++i) {
        const ojson doc = random_value(rng, 0);
        const std::string texts[] = {write_pretty_json(doc), doc.dump(-1, ' ', false, ojson::error_handler_t::replace),
                                     doc.dump(1, '\t', true, ojson::error_handler_t::replace)};
        for (const std::string& text : texts) {
            expect_same_reading(text);
            // The remainder below would divide by zero for an empty text.
            if (text.empty()) continue;
            const std::size_t at = rng() % text.size();
            expect_same_reading(text.substr(0, at) + text.substr(at + 1));
            // The size of the array includes its terminating zero, which the subtraction keeps out
            // of the draw.
            expect_same_reading(text.substr(0, at) + noise[rng() % (sizeof noise - 1)] + text.substr(at + 1));
            // A position of 0 leaves the empty text, which both readers must refuse alike.
            expect_same_reading(text.substr(0, at));
        }
    }
}

// Keeps what it is handed, with the ordinal of its array.
struct KeepingSink final : JsonElementSink {
    bool takes(std::size_t depth, const std::string* key, std::size_t index) override {
        // A key is given when the root is an object, and then its name decides; in a root array
        // the element at index 1 is taken. The depth test leaves lists called "events" further
        // down in the tree.
        return depth == 1 && (key != nullptr ? *key == "events" : index == 1);
    }
    // The element is copied, because it is dropped once this call returns.
    void element(std::size_t array, const JsonNode& element) override { handed.emplace_back(array, element); }
    // Without clearing, a second reading would leave the elements of the first in front of its
    // own.
    void restart() override { handed.clear(); }

    std::vector<std::pair<std::size_t, JsonNode>> handed;
};

TEST(JsonText, ChosenArraysAreHandedOverInsteadOfKept) {
    // The second text holds an integer beyond 64 bits after the list, which only the library's parser takes: the
    // list is handed over again from the start, once.
    for (const std::string big : {"1", "18446744073709551616"}) {
        // Of the five lists called "events", three are members of the root. They get the ordinals
        // 0, 1 and 2, and the empty one uses up its 1 without handing anything over, so the four
        // elements carry 0, 0, 0 and 2.
        const std::string text = R"({"a": [1, {"events": [2]}], "events": [{"x": [3]}, [5], 4], "n": )" + big +
                                 R"(, "events": [], "events": [6], "c": {"events": [7]}})";
        SCOPED_TRACE(text);
        KeepingSink sink;
        auto doc = parse_json_document(text, sink);
        ASSERT_TRUE(doc.ok()) << doc.error().text();

        // What the sink should have received is worked out from the library's complete tree: the
        // elements of the root's "events" lists are collected and then cleared, which leaves each
        // list's type and end offset as the reader must leave them.
        JsonNode expected = parse_json_document_by_library(text).value();
        std::vector<std::pair<std::size_t, JsonNode>> handed;
        std::size_t ordinal = 0;
        for (JsonMember& m : expected.members) {
            if (m.key != "events") continue;
            for (const JsonNode& item : m.value.items) handed.emplace_back(ordinal, item);
            m.value.items.clear();
            ++ordinal;
        }
        EXPECT_TRUE(doc.value() == expected);
        ASSERT_EQ(sink.handed.size(), 4u);
        EXPECT_TRUE(sink.handed == handed);
    }

    // In an array at the top, the element at the chosen index; a failure is the same as without a sink.
    KeepingSink sink;
    auto doc = parse_json_document("[[1], [2, 3], [4]]", sink);
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(sink.handed.size(), 2u);
    // The array [2, 3] at index 1 was handed over and stays as an empty node, while its neighbour
    // [4] keeps its element.
    EXPECT_TRUE(doc->items[1].items.empty());
    EXPECT_EQ(doc->items[2].items.size(), 1u);
    // The missing bracket shows up after the chosen list has been handed over. The sink's contents
    // are not looked at again, since they mean nothing after a failure.
    auto broken = parse_json_document("[[1], [2, 3], [4]", sink);
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error(), parse_json_document_by_library("[[1], [2, 3], [4]").error());
}

}  // namespace
}  // namespace orvo_core
