/*
 * Computes CRC-32 through zlib and MD5 directly, and writes bytes as hexadecimal. For MD5, Update
 * gathers input into 64-byte blocks, Block folds each into state_, and Final pads the message and
 * reads the digest out of state_. The remainder of length_ by 64 is also the number of bytes
 * waiting in buffer_, so the two must stay in step.
 */
#include "platform/device/Checksum.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace vesk {

uint32_t Crc32Update(uint32_t crc, std::span<const uint8_t> bytes) {
    uLong running = crc;
    // zlib takes the length as uInt: feed large inputs in slices.
    constexpr size_t kSlice = 1u << 30;
    size_t offset = 0;
    // An empty span skips zlib, which answers a null pointer with 0 rather than the running value.
    while (offset < bytes.size()) {
        const size_t n = std::min(kSlice, bytes.size() - offset);
        running = crc32(running, bytes.data() + offset, static_cast<uInt>(n));
        offset += n;
    }
    return static_cast<uint32_t>(running);
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
    return Crc32Update(0, bytes);
}

uint32_t Crc32(std::string_view bytes) {
    return Crc32(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

namespace {

constexpr std::array<uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr std::array<uint8_t, 64> kShift = {
    7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
    14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
    4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21,
};

// n must be 1 to 31, since a shift by 32 is undefined; kShift stays within 4 to 23.
uint32_t RotateLeft(uint32_t x, unsigned n) {
    return (x << n) | (x >> (32 - n));
}

} // namespace

Md5::Md5() {
    Reset();
}

void Md5::Reset() {
    state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    // buffer_ needs no clearing: at length 0 its old bytes count as unused and are overwritten
    // before they are read.
    length_ = 0;
}

void Md5::Update(std::string_view bytes) {
    Update(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void Md5::Update(std::span<const uint8_t> bytes) {
    size_t used = static_cast<size_t>(length_ % 64);
    length_ += bytes.size();
    size_t i = 0;
    // A partly filled block is completed first. With 10 bytes waiting and 100 arriving, 54
    // complete the block and the last 46 start the next one.
    if (used > 0) {
        const size_t take = std::min(bytes.size(), 64 - used);
        std::memcpy(buffer_.data() + used, bytes.data(), take);
        used += take;
        i = take;
        // Still short of a block: going on would hash stale bytes of the buffer.
        if (used < 64) {
            return;
        }
        Block(buffer_.data());
    }
    for (; i + 64 <= bytes.size(); i += 64) {
        Block(bytes.data() + i);
    }
    if (i < bytes.size()) {
        std::memcpy(buffer_.data(), bytes.data() + i, bytes.size() - i);
    }
}

Md5::Digest Md5::Final() {
    // Taken before padding, because the Update below adds the padding to length_.
    const uint64_t bitLength = length_ * 8;
    std::array<uint8_t, 72> pad{};
    pad[0] = 0x80;
    const size_t used = static_cast<size_t>(length_ % 64);
    // Pads to 56 bytes past a block boundary, leaving 8 for the length. With 3 bytes used, 53 + 8
    // fill one block; with 60 used, 60 + 8 run to the end of a second. The longest case, 56 used,
    // needs all 72 bytes of pad.
    const size_t padLength = used < 56 ? 56 - used : 120 - used;
    for (int b = 0; b < 8; ++b) {
        pad[padLength + b] = static_cast<uint8_t>(bitLength >> (8 * b));
    }
    Update(std::span<const uint8_t>(pad.data(), padLength + 8));
    Digest out{};
    for (int w = 0; w < 4; ++w) {
        for (int b = 0; b < 4; ++b) {
            // Each word is written lowest byte first, whatever the host's byte order.
            out[w * 4 + b] = static_cast<uint8_t>(state_[w] >> (8 * b));
        }
    }
    return out;
}

void Md5::Block(const uint8_t* block) {
    std::array<uint32_t, 16> m{};
    for (int i = 0; i < 16; ++i) {
        // Widening each byte before the shift keeps the top one from overflowing a signed int.
        m[i] = uint32_t{block[i * 4]} | (uint32_t{block[i * 4 + 1]} << 8) |
               (uint32_t{block[i * 4 + 2]} << 16) | (uint32_t{block[i * 4 + 3]} << 24);
    }
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    // Each run of 16 steps has its own mixing function and reads all 16 words in its own order:
    // step 17 takes word (5 * 17 + 1) % 16 = 6.
    for (unsigned i = 0; i < 64; ++i) {
        uint32_t f = 0;
        unsigned g = 0;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The order matters: d is saved before it is overwritten, and c takes the old b before b
        // changes.
        const uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = next;
    }
    // Adding to the old state chains the blocks; the sums wrap at 32 bits by design.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

Md5::Digest Md5::Of(std::string_view bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.Final();
}

std::string Md5::Hex(std::string_view bytes) {
    const Digest d = Of(bytes);
    return ToHexLower(d);
}

std::string ToHexLower(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // The high half goes first and zeros are kept, so byte 0x0a gives "0a".
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xf]);
    }
    return out;
}

} // namespace vesk
