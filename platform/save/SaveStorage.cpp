/*
 * Implements the storage interface twice, over the file system and over a map in memory. The file
 * version passes writes and moves straight on and sorts read errors into the states that tell a
 * damaged file from one to leave alone. The memory version reports its failures with the same
 * status type, so a store can run on either.
 */
#include "platform/save/SaveStorage.h"

namespace vesk {

StorageRead FileSaveStorage::Read(const std::string& name) {
    StorageRead out;
    auto bytes = fs_.ReadBytes(name, maxBytes_);
    if (bytes) {
        out.state = StorageRead::State::Ok;
        out.bytes = std::move(*bytes.value);
    } else if (bytes.code == FsErrc::NotFound) {
        out.state = StorageRead::State::Missing;
    } else {
        // Only a file above maxBytes_ counts as damaged; every other error except NotFound leaves
        // its content unjudged.
        out.state =
            bytes.code == FsErrc::TooLarge ? StorageRead::State::Failed : StorageRead::State::Unreadable;
        out.error = bytes.error;
    }
    return out;
}

FsStatus FileSaveStorage::Write(const std::string& name, std::span<const uint8_t> bytes) {
    return fs_.AtomicWrite(name, bytes, WriteOptions{.ownerOnly = true});
}

FsStatus FileSaveStorage::Move(const std::string& from, const std::string& to, bool replace) {
    return fs_.Move(from, to, replace);
}

StorageRead MemorySaveStorage::Read(const std::string& name) {
    StorageRead out;
    auto it = blobs_.find(name);
    if (it != blobs_.end()) {
        out.state = StorageRead::State::Ok;
        out.bytes = it->second;
    }
    return out;
}

FsStatus MemorySaveStorage::Write(const std::string& name, std::span<const uint8_t> bytes) {
    // Returns before the blob or the counter changes, so WriteCount() counts successful writes
    // only.
    if (failWrites_) {
        return FsStatus::Fail(FsErrc::Injected, "cannot write '" + name + "': writes are switched off");
    }
    ++writes_;
    blobs_[name].assign(bytes.begin(), bytes.end());
    return FsStatus::Ok();
}

FsStatus MemorySaveStorage::Move(const std::string& from, const std::string& to, bool replace) {
    auto it = blobs_.find(from);
    if (it == blobs_.end()) {
        return FsStatus::Fail(FsErrc::NotFound, "cannot move '" + from + "': no such blob");
    }
    if (!replace && blobs_.count(to) != 0) {
        return FsStatus::Fail(FsErrc::Exists, "cannot move '" + from + "' to '" + to + "': it exists");
    }
    // Reached only with `replace` set; without it, the name already counted as taken above.
    if (from == to) {
        return FsStatus::Ok();
    }
    // The bytes must be moved out first, since erasing destroys the element `it` points to.
    std::vector<uint8_t> bytes = std::move(it->second);
    blobs_.erase(it);
    blobs_[to] = std::move(bytes);
    return FsStatus::Ok();
}

// The pointer survives changes to other blobs, but not removing this one or moving it away.
const std::vector<uint8_t>* MemorySaveStorage::Get(std::string_view name) const {
    auto it = blobs_.find(name);
    return it == blobs_.end() ? nullptr : &it->second;
}

void MemorySaveStorage::Remove(std::string_view name) {
    auto it = blobs_.find(name);
    if (it != blobs_.end()) {
        blobs_.erase(it);
    }
}

} // namespace vesk
