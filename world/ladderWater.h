#pragma once

#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

namespace vesk {

class ChangeSceneNpc;
class Transform;

// The prologue's sea ladder back on deck; it opens once the hull is welded (always in the
// chapter-5 flashback, where climbing it replays the ship hit).
class ladderWater : public ObjectChekcer {
    VESK_COMPONENT(ladderWater, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kSwapDelay = 0.9f;

    Ref<GameObject> uiElement;
    Ref<Transform> movePosition; // not read
    Ref<GameObject> ShipWater;
    Ref<GameObject> UnderWater;
    Ref<Transform> evnetPlayerPos;
    Ref<ChangeSceneNpc> sceneNpc;

    void Start() override;
    void Click();

private:
    void OnEnter();
    void OnExit();
    static Sequence ClimbUp(ladderWater* self, bool flashback);
};

} // namespace vesk
