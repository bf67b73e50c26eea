#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The steel-door keeper: he stands at the steel door until the manager sends him to the pub,
// gets drunk on the player's three drinks and gives away the password.
class SteelDoorKeeper : public Component {
    VESK_COMPONENT(SteelDoorKeeper, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kScale = 4;
    static constexpr int kDrunkAfter = 3;

    Ref<GameObject> PupPos;
    Ref<GameObject> InitPos;
    bool SetManagerMove = false;
    bool bGetPassword = false;

    void OnEnable() override;

    // At the pub (also at the midpoint of the fade of checkpoint 20) or at the door.
    void SetPopPos();
    void SetInitPos();
    // Called by the conversation database or by animation events.
    void SetMove() { SetManagerMove = true; }
    void GetPsssWord() { bGetPassword = true; }
    void EnsConversation();
    void Drunk();
    void SetIdle();
    void Setdrinking();
    void PlayerDrink();
    void DrinkAnim() {}

private:
    void StandAt(GameObject* marker);
};

} // namespace vesk
