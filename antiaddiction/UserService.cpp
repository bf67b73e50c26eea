/*
 * Turns user records into JSON and back and keeps them in SharedPreferences, one string per user
 * under kUserPrefix plus the token. The remembered token sits beside them under kTokenKey.
 * UserService holds no state of its own: each call fetches the World's store, so a returned
 * UserData is a separate copy and changes to it last only after saveUser.
 */
#include "antiaddiction/UserService.h"

#include "antiaddiction/SharedPreferences.h"
#include "platform/device/Utf.h"
#include "platform/engine/World.h"
#include "publisher/framework/FrameworkContext.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vesk {

std::string UserData::toJsonString() const {
    nlohmann::ordered_json j;
    j["token"] = token;
    j["accountType"] = accountType;
    j["onlineTime"] = onlineTime;
    j["payMonthNum"] = payMonthNum;
    j["saveTimeStamp"] = saveTimeStamp;
    j["lastLoginDay"] = lastLoginDay;
    j["age"] = age;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Stricter than a plain lookup: one member of the wrong kind or out of range rejects the whole
// record. The token must be a string but may be empty.
std::optional<UserData> UserData::getUserFromJson(std::string_view text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        return std::nullopt;
    }
    const auto token = j.find("token");
    if (token == j.end() || !token->is_string()) {
        return std::nullopt;
    }
    UserData user(token->get<std::string>());
    // Reads one optional integer into out and returns false only for a bad value. Missing or null
    // keeps the field's default of 0, while 1.5 or "3" fails.
    auto number = [&](const char* name, auto& out) {
        const auto f = j.find(name);
        if (f == j.end() || f->is_null()) {
            return true;
        }
        if (!f->is_number_integer()) {
            return false;
        }
        // Unsigned values above INT64_MAX are capped first, since a direct cast would turn them
        // negative. The range test then uses the field's own type: 3000000000 fails for age but
        // fits saveTimeStamp.
        const int64_t v = f->is_number_unsigned()
                              ? static_cast<int64_t>(std::min<uint64_t>(f->get<uint64_t>(), INT64_MAX))
                              : f->get<int64_t>();
        using T = std::remove_reference_t<decltype(out)>;
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
            return false;
        }
        out = static_cast<T>(v);
        return true;
    };
    if (!number("accountType", user.accountType) || !number("onlineTime", user.onlineTime) ||
        !number("payMonthNum", user.payMonthNum) || !number("saveTimeStamp", user.saveTimeStamp) ||
        !number("lastLoginDay", user.lastLoginDay) || !number("age", user.age)) {
        return std::nullopt;
    }
    return user;
}

bool UserService::validateToken(std::string_view token) {
    return !token.empty() && Utf8ToUtf16(token).size() == 32;
}

// The bounds are exclusive: 7 gives 1, 8 gives 2, 16 gives 3 and 18 gives 4. Zero is tested first,
// because it would otherwise fall under 8; it is also the age of a record without one.
int UserService::getUserTypeByAge(int age) {
    if (age == 0)
        return 0;
    if (age < 8)
        return 1;
    if (age < 16)
        return 2;
    if (age < 18)
        return 3;
    return 4;
}

std::string UserService::getLastestToken(World& world) {
    return SharedPreferences::Of(world).GetString(kTokenKey, "");
}

void UserService::setCurrentToken(World& world, const std::string& token) {
    SharedPreferences& store = SharedPreferences::Of(world);
    store.SetString(kTokenKey, token);
    store.Save();
}

std::optional<UserData> UserService::getUserData(World& world, const std::string& userId) {
    if (userId.empty()) {
        return std::nullopt;
    }
    // The empty default makes a missing record and an empty one look the same. A record that fails
    // to parse is left in the store.
    const std::string text = SharedPreferences::Of(world).GetString(kUserPrefix + userId, "");
    if (text.empty()) {
        return std::nullopt;
    }
    auto user = UserData::getUserFromJson(text);
    if (!user) {
        world.log().Warning("[AntiAddictionKit]a stored user record does not parse; it reads as no user");
    }
    return user;
}

void UserService::saveUser(World& world, UserData& user) {
    if (user.token.empty()) {
        return;
    }
    const double now = FrameworkContext::Of(world).device().WallTime().Now();
    // Seconds become whole milliseconds, so 12.3456 gives 12346. The caller's object is changed
    // too, not just the stored text.
    user.saveTimeStamp = static_cast<int64_t>(std::llround(now * 1000.0));
    SharedPreferences& store = SharedPreferences::Of(world);
    store.SetString(kUserPrefix + user.token, user.toJsonString());
    store.Save();
}

// Empties the whole store, so the remembered token and other keys go along with the user records.
void UserService::clearLocalUsers(World& world) {
    SharedPreferences::Of(world).DeleteAll();
}

} // namespace vesk
