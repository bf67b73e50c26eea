/*
 * Keeps typed values in six pools and moves them to and from a checksummed binary frame around a
 * JSON body. LoadFromData takes the frame from a file or from memory, ParseFrame checks it and
 * ApplyFrame swaps the pools in; an unreadable or damaged frame sends the load on to a Base64 copy
 * in the prefs store. Save runs the other way: serialize, compare checksums, build the frame,
 * write the backup and then the main copy. isChanged and lastCrc together decide whether a Save
 * has anything to write, so code that changes the pools has to set isChanged.
 */
#include "publisher/framework/XPlayerPrefsSaveModel.h"

#include "platform/device/Checksum.h"
#include "platform/fs/FileSystem.h"
#include "platform/log/Log.h"
#include "platform/save/Base64.h"
#include "platform/save/PrefsStore.h"
#include "publisher/framework/FrameworkUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vesk {

namespace {

using ojson = nlohmann::ordered_json;

// Used when the prefs store has no backup. It takes the same path as a real one, but eight Base64
// characters hold at most six bytes, too few for a frame header, so the pools stay as they are.
constexpr std::string_view kBackupDefault = "JTdCJTdE";

// The caller must make sure that four bytes exist at `at`. Bytes 10 01 00 00 (hex) give 0x0110, or
// 272. Each byte is widened to unsigned before the shift, so a high top byte does not overflow a
// signed int.
int32_t ReadLe32(std::span<const uint8_t> b, size_t at) {
    const uint32_t v = static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                       static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
    return static_cast<int32_t>(v);
}

void WriteLe32(std::vector<uint8_t>& out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

// A missing or null field is not an error: `out` keeps the value it had and the result is true.
// False means the field is there with the wrong type. The bool case has to come before the
// integral one, because bool is an integral type too.
template <typename T>
bool ReadField(const nlohmann::json& item, const char* name, T& out) {
    auto it = item.find(name);
    if (it == item.end() || it->is_null()) {
        return true;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) {
            return false;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) {
            return false;
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) {
            return false;
        }
        // Read wide first so that 2147483648 is refused instead of wrapping to a negative int32.
        const auto wide = it->get<int64_t>();
        if (wide < INT32_MIN || wide > INT32_MAX) {
            return false;
        }
    } else {
        // Whole numbers pass as well, so a float stored as 3 reads back as 3.0.
        if (!it->is_number()) {
            return false;
        }
    }
    out = it->get<T>();
    return true;
}

// The name the item is stored under is the default for its "Key" field, so an item holding just a
// "Value" still gets its key. The other overloads do the same.
bool ReadItem(const std::string& key, const nlohmann::json& j, XPlayerPrefsSaveModel::UString& item) {
    item.Key = key;
    return ReadField(j, "Key", item.Key) && ReadField(j, "Value", item.Value);
}
bool ReadItem(const std::string& key, const nlohmann::json& j, XPlayerPrefsSaveModel::UFloat& item) {
    item.Key = key;
    return ReadField(j, "Key", item.Key) && ReadField(j, "Value", item.Value);
}
bool ReadItem(const std::string& key, const nlohmann::json& j, XPlayerPrefsSaveModel::UInteger& item) {
    item.Key = key;
    return ReadField(j, "Key", item.Key) && ReadField(j, "Value", item.Value);
}
bool ReadItem(const std::string& key, const nlohmann::json& j, XPlayerPrefsSaveModel::UBoolean& item) {
    item.Key = key;
    return ReadField(j, "Key", item.Key) && ReadField(j, "Value", item.Value);
}
bool ReadItem(const std::string& key, const nlohmann::json& j, XPlayerPrefsSaveModel::UVector2& item) {
    item.Key = key;
    return ReadField(j, "Key", item.Key) && ReadField(j, "ValueX", item.ValueX) &&
           ReadField(j, "ValueY", item.ValueY);
}
bool ReadItem(const std::string& key, const nlohmann::json& j, XPlayerPrefsSaveModel::UVector3& item) {
    item.Key = key;
    return ReadField(j, "Key", item.Key) && ReadField(j, "ValueX", item.ValueX) &&
           ReadField(j, "ValueY", item.ValueY) && ReadField(j, "ValueZ", item.ValueZ);
}

// An absent or null pool stays empty and counts as success. A single malformed item fails the
// pool, and ParseFrame then refuses the whole body. Items read before the failure remain in
// `pool`, so the caller must discard it.
template <typename T>
bool ReadPool(const nlohmann::json& body, const char* name, XPlayerPrefsSaveModel::Pool<T>& pool) {
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) {
        return true;
    }
    if (!it->is_object()) {
        return false;
    }
    for (const auto& [key, value] : it->items()) {
        if (!value.is_object()) {
            return false;
        }
        T item;
        if (!ReadItem(key, value, item)) {
            return false;
        }
        pool[key] = std::move(item);
    }
    return true;
}

// Strings, floats, integers and booleans: a key and one value.
template <typename Item>
requires requires(const Item& i) {
    i.Value;
}
void Put(ojson& j, const Item& i) {
    j["Key"] = i.Key;
    j["Value"] = i.Value;
}
void Put(ojson& j, const XPlayerPrefsSaveModel::UVector2& i) {
    j["Key"] = i.Key;
    j["ValueX"] = i.ValueX;
    j["ValueY"] = i.ValueY;
}
void Put(ojson& j, const XPlayerPrefsSaveModel::UVector3& i) {
    j["Key"] = i.Key;
    j["ValueX"] = i.ValueX;
    j["ValueY"] = i.ValueY;
    j["ValueZ"] = i.ValueZ;
}

// Items are written under the pool's key, with the item's own Key repeated inside. The ordered
// JSON type keeps insertion order, so the same pool walked in the same order gives the same text,
// which the checksum comparison in Save depends on.
template <typename T>
ojson WritePool(const XPlayerPrefsSaveModel::Pool<T>& pool) {
    ojson out = ojson::object();
    for (const auto& [key, item] : pool) {
        ojson j = ojson::object();
        Put(j, item);
        out[key] = std::move(j);
    }
    return out;
}

template <typename Pool>
void EraseKey(Pool& pool, std::string_view key) {
    if (auto it = pool.find(key); it != pool.end()) {
        pool.erase(it);
    }
}

std::string FilePath(const std::string& path, const std::string& fileName) {
    return path.empty() ? fileName : path + "/" + fileName;
}

} // namespace

// Orders keys without regard to case: "Volume" and "volume" are equivalent, and a prefix sorts
// before the longer key. The casts matter because tolower is undefined for negative char values,
// which bytes of non-ASCII text can be.
bool PrefsKeyLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// The layout is "SAVE" at byte 0, "DATA" at 4, the body's checksum at 8, its length at 12, then
// the body. TooShort, BadFrame and BadChecksum mean damage and make the caller look elsewhere;
// BadBody means the bytes arrived intact but do not describe a model.
XPlayerPrefsSaveModel::FrameResult XPlayerPrefsSaveModel::ParseFrame(std::span<const uint8_t> bytes) {
    FrameResult result;
    if (bytes.size() < kHeaderBytes) {
        result.status = FrameStatus::TooShort;
        return result;
    }
    const int32_t storedCrc = ReadLe32(bytes, 8);
    const int32_t length = ReadLe32(bytes, 12);
    // Bytes after the stated length are ignored: 20 bytes with a stored length of 3 leave 4
    // present, of which 3 are used. A stored length of 5 would be a BadFrame.
    const size_t present = bytes.size() - kHeaderBytes;
    if (std::memcmp(bytes.data(), "SAVE", 4) != 0 || std::memcmp(bytes.data() + 4, "DATA", 4) != 0 ||
        length < 0 || static_cast<size_t>(length) > present) {
        result.status = FrameStatus::BadFrame;
        return result;
    }
    const auto body = bytes.subspan(kHeaderBytes, static_cast<size_t>(length));
    if (static_cast<int32_t>(Crc32(body)) != storedCrc) {
        result.status = FrameStatus::BadChecksum;
        return result;
    }
    // Trimmed only after the checksum test, since the checksum covers the body exactly as stored.
    const std::string_view text = FrameworkUtils::TrimByteOrderMarks(
        std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
    // With exceptions turned off, malformed JSON gives a discarded value, tested below, instead of
    // a throw.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    // Filled separately from the result, so a body that fails at its last pool hands back none of
    // the earlier ones.
    Pools pools;
    if (parsed.is_discarded() || !parsed.is_object() || !ReadPool(parsed, "strPool", pools.strPool) ||
        !ReadPool(parsed, "floatPool", pools.floatPool) || !ReadPool(parsed, "intPool", pools.intPool) ||
        !ReadPool(parsed, "boolPool", pools.boolPool) ||
        !ReadPool(parsed, "vector2Pool", pools.vector2Pool) ||
        !ReadPool(parsed, "vector3Pool", pools.vector3Pool)) {
        result.status = FrameStatus::BadBody;
        result.error = "xplayerprefs body is not a prefs model";
        return result;
    }
    result.status = FrameStatus::Ok;
    result.pools = std::move(pools);
    return result;
}

// Must stay in step with the offsets ParseFrame reads. The body "{}" gives an 18-byte frame whose
// length bytes are 02 00 00 00.
std::vector<uint8_t> XPlayerPrefsSaveModel::BuildFrame(std::string_view body) {
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + body.size());
    out.insert(out.end(), {'S', 'A', 'V', 'E', 'D', 'A', 'T', 'A'});
    WriteLe32(out, static_cast<int32_t>(Crc32(body)));
    WriteLe32(out, static_cast<int32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::string XPlayerPrefsSaveModel::SerializeBody() const {
    ojson j = ojson::object();
    j["strPool"] = WritePool(pools_.strPool);
    j["floatPool"] = WritePool(pools_.floatPool);
    j["intPool"] = WritePool(pools_.intPool);
    j["boolPool"] = WritePool(pools_.boolPool);
    j["vector2Pool"] = WritePool(pools_.vector2Pool);
    j["vector3Pool"] = WritePool(pools_.vector3Pool);
    // Compact output with non-ASCII text left as it is. The replace handler substitutes bytes that
    // are not valid UTF-8; the default handler would throw and abort the save.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// True means the search for data ends here, not that the pools were replaced: a BadBody frame also
// returns true and leaves them untouched. On false the caller decides what to try next.
bool XPlayerPrefsSaveModel::ApplyFrame(std::span<const uint8_t> bytes, Log* log) {
    FrameResult r = ParseFrame(bytes);
    switch (r.status) {
    case FrameStatus::Ok:
        pools_ = std::move(*r.pools);
        return true;
    case FrameStatus::BadBody:
        isLoaded = true;
        if (log) {
            log->Error(r.error);
        }
        return true; // the frame was sound: nothing better to fall back to
    default:
        return false;
    }
}

void XPlayerPrefsSaveModel::LoadFromData(const Storage& storage, const std::string& path,
                                         const std::string& fileName) {
    // Lets the first Save get past its early return. Loading does not set lastCrc, so that Save
    // compares against whatever lastCrc held before.
    isChanged = true;
    std::vector<uint8_t> bytes;
    const std::string file = FilePath(path, fileName);
    if (storage.files) {
        // A missing file is an ordinary first start: the pools stay as they are and the backup is
        // not consulted. Only a file that exists but cannot be read or fails the frame check leads
        // there.
        if (!storage.files->Exists(file)) {
            return;
        }
        auto read = storage.files->ReadBytes(file, 16u << 20);
        if (!read) {
            isLoaded = true;
            if (storage.log) {
                storage.log->Error(read.error);
            }
            LoadFromBackup(storage, path, fileName);
            return;
        }
        bytes = std::move(*read);
    } else if (storage.memoryFile && storage.memoryFile->has_value()) {
        bytes = **storage.memoryFile;
    } else {
        return;
    }
    if (!ApplyFrame(bytes, storage.log)) {
        isLoaded = true;
        LoadFromBackup(storage, path, fileName);
    }
}

// Reads the entry that Save writes, under the file name plus BK_SUFFIX. It holds the whole frame,
// header included, so it passes through the same checks as the file. If it fails them too, the
// pools keep their contents.
void XPlayerPrefsSaveModel::LoadFromBackup(const Storage& storage, const std::string& /*path*/,
                                           const std::string& fileName) {
    isChanged = true;
    if (!storage.backup) {
        return;
    }
    const std::string text =
        storage.backup->GetString(fileName + std::string(BK_SUFFIX), std::string(kBackupDefault));
    if (text.empty()) {
        return;
    }
    const auto bytes = DecodeBase64(text);
    if (!bytes) {
        isLoaded = true;
        if (storage.log) {
            storage.log->Error("xplayerprefs backup is not Base64");
        }
        return;
    }
    if (!ApplyFrame(*bytes, storage.log)) {
        isLoaded = true;
    }
}

// Does nothing, not even the callback, when no change is pending or another Save on this model is
// still running. Otherwise it finishes before returning, and onComplete is called on success only.
void XPlayerPrefsSaveModel::Save(const Storage& storage, const std::string& path, const std::string& fileName,
                                 const std::function<void()>& onComplete) {
    if (!isChanged || inFSWrite) {
        return;
    }
    isChanged = false;
    savePath = path;
    saveName = fileName;
    inFSWrite = true;
    const std::string body = SerializeBody();
    const auto crc = static_cast<int32_t>(Crc32(body));
    // The content can match the last write although isChanged was set, for example when a value
    // goes from 1 to 2 and back to 1. The writes are skipped, but the callback still runs because
    // the stored data is current.
    if (crc == lastCrc) {
        inFSWrite = false;
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Kept for the failure path. If lastCrc is A, the new body gives B and the write fails,
    // lastCrc returns to A; left at B, the retry would look already saved and be skipped.
    const int32_t previousCrc = lastCrc;
    lastCrc = crc;
    chunkdata = BuildFrame(body);
    bool ok = true;
    std::string error;
    // The backup is written and flushed before the file is touched, so a write that breaks off
    // midway leaves a complete copy for LoadFromBackup. It stays updated even if the file write
    // then fails.
    if (storage.backup) {
        storage.backup->SetString(fileName + std::string(BK_SUFFIX), EncodeBase64(chunkdata));
        storage.backup->Flush();
    }
    if (storage.files) {
        // An empty path means the storage root, which needs no directory created.
        if (!path.empty() && !storage.files->Exists(path)) {
            if (FsStatus s = storage.files->CreateDirectory(path); !s) {
                ok = false;
                error = s.error;
            }
        }
        if (ok) {
            if (FsStatus s = storage.files->Write(FilePath(path, fileName), chunkdata); !s) {
                ok = false;
                error = s.error;
            }
        }
    } else if (storage.memoryFile) {
        *storage.memoryFile = chunkdata;
    }
    // Cleared before the callback, so a Save called from inside it is not turned away.
    inFSWrite = false;
    if (!ok) {
        if (storage.log) {
            storage.log->Error(error);
        }
        // The next save tries again with the same bytes.
        isChanged = true;
        lastCrc = previousCrc;
        return;
    }
    if (onComplete) {
        onComplete();
    }
}

// Each type has its own pool, and a getter looks only in its own: a key stored with SetInt is not
// found by GetFloat, which then returns the fallback.
bool XPlayerPrefsSaveModel::GetBool(std::string_view key, bool fallback) const {
    auto it = pools_.boolPool.find(key);
    return it == pools_.boolPool.end() ? fallback : it->second.Value;
}
int32_t XPlayerPrefsSaveModel::GetInt(std::string_view key, int32_t fallback) const {
    auto it = pools_.intPool.find(key);
    return it == pools_.intPool.end() ? fallback : it->second.Value;
}
float XPlayerPrefsSaveModel::GetFloat(std::string_view key, float fallback) const {
    auto it = pools_.floatPool.find(key);
    return it == pools_.floatPool.end() ? fallback : it->second.Value;
}
std::string XPlayerPrefsSaveModel::GetString(std::string_view key, std::string fallback) const {
    auto it = pools_.strPool.find(key);
    return it == pools_.strPool.end() ? std::move(fallback) : it->second.Value;
}
std::pair<float, float> XPlayerPrefsSaveModel::GetVector2(std::string_view key, float x, float y) const {
    auto it = pools_.vector2Pool.find(key);
    return it == pools_.vector2Pool.end() ? std::pair{x, y} : std::pair{it->second.ValueX, it->second.ValueY};
}
std::array<float, 3> XPlayerPrefsSaveModel::GetVector3(std::string_view key, float x, float y,
                                                       float z) const {
    auto it = pools_.vector3Pool.find(key);
    if (it == pools_.vector3Pool.end()) {
        return {x, y, z};
    }
    return {it->second.ValueX, it->second.ValueY, it->second.ValueZ};
}

// Erasing first replaces the key as well as the value. With a comparer that ignores case,
// assigning through [] alone would keep the old spelling, so "volume" set after "Volume" would
// still be written as "Volume". The other setters follow the same pattern.
void XPlayerPrefsSaveModel::SetBool(std::string_view key, bool value) {
    EraseKey(pools_.boolPool, key);
    pools_.boolPool[std::string(key)] = {std::string(key), value};
    isChanged = true;
}
void XPlayerPrefsSaveModel::SetInt(std::string_view key, int32_t value) {
    EraseKey(pools_.intPool, key);
    pools_.intPool[std::string(key)] = {std::string(key), value};
    isChanged = true;
}
void XPlayerPrefsSaveModel::SetFloat(std::string_view key, float value) {
    EraseKey(pools_.floatPool, key);
    pools_.floatPool[std::string(key)] = {std::string(key), value};
    isChanged = true;
}
void XPlayerPrefsSaveModel::SetString(std::string_view key, std::string value) {
    EraseKey(pools_.strPool, key);
    pools_.strPool[std::string(key)] = {std::string(key), std::move(value)};
    isChanged = true;
}
void XPlayerPrefsSaveModel::SetVector2(std::string_view key, float x, float y) {
    EraseKey(pools_.vector2Pool, key);
    pools_.vector2Pool[std::string(key)] = {std::string(key), x, y};
    isChanged = true;
}
void XPlayerPrefsSaveModel::SetVector3(std::string_view key, float x, float y, float z) {
    EraseKey(pools_.vector3Pool, key);
    pools_.vector3Pool[std::string(key)] = {std::string(key), x, y, z};
    isChanged = true;
}

// True if the key is in any pool, so a getter of another type may still return its fallback.
bool XPlayerPrefsSaveModel::HasKey(std::string_view key) const {
    return pools_.strPool.contains(key) || pools_.floatPool.contains(key) || pools_.intPool.contains(key) ||
           pools_.boolPool.contains(key) || pools_.vector2Pool.contains(key) ||
           pools_.vector3Pool.contains(key);
}

// The same key can sit in several pools, for example after SetInt and SetFloat, so it is erased
// from all six. The change is marked even when nothing was found; Save then sees an equal checksum
// if the content was already written.
void XPlayerPrefsSaveModel::RemoveKey(std::string_view key) {
    EraseKey(pools_.strPool, key);
    EraseKey(pools_.floatPool, key);
    EraseKey(pools_.intPool, key);
    EraseKey(pools_.boolPool, key);
    EraseKey(pools_.vector2Pool, key);
    EraseKey(pools_.vector3Pool, key);
    isChanged = true;
}

// Empties the pools in memory only; the file and the backup keep the old values until the next
// Save.
void XPlayerPrefsSaveModel::DeleteAll() {
    pools_ = Pools{};
    isChanged = true;
}

std::string XPlayerPrefsSaveModel::EncodeBase64(std::span<const uint8_t> bytes) {
    return Base64::Encode(bytes);
}

// An empty optional means the text could not be decoded, which LoadFromBackup reports as a bad
// backup.
std::optional<std::vector<uint8_t>> XPlayerPrefsSaveModel::DecodeBase64(std::string_view text) {
    return Base64::Decode(text);
}

} // namespace vesk
