#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

#include <string_view>
#include <vector>

namespace vesk {

class BoxTrigger;

// The factory manager's conveyor: boxes of four kinds run left ever faster; the button of a box's
// kind knocks it off while it is in the selection zone. Twenty knocks win, a box at the belt end
// loses.
class FactoryMachineGameController : public Component {
    VESK_COMPONENT(FactoryMachineGameController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kKinds = 4;
    static constexpr int kWinCount = 20;
    static constexpr int kStartSpeed = 100;
    static constexpr int kTopSpeed = 200;
    static constexpr int kSpeedStep = 10;
    static constexpr float kStartGap = 1.f;
    static constexpr float kGapStep = 0.05f;
    static constexpr float kSpawnX = 200.f;
    static constexpr float kSpawnY = 25.f;
    static constexpr float kKnockHeight = 30.f;
    static constexpr float kKnockPower = 2.f;
    static constexpr float kKnockTime = 0.3f;
    static constexpr float kShrinkDelay = 0.1f;
    static constexpr float kFailShakeTime = 1.f;
    static constexpr float kFailShakeStrength = 0.1f;
    static constexpr std::string_view kFailLog = "박스 실패!";

    Ref<BoxTrigger> boxTrigger;
    Ref<BoxTrigger> ExitTrigger;
    std::vector<Ref<GameObject>> BoxList;
    std::vector<Ref<GameObject>> TempList;
    int SelectCount = 0;
    bool bEnd = false;
    int defaultSpeed = kStartSpeed;
    float defaultTime = kStartGap;
    int SelectIndex = -1;
    Ref<GameObject> SelectObject;

    void ButtonClick(int index);
    bool Won() const { return won_.Done(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BoxTrigger_OnEnterEvent(int name, GameObject* selectObject);
    void BoxTrigger_OnExitEnvent(int name, GameObject* selectObject);
    void ExitTrigger_OnFailEvent();
    void MakeBox();
    void ClearBoxes();
    static Sequence BoxStream(FactoryMachineGameController* self);

    Tween shake_;
    minigame::OncePerOpening won_;
};

} // namespace vesk
