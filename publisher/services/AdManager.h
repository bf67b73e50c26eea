#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The advertising glue in front of every tap on an interactable or a character. Stand-in until
// the publisher's ad pacing exists: it never asks for an interstitial and records the calls.
class AdManager : public Component {
    VESK_COMPONENT(AdManager, Component)
public:
    static void Bind(ClassBuilder& b);
    static AdManager* Instance() { return instance_; }

    // An interstitial is due.
    bool isShowPop = false;

    void Awake() override;
    void OnDestroy() override;

    // True would stop the tap; the glue always lets it go on.
    bool ShowPopAds();

    int showPopAdsCalls = 0;

private:
    static inline AdManager* instance_ = nullptr;
};

} // namespace vesk
