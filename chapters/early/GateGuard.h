#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class ConversationTrigger;

// The guard at the factory gate: he holds the way in (his child "Holder") until he has seen the
// access card, then only wishes the player a quiet shift.
class GateGuard : public Component {
    VESK_COMPONENT(GateGuard, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<ConversationTrigger> trigger; // his talk; his own or his child "NPCController"'s

    // The checkpoint from which the gate is open.
    static constexpr int kGateOpenIndex = 35;

    void Awake() override;
    void Start() override;

    // Hooks of his talks.
    void CheckGuard();
    void SetAccessCard();

private:
    void SetOpen(bool open);
};

} // namespace vesk
