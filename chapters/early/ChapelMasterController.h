#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The chapel's headmaster: he greets the player on entering the chapel until the steel-door
// password quest is given, and his talk opens the coin safe.
class ChapelMasterController : public Component {
    VESK_COMPONENT(ChapelMasterController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kPanSeconds = 1;

    bool bSafe = false;

    // At the end of every fade into the chapel.
    void SetStartData();
    // Called by the conversation database.
    void Setsafe() { bSafe = true; }
    void EndConversation();
    // Called by the coin safe's keypad once its reward is given.
    void setEnableBox();
};

} // namespace vesk
