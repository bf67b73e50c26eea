#pragma once

#include "antiaddiction/AntiAddictionKit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <string_view>

namespace vesk {

// The publisher's start-up object: starts analytics, the prefs store, the rating prompt, the
// app-state relay and advertising when it wakes; shows the banner after 8 s; after 6 s logs in
// through the anti-addiction kit (when the configuration enables it) or goes straight to the
// rating and cross-promotion step, which counts the app start in the prefs store.
class OskelRec : public Component, public AntiAddictionKit::IAntiAddictionCallback {
    VESK_COMPONENT(OskelRec, Component)
public:
    static constexpr std::string_view kStartTimesKey = "APPSTART_TIMES";
    static constexpr int kMaxStartTimes = 100;

    static void Bind(ClassBuilder& b);
    // The registered instance, else the first OskelRec in the loaded scenes (logged when none).
    static OskelRec* Instance(World& world);
    // This run's start count after the rating step counted it (0 before).
    static int AppStartTimes(World& world);

    bool LogON = false;

    void Awake() override;
    void ShowBanner();
    static void ShowOskelAd(World& world);
    void DeleteAllRealName();
    void DebugLogStart() { LogON = true; }

    void onAntiAddictionResult(int resultCode, const std::string& msg) override;
    void onQuitGameProcess() override;

private:
    static Sequence BannerRoutine(OskelRec* self);
    static Sequence FcmRoutine(OskelRec* self);
    static Sequence TryRateStars(OskelRec* self);
    void fcm();
    void Login();
    void OnGameRefocused();

    bool isShownAd = false;
    int count = 0;
};

} // namespace vesk
