#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class FileSystem;
class Log;
class PrefsStore;

// Keys compare ordinally, ignoring case.
struct PrefsKeyLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// The framework prefs' values in memory and their file: a 16-byte frame ("SAVE", "DATA", CRC-32 of
// the body, body length; little-endian) in front of a UTF-8 JSON body, with the same frame in
// Base64 in the platform preferences as a backup.
class XPlayerPrefsSaveModel {
public:
    static constexpr std::string_view BK_SUFFIX = "_bkdata";
    static constexpr size_t kHeaderBytes = 16;

    struct UString {
        std::string Key;
        std::string Value;
    };
    struct UFloat {
        std::string Key;
        float Value = 0;
    };
    struct UInteger {
        std::string Key;
        int32_t Value = 0;
    };
    struct UBoolean {
        std::string Key;
        bool Value = false;
    };
    struct UVector2 {
        std::string Key;
        float ValueX = 0, ValueY = 0;
    };
    struct UVector3 {
        std::string Key;
        float ValueX = 0, ValueY = 0, ValueZ = 0;
    };

    template <typename T>
    using Pool = std::map<std::string, T, PrefsKeyLess>;

    struct Pools {
        Pool<UString> strPool;
        Pool<UFloat> floatPool;
        Pool<UInteger> intPool;
        Pool<UBoolean> boolPool;
        Pool<UVector2> vector2Pool;
        Pool<UVector3> vector3Pool;
    };

    // Where the file lives: a folder of the FileSystem, or (without one) a byte buffer in memory.
    struct Storage {
        FileSystem* files = nullptr;
        std::optional<std::vector<uint8_t>>* memoryFile = nullptr;
        PrefsStore* backup = nullptr;
        Log* log = nullptr;
    };

    // How a frame read. Only Ok carries pools.
    enum class FrameStatus { Ok, TooShort, BadFrame, BadChecksum, BadBody };
    struct FrameResult {
        FrameStatus status = FrameStatus::TooShort;
        std::optional<Pools> pools;
        std::string error;
    };
    // Reads only the bytes present; a length that is negative or runs past the end is a bad frame.
    static FrameResult ParseFrame(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> BuildFrame(std::string_view body);
    std::string SerializeBody() const;

    void LoadFromData(const Storage& storage, const std::string& path, const std::string& fileName);
    void LoadFromBackup(const Storage& storage, const std::string& path, const std::string& fileName);
    void Save(const Storage& storage, const std::string& path, const std::string& fileName,
              const std::function<void()>& onComplete);

    bool GetBool(std::string_view key, bool fallback = false) const;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    std::pair<float, float> GetVector2(std::string_view key, float x = 0, float y = 0) const;
    std::array<float, 3> GetVector3(std::string_view key, float x = 0, float y = 0, float z = 0) const;
    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void SetVector2(std::string_view key, float x, float y);
    void SetVector3(std::string_view key, float x, float y, float z);
    bool HasKey(std::string_view key) const;
    void RemoveKey(std::string_view key);
    void DeleteAll();

    bool IsLoaded() const { return isLoaded; }
    bool IsChanged() const { return isChanged; }
    const Pools& pools() const { return pools_; }
    static std::string EncodeBase64(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

private:
    bool ApplyFrame(std::span<const uint8_t> bytes, Log* log);

    bool isLoaded = false;
    bool isChanged = false;
    Pools pools_;
    std::string savePath;
    std::string saveName;
    int32_t lastCrc = -255;
    bool inFSWrite = false;
    std::vector<uint8_t> chunkdata;
};

} // namespace vesk
