#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The lamp-town pub owner: the end of the deliveries, the special seaweed and the three drinks
// for the steel-door keeper. His conversations arm the flags; their end acts on them in order.
class PopOwnerController : public Component {
    VESK_COMPONENT(PopOwnerController, Component)
public:
    static void Bind(ClassBuilder& b);

    bool bEndDeliverly = false;
    bool bSpeacialSeaweedQuestStart = false;
    bool bSpeacialSeaweedQuestComplete = false;
    bool bDeliverlyGame = false;

    // Called by the conversation database.
    void EndDeliverlyQuest() { bEndDeliverly = true; }
    void SetSpeacialSeaweedQuestStart() { bSpeacialSeaweedQuestStart = true; }
    void SetEndSpeacialSeaweedQuest() { bSpeacialSeaweedQuestComplete = true; }
    void SetDeliverlyGame() { bDeliverlyGame = true; }
    void EndConversation();

    // The juice puzzle's success, once per opening of his own; he stays subscribed.
    void PopOwnerController_OnFindJuiceHandler();
    bool WaitsForJuice() const { return juiceSubscribed_; }

private:
    bool juiceSubscribed_ = false;
    int juiceOpening_ = 0; // the panel opening this one started
};

} // namespace vesk
