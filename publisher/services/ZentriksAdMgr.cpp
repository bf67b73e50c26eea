/*
 * Picks the ad adapter for banners, interstitials and rewarded videos, and loads the configuration
 * that decides it. Each getter passes its platform field to Choose, which returns the SDK adapter
 * on Android when the configuration selects it, and the stub otherwise. The configuration is read
 * once per world, on first use, and shared through a context slot. Init starts the adapters and
 * connects the Android pause and resume messages, which OnDestroy disconnects.
 */
#include "publisher/services/ZentriksAdMgr.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/FrameworkUtils.h"
#include "publisher/framework/StreamingAssetStream.h"
#include "publisher/services/ZentriksSystem.h"
#include "publisher/services/ZentriksZKADSDKAndroid.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace vesk {

namespace {

// loaded is kept apart from config so that a missing asset is remembered too and not looked for
// again on each call.
struct AdConfigSlot {
    bool loaded = false;
    std::optional<ScriptableZKADConfig> config;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A missing or non-integer member keeps the fallback, so the string "1" changes nothing. Of the
// integers, 1 selects ZKADSDK and all others, such as 0 or 2, mean NONE.
ScriptableZKADConfig::E_AndroidAdPlatform ReadPlatform(const nlohmann::json& j, const char* name,
                                                       ScriptableZKADConfig::E_AndroidAdPlatform fallback) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) {
        return fallback;
    }
    return it->get<int>() == 1 ? ScriptableZKADConfig::E_AndroidAdPlatform::ZKADSDK
                               : ScriptableZKADConfig::E_AndroidAdPlatform::NONE;
}

// Only a missing platform asset gives no configuration. Unreadable text, or JSON that is not an
// object, leaves the default platforms, and the id list is still read afterwards.
std::optional<ScriptableZKADConfig> LoadConfig(World& world) {
    FrameworkContext& fw = FrameworkContext::Of(world);
    const std::optional<std::string> text = fw.resources().LoadText(ZentriksAdMgr::kConfigAsset);
    if (!text) {
        world.log().Warning("Ad config ScriptableZKADConfig not found");
        return std::nullopt;
    }
    ScriptableZKADConfig config;
    try {
        const nlohmann::json j = FrameworkUtils::Parse(*text);
        if (j.is_object()) {
            config.AndroidBannerPlatform =
                ReadPlatform(j, "AndroidBannerPlatform", config.AndroidBannerPlatform);
            config.AndroidInstPlatform = ReadPlatform(j, "AndroidInstPlatform", config.AndroidInstPlatform);
            config.AndroidVideoPlatform =
                ReadPlatform(j, "AndroidVideoPlatform", config.AndroidVideoPlatform);
        }
    } catch (const std::exception& e) {
        world.log().Warning(std::string("Ad config ScriptableZKADConfig unreadable: ") + e.what());
    }
    // The package reader is set up with the id list; a broken package leaves it empty.
    StreamingAssetStream::Initialize(world);
    if (const auto ids = fw.resources().LoadText(ZentriksAdMgr::kLocalIdsAsset)) {
        try {
            const nlohmann::json j = FrameworkUtils::Parse(*ids);
            if (!j.is_object()) {
                throw FrameworkJsonError("not a JSON object");
            }
            for (const auto& [key, value] : j.items()) {
                if (!value.is_string()) {
                    // The id list is taken whole or not at all: with {"a":"x","b":5}, "a" is
                    // stored, "b" throws, and the handler clears the map again.
                    throw FrameworkJsonError("member " + key + " is not a string");
                }
                config.AdConfigureIDs[key] = value.get<std::string>();
            }
        } catch (const std::exception& e) {
            config.AdConfigureIDs.clear();
            world.log().Error(e.what());
        }
    }
    return config;
}

} // namespace

// The scan goes through the entries because the lookup ignores case, so "banner" finds "Banner".
// If two keys differ only in case, the first in the container's order wins.
std::optional<std::string> ScriptableZKADConfig::GetAdConfigureID(std::string_view key) const {
    for (const auto& [k, v] : AdConfigureIDs) {
        if (EqualsIgnoreCase(k, key)) {
            return v;
        }
    }
    return std::nullopt;
}

VESK_DEFINE_COMPONENT(ZentriksAdMgr, "ZentriksAdMgr")

const ScriptableZKADConfig* ZentriksAdMgr::GetConfig(World& world) {
    auto& slot = world.Context<AdConfigSlot>();
    if (!slot.loaded) {
        // Set before loading, so an attempt that throws is not repeated and a nested call does not
        // start a second load. The returned pointer refers to the slot's own copy; callers must
        // not free it.
        slot.loaded = true;
        slot.config = LoadConfig(world);
    }
    return slot.config ? &*slot.config : nullptr;
}

void ZentriksAdMgr::Init() {
    if (isInit) {
        return;
    }
    isInit = true;
    // The object takes the same name that the receivers below are registered under.
    gameObject().SetName("ZentriksAdMgr");
    // The three getters may return the same adapter, for example the stub off Android, and its
    // Init then runs three times. An adapter's Init has to tolerate that.
    GetBannerPlugin().Init();
    GetInstPlugin().Init();
    GetRewardPlugin().Init();
    // The Android side pauses the game around a full-screen ad.
    AndroidBridge& bridge = FrameworkContext::Of(world()).device().Bridge();
    // The handlers need only the world, so they capture it and not this component. It is a plain
    // pointer, which is one reason the receivers are removed in OnDestroy.
    World* w = &world();
    bridge.AddReceiver("ZentriksAdMgr", "SEND_GAME_PAUSE",
                       [w](const std::string&) { ZentriksSystem::SetGamePauseActive(*w, true); });
    bridge.AddReceiver("ZentriksAdMgr", "SEND_GAME_LIVE",
                       [w](const std::string&) { ZentriksSystem::SetGamePauseActive(*w, false); });
    world().log().Info("[ZentriksAdMgr] ad test mode is off");
    world().log().Info("[ZentriksAdMgr] ad log is off");
}

void ZentriksAdMgr::OnDestroy() {
    SingletonMono<ZentriksAdMgr>::OnDestroy();
    // A component that was never initialised added no receivers; removing by name regardless would
    // take away those of another, initialised one.
    if (isInit) {
        FrameworkContext::Of(world()).device().Bridge().RemoveReceivers("ZentriksAdMgr");
    }
}

// The field is a pointer to member, so one routine serves all three kinds of ad. Off Android the
// configuration is not even loaded, and a missing one also leads to the stub. Looking for an
// existing component before adding one keeps repeated calls from piling up adapters on the object.
ZentriksAdTemplate& ZentriksAdMgr::Choose(PlatformField field, Ref<ZentriksAdTemplate>& cache) {
    bool android = false;
    if (FrameworkContext::Of(world()).device().IsAndroid()) {
        if (const ScriptableZKADConfig* config = GetConfig(world())) {
            android = config->*field == ScriptableZKADConfig::E_AndroidAdPlatform::ZKADSDK;
        }
    }
    ZentriksAdTemplate* adapter = nullptr;
    if (android) {
        adapter = gameObject().GetComponent<ZentriksZKADSDKAndroid>();
        if (!adapter) {
            adapter = gameObject().AddComponent<ZentriksZKADSDKAndroid>();
        }
    } else {
        adapter = gameObject().GetComponent<ZentriksAdPCStub>();
        if (!adapter) {
            adapter = gameObject().AddComponent<ZentriksAdPCStub>();
        }
    }
    cache = adapter;
    return *adapter;
}

ZentriksAdTemplate& ZentriksAdMgr::GetBannerPlugin() {
    return Choose(&ScriptableZKADConfig::AndroidBannerPlatform, bannerAdTemplateTemplate);
}

ZentriksAdTemplate& ZentriksAdMgr::GetInstPlugin() {
    return Choose(&ScriptableZKADConfig::AndroidInstPlatform, instAdTemplateTemplate);
}

ZentriksAdTemplate& ZentriksAdMgr::GetRewardPlugin() {
    return Choose(&ScriptableZKADConfig::AndroidVideoPlatform, rewardAdTemplate);
}

} // namespace vesk
