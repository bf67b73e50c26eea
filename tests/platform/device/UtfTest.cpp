/*
 * Tests conversion between UTF-8, UTF-16 and code points, above all on broken input. Nothing is
 * refused outright: each malformed part becomes U+FFFD and decoding goes on after it. Counting,
 * prefixes and iteration work in code points, so a character outside the basic plane counts once
 * although UTF-16 stores it as two units.
 */
#include "platform/device/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk {
namespace {

// One input with its expected results. The codePoints field includes the replacements, so it
// matches what decoding produces and not the number of well-formed characters.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u16string utf16;
    size_t codePoints;
    bool valid;
};

TEST(Utf, Utf8DecodingTable) {
    const char16_t R = 0xFFFD;
    // A sequence that starts well but is cut short gives one replacement for all its bytes: F0 9F
    // 98 yields one. If the second byte cannot follow the lead, each byte is replaced by itself:
    // ED A0 80 yields three. A following ASCII byte is kept, not swallowed.
    const std::vector<Utf8Case> cases = {
        {"empty", "", u"", 0, true},
        {"ascii", "Az", u"Az", 2, true},
        {"two bytes", "\xC3\xA9", u"\u00E9", 1, true},
        {"hangul", "\xED\x95\x9C\xEA\xB8\x80", u"\uD55C\uAE00", 2, true},
        {"astral", "\xF0\x9F\x98\x80", u"\U0001F600", 1, true},
        {"highest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", 1, true},
        {"lone continuation", "\x80", {R}, 1, false},
        {"truncated two", "a\xC3", {u'a', R}, 2, false},
        {"truncated four", "\xF0\x9F\x98", {R}, 1, false},
        {"truncated then ascii",
         "\xE2\x82"
         "A",
         {R, u'A'},
         2,
         false},
        {"overlong two", "\xC0\xAF", {R, R}, 2, false},
        {"overlong three", "\xE0\x80\xAF", {R, R, R}, 3, false},
        {"surrogate encoded", "\xED\xA0\x80", {R, R, R}, 3, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, 4, false},
        {"never a lead", "\xFF\xFE", {R, R}, 2, false},
        {"bad second byte",
         "\xE4"
         "b",
         {R, u'b'},
         2,
         false},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.utf16);
        EXPECT_EQ(Utf8CodePointCount(c.bytes), c.codePoints);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
        // Only valid text survives the round trip; replaced bytes cannot be recovered.
        if (c.valid) {
            EXPECT_EQ(Utf16ToUtf8(c.utf16), c.bytes);
        }
    }
}

TEST(Utf, LoneSurrogatesInUtf16BecomeReplacements) {
    const std::string replacement = "\xEF\xBF\xBD";
    // A high surrogate without its partner is replaced alone, and the letter after it is kept.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, u'A'}), replacement + "A");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00}), replacement);
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', 0xD83D}), "x" + replacement);
    // Both halves are here but in the wrong order, so they do not form a pair.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00, 0xD83D}), replacement + replacement);
}

TEST(Utf, PrefixAndIterationWorkInCodePoints) {
    // The final b is a separate literal because a hex escape takes in every hex digit after it,
    // and b is one.
    const std::string text = "a\xED\x95\x9C\xF0\x9F\x98\x80"
                             "b";
    EXPECT_EQ(Utf8Prefix(text, 0), "");
    // Two code points are four bytes here, 1 + 3, so the cut falls between characters. A count
    // past the end returns the whole text.
    EXPECT_EQ(Utf8Prefix(text, 2), "a\xED\x95\x9C");
    EXPECT_EQ(Utf8Prefix(text, 3), "a\xED\x95\x9C\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8Prefix(text, 99), text);
    EXPECT_EQ(Utf8ToUtf32(text), (std::u32string{U'a', 0xD55C, 0x1F600, U'b'}));
    std::string rebuilt;
    ForEachCodePoint(text, [&](char32_t cp) { AppendUtf8(rebuilt, cp); });
    EXPECT_EQ(rebuilt, text);
    std::string bad;
    // Neither a surrogate nor a value above U+10FFFF can be encoded, so each is written as the
    // three bytes of U+FFFD.
    AppendUtf8(bad, 0xD800);
    AppendUtf8(bad, 0x110000);
    EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
} // namespace vesk
