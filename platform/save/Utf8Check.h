/*
 * Checks text for well-formed UTF-8 in one forward pass without allocating. Runs of ASCII are
 * skipped in eight-byte steps; otherwise the lead byte sets the sequence length and the range
 * allowed for the second byte. Empty text is valid.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vesk::save_detail {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
inline bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        // Eight ASCII bytes at a time.
        while (n - i >= 8) {
            // memcpy allows a read from any alignment. Byte order does not matter, as the mask
            // tests the top bit of all eight bytes.
            uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            if ((word & 0x8080808080808080ull) != 0) {
                break;
            }
            i += 8;
        }
        // The eight-byte steps can end exactly at the end, as with 16 ASCII bytes, and s[i] would
        // then be out of range.
        if (i >= n) {
            break;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) {
                // E0 80 80 would be an overlong form, so after E0 the second byte starts at A0. ED
                // A0 80 would be the surrogate U+D800, so after ED it stops at 9F.
                lo = 0xA0;
            } else if (c == 0xED) {
                hi = 0x9F;
            }
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) {
                // F0 needs at least 90 to reach U+10000, and F4 90 would already be U+110000.
                lo = 0x90;
            } else if (c == 0xF4) {
                hi = 0x8F;
            }
        } else {
            // A stray continuation byte (80 to BF), C0, C1 or anything from F5 up cannot start a
            // sequence.
            return false;
        }
        if (n - i < len) {
            return false;
        }
        for (size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            const unsigned char l = k == 1 ? lo : 0x80;
            const unsigned char h = k == 1 ? hi : 0xBF;
            if (cc < l || cc > h) {
                return false;
            }
        }
        i += len;
    }
    return true;
}

} // namespace vesk::save_detail
