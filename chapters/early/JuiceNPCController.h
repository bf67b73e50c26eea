#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

// A lamp-town juice customer (the star worker or the variety store): his talk arms the juice
// puzzle; the right mix completes his delivery, and when its popup closes he thanks the player.
class JuiceNPCController : public Component {
    VESK_COMPONENT(JuiceNPCController, Component)
public:
    static void Bind(ClassBuilder& b);

    enum class JuiceType { npc, varietystore };

    static constexpr double kThanksDelay = 0.05;

    JuiceType juiceType = JuiceType::npc;
    bool bJuice = false;

    void OnEnable() override;
    void OnDestroy() override;

    // Called by the conversation database.
    void isJuiceGame() { bJuice = true; }
    void StartJuiceGame();

    // The juice puzzle's success, while he waits for it.
    void JuiceNPCController_OnFindJuiceHandler();
    void CameraEffectController_OnCloseCompleteUIEventHandler();
    bool WaitsForJuice() const { return juiceSubscribed_; }

private:
    static Sequence ThanksRoutine(JuiceNPCController* self);
    bool juiceSubscribed_ = false;
    int juiceOpening_ = 0; // the panel opening this one started
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::JuiceNPCController::JuiceType, "npc", "varietystore");
