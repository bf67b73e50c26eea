#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;

// The colleague from the farm at the end of the way out through the factory: his talk hands out
// the pill quest and later decides who comes along into chapter 5, himself (route A) or, once he
// has drunk the lamp-town manager's drink and died, the lamp-town manager (route B).
class ColleagueFactory : public Component {
    VESK_COMPONENT(ColleagueFactory, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> Controller;
    Ref<GameObject> DoorObject;
    bool isSelectFarm = false;

    // The branch code of the way out through the factory.
    static constexpr int kThroughTheFactory = 1;
    static constexpr float kBubbleMargin = 100;
    static constexpr float kBubbleTime = 2;

    void Start() override;
    void FixedUpdate() override;

    // Hooks of his talk.
    void SetGetPillQuest() { isGetPillQuest = true; }
    void SelectFarmFriend() { isSelectFarm = true; }
    void SetDie() { isDie = true; }
    void CheckEndConversation();

    bool Dead() const { return death; }

private:
    static Sequence DieRoutine(ColleagueFactory* self);

    Ref<Animator> animator;
    bool isGetPillQuest = false;
    bool isDie = false;
    bool death = false;
};

} // namespace vesk
