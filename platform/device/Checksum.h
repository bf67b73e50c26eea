#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

// CRC-32 of IEEE 802.3 (zlib's): reflected, preset to all ones, result complemented.
uint32_t Crc32(std::span<const uint8_t> bytes);
uint32_t Crc32(std::string_view bytes);
// Continues a running checksum; start with 0.
uint32_t Crc32Update(uint32_t crc, std::span<const uint8_t> bytes);

// MD5 (RFC 1321), fed in pieces.
class Md5 {
public:
    using Digest = std::array<uint8_t, 16>;

    Md5();
    void Update(std::span<const uint8_t> bytes);
    void Update(std::string_view bytes);
    // Ends the message; the object is spent afterwards (call Reset to reuse it).
    Digest Final();
    void Reset();

    static Digest Of(std::string_view bytes);
    // 32 lower-case hexadecimal digits.
    static std::string Hex(std::string_view bytes);

private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 4> state_;
    std::array<uint8_t, 64> buffer_{};
    uint64_t length_ = 0;
};

std::string ToHexLower(std::span<const uint8_t> bytes);

} // namespace vesk
