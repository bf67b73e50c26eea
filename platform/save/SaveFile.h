#pragma once

// The files of the save store and the preferences store: UTF-8 JSON, one entry per line,
//   {"format":"vesk-save","version":1,"entries":{
//   "GameIndex":{"type":"int","value":3},
//   "questTime":{"type":"float","value":512.25},
//   ...
//   }}
// Every entry names its type; floats that JSON cannot hold are the strings "NaN", "Infinity" and
// "-Infinity". The parsers are strict and all-or-nothing (a file with one bad entry is a damaged
// file) and never throw.

#include "platform/save/SaveValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

inline constexpr size_t kMaxSaveFileBytes = 16u * 1024u * 1024u;
// Far beyond what the game writes (a few dozen entries, lists of a few hundred items, record texts
// of a few kilobytes), so that a hostile file is refused before it costs memory or time.
inline constexpr size_t kMaxSaveEntries = 4096;
inline constexpr size_t kMaxSaveListItems = 16384;
inline constexpr size_t kMaxSaveStringBytes = 1u << 20;
inline constexpr int kSaveFileVersion = 1;

// A bit per SaveType a file may hold.
inline constexpr uint32_t SaveTypeBit(SaveType t) {
    return 1u << static_cast<uint32_t>(t);
}
inline constexpr uint32_t kAllSaveTypes = 0x3F;
inline constexpr uint32_t kPrefsTypes =
    SaveTypeBit(SaveType::Int) | SaveTypeBit(SaveType::Float) | SaveTypeBit(SaveType::String);

inline constexpr std::string_view kSaveFileFormat = "vesk-save";
inline constexpr std::string_view kPrefsFileFormat = "vesk-prefs";

std::vector<uint8_t> SerializeKeyValueFile(const SaveEntries& entries, std::string_view format);
std::optional<SaveEntries> ParseKeyValueFile(std::span<const uint8_t> bytes, std::string_view format,
                                             uint32_t allowedTypes, std::string* error = nullptr);

// The save store's file.
inline std::vector<uint8_t> SerializeSaveFile(const SaveEntries& entries) {
    return SerializeKeyValueFile(entries, kSaveFileFormat);
}
inline std::optional<SaveEntries> ParseSaveFile(std::span<const uint8_t> bytes,
                                                std::string* error = nullptr) {
    return ParseKeyValueFile(bytes, kSaveFileFormat, kAllSaveTypes, error);
}
// The preferences store's file (int, float and string values only).
inline std::vector<uint8_t> SerializePrefsFile(const SaveEntries& entries) {
    return SerializeKeyValueFile(entries, kPrefsFileFormat);
}
inline std::optional<SaveEntries> ParsePrefsFile(std::span<const uint8_t> bytes,
                                                 std::string* error = nullptr) {
    return ParseKeyValueFile(bytes, kPrefsFileFormat, kPrefsTypes, error);
}

} // namespace vesk
