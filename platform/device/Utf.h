#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

// Text is UTF-8 everywhere; UTF-16 only where a format or the Android side wants it. Malformed
// input never fails: each maximal ill-formed subsequence becomes one U+FFFD (the Unicode
// recommendation), and a lone surrogate in UTF-16 does too.

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `pos` and moves `pos` past it (at least one byte).
// `valid` reports whether the bytes were well-formed.
char32_t DecodeUtf8(std::string_view text, size_t& pos, bool* valid = nullptr);
// Surrogates and values above U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

bool IsValidUtf8(std::string_view text);
size_t Utf8CodePointCount(std::string_view text);
// The first `count` code points (all of the text when it has fewer).
std::string_view Utf8Prefix(std::string_view text, size_t count);

std::u32string Utf8ToUtf32(std::string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// Calls `visit(codePoint)` for each code point in order.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit&& visit) {
    size_t pos = 0;
    while (pos < text.size()) {
        visit(DecodeUtf8(text, pos));
    }
}

} // namespace vesk
