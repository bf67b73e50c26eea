#pragma once

#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

#include <string>

namespace vesk {

class Animator;

// The chapter-6 steel door between the third and the fourth hallway, on both routes: the keypad
// takes the route's code, the party walks through and fades, the fourth hallway's checkpoint runs.
class Part6Gate : public ObjectChekcer {
    VESK_COMPONENT(Part6Gate, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> GameUI;
    Ref<GameObject> uiElement;
    Ref<Animator> Door;
    bool bEndCult = false;

    void Start() override;
    void OnEnable() override;
    void Click();
    void SelectWordNumberGame_OnFindEventHandler(const std::string& number);

private:
    void OnEnter();
    void OnExit();
    void Arrived(bool cult);
    void PartyMemberArrived(GameObject* member, bool cult);
    void SetTrigger(bool on);
    Vector3 GatePosition() const;

    static Sequence GateRoutine(Part6Gate* self);
    static Sequence StartPlayerRoutine(Part6Gate* self);
    static Sequence StartHallway(Part6Gate* self);
    static Sequence GateRoutine2(Part6Gate* self);
    static Sequence StartHallway2(Part6Gate* self);

    bool bClose = true;
    bool bEndEmeny = false;
    bool bPlayerWalk = false; // the player's walk of this passage has started
};

} // namespace vesk
