/*
 * Keeps typed entries in memory and carries them between one main file and its last-good copy. The
 * calls that read or change the current entries, and Save, load the files first if that has not
 * happened yet. entries_ is the current state, savedEntries_ the state at the last load or
 * successful save, and fileBytes_ the exact content of the main file when known. Changes set
 * dirty_, which Save needs to do any work. blocked_ is decided by Load and makes Save refuse until
 * another Load clears it.
 */
#include "platform/save/StoreCore.h"

#include "platform/save/Utf8Check.h"

namespace vesk::save_detail {

namespace {

bool ValueIsValid(const SaveValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) {
        return IsValidUtf8(*s);
    }
    return true;
}

// Within what the file reader accepts (a value the reader would refuse is never written).
bool ValueWithinLimits(const SaveValue& value) {
    // The limit counts bytes, not characters: "é" uses two of them.
    if (const auto* s = std::get_if<std::string>(&value)) {
        return s->size() <= kMaxSaveStringBytes;
    }
    if (const auto* l = std::get_if<std::vector<int32_t>>(&value)) {
        return l->size() <= kMaxSaveListItems;
    }
    if (const auto* l = std::get_if<std::vector<bool>>(&value)) {
        return l->size() <= kMaxSaveListItems;
    }
    return true;
}

} // namespace

StoreCore::StoreCore(SaveStorage& storage, Log& log, std::string fileName, std::string_view format,
                     uint32_t types, std::string_view logName)
    : storage_(&storage), log_(log), fileName_(std::move(fileName)), format_(format), types_(types),
      logName_(logName) {}

// storage_ is taken from owned_, not from the parameter, which has been moved from by then. This
// relies on owned_ being declared before storage_ in the class, since members are initialised in
// declaration order.
StoreCore::StoreCore(std::unique_ptr<SaveStorage> storage, Log& log, std::string fileName,
                     std::string_view format, uint32_t types, std::string_view logName)
    : owned_(std::move(storage)), storage_(owned_.get()), log_(log), fileName_(std::move(fileName)),
      format_(format), types_(types), logName_(logName) {}

std::optional<SaveEntries> StoreCore::Parse(const std::vector<uint8_t>& bytes, std::string& why) const {
    return ParseKeyValueFile(bytes, format_, types_, &why);
}

std::optional<std::string> StoreCore::FreeBadName(const std::string& base) {
    // The first name has no number, so base "a" tries "a.bad", then "a.bad.2", up to "a.bad.999".
    // When all 999 are taken the result is nullopt.
    for (int i = 1; i <= 999; ++i) {
        std::string candidate = base;
        candidate += ".bad";
        if (i > 1) {
            candidate += '.';
            candidate += std::to_string(i);
        }
        if (!storage_->Exists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> StoreCore::MoveAside(const std::string& name) {
    // A name found free can be taken before the move happens. The move then reports Exists, as it
    // must not replace anything, and the loop looks for the next free name, up to eight times.
    // Another kind of failure ends the attempt at once.
    for (int tries = 0; tries < 8; ++tries) {
        auto candidate = FreeBadName(name);
        if (!candidate) {
            break;
        }
        FsStatus st = storage_->Move(name, *candidate, /*replace=*/false);
        if (st) {
            return candidate;
        }
        if (st.code != FsErrc::Exists) {
            log_.Error(Prefix() + "cannot move damaged " + name + " aside: " + st.error);
            return std::nullopt;
        }
    }
    log_.Error(Prefix() + "cannot move damaged " + name + " aside: too many damaged copies already");
    return std::nullopt;
}

std::optional<std::string> StoreCore::KeepAside(std::string_view tag, std::span<const uint8_t> bytes) {
    auto candidate = FreeBadName(fileName_ + "." + std::string(tag));
    if (!candidate) {
        log_.Error(Prefix() + "cannot keep a copy of the damaged " + std::string(tag) +
                   ": too many damaged copies already");
        return std::nullopt;
    }
    FsStatus st = storage_->Write(*candidate, bytes);
    if (!st) {
        log_.Error(Prefix() + "cannot keep a copy of the damaged " + std::string(tag) + ": " + st.error);
        return std::nullopt;
    }
    return candidate;
}

// Does not trigger a load, unlike Find: before the first load it gives nullptr.
const SaveValue* StoreCore::FindSaved(std::string_view key) const {
    auto it = savedEntries_.find(key);
    return it == savedEntries_.end() ? nullptr : &it->second;
}

// Resets all load state, then tries the main file and after it the last-good copy. Unsaved changes
// are lost.
void StoreCore::Load() {
    // Set before reading, so that a load that finds nothing usable still counts as done and is not
    // repeated by each later call.
    loaded_ = true;
    dirty_ = false;
    blocked_ = false;
    blockReason_.clear();
    fileBytes_.reset();
    entries_.clear();
    savedEntries_.clear();

    bool damaged = false;
    // One file (the main one, then the last-good copy): its entries, or nullopt after logging and
    // moving a damaged file aside.
    auto tryFile = [&](const std::string& name, bool isMain) -> std::optional<SaveEntries> {
        StorageRead read = storage_->Read(name);
        if (read.state == StorageRead::State::Missing) {
            return std::nullopt;
        }
        // An unreadable file may still hold good content, so it is neither moved nor treated as
        // damaged. Blocking saves keeps it from being replaced, even if the last-good copy then
        // loads.
        if (read.state == StorageRead::State::Unreadable) {
            log_.Error(Prefix() + "cannot read " + name + " (" + read.error +
                       "); it stays where it is and saving is off");
            blocked_ = true;
            blockReason_ = name + " cannot be read";
            return std::nullopt;
        }
        std::string why;
        if (read.state == StorageRead::State::Ok) {
            if (auto parsed = Parse(read.bytes, why)) {
                if (isMain) {
                    // Only the main file's bytes are remembered, because Save takes fileBytes_ as
                    // proof that a main file exists and can become the last-good copy.
                    fileBytes_ = std::move(read.bytes);
                }
                return parsed;
            }
        } else {
            why = read.error;
        }
        // Reached for content that does not parse and for the remaining read states; it only
        // affects which closing message Load logs.
        damaged = true;
        auto aside = MoveAside(name);
        if (aside) {
            log_.Warning(Prefix() + name + " is damaged (" + why + "); moved aside to " + *aside);
        } else {
            log_.Error(Prefix() + name + " is damaged (" + why + ") and stays in place; saving is off");
            blocked_ = true;
            blockReason_ = "a damaged copy could not be moved aside";
        }
        return std::nullopt;
    };

    if (auto main = tryFile(fileName_, true)) {
        entries_ = std::move(*main);
        savedEntries_ = entries_;
        return;
    }
    // fileBytes_ stays unset here, so the next save writes a new main file without a move and
    // leaves this last-good copy in place. dirty_ stays false too: the main file is not recreated
    // until something changes.
    if (auto backup = tryFile(BackupName(), false)) {
        entries_ = std::move(*backup);
        savedEntries_ = entries_;
        log_.Warning(Prefix() + "loaded the last-good copy " + BackupName());
        return;
    }
    // The failed read is already logged, and "no file yet" would be untrue.
    if (blocked_ && !damaged) {
        return;
    }
    if (!damaged) {
        log_.Info(Prefix() + "no " + fileName_ + " yet; starting empty");
    } else {
        log_.Error(Prefix() + "no readable copy of " + fileName_ + "; starting empty");
    }
}

void StoreCore::SaveFailed(std::string message) {
    // Compares the text, so the same failure repeated on each retry gives one log line, while a
    // different failure is logged again.
    if (message != lastSaveError_) {
        log_.Error(message);
        lastSaveError_ = std::move(message);
    }
}

// Gives true when there is nothing to write. On failure dirty_ stays set, so calling again
// retries.
bool StoreCore::Save() {
    EnsureLoaded();
    if (blocked_) {
        SaveFailed(Prefix() + "not saving " + fileName_ + ": " + blockReason_);
        return false;
    }
    if (!dirty_) {
        return true;
    }
    std::vector<uint8_t> bytes = SerializeKeyValueFile(entries_, format_);
    // A value changed from 1 to 2 and back to 1 is dirty but serialises to the same bytes.
    // Skipping the write also keeps the older last-good copy from being replaced by a duplicate of
    // the main file.
    if (fileBytes_ && *fileBytes_ == bytes) {
        savedEntries_ = entries_;
        dirty_ = false;
        return true;
    }
    if (fileBytes_) {
        // The current file becomes the last-good copy; until the new file is in place, a reader
        // finds the main file missing and takes that copy.
        FsStatus moved = storage_->Move(fileName_, BackupName(), /*replace=*/true);
        // NotFound means the main file has gone since it was read or written. There is nothing to
        // keep, so the save goes on to write a new one.
        if (!moved && moved.code != FsErrc::NotFound) {
            SaveFailed(Prefix() + "cannot save " + fileName_ + ": " + moved.error);
            return false;
        }
        // The main name is now vacant. If the write below fails, the retry sees no fileBytes_,
        // skips the move and leaves the last-good copy alone.
        fileBytes_.reset();
    }
    FsStatus written = storage_->Write(fileName_, bytes);
    if (!written) {
        SaveFailed(Prefix() + "cannot save " + fileName_ + ": " + written.error);
        return false;
    }
    fileBytes_ = std::move(bytes);
    savedEntries_ = entries_;
    dirty_ = false;
    lastSaveError_.clear();
    return true;
}

const SaveEntries& StoreCore::Entries() {
    EnsureLoaded();
    return entries_;
}

// The pointer refers into entries_: it dangles once the key is erased, the store is cleared or
// Load runs, and a later Set on the key changes the value behind it.
const SaveValue* StoreCore::Find(std::string_view key) {
    EnsureLoaded();
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

// All checks come before the first change, so a refused value leaves the entries and dirty_ as
// they were.
bool StoreCore::Set(std::string_view key, SaveValue value) {
    EnsureLoaded();
    if (key.empty() || !IsValidUtf8(key)) {
        log_.Error(Prefix() + "refused a value under an empty or malformed key");
        return false;
    }
    // types_ is a bit mask with one bit for each type this store accepts.
    if ((types_ & SaveTypeBit(TypeOf(value))) == 0) {
        log_.Error(Prefix() + "refused a " + std::string(SaveTypeName(TypeOf(value))) + " value for \"" +
                   std::string(key) + "\"");
        return false;
    }
    if (!ValueIsValid(value)) {
        log_.Error(Prefix() + "refused a string that is not UTF-8 for \"" + std::string(key) + "\"");
        return false;
    }
    if (!ValueWithinLimits(value)) {
        log_.Error(Prefix() + "refused an oversized " + std::string(SaveTypeName(TypeOf(value))) +
                   " value for \"" + std::string(key) + "\"");
        return false;
    }
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // The limit applies to new keys only; a full store still accepts new values for the keys
        // it has.
        if (entries_.size() >= kMaxSaveEntries) {
            log_.Error(Prefix() + "refused \"" + std::string(key) + "\": the file holds " +
                       std::to_string(kMaxSaveEntries) + " entries already");
            return false;
        }
        entries_.emplace(std::string(key), std::move(value));
    } else {
        // The new value may have another type: an int can become a string under the same key.
        it->second = std::move(value);
    }
    dirty_ = true;
    return true;
}

bool StoreCore::Erase(std::string_view key) {
    EnsureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return false;
    }
    entries_.erase(it);
    dirty_ = true;
    return true;
}

void StoreCore::Clear() {
    EnsureLoaded();
    // Clearing an empty store is no change, so it causes no file write.
    if (!entries_.empty()) {
        entries_.clear();
        dirty_ = true;
    }
}

} // namespace vesk::save_detail
