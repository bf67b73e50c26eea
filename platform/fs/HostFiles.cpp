/*
 * Looks at files by full host path: lists a folder, measures a file and reads byte ranges from it.
 * Failures come back as false, -1 or null through the error_code overloads. HostFileReader::Open
 * relies on RegularFileSize to turn away links and non-files, then records the size that ReadAt
 * checks its ranges against.
 */
#include "platform/fs/HostFiles.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace vesk {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Appends to out and then sorts all of it, entries already there included, since directory order
// is unspecified. On failure it returns false, but the names found so far remain.
bool ListRegularFiles(const fs::path& folder, bool recursive, std::vector<std::string>& out) {
    std::error_code ec;
    auto add = [&](const fs::directory_entry& entry) {
        // A separate error code keeps trouble with one entry from ending the whole walk, which
        // stops on ec.
        std::error_code e;
        if (entry.is_symlink(e) || !entry.is_regular_file(e)) {
            return;
        }
        out.push_back(fs::relative(entry.path(), folder, e).generic_string());
    };
    if (recursive) {
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            add(*it);
        }
    } else {
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            add(*it);
        }
    }
    std::sort(out.begin(), out.end());
    return !ec;
}

int64_t RegularFileSize(const fs::path& path) {
    std::error_code ec;
    // The link test is needed because is_regular_file follows links. An empty file gives 0, so
    // only negative values mean failure.
    if (fs::is_symlink(path, ec) || !fs::is_regular_file(path, ec)) {
        return -1;
    }
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

struct HostFileReader::Stream {
    std::ifstream in;
};

HostFileReader::HostFileReader() : stream_(std::make_unique<Stream>()) {}
// Defaulted here, where Stream is a complete type and can be destroyed.
HostFileReader::~HostFileReader() = default;

std::unique_ptr<HostFileReader> HostFileReader::Open(const fs::path& file) {
    if (RegularFileSize(file) < 0) {
        return nullptr;
    }
    auto reader = std::unique_ptr<HostFileReader>(new HostFileReader());
    reader->stream_->in.open(file, std::ios::binary);
    if (!reader->stream_->in) {
        return nullptr;
    }
    reader->stream_->in.seekg(0, std::ios::end);
    reader->size_ = static_cast<uint64_t>(reader->stream_->in.tellg());
    return reader;
}

bool HostFileReader::ReadAt(uint64_t offset, void* out, size_t n) const {
    // Testing offset first keeps the subtraction from wrapping. With size 10 and offset 8, n of 2
    // passes and 3 fails.
    if (offset > size_ || n > size_ - offset) {
        return false;
    }
    std::ifstream& in = stream_->in;
    // A failed read leaves error flags that would make the next seek fail. The stream position is
    // shared, so calls on one reader must not overlap.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    if (static_cast<uint64_t>(in.tellg()) != offset) {
        return false;
    }
    in.read(static_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
}

} // namespace vesk
