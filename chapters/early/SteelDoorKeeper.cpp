/*
 * Places the keeper and picks his animation from saved state in veskData whenever he is enabled,
 * so both survive his being switched off and on. During a talk SetMove and GetPsssWord only raise
 * flags; EnsConversation, called afterwards, turns them into quest calls on TestCodeManager.
 */
#include "chapters/early/SteelDoorKeeper.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SteelDoorKeeper, "SteelDoorKeeper")

void SteelDoorKeeper::Bind(ClassBuilder& b) {
    b.Field("PupPos", &SteelDoorKeeper::PupPos);
    b.Field("InitPos", &SteelDoorKeeper::InitPos);
    b.Field("SetManagerMove", &SteelDoorKeeper::SetManagerMove);
    b.Method("SetPopPos", &SteelDoorKeeper::SetPopPos);
    b.Method("SetInitPos", &SteelDoorKeeper::SetInitPos);
    b.Method("SetMove", &SteelDoorKeeper::SetMove);
    b.Method("GetPsssWord", &SteelDoorKeeper::GetPsssWord);
    b.Method("EnsConversation", &SteelDoorKeeper::EnsConversation);
    b.Method("Drunk", &SteelDoorKeeper::Drunk);
    b.Method("SetIdle", &SteelDoorKeeper::SetIdle);
    b.Method("Setdrinking", &SteelDoorKeeper::Setdrinking);
    b.Method("PlayerDrink", &SteelDoorKeeper::PlayerDrink);
    b.Method("DrinkAnim", &SteelDoorKeeper::DrinkAnim);
}

void SteelDoorKeeper::OnEnable() {
    GameManager* gm = story::GM();
    if (gm && gm->veskData.steelKeeperPos) {
        SetPopPos();
    } else {
        SetInitPos();
    }
    // An exact match: a count of 3 gives "drunk", while 2 or 4 would give "idle", as does a
    // missing GameManager.
    if (gm && gm->veskData.steelManDrinkCount == kDrunkAfter) {
        Drunk();
    } else {
        SetIdle();
    }
}

void SteelDoorKeeper::StandAt(GameObject* marker) {
    // With an empty marker he keeps his current position, but the scale and the collider below are
    // still set.
    story::PlaceAt(transform(), marker);
    transform().localScale = {kScale, kScale, kScale};
    story::SetCollider(story::TalkCollider(gameObject()), true);
}

void SteelDoorKeeper::SetPopPos() {
    StandAt(PupPos.Get());
}

void SteelDoorKeeper::SetInitPos() {
    StandAt(InitPos.Get());
}

void SteelDoorKeeper::EnsConversation() {
    TestCodeManager* tcm = story::Tcm();
    // Each flag is lowered before its call, so ending a later talk does not repeat it. If both are
    // raised, the move to the pub is requested before the password quest; without a
    // TestCodeManager the flags are still used up.
    if (SetManagerMove) {
        SetManagerMove = false;
        if (tcm) {
            tcm->GetSteelDoorPasswordQuest_ManangerMove(true);
        }
    }
    if (bGetPassword) {
        bGetPassword = false;
        if (tcm) {
            tcm->GetPart2SteelDoorPasswordQuest(true);
        }
    }
}

void SteelDoorKeeper::Drunk() {
    story::Animate(gameObject(), "drunk");
}

void SteelDoorKeeper::SetIdle() {
    story::Animate(gameObject(), "idle");
}

void SteelDoorKeeper::Setdrinking() {
    story::Animate(gameObject(), "drinking");
}

void SteelDoorKeeper::PlayerDrink() {
    story::Sound(SoundsManager::SoundsType::Drink);
}

} // namespace vesk
