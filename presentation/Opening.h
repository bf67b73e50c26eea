#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;

// The opening cut-scene panel at the end of the prologue: the player runs across the screen, two
// pursuers chase after, and the panel hands over to the start of Part 1. Driven by the panel's
// own animator, whose events call the bound methods.
class Opening : public Component {
    VESK_COMPONENT(Opening, Component)
public:
    static void Bind(ClassBuilder& b);

    // The runners, moved by local position.
    Ref<Animator> Player;
    Ref<Animator> Enmey1;
    Ref<Animator> Enmey2;

    void Start() override;

    // --- bound to the panel's animation events
    void StartAnim();
    void MoveMiddle();
    void MoveEnd();
    void SetEnd();
    void EndComplete();
    void StartRoom();

private:
    static Sequence EndTimer(Opening* self);
};

} // namespace vesk
