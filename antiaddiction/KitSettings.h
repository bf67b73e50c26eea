#pragma once

#include <string>
#include <string_view>

namespace vesk {

class Log;
class World;

// The kit's own settings, from the package asset "AntiAddictionKit.json":
//   {"ServiceUrl": "https://host/api/fcm/", "CaFile": "/path/ca.pem", "Codeword": "<32 characters>"}
// A missing or bad member keeps its default (logged): no service address (every request then fails
// as a network error), the system's certificate authorities, and no codeword (the store then
// stays in memory and nothing is written).
struct KitSettings {
    static constexpr std::string_view kFile = "AntiAddictionKit.json";
    static constexpr size_t kCodewordLength = 32;

    std::string serviceUrl;
    std::string caFile;
    std::string codeword;

    // The real name and identity number go to the service only over verified TLS.
    bool ServiceUsable() const { return serviceUrl.rfind("https://", 0) == 0; }
    bool CodewordUsable() const { return codeword.size() == kCodewordLength; }

    static KitSettings Parse(std::string_view text, Log& log);
    static KitSettings Read(World& world);
};

} // namespace vesk
