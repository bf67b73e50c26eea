#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class World;

// A package that cannot be indexed or an entry that cannot be read; the message is the fault's
// name ("SignatureConstant", "Number of entries does not match", ...).
class PackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Random access to the bytes of a package.
class PackageSource {
public:
    virtual ~PackageSource() = default;
    virtual uint64_t Size() const = 0;
    // False when fewer than `n` bytes could be read at `offset`.
    virtual bool ReadAt(uint64_t offset, void* out, size_t n) const = 0;
};

class MemoryPackageSource final : public PackageSource {
public:
    explicit MemoryPackageSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint64_t Size() const override { return bytes_.size(); }
    bool ReadAt(uint64_t offset, void* out, size_t n) const override;

private:
    std::span<const uint8_t> bytes_;
};

// Files of the application package's assets folder, read straight from the package (a ZIP
// archive): the index holds every stored (uncompressed) entry under "assets/" but not
// "assets/bin/", keyed by its name without "assets" ("/GameConf.json"), case-insensitively.
// On the desktop the package is the folder data/package/: its files under assets/ are indexed.
class StreamingAssetStream {
public:
    struct PartInfo {
        int64_t size = 0;
        int64_t offset = 0;
        uint32_t crc32 = 0;
    };
    struct ReadInfo {
        std::string readPath;
        int64_t size = 0;
        int64_t offset = 0;
        uint32_t crc32 = 0;
    };

    // One package's index.
    class ApkImpl {
    public:
        // The central directory of a ZIP; PackageError on any fault.
        static ApkImpl FromZip(const PackageSource& source, std::string root);
        static ApkImpl FromZipFile(const std::filesystem::path& file);
        static ApkImpl FromFolder(const std::filesystem::path& folder);

        const std::string& Root() const { return s_root; }
        const std::vector<std::string>& Paths() const { return s_paths; }
        std::optional<ReadInfo> Find(std::string_view path) const;
        bool FileExists(std::string_view path) const;
        bool DirectoryExists(std::string_view path) const;
        std::vector<std::string> GetFiles(std::string_view path, std::string_view searchPattern = "*",
                                          bool allDirectories = false) const;
        std::vector<uint8_t> ReadAllBytes(std::string_view path) const;

    private:
        void Insert(std::string key, PartInfo part, std::string_view entryName);

        std::string s_root;
        bool folder_ = false;
        std::vector<std::string> s_paths;
        std::vector<PartInfo> s_streamingAssets;
    };

    // Once per World; a package that cannot be indexed is logged and leaves the index empty.
    static void Initialize(World& world);
    // The same over a given package file or folder (tests).
    static void Initialize(World& world, const std::filesystem::path& package);
    static bool IsInitialized(World& world);
    static const std::string& Root(World& world);
    static bool FileExists(World& world, std::string_view path);
    static bool DirectoryExists(World& world, std::string_view path);
    static std::vector<std::string> GetFiles(World& world, std::string_view path,
                                             std::string_view searchPattern = "*",
                                             bool allDirectories = false);
    static std::vector<uint8_t> ReadAllBytes(World& world, std::string_view path);
    static std::string ReadAllText(World& world, std::string_view path);
    static std::vector<std::string> ReadAllLines(World& world, std::string_view path);
};

// "/a/b" from "a\\b", "./a//b", "\"/a/x/../b\""; PackageError for an empty path, a ".." above
// the root or characters no path may hold.
std::string NormalizeRelativePath(std::string_view path);
// "*" and "?" wildcards, case-insensitive.
bool MatchesPattern(std::string_view name, std::string_view pattern);

} // namespace vesk
