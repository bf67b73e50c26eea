#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace vesk {

// A 128-bit identifier.
struct Uuid {
    std::array<uint8_t, 16> bytes{};

    // Version 4: 122 random bits from the source, version and variant bits set.
    static Uuid NewV4(const std::function<uint32_t()>& random);

    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower case.
    std::string ToString() const;
    // The 32 digits without hyphens, lower case.
    std::string ToHex() const;

    bool operator==(const Uuid&) const = default;
};

// A random source for identifiers outside tests: the operating system's entropy.
std::function<uint32_t()> SystemRandomSource();

} // namespace vesk
