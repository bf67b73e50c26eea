/*
 * Draws the expected flight of a slingshot shot as a row of dots. Start creates the dots once;
 * each Update then takes the angle from Angle and the speed from the pull's length, and places the
 * dots along the parabola or hides them. The dots are reused, so PointNumber must keep the value
 * it had in Start for the spacing to fit.
 */
#include "minigames/ProjectileTrajectory.h"

#include "minigames/SlingShot.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk {

VESK_DEFINE_COMPONENT(ProjectileTrajectory, "ProjectileTrajectory")

namespace {
Vector3 PositionOf(const Ref<GameObject>& point) {
    GameObject* o = point.Get();
    return o ? o->transform().position() : Vector3{};
}
} // namespace

void ProjectileTrajectory::Bind(ClassBuilder& b) {
    b.Field("Slingshot", &ProjectileTrajectory::Slingshot);
    b.Field("PointPrefab", &ProjectileTrajectory::PointPrefab);
    b.Field("PointNumber", &ProjectileTrajectory::PointNumber);
    b.Field("InitialPointSize", &ProjectileTrajectory::InitialPointSize);
}

void ProjectileTrajectory::Start() {
    GameObject* prefab = PointPrefab.Get();
    if (!prefab) {
        return;
    }
    for (int i = 1; i <= PointNumber; ++i) {
        GameObject* dot = world().Instantiate(*prefab, &gameObject());
        // Dots shrink along the curve towards half of InitialPointSize: with 0.5 the first is
        // 0.75, the second 0.5, the fifth 0.35.
        const float size = InitialPointSize / static_cast<float>(i) + InitialPointSize * 0.5f;
        dot->transform().localScale = Vector3{size, size, size};
        PointsList.emplace_back(dot);
    }
}

float ProjectileTrajectory::Angle() const {
    const SlingShot* sling = Slingshot.Get();
    if (!sling) {
        return 0;
    }
    const Vector3 pulled = PositionOf(sling->DragTransfrom);
    const Vector3 release = PositionOf(sling->ReleasePointTransform);
    const Vector3 pull = release - pulled;
    // A pull this short has no usable direction; the 0 returned makes Update hide the curve.
    if (pull.Magnitude() < kShortVector) {
        return 0;
    }
    const Vector3 dir = pull.Normalized();
    const double lengths = static_cast<double>(dir.Magnitude());
    if (lengths < 1e-15) {
        return 0;
    }
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    const double cosine = std::clamp(static_cast<double>(dir.x) / lengths, -1.0, 1.0);
    const auto angle = static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
    // acos alone gives 0 to 180 and cannot tell up from down, so the sign comes from the aimer's
    // height. Update treats a negative angle as no shot.
    return pulled.y > PositionOf(sling->AimerTransform).y ? -angle : angle;
}

void ProjectileTrajectory::HideAll() {
    for (const Ref<GameObject>& dot : PointsList) {
        if (GameObject* d = dot.Get()) {
            d->SetActive(false);
        }
    }
}

void ProjectileTrajectory::Update() {
    const SlingShot* sling = Slingshot.Get();
    const float theta = Angle();
    const float g = world().Context<PhysicsWorld2D>().gravity3D.y;
    // Without gravity pulling down the curve has no range to draw.
    if (!sling || world().Context<Input>().TouchCount() == 0 || theta <= 0 || g >= 0 || PointNumber <= 0) {
        HideAll();
        return;
    }
    const Vector3 release = PositionOf(sling->ReleasePointTransform);
    const float v = Vector3::Distance(PositionOf(sling->DragTransfrom), release) * SlingShot::kPower;
    const float radians = theta * std::numbers::pi_v<float> / 180.f;
    const float vx = v * std::cos(radians);
    const float vy = v * std::sin(radians);
    // Time back to release height is -2 * vy / g. With vx and vy 5 and g -10 that is 1 s, so the
    // range is 5 and ten dots stand 0.5 apart.
    const float range = vx * (-vy / g * 2);
    const float step = range / static_cast<float>(PointNumber);
    for (size_t k = 0; k < PointsList.size(); ++k) {
        GameObject* dot = PointsList[k].Get();
        if (!dot) {
            continue;
        }
        // Counting from 0 puts the first dot on the release point and the last one step short of
        // the landing. In the example above, k = 4 gives x 2, t 0.4 and a height of 1.2.
        const float x = step * static_cast<float>(k);
        // A straight-up shot has no run: every dot at the release point rather than NaN.
        const float t = std::abs(vx) > 1e-6f ? x / vx : 0.f;
        _updatedPosition = Vector3{release.x + x, release.y + vy * t + g / 2 * t * t, 0};
        dot->transform().SetPosition(_updatedPosition);
        dot->SetActive(true);
    }
}

} // namespace vesk
