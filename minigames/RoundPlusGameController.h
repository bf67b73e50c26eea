#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class Animator;
class Image;

// The steel lever's lock on the farm: four rings of eight numbers. The lock opens when, at every
// position, the three inner rings add up to the result ring. The steel-lever finder hears of it
// through OnFindEventHandler.
class RoundPlusGameController : public Component {
    VESK_COMPONENT(RoundPlusGameController, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnFind = Event<>;

    static constexpr int kPositions = 8;
    static constexpr int kRings = 4;
    static constexpr float kStepAngle = 45.f;
    static constexpr float kTurnTime = 0.2f;
    static constexpr float kShakeTime = 0.5f;
    static constexpr float kShakeStrength = 0.1f;
    static constexpr double kReportDelay = 0.3;
    static constexpr std::string_view kCloseState = "RoundPlusBack";
    static constexpr std::string_view kSolvedLog = "룰렛 성공";
    static constexpr std::array<std::array<int, kPositions>, kRings> kStart{{
        {1, 3, 2, 3, 3, 2, 4, 3},
        {2, 2, 4, 3, 3, 1, 4, 2},
        {4, 5, 4, 6, 5, 5, 6, 5},
        {10, 10, 12, 10, 8, 12, 8, 12},
    }};

    OnFind OnFindEventHandler;
    Ref<GameObject> Round_1;
    Ref<GameObject> Round_2;
    Ref<GameObject> Round_3;
    Ref<GameObject> Round_4; // the result ring
    Ref<Image> LeverImage;
    std::string LeverEnable; // kept for the scene; never shown
    std::string LeverDisable;
    std::vector<int> RoundData_1;
    std::vector<int> RoundData_2;
    std::vector<int> RoundData_3;
    std::vector<int> RoundDataResult;
    bool bRotate = false; // a ring is turning

    // index 0 to 3: rings 1, 2, 3 and the result ring.
    void rotateRound(int index);
    void CheckComplete();
    void DisableClick();
    bool Solved() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    GameObject* Ring(int index) const;
    std::vector<int>* Data(int index);
    Animator* PanelAnimator();
    void Panel_OnStartAnimation();
    static Sequence ReportRoutine(Ref<RoundPlusGameController> self);

    std::array<Tween, kRings> turns_;
    minigame::OncePerOpening opened_;
    bool listening_ = false;
};

} // namespace vesk
