/*
 * Turns a reply body into typed results in two stages. DecodeBody undoes the Base64 and checks the
 * UTF-8; the other functions then parse that text and copy the members they know. The typed
 * decoders are strict and drop the whole result at the first bad member, while getMessages skips
 * what it can't use. Errors are fixed phrases with at most a member name, which keeps reply
 * contents out of them.
 */
#include "antiaddiction/KitProtocol.h"

#include "platform/device/Utf.h"
#include "platform/save/Base64.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace vesk::kitreply {

namespace {

using nlohmann::json;

// Accepts a null pointer, so the readers can report without checking whether the caller wants the
// reason.
void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

std::optional<json> ParseObject(std::string_view text, std::string* error) {
    // Parsing with exceptions turned off gives a discarded value for malformed text. Arrays and
    // bare values are refused as well, because the readers look members up by name.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        SetError(error, "the reply is not a JSON object");
        return std::nullopt;
    }
    return j;
}

// A member that is present must have its type; absent or null keeps the default.
bool ReadBool(const json& j, const char* name, bool& out, std::string* error) {
    const auto f = j.find(name);
    if (f == j.end() || f->is_null()) {
        return true;
    }
    // No conversion takes place: 1 or "true" fails here.
    if (!f->is_boolean()) {
        SetError(error, std::string("member ") + name + " is not a boolean");
        return false;
    }
    out = f->get<bool>();
    return true;
}

template <typename I>
bool ReadInt(const json& j, const char* name, I& out, std::string* error) {
    const auto f = j.find(name);
    if (f == j.end() || f->is_null()) {
        return true;
    }
    // A number written with a fraction or exponent is stored as floating point, so 3.0 is refused.
    if (!f->is_number_integer()) {
        SetError(error, std::string("member ") + name + " is not an integer");
        return false;
    }
    // The parser stores non-negative integers as unsigned. They get their own check, since a value
    // above the int64_t maximum would turn negative if read as signed. For an int member,
    // 2147483647 passes and 2147483648 is out of range.
    if (f->is_number_unsigned()) {
        const auto v = f->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) {
            SetError(error, std::string("member ") + name + " is out of range");
            return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    const auto v = f->get<int64_t>();
    if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) {
        SetError(error, std::string("member ") + name + " is out of range");
        return false;
    }
    out = static_cast<I>(v);
    return true;
}

bool ReadString(const json& j, const char* name, std::string& out, std::string* error) {
    const auto f = j.find(name);
    if (f == j.end() || f->is_null()) {
        return true;
    }
    if (!f->is_string()) {
        SetError(error, std::string("member ") + name + " is not a string");
        return false;
    }
    out = f->get<std::string>();
    return true;
}

} // namespace

std::optional<std::string> DecodeBody(std::string_view base64, std::string* error) {
    std::string why;
    auto bytes = Base64::Decode(base64, &why);
    if (!bytes) {
        SetError(error, "the reply is not Base64");
        return std::nullopt;
    }
    std::string text(bytes->begin(), bytes->end());
    if (!IsValidUtf8(text)) {
        SetError(error, "the reply is not UTF-8");
        return std::nullopt;
    }
    return text;
}

std::optional<LoginResponseData> DecodeLogin(std::string_view text, std::string* error) {
    auto j = ParseObject(text, error);
    if (!j) {
        return std::nullopt;
    }
    LoginResponseData r;
    // The chain stops at the first failure, so error names that member and the half-filled result
    // is dropped. An empty object succeeds with isok false and zeros. The member "saveTimeStamp"
    // fills srvTime.
    if (!ReadBool(*j, "isok", r.isok, error) || !ReadInt(*j, "accountType", r.accountType, error) ||
        !ReadInt(*j, "age", r.age, error) || !ReadInt(*j, "restrictType", r.restrictType, error) ||
        !ReadInt(*j, "remainTime", r.remainTime, error) || !ReadInt(*j, "saveTimeStamp", r.srvTime, error)) {
        return std::nullopt;
    }
    return r;
}

std::optional<RegisterResponseData> DecodeRegister(std::string_view text, std::string* error) {
    auto j = ParseObject(text, error);
    if (!j) {
        return std::nullopt;
    }
    RegisterResponseData r;
    if (!ReadBool(*j, "isok", r.isok, error) || !ReadInt(*j, "accountType", r.accountType, error) ||
        !ReadString(*j, "token", r.token, error) || !ReadInt(*j, "age", r.age, error) ||
        !ReadString(*j, "msg", r.msg, error) || !ReadInt(*j, "restrictType", r.restrictType, error) ||
        !ReadInt(*j, "remainTime", r.remainTime, error) || !ReadInt(*j, "saveTimeStamp", r.srvTime, error)) {
        return std::nullopt;
    }
    return r;
}

std::optional<PayLimitResponseData> DecodePayLimit(std::string_view text, std::string* error) {
    auto j = ParseObject(text, error);
    if (!j) {
        return std::nullopt;
    }
    PayLimitResponseData r;
    // A reply without restrictType succeeds and gives 0.
    if (!ReadInt(*j, "restrictType", r.restrictType, error)) {
        return std::nullopt;
    }
    return r;
}

MessageMap getMessages(std::string_view text, std::string* error) {
    // Works as an allow list: other keys in the object are ignored, so a reply can't introduce new
    // names.
    static constexpr const char* kNames[] = {
        "payLimitDay8",       "denyLoginMessage",   "payLimitUnidentify", "unidentifyMessage",
        "strictLoginMessage", "strictLimitMessage", "payLimitMonth17",    "mentionMessage",
        "payLimitMonth15",    "payLimitDay15",      "payLimitDay17",      "strictRemainMessage",
    };
    MessageMap out;
    auto j = ParseObject(text, error);
    if (!j) {
        return out;
    }
    const auto message = j->find("Message");
    // A missing "Message" object is normal, so the empty map is returned with error left
    // untouched.
    if (message == j->end() || !message->is_object()) {
        return out;
    }
    for (const char* name : kNames) {
        const auto f = message->find(name);
        // Leaving out empty strings and other types means a blank entry can't replace an existing
        // text.
        if (f != message->end() && f->is_string() && !f->get_ref<const std::string&>().empty()) {
            out[name] = f->get<std::string>();
        }
    }
    return out;
}

} // namespace vesk::kitreply
