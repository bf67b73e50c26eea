#pragma once

#include "platform/engine/Component.h"

#include <vector>

namespace vesk {

class Target;

// A practice spawner no scene script uses: one target at the first location, the next only
// after a hit, which targets never report.
class TargetManager : public Component {
    VESK_COMPONENT(TargetManager, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> TargetPrefab;
    std::vector<Ref<GameObject>> Locations;
    int locationIndex = 0;
    Ref<Target> current;

    void Start() override;

private:
    void Spawn();
    void Target_OnTargetHitEvent();
};

} // namespace vesk
