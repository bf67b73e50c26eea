#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;
class BoxCollider2D;
class ConversationTrigger;
class DroneBookGame;

// A fountain drone that stops the party: its check conversation opens the drone-book pick, whose
// result leads to the spare or the kill conversation.
class CheckDronePoint : public Component {
    VESK_COMPONENT(CheckDronePoint, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<CheckDronePoint> near;
    Ref<DroneBookGame> bookGame;
    Ref<ConversationTrigger> CheckDialogue;
    Ref<ConversationTrigger> KillDialogue;
    Ref<ConversationTrigger> SaveDialogue;
    Ref<GameObject> DroneObejct;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void SetIsCheck() { isCheck = true; }
    void DroneCheckStart();
    void SetIsKill() { isKill = true; }
    void KillStart();
    void SetIsSave() { isSave = true; }
    void SaveStart();
    void CheckEnd();
    void DroneBookGame_OnCompleteEventHandler(bool isComplete);
    void SetTrigger(bool on);

private:
    void Talk(ConversationTrigger* dialogue);
    void Sensor(bool shown);
    static Sequence EventRoutine(CheckDronePoint* self);

    Ref<BoxCollider2D> boxCollider;
    Ref<Animator> DroneAnimator;
    bool m_isComplete = false;
    bool isCheck = false;
    bool isKill = false;
    bool isSave = false;
};

} // namespace vesk
