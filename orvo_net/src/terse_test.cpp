#include "orvo_net/src/terse.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace terse = orvo_net::terse;
using Fields = std::vector<std::string>;

TEST(TerseSplitRecord, EscapesAndFieldBoundaries) {
    struct Case {
        std::string line;
        Fields fields;
    };
    const Case cases[] = {
        {"", {""}},
        {"no", {"no"}},
        {"yes:Home:72:WPA2", {"yes", "Home", "72", "WPA2"}},
        {"::", {"", "", ""}},
        {"no:Cafe:40:", {"no", "Cafe", "40", ""}},
        // An escaped colon stays inside its field; an escaped backslash is one backslash.
        {R"(a\:b:c)", {"a:b", "c"}},
        {R"(no:back\\slash:5)", {"no", R"(back\slash)", "5"}},
        // A backslash before a colon that is itself escaped: the field ends after the backslash.
        {R"(x\\:y)", {R"(x\)", "y"}},
        {R"(\:\:\\)", {R"(::\)"}},
        // Any other escaped character is kept without its backslash; a lone one at the end is dropped.
        {R"(a\bc\)", {"abc"}},
        // Bytes pass unchanged: markup, control characters, broken UTF-8, a carriage return.
        {"no:<b>&amp;</b>\t\x01:1", {"no", "<b>&amp;</b>\t\x01", "1"}},
        {"no:\xff\xfe\xc3:2\r", {"no", "\xff\xfe\xc3", "2\r"}},
    };
    for (const Case& c : cases) EXPECT_EQ(terse::split_record(c.line), c.fields) << c.line;
}

TEST(TerseSplitRecord, LongFieldIsKeptWhole) {
    const std::string name(100000, 'n');
    EXPECT_EQ(terse::split_record("no:" + name + R"(\:x:9)"), (Fields{"no", name + ":x", "9"}));
}

TEST(TerseSplitLines, LineBreaks) {
    struct Case {
        std::string text;
        std::vector<std::string_view> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        // Blank lines are kept; a "\r" that does not end a line stays.
        {"a\n\n \nb\rc", {"a", "", " ", "b\rc"}},
        {"a\r", {"a\r"}},
    };
    for (const Case& c : cases) EXPECT_EQ(terse::split_lines(c.text), c.lines) << c.text;
}

}  // namespace
