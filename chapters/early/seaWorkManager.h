#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class ConversationTrigger;

// The seaweed-work manager of Part 1: on the first work day the camera pans to him and he gives
// his introduction talk; when it ends he leaves and the player is free again.
class seaWorkManager : public Component {
    VESK_COMPONENT(seaWorkManager, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<ConversationTrigger> systemTrigger; // his own trigger, taken when he wakes

    void Awake() override;
    // Starts the conversation his trigger names, with him as the speaker.
    void StartConversation();
    // Called by the conversation database at the end of his talk.
    void OnEndConversataion();
};

} // namespace vesk
