#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string>

namespace vesk {

class GhostEffect;
class Image;
class Text;
class Transform;

// The heart-rate machine of the factory doctor room: dials add their step counts to an index that
// wraps at 52, the display reads index x 10, and the lever only works at 260. Solving it breaks the
// sick man's machine so that the doctor leaves his post.
class frequencyGameManager : public Component {
    VESK_COMPONENT(frequencyGameManager, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnComplete = Event<>;

    static constexpr float kLineStart = -156.f;
    static constexpr float kLineStep = 6.f;
    static constexpr float kMoveTime = 0.5f;
    static constexpr float kWrapHalfTime = 0.25f;
    static constexpr int kCountSteps = 10;
    static constexpr double kCountStepTime = 0.05;
    static constexpr float kLeverShakeTime = 0.5f;
    static constexpr float kLeverShakeStrength = 0.1f;
    static constexpr double kEndDelay = 0.7;
    static constexpr float kCameraPanTime = 0.5f;
    static constexpr Color kBacklightOff{0.78f, 0, 0, 1};
    static constexpr Color kBacklightOn{0, 0.78f, 0, 1};

    // The sick man; his bool field "isBronek" shows the machine broken.
    Ref<Component> sickNPC;
    Ref<GameObject> Target;
    Ref<Text> NowFrequencyText;
    Ref<Text> FrequencyText; // not read
    Ref<Transform> LineTransfrom;
    bool isMove = false;
    float speed = 2;
    Ref<GhostEffect> ghost;
    int frequencyValue = 260;
    Ref<Image> LeverImage;
    std::string LeverEnable; // not read
    std::string LeverDisable;
    Ref<Image> DisplayImage;
    OnComplete OnCompleteEventHandler;
    int frequencyIndex = 0;
    int maxValue = 52;
    int remainCount = -1;

    void MoveDial(int dialCount);
    void CheckResult();
    void CheckSuccess(int dialCount) { (void)dialCount; }
    bool Solved() const { return solved_.Done(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowValue(int value);
    void MoveLine(float x, float time, std::function<void()> done);
    void ShakeLever();
    // The index the last turn set, also while a wrap is still running to the end of the scale.
    int SettledIndex() const;
    static Sequence CountUp(frequencyGameManager* self, int count);
    static Sequence EndRoutine(frequencyGameManager* self);

    Tween line_;
    SequenceHandle count_;
    minigame::OncePerOpening solved_;
};

} // namespace vesk
