#pragma once

#include "publisher/framework/SingletonMono.h"
#include "publisher/services/ZentriksAdTemplate.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// The advertising configuration asset "ZKAdConfigData": which SDK serves each slot on Android,
// and the ad ids of "AndroidConfig/ZKADLocalData".
struct ScriptableZKADConfig {
    enum class E_AndroidAdPlatform { NONE = 0, ZKADSDK = 1 };
    enum class E_IOSAdPlatform { NONE = 0, MEDIATION = 2 };

    E_AndroidAdPlatform AndroidBannerPlatform = E_AndroidAdPlatform::ZKADSDK;
    E_AndroidAdPlatform AndroidInstPlatform = E_AndroidAdPlatform::ZKADSDK;
    E_AndroidAdPlatform AndroidVideoPlatform = E_AndroidAdPlatform::ZKADSDK;
    E_IOSAdPlatform IOSBannerPlatform = E_IOSAdPlatform::MEDIATION;
    E_IOSAdPlatform IOSInstPlatform = E_IOSAdPlatform::MEDIATION;
    E_IOSAdPlatform IOSVideoAdPlatform = E_IOSAdPlatform::MEDIATION;
    std::map<std::string, std::string> AdConfigureIDs;

    // The value of the first key equal to `key` ignoring case.
    std::optional<std::string> GetAdConfigureID(std::string_view key) const;
};

// Chooses and caches the adapter of each advertising slot. Reached through Instance(world).
class ZentriksAdMgr : public SingletonMono<ZentriksAdMgr> {
    VESK_COMPONENT(ZentriksAdMgr, SingletonMono<ZentriksAdMgr>)
public:
    static constexpr std::string_view kConfigAsset = "ZKAdConfigData";
    static constexpr std::string_view kLocalIdsAsset = "AndroidConfig/ZKADLocalData";

    void Init();
    ZentriksAdTemplate& GetBannerPlugin();
    ZentriksAdTemplate& GetInstPlugin();
    ZentriksAdTemplate& GetRewardPlugin();
    // Loaded on first use; none when the asset is missing.
    static const ScriptableZKADConfig* GetConfig(World& world);
    bool IsModernModels() const { return false; }
    void OnDestroy() override;

private:
    using PlatformField = ScriptableZKADConfig::E_AndroidAdPlatform ScriptableZKADConfig::*;
    ZentriksAdTemplate& Choose(PlatformField field, Ref<ZentriksAdTemplate>& cache);

    bool isInit = false;
    Ref<ZentriksAdTemplate> bannerAdTemplateTemplate;
    Ref<ZentriksAdTemplate> instAdTemplateTemplate;
    Ref<ZentriksAdTemplate> rewardAdTemplate;
};

} // namespace vesk
