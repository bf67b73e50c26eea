#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class DissolveEffect;
class Text;

// One stage node of the journey map: it dissolves in, its path segments are drawn one after the
// other and its caption fades in; a cleared node also shows its star.
class EndingPart : public Component {
    VESK_COMPONENT(EndingPart, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<GameObject> ClearStarObejct;
    std::vector<Ref<GameObject>> LineList;
    Ref<Text> TitleText;

    void SetView(bool isClear);

    // The caption stops short of opaque.
    static constexpr float kCaptionAlpha = 0.78f;

    // Drops the dissolve level of `target` by the frame's duration every 0.01 s down to 0.
    static Sequence DissolveIn(DissolveEffect* target);

private:
    static Sequence LineRoutine(EndingPart* self, float delay);
    static Sequence CaptionRoutine(EndingPart* self);
};

DissolveEffect* DissolveOf(GameObject* object);

} // namespace vesk
