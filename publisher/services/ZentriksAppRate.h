#pragma once

#include "publisher/framework/SingletonMono.h"

namespace vesk {

// The rating prompt. There is no native prompt behind it: on Android the request is only logged.
class ZentriksAppRate : public SingletonMono<ZentriksAppRate> {
    VESK_COMPONENT(ZentriksAppRate, SingletonMono<ZentriksAppRate>)
public:
    static constexpr int DaysUntilPrompt = 0;
    static constexpr int UsesUntilPrompt = 4;
    static constexpr int SignificantEventsUntilPrompt = 1;
    static constexpr int TimeBeforeReminding = 1;
    static constexpr bool DebugMode = false;

    static void Init(World& world);
    static void ShowRateApp(World& world);
    static bool AppGoesToBackground(World& world);
    static bool IsPCEditor(World& world);

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void LogNotice(const char* what);

    bool isPause = false;
    bool isFocus = false;
};

// A button's way to the game's store page.
class InappReview : public Component {
    VESK_COMPONENT(InappReview, Component)
public:
    static void Bind(ClassBuilder& b);
    void RequestReview();
};

} // namespace vesk
