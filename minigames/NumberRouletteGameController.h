#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

#include <string_view>
#include <vector>

namespace vesk {

class NumberController;

// The emergency lock's number roulette: blocks of tiles that turn, solved when every block shows
// its targets at the same time.
class NumberRouletteGameController : public Component {
    VESK_COMPONENT(NumberRouletteGameController, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnFind = Event<>;

    static constexpr std::string_view kCloseState = "EmergencyLockGameOff";

    Ref<GameObject> CompletePanel; // not read
    bool bMove = false;
    std::vector<Ref<NumberController>> numberControllers;
    OnFind OnFindEventHandler;
    std::vector<Ref<GameObject>> TutorialList;
    std::vector<Ref<GameObject>> NumberList;
    std::vector<Vector3> initPos;

    bool Solved() const { return solved_.Done(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void NumberController_OnNumberComplete();

    minigame::OncePerOpening solved_;
};

} // namespace vesk
