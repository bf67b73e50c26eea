#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class SpriteRenderer;

// The route-B leader-room entry. Stand-in until the chapter script is built: it holds the two
// bosses the room set-up whitens and records the start.
class BossRoom_EventPart6_2 : public Component {
    VESK_COMPONENT(BossRoom_EventPart6_2, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<SpriteRenderer> Boss_1;
    Ref<SpriteRenderer> Boss_2;

    void StartEvent() { startEventCalls++; }

    int startEventCalls = 0;
};

} // namespace vesk
