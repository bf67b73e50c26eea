/*
 * Keeps the whole store as one cached model, latestData_, answers reads from it and writes it out
 * in full after a change. Getters, setters and key removals first call GetSaveFile, which fills
 * the cache on first use, and changes then pass through Save to WriteToSaveFile. ToJson and
 * FromJson turn the model into text and back, with Scramble between that text and the disk in both
 * directions. memoryOnly_ is the shared switch: once it is true nothing here clears it, so writes
 * are skipped while the cached model stays usable.
 */
#include "antiaddiction/SharedPreferences.h"

#include "antiaddiction/HttpService.h"
#include "platform/device/Utf.h"
#include "platform/engine/World.h"
#include "platform/fs/FileSystem.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace vesk {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using Model = SharedPreferencesSaveFileModel;

// Compares byte by byte, so "Aak.Key" equals "aak.key". Only GetIn uses it: reads ignore case,
// while setting, testing and removing a key need the exact spelling.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast to unsigned char is required because toupper is undefined for negative
               // values, which the bytes of non-ASCII text can be where char is signed.
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Items keep their list order, which matters on reload because GetIn returns the first match.
template <typename T>
ordered_json ListJson(const std::vector<Model::Item<T>>& items) {
    ordered_json list = ordered_json::array();
    for (const auto& item : items) {
        list.push_back(ordered_json{{"Key", item.Key}, {"Value", item.Value}});
    }
    return list;
}

// Strict reading of one value without conversion between kinds: the text "1" is no int and the
// number 1 is no bool. On false, out is left as it was.
template <typename T>
bool ValueOf(const json& v, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string())
            return false;
        out = v.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean())
            return false;
        out = v.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        if (!v.is_number_integer())
            return false;
        const auto n = v.get<int64_t>();
        // The parser stores non-negative integers as unsigned, so 5 enters this branch and passes
        // the inner test, while 2147483648 fails it. Negative numbers are held as signed and go by
        // the range alone: -2147483648 passes, -2147483649 does not.
        if (v.is_number_unsigned() || n < INT32_MIN || n > INT32_MAX) {
            if (!(v.is_number_unsigned() && v.get<uint64_t>() <= INT32_MAX))
                return false;
        }
        out = static_cast<int>(n);
    } else {
        if (!v.is_number())
            return false;
        out = v.get<float>();
    }
    return true;
}

// Appends the items of one named list to out. A missing or null list counts as empty; one
// malformed item fails the whole read, and out may then already hold the items before it.
template <typename T>
bool ReadList(const json& j, const char* name, std::vector<Model::Item<T>>& out, std::string* error) {
    const auto f = j.find(name);
    if (f == j.end() || f->is_null()) {
        return true;
    }
    if (!f->is_array()) {
        if (error)
            *error = std::string(name) + " is not an array";
        return false;
    }
    for (const auto& e : *f) {
        if (!e.is_object()) {
            if (error)
                *error = std::string("an item of ") + name + " is not an object";
            return false;
        }
        // A missing or null "Key" leaves the key empty. A missing "Value" leaves the type's zero
        // value, but an explicit null is passed to ValueOf and rejected.
        Model::Item<T> item;
        const auto key = e.find("Key");
        if (key != e.end() && !key->is_null()) {
            if (!key->is_string()) {
                if (error)
                    *error = std::string("a key of ") + name + " is not a string";
                return false;
            }
            item.Key = key->get<std::string>();
        }
        const auto value = e.find("Value");
        if (value != e.end() && !ValueOf(*value, item.Value)) {
            if (error)
                *error = std::string("a value of ") + name + " has the wrong type";
            return false;
        }
        out.push_back(std::move(item));
    }
    return true;
}

template <typename T>
T* FindExact(std::vector<Model::Item<T>>& list, const std::string& key) {
    for (auto& item : list) {
        if (item.Key == key)
            return &item.Value;
    }
    return nullptr;
}

// Updates all items with exactly this key, so duplicates from a loaded file stay in step, and
// appends a new item only when none matched.
template <typename T>
void SetIn(std::vector<Model::Item<T>>& list, const std::string& key, const T& value) {
    bool found = false;
    for (auto& item : list) {
        if (item.Key == key) {
            item.Value = value;
            found = true;
        }
    }
    if (!found) {
        list.push_back({key, value});
    }
}

// The first match in list order wins. With "Level" stored before "level", asking for either
// returns the value of "Level".
template <typename T>
T GetIn(const std::vector<Model::Item<T>>& list, const std::string& key, const T& def) {
    for (const auto& item : list) {
        if (EqualsIgnoreCase(item.Key, key))
            return item.Value;
    }
    return def;
}

template <typename T>
bool Has(const std::vector<Model::Item<T>>& list, const std::string& key) {
    return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.Key == key; });
}

template <typename T>
void Remove(std::vector<Model::Item<T>>& list, const std::string& key) {
    std::erase_if(list, [&](const auto& item) { return item.Key == key; });
}

} // namespace

// Relies on ordered_json to keep the lists in insertion order; plain json would sort the names.
// The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
// throw.
std::string Model::ToJson() const {
    ordered_json j = ordered_json::object();
    j["StringData"] = ListJson(StringData);
    j["IntData"] = ListJson(IntData);
    j["FloatData"] = ListJson(FloatData);
    j["BoolData"] = ListJson(BoolData);
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Parsing runs with exceptions off, so bad text comes back as a discarded value. The lists are
// read in order and the first failure stops the rest, so error describes that one, and a partly
// filled model is never returned.
std::optional<Model> Model::FromJson(std::string_view text, std::string* error) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error)
            *error = "not a JSON object";
        return std::nullopt;
    }
    Model m;
    if (!ReadList(j, "StringData", m.StringData, error) || !ReadList(j, "IntData", m.IntData, error) ||
        !ReadList(j, "FloatData", m.FloatData, error) || !ReadList(j, "BoolData", m.BoolData, error)) {
        return std::nullopt;
    }
    return m;
}

SharedPreferences::SharedPreferences(Log& log, FileSystem* files, std::string codeword)
    : log_(log), files_(files), codeword_(std::move(codeword)) {
    // A null file system switches to memory without a warning; a codeword that is not exactly 32
    // bytes long goes through FallBackToMemory, which logs. Later code uses files_ unchecked
    // whenever memoryOnly_ is false.
    if (files_ == nullptr) {
        memoryOnly_ = true;
    } else if (codeword_.size() != 32) {
        FallBackToMemory("no usable codeword in the kit's settings");
    }
}

namespace {
struct KitStoreHolder {
    std::unique_ptr<SharedPreferences> store;
};
} // namespace

// The store is created on the first call and then kept in the World's context, so callers share
// one cache. The codeword is taken from the settings at that moment; later changes to them do not
// reach an existing store.
SharedPreferences& SharedPreferences::Of(World& world) {
    auto& holder = world.Context<KitStoreHolder>();
    if (!holder.store) {
        holder.store = std::make_unique<SharedPreferences>(world.log(), PlatformServices::Of(world).Files(),
                                                           HttpService::Of(world).settings().codeword);
    }
    return *holder.store;
}

std::string SharedPreferences::Scramble(std::string_view text, std::string_view codeword) {
    if (codeword.empty()) {
        return std::string(text);
    }
    const std::u16string key = Utf8ToUtf16(codeword);
    std::u16string units = Utf8ToUtf16(text);
    for (size_t i = 0; i < units.size(); ++i) {
        // The key repeats: with 32 units, text unit 33 uses key unit 1. XOR undoes itself, for
        // example 0x41 ^ 0x61 = 0x20 and 0x20 ^ 0x61 = 0x41.
        units[i] = static_cast<char16_t>(units[i] ^ key[i % key.size()]);
    }
    return Utf16ToUtf8(units);
}

// Warns only on the first switch, so repeated failures do not fill the log. latestData_ is not
// touched, so values already loaded remain readable.
void SharedPreferences::FallBackToMemory(const std::string& why) {
    if (!memoryOnly_) {
        log_.Warning("[SharedPreferences]" + why + "; the kit's store stays in memory for this run");
    }
    memoryOnly_ = true;
}

// Returns the cached model, loading it on first use. Each path fills latestData_ before returning,
// so the reference is valid, but it refers into the cache and must not be held across DeleteAll or
// OverwriteLocalSaveFile.
Model& SharedPreferences::GetSaveFile() {
    if (latestData_) {
        return *latestData_;
    }
    if (memoryOnly_) {
        latestData_.emplace();
        return *latestData_;
    }
    if (!files_->Exists(SaveFileName)) {
        if (files_->Exists(TempFileName)) {
            // A replacement that stopped before its rename: the temporary copy is the newest.
            if (FsStatus moved = files_->Move(TempFileName, SaveFileName, true); !moved) {
                FallBackToMemory("could not restore aak.dat: " + moved.error);
                latestData_.emplace();
                return *latestData_;
            }
        } else {
            // First run, with neither file present: an empty store is written at once. If that
            // write fails, the store moves to memory and the empty model still serves.
            latestData_.emplace();
            WriteToSaveFile(*latestData_);
            return *latestData_;
        }
    }
    FsResult<std::string> text = files_->ReadText(SaveFileName, 1u << 20);
    if (!text) {
        FallBackToMemory("could not read aak.dat: " + text.error);
        latestData_.emplace();
        return *latestData_;
    }
    std::string error;
    std::optional<Model> model;
    // Scramble converts from UTF-8 to UTF-16, so the bytes are checked before they are handed to
    // it.
    if (IsValidUtf8(*text)) {
        model = Model::FromJson(Scramble(*text, codeword_), &error);
    } else {
        error = "not UTF-8 text";
    }
    if (!model) {
        log_.Error("SAVE FILE IN WRONG FORMAT, CREATING NEW SAVE FILE : " + error);
        // Kept aside rather than overwritten, so nothing is lost for good.
        if (FsStatus moved = files_->Move(SaveFileName, BadFileName, true); !moved) {
            // Without this switch the next save would replace the damaged file that could not be
            // set aside.
            FallBackToMemory("could not move the damaged aak.dat aside: " + moved.error);
            latestData_.emplace();
            return *latestData_;
        }
        // DeleteAll puts an empty model into latestData_ and writes it, which is what makes the
        // dereference below valid.
        DeleteAll();
        return *latestData_;
    }
    latestData_ = std::move(model);
    return *latestData_;
}

// Does nothing in memory mode. Otherwise the order is delete the temporary file, write it, then
// rename it; a failing step ends the call and turns off writing for the rest of the run.
void SharedPreferences::WriteToSaveFile(const Model& model) {
    if (memoryOnly_) {
        return;
    }
    const std::string scrambled = Scramble(model.ToJson(), codeword_);
    if (FsStatus s = files_->Delete(TempFileName); !s) {
        FallBackToMemory("could not remove aak.dat~: " + s.error);
        return;
    }
    if (FsStatus s = files_->Write(TempFileName, scrambled, WriteOptions{.ownerOnly = true}); !s) {
        // A partly written temporary file must not stay: GetSaveFile would take it for the newest
        // copy if aak.dat were absent.
        files_->Delete(TempFileName);
        FallBackToMemory("could not write aak.dat~: " + s.error);
        return;
    }
    // One rename over the old file: a stop at any point leaves the old file or the new one.
    if (FsStatus s = files_->Move(TempFileName, SaveFileName, true); !s) {
        FallBackToMemory("could not replace aak.dat: " + s.error);
        return;
    }
    files_->RestrictToOwner(SaveFileName);
}

// Like the other setters, this rewrites the whole file per call. Each type has its own list, so
// one key can hold a string and an int at the same time.
void SharedPreferences::SetString(const std::string& key, const std::string& value) {
    SetIn(GetSaveFile().StringData, key, value);
    Save();
}
void SharedPreferences::SetInt(const std::string& key, int value) {
    SetIn(GetSaveFile().IntData, key, value);
    Save();
}
void SharedPreferences::SetFloat(const std::string& key, float value) {
    SetIn(GetSaveFile().FloatData, key, value);
    Save();
}
void SharedPreferences::SetBool(const std::string& key, bool value) {
    SetIn(GetSaveFile().BoolData, key, value);
    Save();
}
std::string SharedPreferences::GetString(const std::string& key, const std::string& def) {
    return GetIn(GetSaveFile().StringData, key, def);
}
int SharedPreferences::GetInt(const std::string& key, int def) {
    return GetIn(GetSaveFile().IntData, key, def);
}
float SharedPreferences::GetFloat(const std::string& key, float def) {
    return GetIn(GetSaveFile().FloatData, key, def);
}
bool SharedPreferences::GetBool(const std::string& key, bool def) {
    return GetIn(GetSaveFile().BoolData, key, def);
}
bool SharedPreferences::HasKey(const std::string& key) {
    Model& m = GetSaveFile();
    return Has(m.StringData, key) || Has(m.IntData, key) || Has(m.FloatData, key) || Has(m.BoolData, key);
}
bool SharedPreferences::HasKeyForString(const std::string& key) {
    return Has(GetSaveFile().StringData, key);
}
// Removes the key from all four lists, and saves even when nothing matched. DeleteString leaves
// the other types alone.
void SharedPreferences::DeleteKey(const std::string& key) {
    Model& m = GetSaveFile();
    Remove(m.StringData, key);
    Remove(m.IntData, key);
    Remove(m.FloatData, key);
    Remove(m.BoolData, key);
    Save();
}
void SharedPreferences::DeleteString(const std::string& key) {
    Remove(GetSaveFile().StringData, key);
    Save();
}
// The order is strings, bools, floats, ints, not that of the file. A key present under two types
// is listed twice.
std::vector<std::string> SharedPreferences::Keys() {
    Model& m = GetSaveFile();
    std::vector<std::string> keys;
    for (const auto& i : m.StringData)
        keys.push_back(i.Key);
    for (const auto& i : m.BoolData)
        keys.push_back(i.Key);
    for (const auto& i : m.FloatData)
        keys.push_back(i.Key);
    for (const auto& i : m.IntData)
        keys.push_back(i.Key);
    return keys;
}
// Replaces the cache without loading the old file first, so it also works while GetSaveFile is
// handling a damaged one.
void SharedPreferences::DeleteAll() {
    latestData_.emplace();
    WriteToSaveFile(*latestData_);
}
void SharedPreferences::Save() {
    WriteToSaveFile(GetSaveFile());
}
// Drops the cache so that the next access reads the new content. With a file, the text is not
// checked here; if it is malformed, GetSaveFile finds out on that access. In memory it is parsed
// at once, and text that fails leaves the store empty.
void SharedPreferences::OverwriteLocalSaveFile(const std::string& jsonText) {
    latestData_.reset();
    if (memoryOnly_) {
        if (auto model = Model::FromJson(jsonText))
            latestData_ = std::move(model);
        return;
    }
    if (FsStatus s =
            files_->Write(TempFileName, Scramble(jsonText, codeword_), WriteOptions{.ownerOnly = true});
        !s) {
        FallBackToMemory("could not write aak.dat~: " + s.error);
        return;
    }
    if (FsStatus s = files_->Move(TempFileName, SaveFileName, true); !s) {
        FallBackToMemory("could not replace aak.dat: " + s.error);
    }
}
bool SharedPreferences::DoesSaveFileExist() const {
    return files_ && files_->Exists(SaveFileName);
}
bool SharedPreferences::DoesTempSaveFileExist() const {
    return files_ && files_->Exists(TempFileName);
}

} // namespace vesk
