#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace vesk {

class DragHandle;
class LineRenderer;

// The warehouse slingshot: two rubber bands follow the dragged pouch, the aimer sits one unit
// opposite it, and letting go fires a projectile toward the aimer with the pull's strength.
class SlingShot : public Component {
    VESK_COMPONENT(SlingShot, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kStartWidth = 0.15f;
    static constexpr float kEndWidth = 0.05f;
    static constexpr float kMinBand = 0.65f;
    static constexpr float kAimPull = 1.f; // a longer pull takes the aiming pose
    static constexpr float kPower = 4.5f;
    static constexpr float kProjectileLife = 4.f;
    static constexpr float kSamePoint = 0.00001f;

    std::vector<Ref<LineRenderer>> HandlesLineRenderers;
    std::vector<Ref<GameObject>> HandleAnchorTrnsforms;
    Ref<vesk::DragHandle> DragHandle;
    Ref<GameObject> DragTransfrom;
    Ref<GameObject> ReleasePointTransform;
    Ref<GameObject> ProjectileSpawnTransform;
    Ref<GameObject> AimerTransform;
    Ref<GameObject> ProjectilePrefab;
    float StartPower = 0;
    std::vector<float> LineLengths{0, 0};
    bool bStartFire = false;

    void MakeShot();
    // The unit vector from the release point toward the aimer, zero when they coincide.
    Vector3 ShotDirection() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Vector3 Pulled() const;
    Vector3 Release() const;
    void Listen(bool on);

    bool listening_ = false;
};

} // namespace vesk
