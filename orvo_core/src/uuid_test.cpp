/*
 * Tests random creation and the text form together, then runs a table of spellings through the
 * parser, each marked as accepted or refused.
 */
#include "orvo_core/src/uuid.hpp"

#include <gtest/gtest.h>

namespace orvo_core {
namespace {

TEST(Uuid, NewV4IsRandomVersion4AndRoundTripsThroughText) {
    const Uuid a = Uuid::new_v4();
    const Uuid b = Uuid::new_v4();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.bytes()[6] >> 4, 4);            // version 4
    // The mask keeps the top two bits, which must be binary 10.
    EXPECT_EQ(a.bytes()[8] & 0xc0, 0x80);       // RFC 4122 variant
    const std::string text = a.to_string();
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(Uuid::parse(text), a);
}

TEST(Uuid, ParseAcceptsStandardFormsAndRefusesTheRest) {
    const std::string canonical = "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";
    struct Case {
        std::string text;
        bool ok;
    };
    // The last entry is 36 characters long, so it passes the length check and is refused at its
    // first character, which is no hex digit.
    const Case cases[] = {
        {canonical, true},
        {"6F1C2A3B-4D5E-4F60-8A7B-9C0D1E2F3A4B", true},
        {"6f1c2a3b4d5e4f608a7b9c0d1e2f3a4b", true},
        {"6F1C2A3B4D5E4F608A7B9C0D1E2F3A4B", true},
        {"", false},
        {"6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4", false},     // one digit short
        {"6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4bc", false},   // one digit long
        {"6f1c2a3b_4d5e-4f60-8a7b-9c0d1e2f3a4b", false},    // wrong separator
        {"6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4g", false},    // not hex
        {"6f1c2a3b4-d5e-4f60-8a7b-9c0d1e2f3a4b", false},    // hyphen misplaced
        {"../../etc/passwd-aaaa-bbbb-cccc-dddd", false},
    };
    for (const auto& c : cases) {
        const auto parsed = Uuid::parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        if (parsed) {
            // Whatever the letter case or hyphens of the input, an accepted spelling must come
            // back as the same canonical text.
            EXPECT_EQ(parsed->to_string(), canonical) << c.text;
        }
    }
}

}  // namespace
}  // namespace orvo_core
