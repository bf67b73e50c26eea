#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/tween/Tween.h"

namespace vesk {

// One horizontal strip of the hardware store's picture. It starts shifted by 0 to 300; each tap
// moves it 100 further, and past 400 it snaps home to 0.
class PictureGameItem : public Component {
    VESK_COMPONENT(PictureGameItem, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnClickObject = Event<>;

    static constexpr float kStep = 100.f;
    static constexpr float kWrapX = 500.f;
    static constexpr int kStartSteps = 4; // a strip starts at 0, 100, 200 or 300
    static constexpr float kMoveTime = 0.5f;
    static constexpr float kUnknownY = 1000.f;

    OnClickObject OnClickObjectEventHandler; // after every move
    bool isOk = false;                       // at home (local x 0)
    float inity = kUnknownY;                 // home local y, taken at start
    bool bStart = false;                     // moving; taps are ignored

    void Click();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveEnd();

    Tween move_;
};

} // namespace vesk
