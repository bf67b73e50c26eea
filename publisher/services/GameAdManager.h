#pragma once

#include "platform/engine/Sequence.h"
#include "publisher/framework/SingletonMono.h"

#include <functional>
#include <map>
#include <string>

namespace vesk {

// The advertising facade the rest of the game calls: banner, interstitial and rewarded video
// through the slot adapters of ZentriksAdMgr; shown ads are reported to analytics.
class GameAdManager : public SingletonMono<GameAdManager> {
    VESK_COMPONENT(GameAdManager, SingletonMono<GameAdManager>)
public:
    using Action = std::function<void()>;

    static inline int inst_count = 0;
    static inline int mDefaultInstCounter = 5;
    static inline int inst_interval = 180;

    void Init();
    void RequestAds();
    void ShowBanner();
    void RemoveBanner();
    void HideBannerForSeconds(int seconds);
    void ShowInterstitial();
    void ShowVideo(Action tempSuccessAction, Action failAction);
    bool IsVideoAdAvaliable();
    void ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* valueMap);
    static int InstCounter() { return mDefaultInstCounter; }
    bool CheckInterstitialTime();
    void FetchAdConfig();

    bool IsInit() const { return isInit; }
    bool Fcm() const { return fcm; }

private:
    static Sequence HideBannerRoutine(GameAdManager* self, int seconds);

    bool isInit = false;
    float mTimeLock = 0;
    bool fcm = true;
    Action instSuccess;
    Action instFail;
};

} // namespace vesk
