#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <vector>

namespace vesk {

class ButtonGameController;

// The farm manager's key-box lock: a grid of toggle buttons, each linked at scene start to itself
// and one random partner. Every button red at once opens the box; the key box hears of it
// through OnFindEventHandler.
class ButtonGameManger : public Component {
    VESK_COMPONENT(ButtonGameManger, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnFind = Event<>;

    static constexpr int kMinDraws = 1;
    static constexpr int kMaxDraws = 5;
    static constexpr int kRewhitenDraw = 3; // 0 or 1 of 0..2 turns a red button white

    std::vector<Ref<ButtonGameController>> buttonGameControllers;
    OnFind OnFindEventHandler;
    bool bComplete = false;
    bool bEnd = false; // reported in this opening

    void ResetButton();
    bool AllRed() const;

    void Start() override;
    void OnEnable() override;

private:
    void Button_OnFind();
    void Button_OnSomeDIsable(GameObject* pressed);
};

} // namespace vesk
