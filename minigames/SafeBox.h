#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class DissolveEffect;

// The coin safe's box game: the closed box dissolves to show the keypad, the right
// code opens it, and once two coins are taken the open box dissolves and OnComplete is raised.
class SafeBox : public Component {
    VESK_COMPONENT(SafeBox, Component)
public:
    static void Bind(ClassBuilder& b);

    Event<> OnCompleteHandler;
    Ref<GameObject> NoramlBox; // the closed box, with a dissolve effect
    Ref<GameObject> OpenBox;   // animator, dissolve effect, coin buttons "Coin" and "Coin2"
    Ref<GameObject> GamePanel; // the keypad part of the safe view, with an animator
    int coinCount = 0;

    void OnEnable() override;
    // A tap on the closed box.
    void Open();
    // A tap on a coin.
    void Click(GameObject* coin);
    // The right code (called by the keypad).
    void SetOpen();

    bool Completed() const { return completed_.Done(); }

private:
    static Sequence DissolveClosedBox(SafeBox* self);
    static Sequence DissolveOpenBox(SafeBox* self);
    static Sequence OpenRoutine(SafeBox* self);

    minigame::OncePerOpening opening_;   // the closed box dissolves once per opening
    minigame::OncePerOpening completed_; // OnComplete once per opening
};

} // namespace vesk
