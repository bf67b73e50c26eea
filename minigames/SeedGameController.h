#pragma once

#include "minigames/MiniGame.h"
#include "minigames/SeedController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

#include <string_view>

namespace vesk {

class Image;
class Text;

// The shared farm panel: sowing and watering are one press and a 15 s fill, harvesting is the
// ten-tap bar. A finished step advances the plot that opened the panel and counts for the
// full-time farmer.
class SeedGameController : public Component {
    VESK_COMPONENT(SeedGameController, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnEndPanelEnvet = Event<>;
    using OnDisablePanel = Event<>;

    static constexpr float kStepSeconds = 15.f; // a sowing or watering run at Speed 1
    static constexpr float kPerTap = 0.1f;
    static constexpr float kGlideRate = 5.f;
    static constexpr float kShrinkTo = 0.2f;
    static constexpr float kShrinkTime = 0.3f;
    static constexpr double kCloseDelay = 0.15;
    static constexpr std::string_view kSowingVariable = "fullTimeFamerQuestItme_2";
    static constexpr std::string_view kWateringVariable = "fullTimeFamerQuestItme_3";
    static constexpr std::string_view kHarvestVariable = "fullTimeFamerQuestItme_4";

    Ref<GameObject> Sowing;
    Ref<GameObject> Watering;
    Ref<GameObject> Harvest;
    Ref<Image> FillSowing;
    Ref<Image> FillWatering;
    OnEndPanelEnvet onOnEndPanelEnvetHandler; // a step finished
    OnDisablePanel OnDisablePanelEvent;       // the panel was closed
    Ref<Text> TutorialText;
    Ref<Image> SeaweedImage; // the harvest picture
    Ref<Image> PrograssBar;
    int ClickCount = 0;
    bool bEnd = false;
    float actualValue = 0;
    float startValue = 0;
    float displayValue = 0;
    float timer = 0;
    float Speed = 1;
    float sowingTime = 0;
    bool bSowingStart = false;
    bool bWateringStart = false;
    Ref<GameObject> seaweedObject; // the plot that opened the panel

    void SetView(SeedController::seedType seed, GameObject* inputObj);
    void ClickSowing();
    void ClickWatering();
    void ClickSeaweed();
    void SetPrograss();
    void SetSeawood(GameObject* seaweed);
    SeedController::seedType View() const { return view_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    SeedController* Plot() const;
    // One frame of a sowing or watering run; true when it finished this frame.
    bool RunTimer(bool& running, Image* fill);
    void FinishStep(SeedController::seedType stage, int GameManager::*counter, std::string_view variable);
    void Harvested();
    void Complete();
    static Sequence CloseRoutine(SeedGameController* self);

    SeedController::seedType view_ = SeedController::seedType::non;
    Tween shrink_;
};

} // namespace vesk
