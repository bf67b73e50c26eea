/*
 * Carries ad requests to the Android ad SDK and brings its answers back as messages addressed to
 * the object name. One instance per world is kept in a context slot; Awake or OnEnable registers
 * it together with its message receivers, and OnDestroy undoes both. A show stores its two
 * callbacks and calls the bridge, and a later close or failure message consumes them. Outgoing
 * calls share CallBridge, whose exceptions reach the caller.
 */
#include "publisher/services/ZKADSDK.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "publisher/framework/FrameworkContext.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace vesk {

namespace {

struct ZKADSDKSlot {
    Ref<ZKADSDK> instance;
};

AndroidBridge& Bridge(World& world) {
    return FrameworkContext::Of(world).device().Bridge();
}

} // namespace

VESK_DEFINE_COMPONENT(ZKADSDK, "ZKADSDK")

ZKADSDK& ZKADSDK::Instance(World& world) {
    auto& slot = world.Context<ZKADSDKSlot>();
    if (!slot.instance) {
        GameObject* object = world.CreateObject(std::string(kObjectName));
        ZKADSDK* sdk = object->AddComponent<ZKADSDK>();
        // If Awake ran inside AddComponent, it has already filled the slot through Register; the
        // second test covers the case where it has not run yet.
        if (!slot.instance) {
            slot.instance = sdk;
        }
    }
    return *slot.instance;
}

// Asking creates the instance when there is none, since it goes through Instance.
bool ZKADSDK::Initialized(World& world) {
    return Instance(world).m_bInitialized;
}

void ZKADSDK::Awake() {
    auto& slot = world().Context<ZKADSDKSlot>();
    // A second instance destroys its whole object and returns before Register, so the first one
    // keeps the slot and its receivers.
    if (slot.instance && slot.instance.Get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    Register();
    world().DontDestroyOnLoad(&gameObject());
    m_bInitialized = true;
}

void ZKADSDK::OnEnable() {
    if (!world().Context<ZKADSDKSlot>().instance) {
        Register();
    }
}

void ZKADSDK::OnDestroy() {
    auto& slot = world().Context<ZKADSDKSlot>();
    // Receivers are removed by object name, which a duplicate shares. Without this test,
    // destroying a duplicate would cut off the registered instance.
    if (slot.instance.Get() == this) {
        slot.instance.Reset();
        Bridge(world()).RemoveReceivers(kObjectName);
    }
}

void ZKADSDK::Register() {
    world().Context<ZKADSDKSlot>().instance = this;
    AddReceivers();
}

void ZKADSDK::AddReceivers() {
    // The only messages the Android side can reach this object with.
    using Handler = void (ZKADSDK::*)(const std::string&);
    static const std::pair<const char*, Handler> kTable[] = {
        {"onShowSuccessCallback", &ZKADSDK::onShowSuccessCallback},
        {"onShowFailedCallback", &ZKADSDK::onShowFailedCallback},
        {"onADCompleteCallback", &ZKADSDK::onADCompleteCallback},
        {"onADClickCallback", &ZKADSDK::onADClickCallback},
        {"onADCloseCallback", &ZKADSDK::onADCloseCallback},
    };
    AndroidBridge& bridge = Bridge(world());
    Ref<ZKADSDK> self(this);
    for (const auto& [name, handler] : kTable) {
        bridge.AddReceiver(std::string(kObjectName), name, [self, handler](const std::string& arg) {
            if (self) {
                (self.Get()->*handler)(arg);
            }
        });
    }
    // This message is accepted and ignored; the banner listener hears of show, close and error
    // only.
    bridge.AddReceiver(std::string(kObjectName), "onBannerLoadedCallback", [](const std::string&) {});
    using BannerHandler = void (IZKADSDKBannerCallback::*)(const std::string&);
    static const std::pair<const char*, BannerHandler> kBanner[] = {
        {"onBannerShowCallback", &IZKADSDKBannerCallback::onBannerShow},
        {"onBannerCloseCallback", &IZKADSDKBannerCallback::onBannerClose},
        {"onBannerErrorCallback", &IZKADSDKBannerCallback::onBannerError},
    };
    for (const auto& [name, handler] : kBanner) {
        bridge.AddReceiver(std::string(kObjectName), name, [self, handler](const std::string& arg) {
            // The listener is read when the message arrives, so it may be set or replaced after
            // registration. It is a plain pointer that is not owned here: reset it to null before
            // the listener goes away.
            if (self && self->bannerListener) {
                (self->bannerListener->*handler)(arg);
            }
        });
    }
}

// The shared bridge object is fetched anew for each call and the method is invoked on it by name.
// An answer that is not an object throws BridgeException.
void ZKADSDK::CallBridge(std::string_view method, BridgeArgs args) {
    AndroidBridge& bridge = Bridge(world());
    BridgeValue shared = bridge.Call(MGR_CLASS_NAME, "GetInstance");
    const BridgeObject* object = std::get_if<BridgeObject>(&shared);
    if (!object) {
        throw BridgeException("QuillBridge.GetInstance gave no bridge object");
    }
    bridge.CallVoid(object->name, method, std::move(args));
}

void ZKADSDK::Initialize() {
    CallBridge("initialize");
}

void ZKADSDK::SetBannerLayoutGravity(ZKADBannerGravity gravity) {
    // The enum's number itself crosses the bridge: BOTTOM is sent as 87.
    CallBridge("setBannerLayoutGravity", {static_cast<int>(gravity)});
}

void ZKADSDK::ShowBannerAd() {
    CallBridge("showBannerAd");
}

void ZKADSDK::HideBannerAd() {
    CallBridge("hideBannerAd");
}

// The callbacks are stored before the bridge call so that an answer arriving during it finds them.
// There is one pair for all kinds of show: starting another before the first has ended drops the
// earlier pair uncalled.
void ZKADSDK::ShowInterstitialAd(Action success, Action fail) {
    successAction = std::move(success);
    failAction = std::move(fail);
    CallBridge("showInterstitialAd");
}

void ZKADSDK::ShowInterstitialAdWithTimeInterval(Action success, Action fail) {
    successAction = std::move(success);
    failAction = std::move(fail);
    CallBridge("showInterstitialAdWithTimeInterval");
}

void ZKADSDK::ShowVideoAd(Action success, Action fail) {
    successAction = std::move(success);
    failAction = std::move(fail);
    CallBridge("showVideoAd");
}

// A null map sends an empty string and an empty map sends "{}"; otherwise the map becomes a JSON
// object, so a key "level" with value "3" is sent as {"level":"3"}.
void ZKADSDK::ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* map) {
    std::string text;
    if (map) {
        text = nlohmann::json(*map).dump();
    }
    CallBridge("reportCustomEvent", {eventId, text});
}

void ZKADSDK::EnableDebugOutput() {
    CallBridge("enableDebugOutput");
}

void ZKADSDK::ShowTestPanel() {
    CallBridge("showTestPanel");
}

void ZKADSDK::onShowSuccessCallback(const std::string&) {}

void ZKADSDK::onShowFailedCallback(const std::string&) {
    world().log().Info("onShowFailedCallback");
    // Both members are emptied before the callback runs, so it may start a new show without having
    // that show's callbacks wiped on return.
    Action fail = std::exchange(failAction, nullptr);
    successAction = nullptr;
    if (fail) {
        fail();
    } else {
        world().log().Info("onShowFailedCallback - failAction is null");
    }
}

void ZKADSDK::onADCompleteCallback(const std::string&) {
    world().log().Info("onADCompleteCallback");
}

void ZKADSDK::onADClickCallback(const std::string&) {
    world().log().Info("onADClickCallback");
}

// Success is reported on close, not on onADCompleteCallback, which only logs. The caller therefore
// continues once the ad has gone from the screen.
void ZKADSDK::onADCloseCallback(const std::string&) {
    world().log().Info("onADCloseCallback");
    Action success = std::exchange(successAction, nullptr);
    failAction = nullptr;
    if (success) {
        success();
    }
}

} // namespace vesk
