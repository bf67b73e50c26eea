#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace vesk {

class Text;

// The bomb countdown of the chapter-6 hallways, on both routes: shown stopped at 5 s, run by its
// show animation, raising its end once when it reaches 0. Each route's director decides there
// whether the player dies.
class BoomTimer : public Component {
    VESK_COMPONENT(BoomTimer, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Text> TimerText;
    float time = 5;
    Event<> OnTimerEndEvnetHandler;

    void StartTImer() { isEnd = false; }
    bool Running() const { return !isEnd; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Draw();
    bool isEnd = true;
};

} // namespace vesk
