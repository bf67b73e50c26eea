/*
 * Checks the MD5 and CRC-32 checksums and the version 4 UUID generator against fixed results. Both
 * checksums must give the same value whether the data comes whole or in pieces. The UUID generator
 * takes its random source as a callable, so constant and counting sources make its output
 * predictable.
 */
#include "platform/device/Checksum.h"
#include "platform/device/Uuid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vesk {
namespace {

TEST(Md5, Rfc1321Vectors) {
    struct Case {
        std::string message;
        std::string digest;
    };
    // The 62- and 80-byte messages each need two 64-byte blocks once the padding byte and the
    // 8-byte length are added: 62 + 9 = 71 and 80 + 9 = 89.
    const std::vector<Case> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Md5::Hex(c.message), c.digest) << c.message;
    }
}

TEST(Md5, PiecesGiveTheSameDigestAsTheWhole) {
    // Lengths around the 56- and 64-byte padding edges.
    for (size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 1000u}) {
        std::string message(length, '\0');
        for (size_t i = 0; i < length; ++i) {
            // As 7 is odd, the byte values repeat only after 256 positions, so neighbouring
            // 64-byte blocks differ and a swapped or repeated block changes the digest.
            message[i] = static_cast<char>(i * 7 + 3);
        }
        // Piece 64 hands over exact blocks, while 63 and 65 leave a remainder that shifts with
        // each update.
        for (size_t piece : {1u, 13u, 63u, 64u, 65u}) {
            Md5 md5;
            for (size_t at = 0; at < length; at += piece) {
                // substr shortens the last piece to what is left: for length 55 and piece 13 it is
                // 3 bytes.
                md5.Update(std::string_view(message).substr(at, piece));
            }
            EXPECT_EQ(md5.Final(), Md5::Of(message)) << length << "/" << piece;
        }
    }
}

TEST(Crc32, KnownValuesAndRunningChecksum) {
    EXPECT_EQ(Crc32(std::string_view("")), 0u);
    EXPECT_EQ(Crc32(std::string_view("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(std::string_view("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
    const std::string whole = "The quick brown fox jumps over the lazy dog";
    const auto bytes = [](std::string_view s) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    // Zero is the checksum of no data, so it is the starting value. Each update takes and returns
    // a finished checksum, with no closing step after the last piece.
    uint32_t running = 0;
    running = Crc32Update(running, bytes(std::string_view(whole).substr(0, 10)));
    running = Crc32Update(running, bytes(std::string_view(whole).substr(10)));
    EXPECT_EQ(running, 0x414FA339u);
}

TEST(Uuid, VersionAndVariantBitsOverAnySource) {
    // With all-zero input only the fixed bits show: 4 for the version and 8 for the variant. With
    // all ones, the variant digit keeps its top bits 10 and becomes binary 1011, which is b.
    EXPECT_EQ(Uuid::NewV4([] { return 0u; }).ToString(), "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(Uuid::NewV4([] { return 0xFFFFFFFFu; }).ToString(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    uint32_t n = 0x12345678;
    // Captures n by reference, so each new id goes on from where the last one stopped, even if the
    // callable is copied.
    const auto counter = [&n] { return n++; };
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const Uuid id = Uuid::NewV4(counter);
        const std::string hex = id.ToHex();
        ASSERT_EQ(hex.size(), 32u);
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
        // Without dashes the version digit is at index 12 and the variant digit at 16. The latter
        // has two free bits, hence four allowed values.
        EXPECT_EQ(hex[12], '4');
        EXPECT_NE(std::string("89ab").find(hex[16]), std::string::npos);
        seen.insert(hex);
    }
    EXPECT_EQ(seen.size(), 50u);
    const std::string text = Uuid::NewV4(SystemRandomSource()).ToString();
    // 32 hex digits plus four dashes. The checks below look at the first and the last dash.
    EXPECT_EQ(text.size(), 36u);
    EXPECT_EQ(text[8], '-');
    EXPECT_EQ(text[23], '-');
}

} // namespace
} // namespace vesk
