#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The factory manager of Part 4, who follows the player.
class FactoryManagerController : public Component {
    VESK_COMPONENT(FactoryManagerController, Component)
public:
    static void Bind(ClassBuilder& b);
    bool isStartMove = false;
    Ref<Transform> InitPos;   // where he waits in the factory
    Ref<Transform> AnchorPos; // the anchor room, on the ship route
    // While shown, the machine room's quest figure talks at the end of the fade.
    Ref<GameObject> FactoryQuestManager;

    // Ends his follow walk and puts him at his start point (true) or in the anchor room (false).
    void SetPosition(bool isOn);
};

} // namespace vesk
