#pragma once

#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

namespace vesk {

class Transform;

// The heavy wheel of route B's wheel house: the player takes hold of it and pushes it along the
// floor until the end marker, which completes the door quest.
class wheelObject : public ObjectChekcer {
    VESK_COMPONENT(wheelObject, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kEndX = 8.25f;
    static constexpr float kPushSpeed = 0.4f;
    static constexpr float kWalkSpeed = 2.5f;

    Ref<GameObject> uiElement;
    Ref<GameObject> EndView;
    Ref<Transform> PlayerPos;
    Ref<Transform> PlayerEndPos;

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Click();
    void CompletePlayerMoveDoor();
    void EndGame();

    bool Pushing() const { return bMove; }
    bool Finished() const { return bEndGame; }

private:
    void OnEnter();
    void OnExit();
    static Sequence ReleaseRoutine(wheelObject* self);

    Ref<Transform> pTrans;
    bool bMove = false;
    bool bEndGame = false;
};

} // namespace vesk
