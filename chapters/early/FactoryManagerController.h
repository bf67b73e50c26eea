#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The factory manager of Part 4, who follows the player.
class FactoryManagerController : public Component {
    VESK_COMPONENT(FactoryManagerController, Component)
public:
    static void Bind(ClassBuilder& b);
    bool isStartMove = false;
    // While shown, the machine room's quest figure talks at the end of the fade.
    Ref<GameObject> FactoryQuestManager;
};

} // namespace vesk
