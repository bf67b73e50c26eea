#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace vesk {

class SlingShot;

// The dotted flight curve shown while the slingshot is pulled downward.
class ProjectileTrajectory : public Component {
    VESK_COMPONENT(ProjectileTrajectory, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kShortVector = 0.00001f;

    Ref<SlingShot> Slingshot;
    Ref<GameObject> PointPrefab;
    int PointNumber = 0;
    float InitialPointSize = 0.5f;
    std::vector<Ref<GameObject>> PointsList;
    Vector3 _updatedPosition;

    // Degrees between the pull (pulled point toward the release point) and the world's right;
    // negative when the pulled point is above the aimer.
    float Angle() const;

    void Start() override;
    void Update() override;

private:
    void HideAll();
};

} // namespace vesk
