#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

// The pub's drunkard: at checkpoint 17 he brings the pub owner and the policeman into one scene;
// while he stands in the pub he mutters barks, and after the beating he walks off.
class DrinkManController : public Component {
    VESK_COMPONENT(DrinkManController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kBarkMinWait = 3; // whole seconds, both ends included
    static constexpr int kBarkMaxWait = 9;
    static constexpr int kLines = 3;
    static constexpr float kBubbleMargin = 100;
    static constexpr float kBubbleSeconds = 1.5f;
    static constexpr float kPanSeconds = 0.5f;
    static constexpr double kLeaveAfter = 8;

    Ref<GameObject> initPos;
    Ref<GameObject> PopOwner;
    Ref<GameObject> Police;
    bool bMove = false;

    void OnEnable() override;
    void Update() override;

    // Started at the end of the fade of checkpoint 17.
    void StartDrinkmanEvent();
    // Called by the conversation database.
    void startConverstation();
    void RandomDrinkMent();
    void SetCameraDrinkMan();
    void SetCameraPopOwner();
    void SetCameraPolice();
    void SetCameraPlayer();
    void EnablePolice();
    void DisableRoutineStart();
    void MoveStart() {}

private:
    static Sequence BarkRoutine(DrinkManController* self);
    static Sequence DisableRoutine(DrinkManController* self);
    SequenceHandle barks_;
};

} // namespace vesk
