#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

namespace vesk {

class Animator;
class Image;
class Part2SteelDoorSelect;

// The lift behind the steel door: shown under the keypad, it holds input while it is up; the
// right code opens the lift door and asks whether to ride up to the sky town.
class SteelDoorController : public Component {
    VESK_COMPONENT(SteelDoorController, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Animator> DoorAnimator; // "init", "elevator_door_open", "elevator_door_close"
    Ref<Image> Player;          // the player standing in the lift
    Ref<Part2SteelDoorSelect> part2SteelDoorSelect;

    void OnEnable() override;
    void OnDisable() override;

    // The keypad's right code.
    void SetOpen();
    void ClosePanel();

private:
    void Part2SteelDoorSelect_OnSelectHandler(bool flag);
    void PlayDoor(const char* state);
    // One fade of the player at a time: a quick "No" must not lose to the slower fade-in.
    void FadePlayer(float alpha, float seconds);
    static Sequence GoUp(SteelDoorController* self);

    Tween playerFade_;
    bool subscribed_ = false;
};

} // namespace vesk
