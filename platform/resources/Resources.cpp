/*
 * Reads whole files below a data root into strings and refuses names that would lead out of it.
 * LoadText and ReadPackageAsset first check the name as text, then share ReadInside, which checks
 * the resolved location and the size before it reads. PackageAssetHandler wraps the package read
 * for the bridge and turns an empty result into an exception.
 */
#include "platform/resources/Resources.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

namespace vesk {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 4> kTextExtensions = {".txt", ".json", ".csv", ".xml"};

// True when `path` lies inside `base` once both are resolved (links followed).
bool Inside(const fs::path& base, const fs::path& path) {
    std::error_code ec;
    const fs::path b = fs::weakly_canonical(base, ec);
    if (ec) {
        return false;
    }
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) {
        return false;
    }
    auto bi = b.begin();
    auto pi = p.begin();
    // Compares whole path components rather than characters, so a sibling such as /data2 does not
    // count as inside /data.
    for (; bi != b.end(); ++bi, ++pi) {
        if (bi->empty()) {
            continue; // trailing separator
        }
        if (pi == p.end() || *bi != *pi) {
            return false;
        }
    }
    return true;
}

} // namespace

Resources::Resources(fs::path dataRoot, Log& log) : root_(std::move(dataRoot)), log_(log) {}

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        // A segment is refused only when it is exactly "..", so "a..b" passes while "a/../b" does
        // not.
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::ReadInside(const fs::path& base, std::string_view relative) const {
    const fs::path path = base / fs::path(std::string(relative));
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        log_.Warning("[Resources] not found: " + std::string(relative));
        return std::nullopt;
    }
    // The name check sees only text; this one follows links, so a link below the base that points
    // elsewhere is caught here.
    if (!Inside(base, path)) {
        log_.Error("[Resources] refused, resolves outside the data folder: " + std::string(relative));
        return std::nullopt;
    }
    const auto size = fs::file_size(path, ec);
    // Tested before the buffer is allocated, so a huge file costs no memory.
    if (ec || size > kMaxFileBytes) {
        log_.Error("[Resources] unreadable or too large: " + std::string(relative));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // Reading fewer bytes than the size measured above, as when the file shrinks in between,
    // counts as a failure.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        log_.Error("[Resources] could not read: " + std::string(relative));
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    if (!IsSafeRelativePath(name)) {
        log_.Error("[Resources] refused text asset name: " + std::string(name));
        return std::nullopt;
    }
    for (std::string_view extension : kTextExtensions) {
        std::string candidate(name);
        candidate += extension;
        std::error_code ec;
        // The first extension that exists decides. If that file then cannot be read, the later
        // extensions are not tried.
        if (fs::exists(root_ / candidate, ec)) {
            return ReadInside(root_, candidate);
        }
    }
    log_.Warning("[Resources] no text asset named " + std::string(name));
    return std::nullopt;
}

std::optional<std::string> Resources::ReadPackageAsset(std::string_view relativePath) const {
    if (!IsSafeRelativePath(relativePath)) {
        log_.Error("[Resources] refused package asset path: " + std::string(relativePath));
        return std::nullopt;
    }
    return ReadInside(root_ / "package" / "assets", relativePath);
}

AndroidBridge::Handler Resources::PackageAssetHandler() const {
    // The handler keeps a pointer to this object, so the Resources must outlive it.
    return [this](const BridgeArgs& args) -> BridgeValue {
        const std::string* path = nullptr;
        for (const auto& arg : args) {
            if (const auto* s = std::get_if<std::string>(&arg)) {
                // Later strings overwrite earlier ones, which leaves the last string argument as
                // the path.
                path = s;
            }
        }
        if (path == nullptr) {
            throw BridgeException("java.lang.IllegalArgumentException: no asset path");
        }
        auto text = ReadPackageAsset(*path);
        if (!text) {
            throw BridgeException("java.io.FileNotFoundException: " + *path);
        }
        return std::move(*text);
    };
}

} // namespace vesk
