#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class SwitchController;

// The lamp puzzle: switches that each light their own number of lamps in a row of ten; the goal
// is exactly ten. A switch that would pass ten is refused with the error alert and the warning
// lamp. Every step of a switch's sequence lights the lowest unlit lamp below the count, or puts
// out the highest lit lamp at or above it, so that however the sequences overlap the lamps come
// to rest as 0 to LightCount - 1.
class LightOnGameManager : public Component {
    VESK_COMPONENT(LightOnGameManager, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kGoal = 10;
    static constexpr double kStepSeconds = 0.15;
    static constexpr double kWarningSeconds = 1.2;

    std::vector<Ref<SwitchController>> switchControllers;
    std::vector<Ref<GameObject>> Lights;
    Ref<GameObject> errerLight;

    void Start() override;
    void OnEnable() override;

    void LightOnGameManager_OnCommitSwitchEventHandler(SwitchController* switchController, int value);

    int Count() const { return LightCount; }
    // Lamps lit now.
    int LitLamps() const;

private:
    bool Lit(int index) const;
    void SetLit(int index, bool on);
    // One lamp towards the count; false when nothing needed changing.
    bool StepOn();
    bool StepOff();
    static Sequence SwitchRoutine(LightOnGameManager* self, int steps, bool on);
    static Sequence WarningRoutine(LightOnGameManager* self);

    int LightCount = 0;
};

} // namespace vesk
