#pragma once

#include "platform/device/AndroidBridge.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

class Log;

// Read-only content under the data root (the project's data/ folder).
//
// Text assets are named like engine resources, by relative path without extension:
// LoadText("Language") reads the first of data/Language.txt, .json, .csv, .xml that exists;
// LoadText("AndroidConfig/ZKADLocalData") looks in data/AndroidConfig/.
// Files "from the application package" are, on the desktop, under data/package/assets/ and
// are reached through the Android bridge stand-in (PackageAssetHandler).
//
// Names are relative paths with '/' between segments; absolute paths, ".." segments,
// backslashes and NUL bytes are refused, and so is anything that resolves outside the root
// (a symbolic link, say). A missing, refused or oversized file gives none and a log line; nothing
// here throws.
class Resources {
public:
    static constexpr size_t kMaxFileBytes = 64u << 20;

    Resources(std::filesystem::path dataRoot, Log& log);

    const std::filesystem::path& DataRoot() const { return root_; }

    std::optional<std::string> LoadText(std::string_view name) const;
    // A package asset by its path below the assets folder ("GameConf.json").
    std::optional<std::string> ReadPackageAsset(std::string_view relativePath) const;

    // The answer for the bridge method that reads a package asset: it takes the last string
    // argument as the path and fails like the Java side does (BridgeException) when the file
    // cannot be read.
    AndroidBridge::Handler PackageAssetHandler() const;

    static bool IsSafeRelativePath(std::string_view path);

private:
    std::optional<std::string> ReadInside(const std::filesystem::path& base, std::string_view relative) const;

    std::filesystem::path root_;
    Log& log_;
};

} // namespace vesk
