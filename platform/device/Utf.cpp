/*
 * Converts between UTF-8, UTF-16 and code points, replacing malformed input instead of stopping.
 * One decoder handles all UTF-8 reading: it advances a position shared with its caller by at least
 * one byte, which guarantees that the loops over text end. Counting, cutting and converting
 * therefore agree on where each code point begins, even in damaged text. Output in UTF-8 likewise
 * goes through one encoder.
 */
#include "platform/device/Utf.h"

namespace vesk {

namespace {

bool InRange(unsigned char c, unsigned lo, unsigned hi) {
    return c >= lo && c <= hi;
}

} // namespace

// The position must be below text.size(), since the lead byte is read unchecked. The three bytes
// E2 82 AC build up 0x2, 0x82 and then 0x20AC.
char32_t DecodeUtf8(std::string_view text, size_t& pos, bool* valid) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(pos);
    auto fail = [&](size_t consumed) {
        pos += consumed;
        if (valid != nullptr) {
            *valid = false;
        }
        return kReplacementCharacter;
    };
    if (lead < 0x80) {
        ++pos;
        if (valid != nullptr) {
            *valid = true;
        }
        return lead;
    }
    size_t length = 0;
    // Only the second byte has a range that depends on the lead. Raising its lower bound after E0
    // and F0 rejects values that would fit a shorter sequence.
    unsigned secondLo = 0x80, secondHi = 0xBF;
    char32_t cp = 0;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
        cp = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) {
            secondLo = 0xA0;
        } else if (lead == 0xED) {
            secondHi = 0x9F; // no surrogates
        }
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) {
            secondLo = 0x90;
        } else if (lead == 0xF4) {
            secondHi = 0x8F; // nothing above U+10FFFF
        }
    } else {
        // Continuation bytes, C0, C1 and F5 to FF cannot start a sequence.
        return fail(1);
    }
    for (size_t i = 1; i < length; ++i) {
        if (pos + i >= text.size()) {
            return fail(i);
        }
        const unsigned char c = at(pos + i);
        const unsigned lo = i == 1 ? secondLo : 0x80;
        const unsigned hi = i == 1 ? secondHi : 0xBF;
        if (!InRange(c, lo, hi)) {
            // Consumes only the bytes that matched and leaves the offending one for the next call:
            // E2 82 41 gives one U+FFFD and then "A".
            return fail(i);
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    pos += length;
    if (valid != nullptr) {
        *valid = true;
    }
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        cp = kReplacementCharacter;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        // The flag is needed because properly encoded U+FFFD in the text decodes to the same value
        // as an error.
        bool ok = false;
        DecodeUtf8(text, pos, &ok);
        if (!ok) {
            return false;
        }
    }
    return true;
}

size_t Utf8CodePointCount(std::string_view text) {
    size_t n = 0;
    ForEachCodePoint(text, [&](char32_t) { ++n; });
    return n;
}

// The result points into the caller's buffer and is valid only as long as that is. A malformed
// sequence counts as one code point.
std::string_view Utf8Prefix(std::string_view text, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count && pos < text.size(); ++i) {
        DecodeUtf8(text, pos);
    }
    return text.substr(0, pos);
}

std::u32string Utf8ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t cp) { out.push_back(cp); });
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: one UTF-16 unit takes at least one byte, and a surrogate pair comes
    // from four.
    out.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t cp) {
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 leaves 0xF600, whose top ten bits 0x3D and low ten bits 0x200 give D83D
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    });
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
            // Skips the low surrogate already used by the pair.
            ++i;
        } else {
            // A lone surrogate lands here and comes out as U+FFFD.
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace vesk
