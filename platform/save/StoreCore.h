#pragma once

#include "platform/log/Log.h"
#include "platform/save/SaveFile.h"
#include "platform/save/SaveStorage.h"
#include "platform/save/SaveValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::save_detail {

// What the save store and the preferences store share: the entries, loaded at first use from a
// file kept with a last-good copy, and written back atomically.
//
// Save: the current file becomes the last-good copy ("<file>.last-good", a rename), then the new
// content replaces the file atomically. Whenever a save is cut short, the file or, when the cut
// fell between the two steps, the last-good copy holds the previous content.
// Load: the file; when it is missing, the last-good copy. A file that cannot be read or parsed is
// moved aside ("<file>.bad", "<file>.bad.2", ...), logged, and the last-good copy is used; when that
// is damaged too it is moved aside as well and the store starts empty. When a damaged file cannot be
// moved aside, saving stays off so that nothing overwrites it.
class StoreCore {
public:
    StoreCore(SaveStorage& storage, Log& log, std::string fileName, std::string_view format, uint32_t types,
              std::string_view logName);
    StoreCore(std::unique_ptr<SaveStorage> storage, Log& log, std::string fileName, std::string_view format,
              uint32_t types, std::string_view logName);

    void Load();
    bool Save();
    bool Loaded() const { return loaded_; }
    bool Dirty() const { return dirty_; }
    bool SavingBlocked() const { return blocked_; }
    // Whether the last Save failed (until one succeeds).
    bool LastSaveFailed() const { return !lastSaveError_.empty(); }
    // The value as the file holds it (the last load or successful save).
    const SaveValue* FindSaved(std::string_view key) const;
    // Writes `bytes` beside the file as "<file>.<tag>.bad" (".bad.2", ... when taken) without
    // replacing anything; the name written, or nullopt (logged).
    std::optional<std::string> KeepAside(std::string_view tag, std::span<const uint8_t> bytes);

    const SaveEntries& Entries();
    const SaveValue* Find(std::string_view key);
    bool Set(std::string_view key, SaveValue value);
    bool Erase(std::string_view key);
    void Clear();

    SaveStorage& Storage() { return *storage_; }
    const std::string& FileName() const { return fileName_; }
    std::string BackupName() const { return fileName_ + ".last-good"; }

private:
    void EnsureLoaded() {
        if (!loaded_) {
            Load();
        }
    }
    std::optional<SaveEntries> Parse(const std::vector<uint8_t>& bytes, std::string& why) const;
    // Renames a damaged file out of the way without replacing anything; the new name, or nullopt.
    std::optional<std::string> MoveAside(const std::string& name);
    // The first of "<base>.bad", "<base>.bad.2", ... that does not exist.
    std::optional<std::string> FreeBadName(const std::string& base);
    std::string Prefix() const { return logName_ + ": "; }
    // Logs a save failure once until a save succeeds (an owner may retry every frame).
    void SaveFailed(std::string message);

    std::unique_ptr<SaveStorage> owned_;
    SaveStorage* storage_;
    Log& log_;
    std::string fileName_;
    std::string format_;
    uint32_t types_;
    std::string logName_;

    SaveEntries entries_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool blocked_ = false;
    std::string blockReason_;
    std::string lastSaveError_;
    SaveEntries savedEntries_;
    // The file holds exactly these bytes (written or read by us); unset when it is missing or bad.
    std::optional<std::vector<uint8_t>> fileBytes_;
};

} // namespace vesk::save_detail
