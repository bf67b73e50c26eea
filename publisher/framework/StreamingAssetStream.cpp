/*
 * Indexes the uncompressed files under "assets/" of a zip package, or of a plain folder laid out
 * the same way, and reads them by path. FromZip and FromFolder fill two parallel vectors through
 * Insert, sorted without regard to case; Find normalizes a path, searches them by bisection and
 * returns where the bytes lie. ReadAllBytes then opens that file and reads the range directly,
 * with no decompression. The static functions at the end work on one index per World, which stays
 * empty until Initialize has run.
 */
#include "publisher/framework/StreamingAssetStream.h"

#include "platform/engine/World.h"
#include "platform/fs/HostFiles.h"
#include "publisher/framework/FrameworkContext.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vesk {

namespace {

constexpr uint32_t kEocdSig = 0x06054b50;
constexpr uint32_t kZip64LocatorSig = 0x07064b50;
constexpr uint32_t kZip64EocdSig = 0x06064b50;
constexpr uint32_t kCentralSig = 0x02014b50;
constexpr uint32_t kLocalSig = 0x04034b50;
// These sizes cover only the fixed part of each zip record; names, extra fields and comments
// follow it.
constexpr size_t kEocdSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
constexpr int64_t kMaxRead = 0x7FFFFFFF;

class FilePackageSource final : public PackageSource {
public:
    explicit FilePackageSource(const std::filesystem::path& file) : file_(HostFileReader::Open(file)) {
        if (!file_) {
            throw PackageError("cannot open the package " + file.string());
        }
    }
    uint64_t Size() const override { return file_->Size(); }
    bool ReadAt(uint64_t offset, void* out, size_t n) const override { return file_->ReadAt(offset, out, n); }

private:
    std::unique_ptr<HostFileReader> file_;
};

// Little-endian fields of a record read in one piece.
class Record {
public:
    // A short read throws here, so the getters do no bounds check of their own: a field's offset
    // plus width must stay within n.
    Record(const PackageSource& src, uint64_t at, size_t n) : bytes_(n) {
        if (!src.ReadAt(at, bytes_.data(), n)) {
            throw PackageError("unexpected end of the package");
        }
    }
    uint64_t U(size_t at, size_t width) const {
        uint64_t v = 0;
        for (size_t i = 0; i < width; ++i) {
            // The lowest byte comes first: bytes 34 12 (hex) read as 0x1234.
            v |= static_cast<uint64_t>(bytes_[at + i]) << (8 * i);
        }
        return v;
    }
    uint32_t U16(size_t at) const { return static_cast<uint32_t>(U(at, 2)); }
    uint32_t U32(size_t at) const { return static_cast<uint32_t>(U(at, 4)); }
    uint64_t U64(size_t at) const { return U(at, 8); }

private:
    std::vector<uint8_t> bytes_;
};

// Works byte by byte, so the length never changes; GetFiles relies on that when it cuts a prefix
// by size. The unsigned char parameter matters because std::tolower is undefined for negative
// values other than EOF.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The sort order of s_paths. Insertion and each binary search must use this same comparison, or
// lookups miss entries.
bool LessIgnoreCase(std::string_view a, std::string_view b) {
    return Lower(a) < Lower(b);
}

struct StreamingState {
    bool isInitialized = false;
    // Starts as an empty folder index, so queries made before Initialize find no files.
    StreamingAssetStream::ApkImpl index = StreamingAssetStream::ApkImpl::FromFolder({});
};

// Separators are handled by the caller before this test. Bytes from 0x80 up pass, so UTF-8 names
// are accepted.
bool ValidPathChar(unsigned char c) {
    return c >= 0x20 && c != 0x7F && c != '<' && c != '>' && c != '|' && c != '"' && c != ':' && c != '*' &&
           c != '?';
}

// A name no lookup can reach ("..", "//", odd characters) is left out of the index.
bool IsLookupKey(const std::string& key) {
    try {
        // The key must already be in normalized form. A directory entry such as "/dir/" normalizes
        // to "/dir" and is therefore dropped too.
        return NormalizeRelativePath(key) == key;
    } catch (const PackageError&) {
        return false;
    }
}

} // namespace

bool MemoryPackageSource::ReadAt(uint64_t offset, void* out, size_t n) const {
    // Comparing n with the remaining length avoids computing offset + n, which could wrap around.
    if (offset > bytes_.size() || n > bytes_.size() - offset) {
        return false;
    }
    std::memcpy(out, bytes_.data() + offset, n);
    return true;
}

// Turns a path into the index's key form: a leading slash, single forward slashes, no dot
// segments, letter case kept. For example a\./b/../c.txt becomes /a/c.txt. An empty path, a
// forbidden character or a ".." that climbs above the root throws PackageError.
std::string NormalizeRelativePath(std::string_view path) {
    std::string p(path);
    // One surrounding pair of quotes is removed first, since a quote elsewhere counts as an
    // invalid character.
    if (p.size() >= 2 && p.front() == '"' && p.back() == '"') {
        p = p.substr(1, p.size() - 2);
    }
    if (p.empty()) {
        throw PackageError("Empty or null");
    }
    std::vector<std::string> segments;
    std::string current;
    auto flush = [&] {
        // Empty segments come from leading, trailing or doubled separators and add nothing.
        if (current.empty() || current == ".") {
        } else if (current == "..") {
            if (segments.empty()) {
                throw PackageError("Invalid path: " + std::string(path));
            }
            segments.pop_back();
        } else {
            segments.push_back(current);
        }
        current.clear();
    };
    for (char ch : p) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '\\') {
            flush();
        } else if (!ValidPathChar(c)) {
            throw PackageError("Invalid characters:" + std::string(path));
        } else {
            current += ch;
        }
    }
    // The last segment has no separator after it, so it is flushed here.
    flush();
    std::string out;
    for (const std::string& s : segments) {
        out += "/" + s;
    }
    // A path with no segments left, such as "." or "a/..", means the root.
    return out.empty() ? "/" : out;
}

// Case-insensitive match of a whole name, where ? stands for one character and * for any run, even
// an empty one. There is no special case for "*.*": it needs a dot in the name.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern.empty() || pattern == "*") {
        return true;
    }
    // Iterative wildcard match with one backtrack point.
    size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    auto eq = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || eq(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the star and lets it match nothing at first. Only the latest star has to
            // be kept, since an earlier one gains nothing by taking more characters.
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the latest star takes one more character and matching resumes after
            // it. With "*.txt" on "a.b.txt" the first dot matches, then t fails against b, and the
            // retries go on to the second dot.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over at the end can match nothing, so they do not prevent a match.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// Keeps s_paths and s_streamingAssets aligned: the same index in both describes one file. Keys
// that differ only in letter case count as duplicates and throw.
void StreamingAssetStream::ApkImpl::Insert(std::string key, PartInfo part, std::string_view entryName) {
    auto at =
        std::lower_bound(s_paths.begin(), s_paths.end(), key,
                         [](const std::string& a, const std::string& b) { return LessIgnoreCase(a, b); });
    if (at != s_paths.end() && Lower(*at) == Lower(key)) {
        // FromZip's catch recognizes this error by its opening words, so the two texts must change
        // together.
        throw PackageError("Paths duplicate! " + std::string(entryName));
    }
    // The position is taken as a number before the insert, which invalidates the iterator.
    const auto index = at - s_paths.begin();
    s_paths.insert(at, std::move(key));
    s_streamingAssets.insert(s_streamingAssets.begin() + index, part);
}

// Reads the end record, then walks the central directory to collect entries, then visits the local
// header of each kept entry to find where its data starts. Broken structure throws PackageError
// and no partial index is returned.
StreamingAssetStream::ApkImpl StreamingAssetStream::ApkImpl::FromZip(const PackageSource& src,
                                                                     std::string root) {
    ApkImpl impl;
    impl.s_root = std::move(root);
    const uint64_t size = src.Size();
    if (size < kEocdSize) {
        throw PackageError("SignatureConstant");
    }
    // The end record sits in the last 64 KiB + 22 bytes (its comment is at most 65535 bytes).
    uint64_t eocd = UINT64_MAX;
    const uint64_t lowest = size > kEocdSize + 0xFFFF ? size - kEocdSize - 0xFFFF : 0;
    // Scans backward from the last place an end record fits. The decrement happens in the
    // condition, so with size 100 the first offset tried is 78 and the last is 0.
    for (uint64_t at = size - kEocdSize + 1; at-- > lowest;) {
        uint8_t sig[4];
        if (src.ReadAt(at, sig, 4) && sig[0] == 0x50 && sig[1] == 0x4b && sig[2] == 0x05 && sig[3] == 0x06) {
            eocd = at;
            break;
        }
    }
    if (eocd == UINT64_MAX) {
        throw PackageError("SignatureConstant");
    }
    const Record end(src, eocd, kEocdSize);
    const uint32_t disk = end.U16(4), cdDisk = end.U16(6);
    const uint32_t entriesHere = end.U16(8), entriesTotal = end.U16(10);
    // Only archives held in a single part are supported.
    if (disk != cdDisk || entriesHere != entriesTotal) {
        throw PackageError("SplitSpanned");
    }
    uint64_t count = entriesTotal;
    uint64_t cdOffset = end.U32(16);
    // A field filled with ones says that the real value is in the Zip64 record. If no locator is
    // found, the plain values stand, as exactly 65535 entries is also a legal count.
    if (disk == 0xFFFF || cdOffset == 0xFFFFFFFF || count == 0xFFFF) {
        // The Zip64 locator is 20 bytes long and sits directly before the end record.
        if (eocd >= 20 && Record(src, eocd - 20, 4).U32(0) == kZip64LocatorSig) {
            const Record locator(src, eocd - 20, 20);
            const uint64_t recordAt = locator.U64(8);
            // This limit also keeps recordAt + 56 below from wrapping around.
            if (recordAt > static_cast<uint64_t>(INT64_MAX)) {
                throw PackageError("FieldTooBigOffsetToZip64EOCD");
            }
            if (recordAt + 56 > size || Record(src, recordAt, 4).U32(0) != kZip64EocdSig) {
                throw PackageError("Zip64EOCDNotWhereExpected");
            }
            const Record z(src, recordAt, 56);
            if (z.U32(16) != z.U32(20) || z.U64(24) != z.U64(32)) {
                throw PackageError("SplitSpanned");
            }
            count = z.U64(32);
            cdOffset = z.U64(48);
            if (count > static_cast<uint64_t>(INT64_MAX)) {
                throw PackageError("FieldTooBigNumEntries");
            }
            if (cdOffset > static_cast<uint64_t>(INT64_MAX)) {
                throw PackageError("FieldTooBigOffsetToCD");
            }
        }
    }
    if (cdOffset > size) {
        throw PackageError("FieldTooBigOffsetToCD");
    }
    std::vector<std::pair<std::string, uint64_t>> kept;
    uint64_t read = 0;
    try {
        uint64_t at = cdOffset;
        // Stops at the first record that is not a central header; whether that came too early is
        // settled by the entry count check after the loop.
        while (at + 4 <= size && Record(src, at, 4).U32(0) == kCentralSig) {
            const Record h(src, at, kCentralSize);
            const uint32_t method = h.U16(10);
            const uint32_t crc = h.U32(16);
            uint64_t compressed = h.U32(20), uncompressed = h.U32(24);
            const uint32_t nameLen = h.U16(28), extraLen = h.U16(30), commentLen = h.U16(32);
            uint64_t localOffset = h.U32(42);
            std::string name(nameLen, '\0');
            if (nameLen && !src.ReadAt(at + kCentralSize, name.data(), nameLen)) {
                throw PackageError("unexpected end of the package");
            }
            // Zip64 sizes and offset, in that order, for the fields that overflowed.
            uint64_t ex = at + kCentralSize + nameLen;
            const uint64_t exEnd = ex + extraLen;
            while (ex + 4 <= exEnd) {
                const Record tag(src, ex, 4);
                const uint32_t id = tag.U16(0), len = tag.U16(2);
                // An extra field that claims more bytes than remain ends the extra parsing, while
                // the entry itself is still considered.
                if (ex + 4 + len > exEnd) {
                    break;
                }
                if (id == 1) {
                    uint64_t p = ex + 4;
                    auto take = [&](uint64_t& field) {
                        // Only a field filled with ones has an 8-byte value here, so p moves on
                        // only when one is taken. If just the compressed size overflowed, the
                        // first 8 bytes belong to it; hence the order of the three calls below.
                        if (field == 0xFFFFFFFF && p + 8 <= ex + 4 + len) {
                            field = Record(src, p, 8).U64(0);
                            p += 8;
                        }
                    };
                    take(uncompressed);
                    take(compressed);
                    take(localOffset);
                }
                ex += 4 + len;
            }
            // Counts skipped entries as well, because the end record's total covers the whole
            // directory.
            ++read;
            // Stored by its method: equal sizes alone do not make an entry readable as it lies.
            if (method == 0 && compressed == uncompressed && name.starts_with("assets/") &&
                !name.starts_with("assets/bin/") && IsLookupKey(name.substr(6))) {
                // PartInfo stores signed 64-bit values, so larger ones are refused before the
                // casts.
                if (uncompressed > static_cast<uint64_t>(INT64_MAX) ||
                    localOffset > static_cast<uint64_t>(INT64_MAX)) {
                    throw PackageError("entry field out of range");
                }
                // Cutting 6 characters leaves the slash in place: "assets/a.txt" becomes "/a.txt".
                // The offset stays 0 until the local headers are read below.
                impl.Insert(name.substr(6), PartInfo{static_cast<int64_t>(uncompressed), 0, crc}, name);
                kept.emplace_back(name.substr(6), localOffset);
            }
            // The next header follows this one's name, extra field and comment.
            at += kCentralSize + nameLen + extraLen + commentLen;
        }
    } catch (const PackageError& e) {
        // A duplicate path is reported as it is; other failures in the loop get the central
        // directory prefix.
        if (std::string_view(e.what()).starts_with("Paths duplicate! ")) {
            throw;
        }
        throw PackageError(std::string("CentralDirectoryInvalid: ") + e.what());
    }
    if (read != count) {
        throw PackageError("Number of entries does not match");
    }
    // Offsets are filled in by key rather than by position, because later inserts shift the
    // entries in the sorted vectors.
    for (const auto& [key, localOffset] : kept) {
        if (localOffset + kLocalSize > size || Record(src, localOffset, 4).U32(0) != kLocalSig) {
            throw PackageError("Local file header corrupt");
        }
        const Record local(src, localOffset, kLocalSize);
        // The local header's own name and extra lengths are used, since its extra field may differ
        // from the central copy. A header at 100 with a 12-byte name and 4 extra bytes puts the
        // data at 100 + 30 + 12 + 4 = 146.
        const uint64_t data = localOffset + kLocalSize + local.U16(26) + local.U16(28);
        auto it =
            std::lower_bound(impl.s_paths.begin(), impl.s_paths.end(), key,
                             [](const std::string& a, const std::string& b) { return LessIgnoreCase(a, b); });
        impl.s_streamingAssets[static_cast<size_t>(it - impl.s_paths.begin())].offset =
            static_cast<int64_t>(data);
    }
    return impl;
}

// The file is open only while indexing; its path is kept as the root, which ReadAllBytes opens
// again for each read.
StreamingAssetStream::ApkImpl StreamingAssetStream::ApkImpl::FromZipFile(const std::filesystem::path& file) {
    FilePackageSource src(file);
    return FromZip(src, file.string());
}

// An empty path, a missing "assets" folder or a failed listing gives an empty index instead of an
// error.
StreamingAssetStream::ApkImpl StreamingAssetStream::ApkImpl::FromFolder(const std::filesystem::path& folder) {
    ApkImpl impl;
    impl.s_root = folder.string();
    impl.folder_ = true;
    const std::filesystem::path assets = folder / "assets";
    std::vector<std::string> files;
    if (folder.empty() || !IsFolder(assets) || !ListRegularFiles(assets, true, files)) {
        return impl;
    }
    for (const std::string& file : files) {
        const std::string rel = "/" + file;
        // Leaves out the same subtree that FromZip skips as "assets/bin/".
        if (rel.starts_with("/bin/")) {
            continue;
        }
        // Each file is separate on disk, so its data starts at offset 0; no checksum is computed.
        impl.Insert(rel, PartInfo{RegularFileSize(assets / file), 0, 0}, "assets" + rel);
    }
    return impl;
}

std::optional<StreamingAssetStream::ReadInfo>
StreamingAssetStream::ApkImpl::Find(std::string_view path) const {
    // A malformed path throws from here; nullopt only means that a well-formed path is not
    // indexed.
    const std::string key = NormalizeRelativePath(path);
    auto it =
        std::lower_bound(s_paths.begin(), s_paths.end(), key,
                         [](const std::string& a, const std::string& b) { return LessIgnoreCase(a, b); });
    // lower_bound gives the first key not less than the wanted one, so equality still has to be
    // checked.
    if (it == s_paths.end() || Lower(*it) != Lower(key)) {
        return std::nullopt;
    }
    const PartInfo& part = s_streamingAssets[static_cast<size_t>(it - s_paths.begin())];
    // The stored spelling is used, not the caller's, so case-insensitive lookup also works on a
    // case-sensitive disk. The leading slash is cut because appending an absolute path would
    // replace the base folder.
    std::string readPath =
        folder_ ? (std::filesystem::path(s_root) / "assets" / it->substr(1)).string() : s_root;
    return ReadInfo{std::move(readPath), part.size, part.offset, part.crc32};
}

bool StreamingAssetStream::ApkImpl::FileExists(std::string_view path) const {
    return Find(path).has_value();
}

// Directories are not stored; one exists when some indexed file lies below it, so an empty
// directory is reported as missing.
bool StreamingAssetStream::ApkImpl::DirectoryExists(std::string_view path) const {
    std::string dir = NormalizeRelativePath(path);
    if (dir != "/") {
        // The closing slash keeps "/data" from matching "/database.txt".
        dir += "/";
    }
    const std::string low = Lower(dir);
    return std::any_of(s_paths.begin(), s_paths.end(),
                       [&](const std::string& p) { return Lower(p).starts_with(low); });
}

std::vector<std::string> StreamingAssetStream::ApkImpl::GetFiles(std::string_view path,
                                                                 std::string_view searchPattern,
                                                                 bool allDirectories) const {
    if (!DirectoryExists(path)) {
        throw PackageError("Directory not found: " + std::string(path));
    }
    std::string dir = NormalizeRelativePath(path);
    if (dir != "/") {
        dir += "/";
    }
    const std::string low = Lower(dir);
    // Results begin with the directory as the caller wrote it. Asking for "Cfg" with
    // "/cfg/a/b.txt" indexed gives "Cfg/a/b.txt", and only when allDirectories is set.
    std::string shown(path);
    if (!shown.empty() && shown.back() != '/' && shown.back() != '\\') {
        shown += "/";
    }
    std::vector<std::string> out;
    for (const std::string& p : s_paths) {
        if (!Lower(p).starts_with(low)) {
            continue;
        }
        const std::string rest = p.substr(dir.size());
        // A slash in the remainder means that the file lies in a subdirectory.
        if (!allDirectories && rest.find('/') != std::string::npos) {
            continue;
        }
        // The pattern is tested against the file name alone, not the subdirectories before it.
        const std::string leaf = rest.substr(rest.rfind('/') == std::string::npos ? 0 : rest.rfind('/') + 1);
        if (MatchesPattern(leaf, searchPattern)) {
            out.push_back(shown + rest);
        }
    }
    return out;
}

std::vector<uint8_t> StreamingAssetStream::ApkImpl::ReadAllBytes(std::string_view path) const {
    const std::optional<ReadInfo> info = Find(path);
    if (!info) {
        throw PackageError("File not found " + std::string(path));
    }
    // Refuses sizes above 2147483647 bytes before the buffer is allocated.
    if (info->size > kMaxRead || info->size < 0) {
        throw PackageError("entry too large: " + std::string(path));
    }
    // For a zip index this opens the package and the offset points at the entry's data; for a
    // folder index it opens the file itself at offset 0.
    std::unique_ptr<PackageSource> src = std::make_unique<FilePackageSource>(info->readPath);
    std::vector<uint8_t> out(static_cast<size_t>(info->size));
    if (!src->ReadAt(static_cast<uint64_t>(info->offset), out.data(), out.size())) {
        throw PackageError("end of stream reading " + std::string(path));
    }
    return out;
}

void StreamingAssetStream::Initialize(World& world) {
    Initialize(world, FrameworkContext::Of(world).resources().DataRoot() / "package");
}

void StreamingAssetStream::Initialize(World& world, const std::filesystem::path& package) {
    auto& state = world.Context<StreamingState>();
    if (state.isInitialized) {
        return;
    }
    // Set before the attempt, so a failed package is not tried again: later calls return at once
    // and the World keeps the empty index.
    state.isInitialized = true;
    try {
        // Whatever is not a folder is treated as a zip file, so a missing package ends up in the
        // catch below.
        state.index = IsFolder(package) ? ApkImpl::FromFolder(package) : ApkImpl::FromZipFile(package);
    } catch (const std::exception& e) {
        // Start-up goes on without package files.
        world.log().Error(std::string("[StreamingAssetStream] package not indexed: ") + e.what());
        state.index = ApkImpl::FromFolder({});
    }
}

bool StreamingAssetStream::IsInitialized(World& world) {
    return world.Context<StreamingState>().isInitialized;
}

const std::string& StreamingAssetStream::Root(World& world) {
    return world.Context<StreamingState>().index.Root();
}

bool StreamingAssetStream::FileExists(World& world, std::string_view path) {
    return world.Context<StreamingState>().index.FileExists(path);
}

bool StreamingAssetStream::DirectoryExists(World& world, std::string_view path) {
    return world.Context<StreamingState>().index.DirectoryExists(path);
}

std::vector<std::string> StreamingAssetStream::GetFiles(World& world, std::string_view path,
                                                        std::string_view searchPattern, bool allDirectories) {
    return world.Context<StreamingState>().index.GetFiles(path, searchPattern, allDirectories);
}

std::vector<uint8_t> StreamingAssetStream::ReadAllBytes(World& world, std::string_view path) {
    return world.Context<StreamingState>().index.ReadAllBytes(path);
}

std::string StreamingAssetStream::ReadAllText(World& world, std::string_view path) {
    const std::vector<uint8_t> bytes = ReadAllBytes(world, path);
    // The bytes are passed on unchanged, with no decoding and no removal of a byte order mark.
    return std::string(bytes.begin(), bytes.end());
}

// Splits at \n and drops one \r before it. The text "a\r\n\nb\n" gives "a", "" and "b": blank
// lines are kept, but a final newline adds no extra line.
std::vector<std::string> StreamingAssetStream::ReadAllLines(World& world, std::string_view path) {
    const std::string text = ReadAllText(world, path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace vesk
