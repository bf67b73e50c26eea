#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

class World;

// One registered user as the kit stores it.
class UserData {
public:
    explicit UserData(std::string token) : token(std::move(token)) {}

    std::string token;
    int accountType = 0;
    int age = 0;
    int onlineTime = 0;
    int payMonthNum = 0;
    int64_t saveTimeStamp = 0; // milliseconds since 1970 UTC, set at every save
    int lastLoginDay = 0;      // month * 100 + day of week (Sunday 0)

    const std::string& getUserToken() const { return token; }
    void setUserToken(std::string value) { token = std::move(value); }
    int getAccountType() const { return accountType; }
    void setAccountType(int value) { accountType = value; }
    int getAge() const { return age; }
    void setAge(int value) { age = value; }
    int getOnlineTime() const { return onlineTime; }
    void setOnlineTime(int value) { onlineTime = value; }
    int getPayMonthNum() const { return payMonthNum; }
    void setPayMonthNum(int value) { payMonthNum = value; }
    int64_t getSaveTimeStamp() const { return saveTimeStamp; }
    void setSaveTimeStamp(int64_t value) { saveTimeStamp = value; }
    int getLastLoginDay() const { return lastLoginDay; }
    void setLastLoginDay(int value) { lastLoginDay = value; }
    void updateOnlineTime(int add) { onlineTime += add; }
    void updatePayMonthNum(int add) { payMonthNum += add; }

    // Members "token", "accountType", "onlineTime", "payMonthNum", "saveTimeStamp", "lastLoginDay", "age".
    std::string toJsonString() const;
    // Nullopt when the text is not such an object or lacks "token"; missing numbers read as 0.
    static std::optional<UserData> getUserFromJson(std::string_view json);
};

// The remembered token and the user records in the kit's store.
class UserService {
public:
    static constexpr const char* kTokenKey = "aak.userToken";
    static constexpr const char* kUserPrefix = "aak.user.";

    // Not empty and exactly 32 characters (UTF-16 code units), of any kind.
    static bool validateToken(std::string_view token);
    static int getUserTypeByAge(int age);

    static std::string getLastestToken(World& world);
    static void setCurrentToken(World& world, const std::string& token);
    static std::optional<UserData> getUserData(World& world, const std::string& userId);
    static void saveUser(World& world, UserData& user);
    static void clearLocalUsers(World& world);
};

} // namespace vesk
