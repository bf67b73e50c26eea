#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class BoxCollider2D;

// The talk zone in the factory hall that hands out the delivery task; once the task is given the
// delivery man's own talk opens, and the zone stays shut while the delivery runs.
class Part4Manager : public Component {
    VESK_COMPONENT(Part4Manager, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> Man;
    bool bStartQuest = false;
    Ref<BoxCollider2D> box;
    Ref<BoxCollider2D> ManBox;

    void Awake() override;
    void FixedUpdate() override;

    // Hooks of the zone's talk.
    void SetQuestEnd() { bStartQuest = true; }
    void EndConversataion();
    void StartBarkMan();
};

} // namespace vesk
