/*
 * Converts bytes to Base64 text and back with lookup tables built at compile time. Encode takes
 * three bytes at a time and then the one or two left over. Decode takes four characters at a time
 * through pre-shifted tables and then the shorter last group singly. Decode settles the padding
 * and the output size before it reads a group, so a misplaced "=" turns up as a bad character in
 * the body.
 */
#include "platform/save/Base64.h"

#include <array>

namespace vesk {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet: a character's entry is its six-bit value, and -1 marks everything outside
// it, "=" included.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) {
        v = -1;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr std::array<int8_t, 256> kReverse = MakeReverse();

// A character's six bits already shifted to its place in a group of four; a bad character sets
// bit 24, which no good group reaches.
constexpr uint32_t kBadBit = 1u << 24;
constexpr std::array<uint32_t, 256> MakePlaced(int shift) {
    std::array<uint32_t, 256> table{};
    for (size_t c = 0; c < 256; ++c) {
        table[c] = kReverse[c] < 0 ? kBadBit : static_cast<uint32_t>(kReverse[c]) << shift;
    }
    return table;
}
// One table per position in the group, so four lookups joined with OR give the 24 bits, and one
// test of the bad bit covers all four characters.
constexpr std::array<uint32_t, 256> kPlaced0 = MakePlaced(18);
constexpr std::array<uint32_t, 256> kPlaced1 = MakePlaced(12);
constexpr std::array<uint32_t, 256> kPlaced2 = MakePlaced(6);
constexpr std::array<uint32_t, 256> kPlaced3 = MakePlaced(0);

bool Fail(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
    return false;
}

} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    // Rounds up to whole groups, so 4 bytes give 8 characters. Filling with "=" first means the
    // padding never has to be written.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
        o += 4;
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits. The single byte 0x4D gives the values 19 and 16, hence
        // "TQ==".
        const uint32_t v = (uint32_t(bytes[i]) << 16) | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0u);
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        if (rest == 2) {
            o[2] = kAlphabet[(v >> 6) & 63];
        }
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text, std::string* error) {
    if (text.size() % 4 != 0) {
        Fail(error, "Base64 length " + std::to_string(text.size()) + " is not a multiple of 4");
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // At most two "=" count as padding; a third stays in the body and is refused there.
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    // Eight characters with one "=" give 6 - 1 = 5 bytes.
    std::vector<uint8_t> out(text.size() / 4 * 3 - padding);
    uint8_t* o = out.data();
    const size_t body = text.size() - padding;
    auto bad = [&](size_t i) {
        Fail(error, text[i] == '=' ? "Base64 padding before the end at offset " + std::to_string(i)
                                   : "bad Base64 character at offset " + std::to_string(i));
    };
    size_t i = 0;
    const auto* t = reinterpret_cast<const uint8_t*>(text.data());
    for (; i + 4 <= body; i += 4) {
        const uint32_t v = kPlaced0[t[i]] | kPlaced1[t[i + 1]] | kPlaced2[t[i + 2]] | kPlaced3[t[i + 3]];
        if (v & kBadBit) [[unlikely]] {
            // The bad bit proves that one of these four characters is invalid, so this search ends
            // within the group.
            for (size_t k = i;; ++k) {
                if (kReverse[static_cast<uint8_t>(text[k])] < 0) {
                    bad(k);
                    return std::nullopt;
                }
            }
        }
        o[0] = static_cast<uint8_t>(v >> 16);
        o[1] = static_cast<uint8_t>(v >> 8);
        o[2] = static_cast<uint8_t>(v);
        o += 3;
    }
    // The last group before the padding: two or three characters.
    uint32_t acc = 0;
    for (; i < body; ++i) {
        const int8_t v = kReverse[static_cast<uint8_t>(text[i])];
        if (v < 0) {
            bad(i);
            return std::nullopt;
        }
        acc = (acc << 6) | static_cast<uint32_t>(v);
    }
    if (padding == 1) {
        // Three characters: 18 bits, two bytes, two zero bits.
        if ((acc & 0x3) != 0) {
            Fail(error, "Base64 unused bits before the padding are not zero");
            return std::nullopt;
        }
        o[0] = static_cast<uint8_t>(acc >> 10);
        o[1] = static_cast<uint8_t>(acc >> 2);
    } else if (padding == 2) {
        // Two characters: 12 bits, one byte, four zero bits.
        if ((acc & 0xF) != 0) {
            Fail(error, "Base64 unused bits before the padding are not zero");
            return std::nullopt;
        }
        o[0] = static_cast<uint8_t>(acc >> 4);
    }
    return out;
}

} // namespace vesk
