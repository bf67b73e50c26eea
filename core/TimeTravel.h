#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Text;

// The time-travel panel: a point chosen while nothing else runs asks for confirmation; confirming
// jumps to that story point and reloads the main scene.
class TimelineController : public Component {
    VESK_COMPONENT(TimelineController, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> CanNotPanel;
    Ref<GameObject> ConfirmPanel;
    Ref<GameObject> InfinityUI;
    Ref<Text> CoinText;
    int selectIndex = -1;

    void FixedUpdate() override;

    void SelectTimeline(int index);
    void ChangeTimeline();

private:
    void TimelineCheck();
};

// Shows the way into the time-travel panel once any ending has been seen, with a one-time hint.
class TimeTravelManager : public Component {
    VESK_COMPONENT(TimeTravelManager, Component)
public:
    static void Bind(ClassBuilder& b);
    static TimeTravelManager* Instance() { return instance_; }

    Ref<GameObject> TimeTravelUI;
    Ref<GameObject> TimelineTutorial;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void CheckTimeTravelUI();

private:
    static inline TimeTravelManager* instance_ = nullptr;
};

} // namespace vesk
