/*
 * Turns a store's typed entries into one JSON text and reads such a text back. Writing builds the
 * outer frame by hand and lets the JSON library quote the keys and values. Reading goes from cheap
 * to costly: size, nesting and item limits on the raw bytes, then the parse, then the header
 * members, then each entry. The entry's type name picks the conversion, and both directions take
 * that name from the same function, so they can't drift apart. The first problem ends the read
 * with a reason, and the entries gathered so far are dropped.
 */
#include "platform/save/SaveFile.h"

#include "platform/json/JsonLimits.h"
#include "platform/json/JsonNesting.h"

#include "platform/save/Utf8Check.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace vesk {

namespace {

using Json = nlohmann::ordered_json;

// The deepest nesting a valid file has is 4 (document, entries, entry, list); anything much deeper
// is refused before the JSON parser sees it.
constexpr int kMaxDepth = 8;

// A null `error` means the caller doesn't want the reason. The callers here ignore the result and
// return nullopt themselves.
bool SetError(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
    return false;
}

bool DepthWithin(std::span<const uint8_t> bytes, int limit) {
    return JsonNestingWithin(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                             limit);
}

// Widening to double is exact, so narrowing on the way back gives the same float: 0.1f is written
// as 0.10000000149011612 and reads back as 0.1f. A NaN keeps neither its sign nor its payload,
// since the text only says "NaN".
Json FloatToJson(float f) {
    if (std::isnan(f)) {
        return "NaN";
    }
    if (std::isinf(f)) {
        return f > 0 ? "Infinity" : "-Infinity";
    }
    return static_cast<double>(f);
}

Json ValueToJson(const SaveValue& value) {
    switch (TypeOf(value)) {
    case SaveType::Int:
        return std::get<int32_t>(value);
    case SaveType::Float:
        return FloatToJson(std::get<float>(value));
    case SaveType::Bool:
        return std::get<bool>(value);
    case SaveType::String:
        return std::get<std::string>(value);
    case SaveType::IntList: {
        Json a = Json::array();
        for (int32_t v : std::get<std::vector<int32_t>>(value)) {
            a.push_back(v);
        }
        return a;
    }
    case SaveType::BoolList: {
        Json a = Json::array();
        // `v` is a plain bool on purpose: the elements of a vector<bool> are proxy objects, not
        // bools.
        for (bool v : std::get<std::vector<bool>>(value)) {
            a.push_back(v);
        }
        return a;
    }
    }
    return nullptr;
}

// Accepts whole numbers within int32_t and nothing else: 3.0 and "3" are refused. The unsigned
// test must come first, because is_number_integer() is also true for unsigned values, and a huge
// one read as int64_t could turn negative. So 2147483647 passes, 2147483648 doesn't, and
// -2147483648 passes through the signed branch.
std::optional<int32_t> JsonInt(const Json& j) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int32_t>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<int32_t>(v);
    }
    return std::nullopt;
}

// The inverse of FloatToJson. The three strings must match exactly, and a number without a
// fraction, such as 512, is accepted too.
std::optional<float> JsonFloat(const Json& j) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (s == "Infinity") {
            return std::numeric_limits<float>::infinity();
        }
        if (s == "-Infinity") {
            return -std::numeric_limits<float>::infinity();
        }
        return std::nullopt;
    }
    if (!j.is_number()) {
        return std::nullopt;
    }
    const double d = j.get<double>();
    // Checked before narrowing, since casting a double beyond the range of float is undefined.
    // 1e39 is therefore refused rather than becoming infinity.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
        return std::nullopt;
    }
    return static_cast<float>(d);
}

// The value of one entry, or the reason it is not one.
std::optional<SaveValue> JsonToValue(const Json& type, const Json& value, uint32_t allowed,
                                     std::string& why) {
    if (!type.is_string()) {
        why = "its type is not a string";
        return std::nullopt;
    }
    const auto& tag = type.get_ref<const std::string&>();
    std::optional<SaveType> t;
    // Tries each type's written name. The loop relies on the enum running without gaps from 0 to
    // BoolList; a type added after BoolList is not found until this bound moves.
    for (uint8_t i = 0; i <= static_cast<uint8_t>(SaveType::BoolList); ++i) {
        if (tag == SaveTypeName(static_cast<SaveType>(i))) {
            t = static_cast<SaveType>(i);
        }
    }
    // A known type that the file may not hold gets the same answer as an unknown one: "bool" in a
    // preferences file fails here, because kPrefsTypes lacks its bit. The test of `t` comes first,
    // as it guards the dereference.
    if (!t || (allowed & SaveTypeBit(*t)) == 0) {
        why = "unknown type \"" + tag + "\"";
        return std::nullopt;
    }
    switch (*t) {
    case SaveType::Int:
        if (auto v = JsonInt(value)) {
            return SaveValue{*v};
        }
        why = "its value is not a 32-bit integer";
        return std::nullopt;
    case SaveType::Float:
        if (auto v = JsonFloat(value)) {
            return SaveValue{*v};
        }
        why = "its value is not a float";
        return std::nullopt;
    case SaveType::Bool:
        if (value.is_boolean()) {
            return SaveValue{value.get<bool>()};
        }
        why = "its value is not a boolean";
        return std::nullopt;
    case SaveType::String:
        if (value.is_string()) {
            // This is the exact limit, on the decoded string. The check before parsing has to
            // allow six times as much for escapes.
            if (value.get_ref<const std::string&>().size() > kMaxSaveStringBytes) {
                why = "its string is longer than " + std::to_string(kMaxSaveStringBytes) + " bytes";
                return std::nullopt;
            }
            return SaveValue{value.get<std::string>()};
        }
        why = "its value is not a string";
        return std::nullopt;
    case SaveType::IntList: {
        if (!value.is_array()) {
            why = "its value is not a list";
            return std::nullopt;
        }
        std::vector<int32_t> out;
        out.reserve(value.size());
        for (const auto& item : value) {
            // One bad item refuses the whole list, and through the caller the whole file.
            auto v = JsonInt(item);
            if (!v) {
                why = "an item is not a 32-bit integer";
                return std::nullopt;
            }
            out.push_back(*v);
        }
        return SaveValue{std::move(out)};
    }
    case SaveType::BoolList: {
        if (!value.is_array()) {
            why = "its value is not a list";
            return std::nullopt;
        }
        std::vector<bool> out;
        out.reserve(value.size());
        for (const auto& item : value) {
            if (!item.is_boolean()) {
                why = "an item is not a boolean";
                return std::nullopt;
            }
            out.push_back(item.get<bool>());
        }
        return SaveValue{std::move(out)};
    }
    }
    why = "unknown type";
    return std::nullopt;
}

// Compact output, with line breaks inside strings escaped, which keeps each entry on one line.
// Bytes that aren't valid UTF-8 become the replacement character instead of making dump() throw,
// so such a string reads back changed.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

// These names are stored in the files, so changing one makes existing files with that type
// unreadable.
std::string_view SaveTypeName(SaveType type) {
    switch (type) {
    case SaveType::Int:
        return "int";
    case SaveType::Float:
        return "float";
    case SaveType::Bool:
        return "bool";
    case SaveType::String:
        return "string";
    case SaveType::IntList:
        return "int_list";
    case SaveType::BoolList:
        return "bool_list";
    }
    return "?";
}

std::vector<uint8_t> SerializeKeyValueFile(const SaveEntries& entries, std::string_view format) {
    std::string text;
    // Only a guess to save reallocations: ten entries reserve 64 + 480 = 544 bytes, and longer
    // text still grows.
    text.reserve(64 + entries.size() * 48);
    text += "{\"format\":";
    text += Dump(Json(std::string(format)));
    text += ",\"version\":";
    text += std::to_string(kSaveFileVersion);
    text += ",\"entries\":{";
    bool first = true;
    for (const auto& [key, value] : entries) {
        // The separator goes before each entry but the first, so there is no trailing comma, which
        // JSON forbids. With no entries the braces hold just a line break, which still parses as
        // an empty object.
        text += first ? "\n" : ",\n";
        first = false;
        Json entry = Json::object();
        entry["type"] = std::string(SaveTypeName(TypeOf(value)));
        entry["value"] = ValueToJson(value);
        text += Dump(Json(key));
        text += ':';
        text += Dump(entry);
    }
    text += "\n}}\n";
    return {text.begin(), text.end()};
}

std::optional<SaveEntries> ParseKeyValueFile(std::span<const uint8_t> bytes, std::string_view format,
                                             uint32_t allowedTypes, std::string* error) {
    if (bytes.size() > kMaxSaveFileBytes) {
        SetError(error, "file of " + std::to_string(bytes.size()) + " bytes is too large");
        return std::nullopt;
    }
    if (!DepthWithin(bytes, kMaxDepth)) {
        SetError(error, "JSON nested too deeply");
        return std::nullopt;
    }
    // Entries, list items and strings bounded before the parser builds anything; the key-value
    // layout (document, entries, entry) keeps the item bound of each level within these.
    const std::string over =
        CheckJsonLimits(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        JsonLimits{.maxBytes = kMaxSaveFileBytes,
                                   .maxDepth = kMaxDepth,
                                   .maxItems = std::max(kMaxSaveEntries, kMaxSaveListItems),
                                   // a written string may be six times longer than its value (\u escapes)
                                   .maxStringBytes = 6 * kMaxSaveStringBytes});
    if (!over.empty()) {
        SetError(error, "value out of bounds: " + over);
        return std::nullopt;
    }
    try {
        // With exceptions off, a syntax error gives a discarded value, tested next.
        Json doc = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) {
            SetError(error, "not valid JSON");
            return std::nullopt;
        }
        if (!doc.is_object()) {
            SetError(error, "not a JSON object");
            return std::nullopt;
        }
        auto f = doc.find("format");
        auto v = doc.find("version");
        auto e = doc.find("entries");
        // All three found and a size of three together rule out any extra member.
        if (f == doc.end() || v == doc.end() || e == doc.end() || doc.size() != 3) {
            SetError(error, "the document must hold exactly \"format\", \"version\" and \"entries\"");
            return std::nullopt;
        }
        // Keeps a preferences file from loading as a save file, and the other way round.
        if (!f->is_string() || f->get_ref<const std::string&>() != format) {
            SetError(error, "format is not \"" + std::string(format) + "\"");
            return std::nullopt;
        }
        auto version = JsonInt(*v);
        // With kSaveFileVersion at 1, 0 is bad, 1 passes and 2 counts as newer. Once the constant
        // is raised, older versions will still pass and go through the same code below.
        if (!version || *version < 1) {
            SetError(error, "bad version");
            return std::nullopt;
        }
        if (*version > kSaveFileVersion) {
            SetError(error, "written by a newer version (" + std::to_string(*version) + ")");
            return std::nullopt;
        }
        if (!e->is_object()) {
            SetError(error, "entries is not an object");
            return std::nullopt;
        }
        // Needed besides the earlier item limit, which is the larger of the entry and list limits:
        // 5000 entries fit within 16384 but not within 4096.
        if (e->size() > kMaxSaveEntries) {
            SetError(error, "more than " + std::to_string(kMaxSaveEntries) + " entries");
            return std::nullopt;
        }
        SaveEntries out;
        for (const auto& [key, entry] : e->items()) {
            if (key.empty()) {
                SetError(error, "an entry has an empty key");
                return std::nullopt;
            }
            // Also makes the two find() results below valid to dereference.
            if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") ||
                !entry.contains("value")) {
                SetError(error, "entry \"" + key + "\" must hold exactly \"type\" and \"value\"");
                return std::nullopt;
            }
            std::string why;
            auto value = JsonToValue(*entry.find("type"), *entry.find("value"), allowedTypes, why);
            if (!value) {
                SetError(error, "entry \"" + key + "\": " + why);
                return std::nullopt;
            }
            out.insert_or_assign(key, std::move(*value));
        }
        return out;
    } catch (const std::exception& ex) {
        // Syntax errors don't come this way; this handles what else may throw, such as a failed
        // allocation while values are copied.
        SetError(error, std::string("unreadable: ") + ex.what());
        return std::nullopt;
    }
}

} // namespace vesk
