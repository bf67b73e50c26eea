/*
 * Carries out file reads and changes on relative paths kept under one root directory. An operation
 * passes its path through Resolve and hands the resulting path to the POSIX calls; changes first
 * ask CheckAlive, which refuses them once a simulated crash has set dead_. Content goes through
 * WriteFile to WriteAll, the one loop that counts written bytes and spends the fault budget.
 * Failed system calls become a code and a message in SysFail, so errno has to be saved before any
 * clean-up call can overwrite it.
 */
#include "platform/fs/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace vesk {

namespace stdfs = std::filesystem;

namespace {

std::string Quoted(std::string_view path) {
    std::string s;
    s.reserve(path.size() + 2);
    s += '\'';
    s += path;
    s += '\'';
    return s;
}

std::string SysError(int err) {
    return std::strerror(err);
}

// Groups errno values by what a caller can act on. ENOTDIR counts as NotFound because a path
// running through a plain file names nothing, and ENOTEMPTY as Exists because entries are still in
// the way. Values without a case, such as ENOSPC, end up as Io.
FsErrc CodeOf(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return FsErrc::NotFound;
    case EEXIST:
    case ENOTEMPTY:
        return FsErrc::Exists;
    case ELOOP:
        return FsErrc::InvalidPath;
    case EACCES:
    case EPERM:
        return FsErrc::Denied;
    default:
        return FsErrc::Io;
    }
}

// Takes err by value, so the string building here cannot disturb it. ELOOP gets its own wording
// because open with O_NOFOLLOW reports it when the last component is a link, where the system text
// would speak of too many levels of links.
FsStatus SysFail(std::string_view what, std::string_view shown, int err) {
    std::string message(what);
    message += ' ';
    message += Quoted(shown);
    message += ": ";
    message += err == ELOOP ? std::string("it is a symbolic link") : SysError(err);
    return FsStatus::Fail(CodeOf(err), std::move(message));
}

// Best effort: makes a rename or a new entry durable. Some file systems refuse fsync on a
// directory (EINVAL); the rename itself has happened either way.
void SyncDirectory(const stdfs::path& dir) {
    // parent_path() of a bare name such as "a" is empty, and open fails on an empty string, so the
    // current directory stands in for it.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

// Only a view: the bytes belong to text, which must stay alive until the write is done.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace

FileSystem::FileSystem() : root_(DefaultDataDirectory()) {}

FileSystem::FileSystem(stdfs::path root) : root_(std::move(root)) {}

// Tries the sources in order and skips a value that is unset, empty or relative, so the result
// does not depend on the working directory until the last fallback.
stdfs::path FileSystem::DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return stdfs::path(xdg) / "vesk";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return stdfs::path(home) / ".local" / "share" / "vesk";
    }
    // getpwuid returns storage that a later call may overwrite; the path built below copies the
    // string before that can happen.
    if (const passwd* pw = ::getpwuid(::getuid());
        pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
        return stdfs::path(pw->pw_dir) / ".local" / "share" / "vesk";
    }
    return stdfs::path("vesk-data");
}

// Works in two passes: the text is split and checked first, then the path is built from the root
// one component at a time so that each directory on the way can be tested for a link. A missing
// component is no error, which lets callers name files that are yet to be created.
FsResult<stdfs::path> FileSystem::Resolve(std::string_view relative) const {
    using R = FsResult<stdfs::path>;
    if (relative.empty()) {
        return R::Fail(FsErrc::InvalidPath, "empty path refused");
    }
    // The system calls take C strings, so a NUL would cut the path short and a different file
    // would be opened than the one checked.
    if (relative.find('\0') != std::string_view::npos) {
        return R::Fail(FsErrc::InvalidPath, "path with a NUL byte refused");
    }
    if (relative.front() == '/') {
        return R::Fail(FsErrc::InvalidPath, "absolute path " + Quoted(relative) + " refused");
    }
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The bound is <= so that an empty piece after a trailing slash is still handled and the loop
    // ends. "a//./b/" splits into "a", "", ".", "b" and "", of which "a" and "b" are kept.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) {
            end = relative.size();
        }
        std::string_view part = relative.substr(start, end - start);
        // Compares whole components, so a name like "a..b" is accepted while "a/../b" is refused,
        // even though that one would end up inside the root.
        if (part == "..") {
            return R::Fail(FsErrc::InvalidPath,
                           "path " + Quoted(relative) + " refused: it leaves the data directory");
        }
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) {
        return R::Fail(FsErrc::InvalidPath, "path " + Quoted(relative) + " names the data directory itself");
    }
    stdfs::path out = root_;
    for (size_t i = 0; i < parts.size(); ++i) {
        out /= stdfs::path(std::string(parts[i]));
        // A directory on the way must not be a symbolic link (it could point anywhere); the last
        // component is opened without following links.
        if (i + 1 < parts.size()) {
            struct stat st;
            if (::lstat(out.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
                return R::Fail(FsErrc::InvalidPath,
                               "path " + Quoted(relative) + " refused: it passes through a symbolic link");
            }
        }
    }
    R r;
    r.value = std::move(out);
    return r;
}

FsStatus FileSystem::CheckAlive() const {
    if (dead_) {
        return FsStatus::Fail(FsErrc::Injected, "simulated crash: no more changes");
    }
    return FsStatus::Ok();
}

// Callers run this after Resolve, so a refused path does not create the root as a side effect. An
// existing root is left as it is, permissions included.
FsStatus FileSystem::EnsureRoot() {
    struct stat st;
    if (::stat(root_.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            return FsStatus::Fail(FsErrc::Io,
                                  "data directory " + Quoted(root_.string()) + " is not a directory");
        }
        return FsStatus::Ok();
    }
    // Create the missing directories from the top down; the data directory is the user's own (0700).
    stdfs::path cur;
    for (const auto& part : root_) {
        cur /= part;
        // EEXIST is expected for the leading components: for "/home/u/data" the calls for "/" and
        // "/home" normally fail this way and the walk goes on.
        if (::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) {
            return SysFail("cannot create data directory", cur.string(), errno);
        }
    }
    return FsStatus::Ok();
}

bool FileSystem::Exists(std::string_view path) const {
    auto resolved = Resolve(path);
    if (!resolved) {
        return false;
    }
    // lstat looks at the entry itself, so a dangling symbolic link as the last component still
    // counts as existing.
    struct stat st;
    return ::lstat(resolved->c_str(), &st) == 0;
}

FsStatus FileSystem::CreateDirectory(std::string_view path, WriteOptions options) {
    if (auto alive = CheckAlive(); !alive) {
        return alive;
    }
    auto resolved = Resolve(path);
    if (!resolved) {
        return FsStatus::Fail(resolved.code, resolved.error);
    }
    if (auto st = EnsureRoot(); !st) {
        return st;
    }
    // The mode applies only to directories made by this call, and the process umask narrows it
    // further; directories already there keep their permissions.
    const mode_t mode = options.ownerOnly ? 0700 : 0777;
    stdfs::path rel = resolved->lexically_relative(root_);
    stdfs::path cur = root_;
    for (const auto& part : rel) {
        cur /= part;
        if (::mkdir(cur.c_str(), mode) != 0) {
            int err = errno;
            struct stat st;
            // An existing directory is fine, which makes repeated calls succeed. If something else
            // holds the name, ENOTDIR is reported instead of EEXIST, so the caller gets NotFound
            // and not Exists.
            if (err == EEXIST && ::stat(cur.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                continue;
            }
            return SysFail("cannot create directory", path, err == EEXIST ? ENOTDIR : err);
        }
    }
    SyncDirectory(resolved->parent_path());
    return FsStatus::Ok();
}

// Does not ask CheckAlive, so what a simulated crash left behind can still be read.
FsResult<std::vector<uint8_t>> FileSystem::ReadBytes(std::string_view path, size_t maxBytes) const {
    using R = FsResult<std::vector<uint8_t>>;
    auto resolved = Resolve(path);
    if (!resolved) {
        return R::Fail(resolved.code, resolved.error);
    }
    // A FIFO or a device would block the open (or the reads) for ever: look before opening, and
    // open without blocking in case the entry changes in between.
    struct stat pre;
    if (::lstat(resolved->c_str(), &pre) == 0 && !S_ISREG(pre.st_mode)) {
        return R::Fail(S_ISLNK(pre.st_mode) ? FsErrc::InvalidPath : FsErrc::NotRegular,
                       "cannot read " + Quoted(path) +
                           (S_ISLNK(pre.st_mode) ? ": it is a symbolic link" : ": not a regular file"));
    }
    int fd = ::open(resolved->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return R::Fail(SysFail("cannot read", path, errno));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return R::Fail(SysFail("cannot read", path, err));
    }
    // Repeats the type check on the open descriptor, which can no longer be swapped for another
    // entry, unlike the path looked at before the open.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return R::Fail(FsErrc::NotRegular, "cannot read " + Quoted(path) + ": not a regular file");
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return R::Fail(FsErrc::TooLarge, "cannot read " + Quoted(path) + ": larger than " +
                                             std::to_string(maxBytes) + " bytes");
    }
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            int err = errno;
            ::close(fd);
            return R::Fail(SysFail("cannot read", path, err));
        }
        if (n == 0) {
            break;
        }
        // The file may grow after fstat, so the limit is enforced on the bytes really read too.
        // With maxBytes 100 and 90 bytes held, a read of 20 is refused before it is stored.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return R::Fail(FsErrc::TooLarge, "cannot read " + Quoted(path) + ": larger than " +
                                                 std::to_string(maxBytes) + " bytes");
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    R r;
    r.value = std::move(out);
    return r;
}

// Copies the bytes unchanged, with no check of the encoding; NUL bytes and line endings are kept.
FsResult<std::string> FileSystem::ReadText(std::string_view path, size_t maxBytes) const {
    auto bytes = ReadBytes(path, maxBytes);
    if (!bytes) {
        return FsResult<std::string>::Fail(bytes.code, bytes.error);
    }
    FsResult<std::string> r;
    r.value.emplace(bytes->begin(), bytes->end());
    return r;
}

// Loops because write may accept fewer bytes than asked. The caller keeps ownership of fd and
// closes it on failure as well. Empty input returns Ok without entering the loop, so it cannot set
// off an armed fault.
FsStatus FileSystem::WriteAll(int fd, std::span<const uint8_t> bytes, std::string_view shown) {
    size_t offset = 0;
    while (offset < bytes.size()) {
        size_t chunk = bytes.size() - offset;
        if (faultArmed_) {
            // With a budget of 10 and 16 bytes to write, the first round is cut to 10 and leaves
            // the budget at 0; the second round fires here and reports 10 bytes. A write of
            // exactly 10 succeeds and leaves the fault armed for the next byte.
            if (faultBudget_ == 0) {
                faultArmed_ = false;
                faultFired_ = true;
                // Error mode only disarms, so later writes work again. Crash mode also sets dead_,
                // which CheckAlive and the clean-up in AtomicWrite look at.
                if (faultMode_ == FaultMode::Crash) {
                    dead_ = true;
                }
                return FsStatus::Fail(FsErrc::Injected, "cannot write " + Quoted(shown) +
                                                            ": injected write failure after " +
                                                            std::to_string(offset) + " bytes");
            }
            chunk = std::min(chunk, faultBudget_);
        }
        ssize_t n = ::write(fd, bytes.data() + offset, chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return SysFail("cannot write", shown, errno);
        }
        offset += static_cast<size_t>(n);
        bytesWritten_ += static_cast<uint64_t>(n);
        if (faultArmed_) {
            // Cannot wrap below zero: chunk was capped at the budget, and n is at most chunk.
            faultBudget_ -= static_cast<size_t>(n);
        }
    }
    return FsStatus::Ok();
}

FsStatus FileSystem::WriteFile(const stdfs::path& file, std::span<const uint8_t> bytes, bool ownerOnly,
                               bool sync, std::string_view shown) {
    // O_TRUNC empties an existing file at once, before any new byte is written, so a later failure
    // has already lost the old content. AtomicWrite avoids this by passing a temporary path.
    int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    if (fd < 0) {
        return SysFail("cannot write", shown, errno);
    }
    // The mode given to open counts only when the file is created. An existing file would keep
    // wider permissions, so they are narrowed here, before any content goes in.
    if (ownerOnly && ::fchmod(fd, 0600) != 0) {
        int err = errno;
        ::close(fd);
        return SysFail("cannot restrict", shown, err);
    }
    FsStatus st = WriteAll(fd, bytes, shown);
    if (!st) {
        ::close(fd);
        return st;
    }
    if (sync && ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return SysFail("cannot flush", shown, err);
    }
    // Some file systems report a delayed write error only at close, so its result decides success
    // too.
    if (::close(fd) != 0) {
        return SysFail("cannot write", shown, errno);
    }
    return FsStatus::Ok();
}

FsStatus FileSystem::Write(std::string_view path, std::span<const uint8_t> bytes, WriteOptions options) {
    if (auto alive = CheckAlive(); !alive) {
        return alive;
    }
    auto resolved = Resolve(path);
    if (!resolved) {
        return FsStatus::Fail(resolved.code, resolved.error);
    }
    if (auto st = EnsureRoot(); !st) {
        return st;
    }
    return WriteFile(*resolved, bytes, options.ownerOnly, /*sync=*/false, path);
}

FsStatus FileSystem::Write(std::string_view path, std::string_view text, WriteOptions options) {
    return Write(path, AsBytes(text), options);
}

FsStatus FileSystem::AtomicWrite(std::string_view path, std::span<const uint8_t> bytes,
                                 WriteOptions options) {
    if (auto alive = CheckAlive(); !alive) {
        return alive;
    }
    auto resolved = Resolve(path);
    if (!resolved) {
        return FsStatus::Fail(resolved.code, resolved.error);
    }
    if (auto st = EnsureRoot(); !st) {
        return st;
    }
    // The temporary file sits beside the target because rename is atomic only within one file
    // system. Its name is fixed, so a leftover from an interrupted run is truncated and reused.
    const stdfs::path& target = *resolved;
    stdfs::path temp = target;
    temp += ".tmp";
    std::string tempShown(path);
    tempShown += ".tmp";

    FsStatus st = WriteFile(temp, bytes, options.ownerOnly, /*sync=*/true, tempShown);
    if (!st) {
        // After a simulated crash the partial file must stay, as it would if the process had
        // really died.
        if (!dead_) {
            ::unlink(temp.c_str());
        }
        return st;
    }
    // Keep the permissions of the file being replaced unless asked for owner-only.
    if (!options.ownerOnly) {
        struct stat old;
        // The mask drops the file type bits and keeps the permissions: 0100644 becomes 0644. This
        // has to come before the rename, so the target never appears with the temporary file's
        // mode.
        if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
            ::chmod(temp.c_str(), old.st_mode & 07777);
        }
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return SysFail("cannot replace", path, err);
    }
    SyncDirectory(target.parent_path());
    return FsStatus::Ok();
}

FsStatus FileSystem::AtomicWrite(std::string_view path, std::string_view text, WriteOptions options) {
    return AtomicWrite(path, AsBytes(text), options);
}

FsStatus FileSystem::Truncate(std::string_view path, uint64_t size) {
    if (auto alive = CheckAlive(); !alive) {
        return alive;
    }
    auto resolved = Resolve(path);
    if (!resolved) {
        return FsStatus::Fail(resolved.code, resolved.error);
    }
    // Without O_CREAT a missing file is reported as NotFound. A size beyond the current end
    // extends the file with zero bytes, and neither case touches the fault budget or BytesWritten.
    int fd = ::open(resolved->c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return SysFail("cannot truncate", path, errno);
    }
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        int err = errno;
        ::close(fd);
        return SysFail("cannot truncate", path, err);
    }
    ::close(fd);
    return FsStatus::Ok();
}

FsStatus FileSystem::Delete(std::string_view path) {
    if (auto alive = CheckAlive(); !alive) {
        return alive;
    }
    auto resolved = Resolve(path);
    if (!resolved) {
        return FsStatus::Fail(resolved.code, resolved.error);
    }
    if (::unlink(resolved->c_str()) != 0) {
        int err = errno;
        if (err == ENOENT) {
            return FsStatus::Ok();
        }
        // Linux answers unlink on a directory with EISDIR. rmdir removes only empty directories,
        // and its own errno replaces the first one, so a directory with entries is reported as
        // Exists.
        if (err == EISDIR) {
            if (::rmdir(resolved->c_str()) == 0) {
                SyncDirectory(resolved->parent_path());
                return FsStatus::Ok();
            }
            err = errno;
        }
        return SysFail("cannot delete", path, err);
    }
    SyncDirectory(resolved->parent_path());
    return FsStatus::Ok();
}

FsStatus FileSystem::Move(std::string_view from, std::string_view to, bool replace) {
    if (auto alive = CheckAlive(); !alive) {
        return alive;
    }
    auto src = Resolve(from);
    if (!src) {
        return FsStatus::Fail(src.code, src.error);
    }
    auto dst = Resolve(to);
    if (!dst) {
        return FsStatus::Fail(dst.code, dst.error);
    }
    // SysFail adds the outer quotes, so moving a to b reads 'a' to 'b' in the message.
    std::string shown = std::string(from) + "' to '" + std::string(to);
    int rc;
    if (replace) {
        rc = ::rename(src->c_str(), dst->c_str());
    } else {
        rc = ::renameat2(AT_FDCWD, src->c_str(), AT_FDCWD, dst->c_str(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // The file system cannot refuse atomically: check, then rename.
            struct stat st;
            if (::lstat(dst->c_str(), &st) == 0) {
                // Sets errno by hand so that this branch shares the failure path below and yields
                // Exists, just as the atomic call does.
                errno = EEXIST;
                rc = -1;
            } else {
                rc = ::rename(src->c_str(), dst->c_str());
            }
        }
    }
    if (rc != 0) {
        return SysFail("cannot move", shown, errno);
    }
    SyncDirectory(dst->parent_path());
    // A move between directories changes two of them: one gains the entry and the other loses it.
    // Within one directory a single flush covers both.
    if (src->parent_path() != dst->parent_path()) {
        SyncDirectory(src->parent_path());
    }
    return FsStatus::Ok();
}

FsStatus FileSystem::RestrictToOwner(std::string_view path) {
    if (auto alive = CheckAlive(); !alive) {
        return alive;
    }
    auto resolved = Resolve(path);
    if (!resolved) {
        return FsStatus::Fail(resolved.code, resolved.error);
    }
    struct stat st;
    if (::lstat(resolved->c_str(), &st) != 0) {
        return SysFail("cannot restrict", path, errno);
    }
    // chmod follows links and would change the file the link points to, so a link is refused with
    // the same error that O_NOFOLLOW gives elsewhere.
    if (S_ISLNK(st.st_mode)) {
        return SysFail("cannot restrict", path, ELOOP);
    }
    if (::chmod(resolved->c_str(), S_ISDIR(st.st_mode) ? 0700 : 0600) != 0) {
        return SysFail("cannot restrict", path, errno);
    }
    return FsStatus::Ok();
}

// Arming again replaces the budget and mode and forgets an earlier firing, but does not lift a
// simulated crash; only ClearFault does. With afterBytes 0 the next non-empty write fails at once.
void FileSystem::InjectWriteFault(size_t afterBytes, FaultMode mode) {
    faultArmed_ = true;
    faultFired_ = false;
    faultMode_ = mode;
    faultBudget_ = afterBytes;
}

void FileSystem::ClearFault() {
    faultArmed_ = false;
    faultFired_ = false;
    dead_ = false;
}

} // namespace vesk
