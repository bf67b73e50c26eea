#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

// Read-only access to files outside the user's data directory (the content folder, a package
// file), for the game code that may not open files itself.

bool IsFolder(const std::filesystem::path& path);

// The regular files under `folder` (symbolic links left out), as paths relative to it with '/',
// sorted; `recursive` goes into subfolders. False when the folder could not be listed.
bool ListRegularFiles(const std::filesystem::path& folder, bool recursive, std::vector<std::string>& out);

// A regular file's size, or -1 when it is not one.
int64_t RegularFileSize(const std::filesystem::path& path);

// One file opened for reading at any offset.
class HostFileReader {
public:
    static std::unique_ptr<HostFileReader> Open(const std::filesystem::path& file);
    ~HostFileReader();
    uint64_t Size() const { return size_; }
    bool ReadAt(uint64_t offset, void* out, size_t n) const;

private:
    struct Stream;
    HostFileReader();
    std::unique_ptr<Stream> stream_;
    uint64_t size_ = 0;
};

} // namespace vesk
