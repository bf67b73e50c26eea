#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Image;
class Text;

// The seaweed harvest panel: ten taps on the seaweed fill the bar, the harvest counts towards the
// seaweed quest and the plant that opened the panel grows back after a few seconds.
class SeaWeedGameManager : public Component {
    VESK_COMPONENT(SeaWeedGameManager, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kPerTap = 0.1f;
    static constexpr float kGlideRate = 5.f; // the bar reaches a tap's value in 0.2 s
    static constexpr float kShrinkTime = 0.3f;
    static constexpr double kCloseDelay = 0.15;
    static constexpr int kQuestHarvests = 5;
    static constexpr int kLastTutorialCheckpoint = 6;

    using OnEndPanelEnvet = Event<>;
    OnEndPanelEnvet onOnEndPanelEnvetHandler; // the panel was disabled; nobody subscribes
    Ref<Text> TutorialText;
    Ref<Image> SeaweedImage;
    Ref<Image> PrograssBar;
    int ClickCount = 0;
    bool bEnd = false;
    float actualValue = 0;
    float startValue = 0;
    float displayValue = 0;
    float timer = 0;
    Ref<GameObject> seaweedObject;
    int seaWeedCount = 0; // harvests since the scene started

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
    static Sequence CloseRoutine(SeaWeedGameManager* self);
};

} // namespace vesk
