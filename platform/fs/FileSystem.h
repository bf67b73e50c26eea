#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {

// What went wrong in a file operation (the message says it in words, naming the path).
enum class FsErrc {
    None,
    NotFound,    // the file (or a directory on its way) does not exist
    Exists,      // the target exists and the operation does not replace
    InvalidPath, // empty, absolute, escaping the data directory, or through a symbolic link
    TooLarge,    // the file is larger than the reader's limit
    NotRegular,  // a FIFO, a device or a directory where a file was expected
    Denied,      // permission denied
    Io,          // the operating system refused (permissions, disk full, not a regular file, ...)
    Injected,    // a test fault (see FileSystem::InjectWriteFault)
};

// Outcome of an operation that returns nothing.
struct FsStatus {
    FsErrc code = FsErrc::None;
    std::string error; // empty when ok

    static FsStatus Ok() { return {}; }
    static FsStatus Fail(FsErrc code, std::string message) { return {code, std::move(message)}; }
    explicit operator bool() const { return code == FsErrc::None; }
};

// Outcome of an operation that returns a value: the value, or an error.
template <typename T>
struct FsResult {
    std::optional<T> value;
    FsErrc code = FsErrc::None;
    std::string error;

    static FsResult Fail(FsErrc code, std::string message) {
        FsResult r;
        r.code = code;
        r.error = std::move(message);
        return r;
    }
    static FsResult Fail(const FsStatus& status) { return Fail(status.code, status.error); }
    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }
};

struct WriteOptions {
    bool ownerOnly = false; // create the file readable and writable by its owner only (0600)
};

// How an injected write fault behaves once it fires.
enum class FaultMode {
    Error, // the write fails (as on a full disk); the operation cleans up; one-shot
    Crash, // the process "dies": no clean-up, and every later change through this FileSystem fails
};

// Files under one data directory (the root). Paths are relative, '/'-separated, resolved under the
// root; a path that is empty, absolute, contains "..", or passes through a symbolic link is refused.
// This class is the only code of the project that touches files. Not thread-safe.
class FileSystem {
public:
    // Rooted at DefaultDataDirectory().
    FileSystem();
    explicit FileSystem(std::filesystem::path root);

    // $XDG_DATA_HOME/vesk when XDG_DATA_HOME is an absolute path, else ~/.local/share/vesk.
    static std::filesystem::path DefaultDataDirectory();

    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& Root() const { return root_; }

    // Checks `relative` and returns the absolute path it names (used by the operations below).
    FsResult<std::filesystem::path> Resolve(std::string_view relative) const;

    bool Exists(std::string_view path) const;
    // Creates the directory and its missing parents under the root (the root too, when missing).
    FsStatus CreateDirectory(std::string_view path, WriteOptions options = {});

    // Reads a whole regular file; refuses files larger than maxBytes.
    static constexpr size_t kDefaultMaxRead = 64u * 1024u * 1024u;
    FsResult<std::vector<uint8_t>> ReadBytes(std::string_view path, size_t maxBytes = kDefaultMaxRead) const;
    FsResult<std::string> ReadText(std::string_view path, size_t maxBytes = kDefaultMaxRead) const;

    // Creates or replaces the file's content in place (not atomic: an interruption leaves it short).
    FsStatus Write(std::string_view path, std::span<const uint8_t> bytes, WriteOptions options = {});
    FsStatus Write(std::string_view path, std::string_view text, WriteOptions options = {});
    // Replaces the file as one step: writes "<path>.tmp" in the same directory, flushes it to the
    // disk, renames it over the target and flushes the directory. Readers see the old content or
    // the new, never a mix. The root is created when missing (its parents too).
    FsStatus AtomicWrite(std::string_view path, std::span<const uint8_t> bytes, WriteOptions options = {});
    FsStatus AtomicWrite(std::string_view path, std::string_view text, WriteOptions options = {});

    FsStatus Truncate(std::string_view path, uint64_t size);
    // Removes a file (or an empty directory). A missing file is not an error.
    FsStatus Delete(std::string_view path);
    // Renames `from` to `to`. Without `replace` an existing `to` is left alone (FsErrc::Exists).
    FsStatus Move(std::string_view from, std::string_view to, bool replace = false);
    // Owner-only permissions (0600 for files, 0700 for directories) on an existing entry.
    FsStatus RestrictToOwner(std::string_view path);

    // Test hook: after `afterBytes` more bytes have been written through this FileSystem (by any
    // write operation), the next byte fails. Error: that operation returns FsErrc::Injected and
    // cleans up, later operations work. Crash: the operation stops where it is (a temporary file
    // stays behind, nothing is renamed) and every later change fails, as if the process had died.
    void InjectWriteFault(size_t afterBytes, FaultMode mode = FaultMode::Error);
    void ClearFault();
    bool FaultFired() const { return faultFired_; }
    // Bytes written through this FileSystem so far (tests size their fault loops with it).
    uint64_t BytesWritten() const { return bytesWritten_; }

private:
    FsStatus EnsureRoot();
    FsStatus CheckAlive() const;
    FsStatus WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes, bool ownerOnly,
                       bool sync, std::string_view shown);
    FsStatus WriteAll(int fd, std::span<const uint8_t> bytes, std::string_view shown);

    std::filesystem::path root_;

    bool faultArmed_ = false;
    bool faultFired_ = false;
    bool dead_ = false;
    FaultMode faultMode_ = FaultMode::Error;
    size_t faultBudget_ = 0;
    uint64_t bytesWritten_ = 0;
};

} // namespace vesk
