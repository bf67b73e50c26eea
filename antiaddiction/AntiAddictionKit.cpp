/*
 * Gives the host one entry point to the core and ties the kit to the application's life. init
 * stores the bundle id, creates a hidden lifecycle object, starts the core and marks players
 * outside the home region as foreign; login and payment calls then pass straight through. Init and
 * Login are shorter forms for start-up code, with a callback that quits the application and a
 * plain yes or no answer. The lifecycle object turns focus changes during a pause into onPause and
 * onResume, which are ignored until init has finished.
 */
#include "antiaddiction/AntiAddictionKit.h"

#include "antiaddiction/AAKRoot.h"
#include "antiaddiction/CommonConfig.h"
#include "antiaddiction/CountTimeService.h"
#include "antiaddiction/KitViews.h"
#include "antiaddiction/LimitTipDialog.h"
#include "antiaddiction/RealNameDialog.h"
#include "platform/engine/Binding.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/ZKCoreUtils.h"

namespace vesk {

VESK_DEFINE_COMPONENT(AAKLifecycle, "AAKLifecycle")

namespace {

// The glue's host callback: quitting the kit quits the application.
class QuitApplication final : public IAntiAddictionCallback {
public:
    explicit QuitApplication(World& world) : world_(world) {}
    void onAntiAddictionResult(int, const std::string&) override {}
    void onQuitGameProcess() override {
        world_.log().Info("[AntiAddictionKit]the player leaves the game");
        world_.Quit();
    }

private:
    // A reference suffices: the core that keeps this callback belongs to the same World's context.
    World& world_;
};

} // namespace

AntiAddictionKit& AntiAddictionKit::Instance(World& world) {
    return world.Context<AntiAddictionKit>();
}

std::string RegionDection::GetCurrentLocale(World& world) {
    Device& device = FrameworkContext::Of(world).device();
    if (!device.IsAndroid()) {
        return device.Region();
    }
    // The Java side receives the current activity as its argument.
    return device.Bridge().CallString(kJavaClass, "AAKDeviceCurrentLocale", {ZKCoreUtils::Activity()});
}

bool AntiAddictionKit::isChineseUser() {
    // The desktop build stands where the engine's editor stood: always the home region.
    if (!FrameworkContext::Of(world_).device().IsAndroid()) {
        return true;
    }
    // An exact match: an empty answer or "cn" in lower case counts as foreign, and init then makes
    // login skip registration and the service.
    return RegionDection::GetCurrentLocale(world_) == "CN";
}

void AntiAddictionKit::init(const std::string& bundleId,
                            std::shared_ptr<IAntiAddictionCallback> protectCallBack) {
    // Set ahead of the guard below, so a repeated call still changes the bundle id, though its
    // callback is dropped.
    CommonConfig::getInstance(world_).bundleId = bundleId;
    // A null callback is only warned about. Set-up continues, and handleExit then has nobody to
    // call.
    if (!protectCallBack) {
        world_.log().Warning("[AntiAddictionKit]AntiAddictionKit init fail, protectCallBack null");
    }
    if (isinitialized) {
        return;
    }
    GameObject* lifecycle = world_.CreateObject("AAKLifecycle");
    lifecycle->AddComponent<AAKLifecycle>();
    AntiAddictionCore& core = AntiAddictionCore::getInstance(world_);
    core.init(std::move(protectCallBack));
    // Asked once, at set-up. A later change of region has no effect unless the host calls
    // setForeign itself.
    if (!isChineseUser()) {
        setForeign(true);
    }
    isinitialized = true;
}

void AntiAddictionKit::login(std::shared_ptr<ISrvLoginListener> loginListener) {
    AntiAddictionCore::getInstance(world_).login(std::move(loginListener));
}

void AntiAddictionKit::checkPayLimit(int num, std::shared_ptr<ISrvCheckPayListener> listener) {
    AntiAddictionCore::getInstance(world_).checkPayLimit(num, std::move(listener));
}

void AntiAddictionKit::setForeign(bool isForeign) {
    AntiAddictionCore::getInstance(world_).setForeign(isForeign);
}

UserData* AntiAddictionKit::getCurrentUser() {
    return AntiAddictionCore::getInstance(world_).getCurrentUser();
}

void AntiAddictionKit::DeleteData() {
    UserService::clearLocalUsers(world_);
}

void AntiAddictionKit::onResume() {
    // Lifecycle events may come before init, when there is no countdown to resume.
    if (isinitialized)
        CountTimeService::Of(world_).onResume();
}

void AntiAddictionKit::onPause() {
    if (isinitialized)
        CountTimeService::Of(world_).onPause();
}

// The guard keeps a host's own init intact: without it the bundle id would be replaced by the
// package's.
void AntiAddictionKit::Init() {
    if (isinitialized)
        return;
    init(FrameworkContext::Of(world_).BundleId(), std::make_shared<QuitApplication>(world_));
}

// onResult gets false for restriction 1 and true for 0 or 2. A failure is only logged and onResult
// is not called, so the caller must not count on an answer arriving. Connection trouble reaches
// the player as the core's retry dialog, and the answer then comes from a later round.
void AntiAddictionKit::Login(std::function<void(bool canPlay)> onResult) {
    auto listener = std::make_shared<SrvLoginListener>();
    World& w = world_;
    listener->m_onResponse = [onResult, &w](const LoginResponseData& data) {
        w.log().Info("[AntiAddictionKit]login answered: type " + std::to_string(data.accountType) +
                     ", restriction " + std::to_string(data.restrictType));
        if (onResult)
            onResult(data.restrictType != USER_RESTRICT_TYPE_DENY);
    };
    listener->m_onFail = [&w](const std::string& message) {
        w.log().Info("[AntiAddictionKit]login failed: " + message);
    };
    login(listener);
}

// Kept across scene loads because init creates this object just once.
void AAKLifecycle::Awake() {
    world().DontDestroyOnLoad(&gameObject());
}

void AAKLifecycle::OnApplicationPause(bool paused) {
    isPause = paused;
    world().log().Info(std::string("[OnApplicationPause]isPause ") + (isPause ? "True" : "False") +
                       " isFocus " + (isFocus ? "True" : "False"));
}

void AAKLifecycle::OnApplicationFocus(bool focused) {
    isFocus = focused;
    world().log().Info(std::string("[OnApplicationFocus]isPause ") + (isPause ? "True" : "False") +
                       " isFocus " + (isFocus ? "True" : "False"));
    // A focus change without a pause, such as a window briefly covering the game, leaves the
    // countdown alone. While isPause is set, losing focus pauses it and gaining focus resumes it.
    if (!isPause)
        return;
    if (focused) {
        AntiAddictionKit::Instance(world()).onResume();
    } else {
        AntiAddictionKit::Instance(world()).onPause();
    }
}

void RegisterKitClasses(ClassRegistry& registry) {
    registry.Add<UIMarker>();
    registry.Add<BaseDialog>();
    registry.Add<AlertDialog>();
    registry.Add<ToastView>();
    registry.Add<PopCountTimeTipView>();
    registry.Add<AAKRoot>();
    registry.Add<LimitTipDialog>();
    registry.Add<RealNameDialog>();
    registry.Add<AAKLifecycle>();
}

} // namespace vesk
