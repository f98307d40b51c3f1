#pragma once
// A UUID as a 16-byte value. Files and the UI carry it as hyphenated lower-case text.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvo_core {

class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The nil UUID (all zero).
    constexpr Uuid() = default;
    explicit constexpr Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // A fresh random version-4 UUID.
    static Uuid new_v4();

    // Accepts the hyphenated 8-4-4-4-12 form and the 32-hex-digit form, in any letter case; nothing else.
    static std::optional<Uuid> parse(std::string_view text);

    // Hyphenated lower-case text, 36 characters.
    std::string to_string() const;

    const Bytes& bytes() const { return bytes_; }
    bool is_nil() const;

    friend bool operator==(const Uuid&, const Uuid&) = default;
    friend auto operator<=>(const Uuid&, const Uuid&) = default;

private:
    Bytes bytes_{};
};

}  // namespace orvo_core
