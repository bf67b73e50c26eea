#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

#include <string_view>

namespace vesk {

class Image;
class Text;

// The orchard's tap-harvest panel: ten taps on the fruit fill the bar; a full bar counts one fruit
// for the fruit quest (and the full-time farmer while his quest runs) and the fruit that opened
// the panel grows back later.
class FuritQuestGame : public Component {
    VESK_COMPONENT(FuritQuestGame, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kPerTap = 0.1f;
    static constexpr float kGlideRate = 5.f; // the bar reaches a tap's value in 0.2 s
    static constexpr float kShrinkTo = 0.2f;
    static constexpr float kShrinkTime = 0.3f;
    static constexpr double kCloseDelay = 0.15;
    static constexpr std::string_view kFarmerQuestActive = "active";
    static constexpr std::string_view kFarmerVariable = "fullTimeFamerQuestItme_1";

    using OnEndPanelEnvet = Event<>;
    OnEndPanelEnvet onOnEndPanelEnvetHandler; // the panel was disabled; nobody subscribes
    Ref<Text> TutorialText;
    Ref<Image> SeaweedImage; // the fruit picture
    Ref<Image> PrograssBar;
    int ClickCount = 0;
    bool bEnd = false;
    float actualValue = 0;
    float startValue = 0;
    float displayValue = 0;
    float timer = 0;
    Ref<GameObject> seaweedObject; // the fruit spot that opened the panel

    void ClickSeaweed();
    // A tap's progress without its sound, shake or count.
    void SetPrograss();
    void SetSeawood(GameObject* seaweed);

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void Harvested();
    void Complete();
    static Sequence CloseRoutine(FuritQuestGame* self);

    Tween shrink_;
};

} // namespace vesk
