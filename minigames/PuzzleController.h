#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/tween/Tween.h"

namespace vesk {

class Button;

// One square tile of the drone puzzle: it starts turned by a random quarter turn, and each tap
// turns it a quarter turn on.
class PuzzleController : public Component {
    VESK_COMPONENT(PuzzleController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kTurnTime = 0.2f;

    using PuzzleEvent = Event<>;
    PuzzleEvent onPuzzleEventHandler; // after every quarter turn
    Ref<Button> myButton;
    bool bStart = false; // turning, or the puzzle is solved: taps are ignored

    void ClickPuzzle();
    void MakeRandom();
    // The angle about the view axis, in -180..180 and rounded to a whole degree.
    int GetAngle() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Tween turn_;
};

} // namespace vesk
