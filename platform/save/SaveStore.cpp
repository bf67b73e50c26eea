/*
 * Puts a typed save-store interface over a StoreCore, which holds the entries, loads them at first
 * use and writes them back. Changes go to the core first. With write-through on, an accepted
 * change is followed at once by a save. Queries copy what they find out of the core.
 */
#include "platform/save/SaveStore.h"

#include <memory>

namespace vesk {

namespace {
constexpr std::string_view kLogName = "save store";
}

// The unique_ptr hands the storage to the core, which then owns it; the constructor taking a
// SaveStorage reference only borrows it.
SaveStore::SaveStore(FileSystem& fs, Log& log, std::string fileName)
    : core_(std::make_unique<FileSaveStorage>(fs), log, std::move(fileName), kSaveFileFormat, kAllSaveTypes,
            kLogName) {}

SaveStore::SaveStore(SaveStorage& storage, Log& log, std::string fileName)
    : core_(storage, log, std::move(fileName), kSaveFileFormat, kAllSaveTypes, kLogName) {}

SaveStore::SaveStore(Log& log)
    : core_(std::make_unique<MemorySaveStorage>(), log, std::string(kDefaultFileName), kSaveFileFormat,
            kAllSaveTypes, kLogName) {}

// The result tells whether the value was accepted, not whether it reached the file: a failed
// write-through save still gives true and shows in LastSaveFailed.
bool SaveStore::Set(std::string_view key, SaveValue value) {
    if (!core_.Set(key, std::move(value))) {
        return false;
    }
    if (writeThrough_) {
        core_.Save();
    }
    return true;
}

bool SaveStore::DeleteKey(std::string_view key) {
    if (!core_.Erase(key)) {
        return false;
    }
    if (writeThrough_) {
        core_.Save();
    }
    return true;
}

void SaveStore::DeleteAll() {
    core_.Clear();
    if (writeThrough_) {
        core_.Save();
    }
}

// Keys come out sorted, since the entries are an ordered map.
std::vector<std::string> SaveStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : core_.Entries()) {
        keys.push_back(key);
    }
    return keys;
}

std::optional<SaveType> SaveStore::TypeOf(std::string_view key) const {
    const SaveValue* v = core_.Find(key);
    if (v == nullptr) {
        return std::nullopt;
    }
    // Qualified because the member TypeOf hides the free function.
    return vesk::TypeOf(*v);
}

std::optional<SaveValue> SaveStore::Get(std::string_view key) const {
    const SaveValue* v = core_.Find(key);
    if (v == nullptr) {
        return std::nullopt;
    }
    return *v;
}

} // namespace vesk
