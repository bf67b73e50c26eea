#pragma once

#include "antiaddiction/AntiAddictionCore.h"
#include "antiaddiction/KitProtocol.h"
#include "platform/engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace vesk {

class World;

// The kit's front door, one per World. The host calls init once and then login; the kit answers
// the login listener's onResponse when play may go on, and the host callback's
// onQuitGameProcess when the player chose or must leave.
class AntiAddictionKit {
public:
    explicit AntiAddictionKit(World& world) : world_(world) {}
    static AntiAddictionKit& Instance(World& world);

    using IAntiAddictionCallback = vesk::IAntiAddictionCallback;

    static constexpr int USER_TYPE_UNKNOWN = 0;
    static constexpr int USER_TYPE_CHILD = 1;
    static constexpr int USER_TYPE_TEEN = 2;
    static constexpr int USER_TYPE_YOUNG = 3;
    static constexpr int USER_TYPE_ADULT = 4;
    static constexpr int CALLBACK_CODE_LOGIN_SUCCESS = 500;
    static constexpr int CALLBACK_CODE_SWITCH_ACCOUNT = 1000;
    static constexpr int CALLBACK_CODE_TIME_LIMIT = 1030;
    static constexpr int CALLBACK_CODE_USER_TYPE_CHANGED = 1500;
    static constexpr int CALLBACK_CODE_AAK_WINDOW_SHOWN = 2000;
    static constexpr int CALLBACK_CODE_AAK_WINDOW_DISMISS = 2500;
    static constexpr int USER_RESTRICT_TYPE_NO_LIMIT = 0;
    static constexpr int USER_RESTRICT_TYPE_DENY = 1;
    static constexpr int USER_RESTRICT_TYPE_LIMIT = 2;
    static constexpr int PAYMENT_RESTRICT_TYPE_NO_LIMIT = 0;
    static constexpr int PAYMENT_RESTRICT_TYPE_SINGLE = 1;
    static constexpr int PAYMENT_RESTRICT_TYPE_MONTH = 2;
    static constexpr int PAYMENT_RESTRICT_TYPE_LIMIT = 3;
    static constexpr const char* DEBUG_LOG_TAG = "AntiAddictionKit";

    bool isinitialized = false;

    void init(const std::string& bundleId, std::shared_ptr<IAntiAddictionCallback> protectCallBack);
    void login(std::shared_ptr<ISrvLoginListener> loginListener);
    void checkPayLimit(int num, std::shared_ptr<ISrvCheckPayListener> listener);
    void setForeign(bool isForeign);
    UserData* getCurrentUser();
    void DeleteData();
    void onResume();
    void onPause();

    // For the start-up glue: init with the package's id and a callback that quits the
    // application, once.
    void Init();
    // Logs in; onResult(canPlay) when the kit lets play go on (false: the service denied play
    // and the kit's quit dialog holds the game).
    void Login(std::function<void(bool canPlay)> onResult);

    bool isChineseUser();

private:
    World& world_;
};

// The device's region code from the Android side ("CN" for the home region).
class RegionDection {
public:
    static constexpr const char* kJavaClass = "com.aak.regionplugin.AAKRegionDetection";
    static std::string GetCurrentLocale(World& world);
};

// On the hidden object "AAKLifecycle": relays pause and focus to the countdown.
class AAKLifecycle : public Component {
    VESK_COMPONENT(AAKLifecycle, Component)
public:
    bool isPause = false;
    bool isFocus = false;
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
};

void RegisterKitClasses(ClassRegistry& registry);

} // namespace vesk
