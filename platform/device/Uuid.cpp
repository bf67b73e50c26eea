/*
 * Builds random identifiers from a caller-supplied source of 32-bit words and prints them as hex.
 */
#include "platform/device/Uuid.h"

#include "platform/device/Checksum.h"

#include <memory>
#include <random>

namespace vesk {

Uuid Uuid::NewV4(const std::function<uint32_t()>& random) {
    Uuid id;
    for (size_t i = 0; i < id.bytes.size(); i += 4) {
        const uint32_t word = random();
        for (size_t b = 0; b < 4; ++b) {
            // Lowest byte first, so a fixed source gives the same identifier on any machine.
            id.bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
        }
    }
    // Must follow the fill, which would overwrite these bits. 0xab becomes 0x4b.
    id.bytes[6] = static_cast<uint8_t>((id.bytes[6] & 0x0f) | 0x40);
    id.bytes[8] = static_cast<uint8_t>((id.bytes[8] & 0x3f) | 0x80);
    return id;
}

std::string Uuid::ToHex() const {
    return ToHexLower(bytes);
}

std::string Uuid::ToString() const {
    const std::string hex = ToHex();
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}

std::function<uint32_t()> SystemRandomSource() {
    // std::function needs a copyable callable and random_device is not, so copies share one
    // device.
    auto device = std::make_shared<std::random_device>();
    return [device] { return static_cast<uint32_t>((*device)()); };
}

} // namespace vesk
