#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Joystick;

// The villain's encounter at the emergency ladder: his talk can end in a sniper-scope aim steered
// with the joystick, after which the cult member speaks.
class Part6_Enemy : public Component {
    VESK_COMPONENT(Part6_Enemy, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Joystick> variableJoystick;
    Ref<GameObject> AnimObject;

    void OnTriggerEnter2D(Collider2D& other) override;
    void FixedUpdate() override;
    void AimGame() { isAimGame = true; }
    void EndConversation();

private:
    static Sequence DisableGunRoutine(Part6_Enemy* self);
    bool isAimGame = false;
};

} // namespace vesk
