#pragma once

#include "antiaddiction/KitProtocol.h"
#include "antiaddiction/UserService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vesk {

class World;

// What the host implements: the kit calls onQuitGameProcess when the player chooses or must quit.
class IAntiAddictionCallback {
public:
    virtual ~IAntiAddictionCallback() = default;
    virtual void onAntiAddictionResult(int resultCode, const std::string& msg) = 0;
    virtual void onQuitGameProcess() = 0;
};

// The kit's engine, one per World: the current user, the host's callback, the foreign flag and
// the service's clock, and the login flow.
class AntiAddictionCore {
public:
    explicit AntiAddictionCore(World& world) : world_(world) {}
    static AntiAddictionCore& getInstance(World& world);

    // A 32-digit placeholder token for devices outside the home region.
    static constexpr const char* kForeignToken = "0123456789abcdef0123456789abcdef";
    // A login whose reply keeps refusing to make a user stops retrying after this many rounds.
    static constexpr int kMaxLoginRounds = 3;

    std::optional<UserData> currentUser;
    std::shared_ptr<IAntiAddictionCallback> protectCallBack;
    bool inited = false;
    bool isForeign = false;
    int64_t m_SrvTime = 0;

    UserData* getCurrentUser() { return currentUser ? &*currentUser : nullptr; }
    const std::string& getBundleID() const;
    void setAntiAddictionCallback(std::shared_ptr<IAntiAddictionCallback> callback) {
        protectCallBack = std::move(callback);
    }

    void init(std::shared_ptr<IAntiAddictionCallback> callback);
    void login(std::shared_ptr<ISrvLoginListener> listener);
    void logout();
    void setForeign(bool foreign);
    void checkPayLimit(int num, std::shared_ptr<ISrvCheckPayListener> listener);

    void resetUserInfo(const std::string& userToken, int accountType, int age);
    void setUser(const std::string& userToken, int userType);
    void saveUserInfo();
    void syncServerTime(int64_t time);
    int64_t getServerTime();
    void handleExit();

    void showLoginMessage(int accountType, int restrictType);
    void startCountDown(int restrictType);

private:
    void firstRegister(std::shared_ptr<ISrvLoginListener> listener);
    void onLoginReply(std::shared_ptr<ISrvLoginListener> listener, const UserData& sent,
                      const LoginResponseData& reply);
    void showRetry(std::shared_ptr<ISrvLoginListener> listener, const char* text, bool quitQuits);
    void showProgress(bool show);
    int64_t DeviceSeconds() const;

    World& world_;
    int loginRounds_ = 0;
};

} // namespace vesk
