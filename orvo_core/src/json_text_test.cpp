#include "orvo_core/src/json_text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace orvo_core {
namespace {

TEST(JsonText, NumbersAreShortestRoundTripWithFractionOrExponent) {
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
        doc["samples"] = nlohmann::ordered_json::array({20.0, c.value});
        auto text = json_file_text([&] { return write_pretty_json(doc); });
        ASSERT_FALSE(text.ok());
        EXPECT_EQ(text.error().text(), c.error);
    }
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
    const std::string text = R"( {"b": [1, 2.5, "x"], "a": null, "b": -3} )";
    auto doc = parse_json_document(text);
    ASSERT_TRUE(doc.ok()) << doc.error().text();
    const JsonNode& root = doc.value();
    ASSERT_EQ(root.members.size(), 3u);
    EXPECT_EQ(root.members[0].key, "b");
    EXPECT_EQ(root.members[2].key, "b");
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

}  // namespace
}  // namespace orvo_core
