#pragma once

#include "platform/fs/FileSystem.h"
#include "platform/log/Log.h"
#include "platform/save/SaveStorage.h"
#include "platform/save/SaveValue.h"
#include "platform/save/StoreCore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The typed key-value save store (the game's one save file). Values are int, float, bool, string,
// list of int and list of bool, each kept with its run-time type: a typed getter on a key of another
// type gives its fallback (TryGet* gives nullopt; TypeOf tells a missing key from a wrong type).
//
// The file is read at first use (or by Load) and written by Save: atomically, keeping the previous
// file as the last-good copy; a damaged file is moved aside and logged, never overwritten (see
// save_detail::StoreCore). With write-through on, every change is saved at once, as the save
// package the game was designed against does; otherwise the owner saves (at the end of a frame with
// changes, and at quit).
class SaveStore {
public:
    static constexpr std::string_view kDefaultFileName = "vesk.save";

    // The file `fileName` in the FileSystem's data directory (the FileSystem outlives the store).
    SaveStore(FileSystem& fs, Log& log, std::string fileName = std::string(kDefaultFileName));
    // A file in any storage (the caller keeps the storage alive).
    SaveStore(SaveStorage& storage, Log& log, std::string fileName = std::string(kDefaultFileName));
    // In memory (tests): Memory() gives the blobs.
    explicit SaveStore(Log& log);

    // Reads the file again, dropping unsaved changes.
    void Load() { core_.Load(); }
    // Writes the values when they changed since the last save; true when the file holds them.
    bool Save() { return core_.Save(); }
    bool Flush() { return Save(); }
    bool IsDirty() const { return core_.Dirty(); }
    void SetWriteThrough(bool on) { writeThrough_ = on; }
    bool WriteThrough() const { return writeThrough_; }

    bool KeyExists(std::string_view key) const { return core_.Find(key) != nullptr; }
    bool DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;
    std::optional<SaveType> TypeOf(std::string_view key) const;

    // Each returns false (and logs) for an empty or malformed key, or a string that is not UTF-8.
    bool Set(std::string_view key, SaveValue value);
    bool SetInt(std::string_view key, int32_t value) { return Set(key, SaveValue{value}); }
    bool SetFloat(std::string_view key, float value) { return Set(key, SaveValue{value}); }
    bool SetBool(std::string_view key, bool value) { return Set(key, SaveValue{value}); }
    bool SetString(std::string_view key, std::string value) { return Set(key, SaveValue{std::move(value)}); }
    bool SetIntList(std::string_view key, std::vector<int32_t> value) {
        return Set(key, SaveValue{std::move(value)});
    }
    bool SetBoolList(std::string_view key, std::vector<bool> value) {
        return Set(key, SaveValue{std::move(value)});
    }

    // The value with its run-time type.
    std::optional<SaveValue> Get(std::string_view key) const;
    std::optional<int32_t> TryGetInt(std::string_view key) const { return TryGet<int32_t>(key); }
    std::optional<float> TryGetFloat(std::string_view key) const { return TryGet<float>(key); }
    std::optional<bool> TryGetBool(std::string_view key) const { return TryGet<bool>(key); }
    std::optional<std::string> TryGetString(std::string_view key) const { return TryGet<std::string>(key); }
    std::optional<std::vector<int32_t>> TryGetIntList(std::string_view key) const {
        return TryGet<std::vector<int32_t>>(key);
    }
    std::optional<std::vector<bool>> TryGetBoolList(std::string_view key) const {
        return TryGet<std::vector<bool>>(key);
    }
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const {
        return TryGetInt(key).value_or(fallback);
    }
    float GetFloat(std::string_view key, float fallback = 0.0f) const {
        return TryGetFloat(key).value_or(fallback);
    }
    bool GetBool(std::string_view key, bool fallback = false) const {
        return TryGetBool(key).value_or(fallback);
    }
    std::string GetString(std::string_view key, std::string fallback = {}) const {
        return TryGetString(key).value_or(std::move(fallback));
    }
    std::vector<int32_t> GetIntList(std::string_view key) const {
        return TryGetIntList(key).value_or(std::vector<int32_t>{});
    }
    std::vector<bool> GetBoolList(std::string_view key) const {
        return TryGetBoolList(key).value_or(std::vector<bool>{});
    }

    // Whether the last save failed (until one succeeds); the file then holds older values.
    bool LastSaveFailed() const { return core_.LastSaveFailed(); }
    // The int as the file holds it (the last load or successful save), not as changed since.
    std::optional<int32_t> TryGetSavedInt(std::string_view key) const {
        const SaveValue* v = core_.FindSaved(key);
        const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
        return i ? std::optional<int32_t>(*i) : std::nullopt;
    }
    // Keeps a copy of a damaged value beside the file ("<file>.<tag>.bad"), for the player or
    // support to find; the name written, or nullopt (logged).
    std::optional<std::string> KeepAside(std::string_view tag, std::string_view bytes) {
        return core_.KeepAside(
            tag, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }

    const std::string& FileName() const { return core_.FileName(); }
    // "<file>.last-good".
    std::string BackupName() const { return core_.BackupName(); }
    // True when a damaged file could not be moved aside (saving is off to keep it).
    bool SavingBlocked() const { return core_.SavingBlocked(); }
    SaveStorage& Storage() const { return core_.Storage(); }
    // The in-memory storage of a store made with SaveStore(Log&); nullptr otherwise.
    MemorySaveStorage* Memory() const { return dynamic_cast<MemorySaveStorage*>(&core_.Storage()); }

private:
    template <typename T>
    std::optional<T> TryGet(std::string_view key) const {
        const SaveValue* v = core_.Find(key);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (const T* t = std::get_if<T>(v)) {
            return *t;
        }
        return std::nullopt;
    }

    // Loaded at first use, also from const getters.
    mutable save_detail::StoreCore core_;
    bool writeThrough_ = false;
};

} // namespace vesk
