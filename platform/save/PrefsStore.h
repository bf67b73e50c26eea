#pragma once

#include "platform/fs/FileSystem.h"
#include "platform/log/Log.h"
#include "platform/save/SaveStorage.h"
#include "platform/save/StoreCore.h"

#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// The platform's small per-user preferences (int, float and string values under string keys), in
// their own file. Changes stay in memory until Flush, which writes them atomically with a last-good
// copy; reading and damage handling are those of the save store. A getter on a key of another type
// gives its fallback.
class PrefsStore {
public:
    static constexpr std::string_view kDefaultFileName = "vesk.prefs";

    PrefsStore(FileSystem& fs, Log& log, std::string fileName = std::string(kDefaultFileName));
    PrefsStore(SaveStorage& storage, Log& log, std::string fileName = std::string(kDefaultFileName));
    explicit PrefsStore(Log& log); // in memory (tests)

    void Load() { core_.Load(); }
    bool Flush() { return core_.Save(); }
    bool IsDirty() const { return core_.Dirty(); }

    bool HasKey(std::string_view key) const { return core_.Find(key) != nullptr; }
    void DeleteKey(std::string_view key) { core_.Erase(key); }
    void DeleteAll() { core_.Clear(); }

    bool SetInt(std::string_view key, int32_t value) { return core_.Set(key, SaveValue{value}); }
    bool SetFloat(std::string_view key, float value) { return core_.Set(key, SaveValue{value}); }
    bool SetString(std::string_view key, std::string value) {
        return core_.Set(key, SaveValue{std::move(value)});
    }
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const {
        return Get<int32_t>(key).value_or(fallback);
    }
    float GetFloat(std::string_view key, float fallback = 0.0f) const {
        return Get<float>(key).value_or(fallback);
    }
    std::string GetString(std::string_view key, std::string fallback = {}) const {
        return Get<std::string>(key).value_or(std::move(fallback));
    }

    const std::string& FileName() const { return core_.FileName(); }
    SaveStorage& Storage() const { return core_.Storage(); }
    MemorySaveStorage* Memory() const { return dynamic_cast<MemorySaveStorage*>(&core_.Storage()); }

private:
    template <typename T>
    std::optional<T> Get(std::string_view key) const {
        const SaveValue* v = core_.Find(key);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (const T* t = std::get_if<T>(v)) {
            return *t;
        }
        return std::nullopt;
    }

    mutable save_detail::StoreCore core_;
};

} // namespace vesk
