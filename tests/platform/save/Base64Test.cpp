/*
 * Checks the encoder and decoder against known pairs, against each other over many lengths, and
 * against malformed texts. The decoder is strict: one byte sequence has one accepted text, and a
 * refusal names its reason.
 */
#include "platform/save/Base64.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : vectors) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), text);
        auto back = Base64::Decode(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, Bytes(plain));
    }
}

TEST(Base64, EveryByteValueAndLengthRoundTrips) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<uint8_t>(255 - i));
        all.push_back(static_cast<uint8_t>(i));
    }
    // These 24 bits split into 62, 63, 62, 63, the two values whose characters differ in the URL
    // variant of the alphabet.
    EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
    // Lengths 0 to 16 one by one, then 53, 90 and so on up to 497, which covers each remainder
    // modulo 3 and so each form of padding.
    for (size_t n = 0; n <= all.size(); n += (n < 16 ? 1 : 37)) {
        std::span<const uint8_t> part(all.data(), n);
        std::string text = Base64::Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
        auto back = Base64::Decode(text);
        ASSERT_TRUE(back.has_value()) << n;
        EXPECT_TRUE(std::equal(back->begin(), back->end(), part.begin(), part.end()));
    }
}

TEST(Base64, RejectsWhatIsNotCanonicalBase64) {
    // The length is judged before the characters: "Zm9v\n" has five characters and fails on
    // length, "Zm9\n" has four and fails on the line break. In "Zh==" the h is 33, binary 100001,
    // and its low four bits belong to no byte, so they must be 0 as in "Zg==".
    const std::pair<const char*, const char*> bad[] = {
        {"Zg", "multiple of 4"},   {"Zg=", "multiple of 4"}, {"Zm9vY", "multiple of 4"},
        {"Zm9v!A==", "character"}, {"Zm 9", "character"},    {"Zm9v\n", "multiple of 4"},
        {"Zm9\n", "character"},    {"Zm-_", "character"},    {"====", "padding"},
        {"Z===", "padding"},       {"Zg==Zg==", "padding"},  {"Z=g=", "padding"},
        {"Zh==", "unused bits"},   {"Zm9=", "unused bits"},  {"\xc3\xa9\xc3\xa9", "character"},
    };
    for (const auto& [text, why] : bad) {
        std::string error;
        EXPECT_FALSE(Base64::Decode(text, &error).has_value()) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
    }
    // The explicit length keeps the four zero bytes in the view; without it the text would be the
    // valid "Zm9v".
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm9v\0\0\0\0", 8)).has_value());
}

} // namespace
} // namespace vesk
