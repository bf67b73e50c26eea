#pragma once

#include "platform/fs/FileSystem.h"
#include "platform/save/SaveFile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// What a store reads back from its storage.
struct StorageRead {
    // Failed: the content cannot be taken (too large, say): the file is damaged. Unreadable: the
    // file is there but cannot be read (permission denied, not a regular file): it is not damaged
    // and must be left alone.
    enum class State { Ok, Missing, Failed, Unreadable };
    State state = State::Missing;
    std::vector<uint8_t> bytes;
    std::string error;
};

// Where the save and preferences stores keep their files: named blobs, each replaced atomically.
class SaveStorage {
public:
    virtual ~SaveStorage() = default;
    virtual StorageRead Read(const std::string& name) = 0;
    // Replaces the whole blob as one step (after a failure the old content is still there).
    virtual FsStatus Write(const std::string& name, std::span<const uint8_t> bytes) = 0;
    virtual FsStatus Move(const std::string& from, const std::string& to, bool replace) = 0;
    virtual bool Exists(const std::string& name) = 0;
};

// Files in the FileSystem's data directory, written atomically, owner-only.
class FileSaveStorage final : public SaveStorage {
public:
    explicit FileSaveStorage(FileSystem& fs, size_t maxBytes = kMaxSaveFileBytes)
        : fs_(fs), maxBytes_(maxBytes) {}
    StorageRead Read(const std::string& name) override;
    FsStatus Write(const std::string& name, std::span<const uint8_t> bytes) override;
    FsStatus Move(const std::string& from, const std::string& to, bool replace) override;
    bool Exists(const std::string& name) override { return fs_.Exists(name); }
    FileSystem& Files() { return fs_; }

private:
    FileSystem& fs_;
    size_t maxBytes_;
};

// Blobs in memory (tests; the test World's stores). Tests may look at and plant blobs.
class MemorySaveStorage final : public SaveStorage {
public:
    StorageRead Read(const std::string& name) override;
    FsStatus Write(const std::string& name, std::span<const uint8_t> bytes) override;
    FsStatus Move(const std::string& from, const std::string& to, bool replace) override;
    bool Exists(const std::string& name) override { return blobs_.count(name) != 0; }

    const std::map<std::string, std::vector<uint8_t>, std::less<>>& Blobs() const { return blobs_; }
    void Put(const std::string& name, std::vector<uint8_t> bytes) { blobs_[name] = std::move(bytes); }
    void Put(const std::string& name, std::string_view text) {
        blobs_[name].assign(text.begin(), text.end());
    }
    const std::vector<uint8_t>* Get(std::string_view name) const;
    void Remove(std::string_view name);
    // Makes every Write fail (as a full disk would) while set.
    void SetFailWrites(bool fail) { failWrites_ = fail; }
    int WriteCount() const { return writes_; }

private:
    std::map<std::string, std::vector<uint8_t>, std::less<>> blobs_;
    bool failWrites_ = false;
    int writes_ = 0;
};

} // namespace vesk
