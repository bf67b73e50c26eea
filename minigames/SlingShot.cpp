/*
 * Simulates a slingshot from scene points: the pouch, the release point, the band anchors and an
 * aimer. Update redraws the bands and derives the aimer position and StartPower from the current
 * pull; MakeShot, called by the handle's release event, turns those two values into an impulse. A
 * shot therefore uses what the latest Update left behind. bStartFire links the two as well,
 * marking that the aiming pose was taken for this pull.
 */
#include "minigames/SlingShot.h"

#include "core/GameManager.h"
#include "minigames/DragHandle.h"
#include "minigames/MiniGame.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/render/Renderers.h"
#include "world/PlayerController.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(SlingShot, "SlingShot")

namespace {
// A missing reference yields the origin instead of failing, so an unset point draws bands or aim
// toward (0, 0, 0).
Vector3 PositionOf(const Ref<GameObject>& point) {
    GameObject* o = point.Get();
    return o ? o->transform().position() : Vector3{};
}

PlayerController* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}
} // namespace

void SlingShot::Bind(ClassBuilder& b) {
    b.Field("HandlesLineRenderers", &SlingShot::HandlesLineRenderers);
    b.Field("HandleAnchorTrnsforms", &SlingShot::HandleAnchorTrnsforms);
    b.Field("DragHandle", &SlingShot::DragHandle);
    b.Field("DragTransfrom", &SlingShot::DragTransfrom);
    b.Field("ReleasePointTransform", &SlingShot::ReleasePointTransform);
    b.Field("ProjectileSpawnTransform", &SlingShot::ProjectileSpawnTransform);
    b.Field("AimerTransform", &SlingShot::AimerTransform);
    b.Field("ProjectilePrefab", &SlingShot::ProjectilePrefab);
    b.Method("MakeShot", &SlingShot::MakeShot);
}

Vector3 SlingShot::Pulled() const {
    return PositionOf(DragTransfrom);
}

Vector3 SlingShot::Release() const {
    return PositionOf(ReleasePointTransform);
}

void SlingShot::Listen(bool on) {
    // The member DragHandle hides the class of the same name in this scope, so the type needs its
    // namespace.
    vesk::DragHandle* handle = DragHandle.Get();
    // Calls that repeat the current state do nothing, which keeps one release from firing two
    // shots. Without a handle listening_ is left alone, so a later enable can still subscribe.
    if (!handle || on == listening_) {
        return;
    }
    if (on) {
        handle->OnDragHandleReleaseEvent.Add(this, &SlingShot::MakeShot);
    } else {
        handle->OnDragHandleReleaseEvent.Remove(this, &SlingShot::MakeShot);
    }
    listening_ = on;
}

void SlingShot::OnEnable() {
    Listen(true);
}

void SlingShot::OnDisable() {
    Listen(false);
}

void SlingShot::Start() {
    LineLengths.assign(2, 0);
    if (GameObject* aimer = AimerTransform.Get()) {
        // A starting value; Update recomputes the position from the pull.
        aimer->transform().SetPosition(Vector3{1, 1, 0});
    }
    const Vector3 handle = DragHandle ? DragHandle->transform().position() : Pulled();
    for (size_t i = 0; i < HandlesLineRenderers.size(); ++i) {
        LineRenderer* band = HandlesLineRenderers[i].Get();
        if (!band) {
            continue;
        }
        const Vector3 anchor =
            i < HandleAnchorTrnsforms.size() ? PositionOf(HandleAnchorTrnsforms[i]) : Vector3{};
        band->SetPositions({anchor, handle});
        band->startWidth = kStartWidth;
        band->endWidth = kEndWidth;
    }
}

void SlingShot::Update() {
    const Vector3 pulled = Pulled();
    const Vector3 release = Release();
    // The drawn band ends at the handle when there is one, while lengths, aim and power are
    // measured from DragTransfrom.
    const Vector3 handle = DragHandle ? DragHandle->transform().position() : pulled;
    // Start leaves two entries; growing the list here keeps the index below in range with more
    // bands.
    if (LineLengths.size() < HandlesLineRenderers.size()) {
        LineLengths.resize(HandlesLineRenderers.size(), 0);
    }
    for (size_t i = 0; i < HandlesLineRenderers.size(); ++i) {
        LineRenderer* band = HandlesLineRenderers[i].Get();
        if (!band) {
            continue;
        }
        const Vector3 anchor =
            i < HandleAnchorTrnsforms.size() ? PositionOf(HandleAnchorTrnsforms[i]) : Vector3{};
        band->SetPositionCount(2);
        band->SetPosition(1, handle);
        band->SetPosition(0, anchor);
        // The lengths start at 0; the floor keeps the first frame's widths finite.
        const float length = std::max(LineLengths[i], kMinBand);
        // Bands thin as they stretch, by the length stored in the previous pass. At length 2 the
        // start width is 0.15 / 2 = 0.075; at the 0.65 floor it is about 0.23, its largest value
        // here.
        band->startWidth = kStartWidth / length;
        band->endWidth = kEndWidth / length;
        LineLengths[i] = std::max(Vector3::Distance(pulled, anchor), kMinBand);
    }

    if (GameObject* aimer = AimerTransform.Get()) {
        const Vector3 toPulled = pulled - release;
        // With the release point at (0, 0, 0) and the pouch at (-2, 0, 0), the aimer lands at (1,
        // 0, 0). A pull too short to have a direction puts it on the release point, which makes
        // ShotDirection zero.
        aimer->transform().SetPosition(toPulled.Magnitude() < kSamePoint ? release
                                                                         : release - toPulled.Normalized());
    }

    StartPower = Vector3::Distance(pulled, release);
    // The flag makes setFire run once per pull. Easing back below one unit does not clear it;
    // MakeShot does.
    if (StartPower > kAimPull && !bStartFire) {
        if (PlayerController* player = Player()) {
            player->setFire();
        }
        bStartFire = true;
    }
}

Vector3 SlingShot::ShotDirection() const {
    return (PositionOf(AimerTransform) - Release()).Normalized();
}

void SlingShot::MakeShot() {
    if (PlayerController* player = Player()) {
        player->setFireShot();
    }
    // Cleared before the prefab check, so the next pull can take the pose again even when nothing
    // was launched.
    bStartFire = false;
    GameObject* prefab = ProjectilePrefab.Get();
    if (!prefab) {
        return;
    }
    GameObject* shot = world().Instantiate(*prefab);
    shot->transform().SetPosition(PositionOf(ProjectileSpawnTransform));
    shot->transform().localEulerAngles = Vector3{};
    shot->SetActive(true);
    if (auto* body = shot->GetComponent<Rigidbody3D>()) {
        // The direction has length 1, so strength comes from the pull alone: a pull of 2 gives an
        // impulse of 2 * 4.5 = 9.
        body->AddForce(ShotDirection() * StartPower * kPower, ForceMode::Impulse);
    }
    minigame::Sound(SoundsManager::SoundsType::Whoosh);
    world().Destroy(shot, kProjectileLife);
}

} // namespace vesk
