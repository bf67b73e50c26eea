#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Animator;

// The engineer of the main factory room: his talk gives the computer quest and, once the code is
// found, completes it.
class EngineerQuestNPC_1 : public Component {
    VESK_COMPONENT(EngineerQuestNPC_1, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isComputerQuest = false;
    bool isQuestComplete = false;
    Ref<Animator> animator;

    // Hooks of his talk.
    void SetComputerQuest() { isComputerQuest = true; }
    void SetCompleteQuest() { isQuestComplete = true; }
    void StartBroken();
    void EndConversationI();
};

} // namespace vesk
