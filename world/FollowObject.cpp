/*
 * Moves a companion towards its target in each physics step and keeps its animation and facing in
 * line with that. FixedUpdate picks a speed, then either rests within Margin of the target or
 * walks one step closer, jumping next to the target when it has fallen too far behind. Facing
 * comes from the companion's own side of the target or, with dirfectFlip, from the player's flip
 * event, which Start subscribes to and OnDestroy releases.
 */
#include "world/FollowObject.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "world/PlayerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(FollowObject, "FollowObject")

namespace {
// Farther than this along x or y, the companion is put next to its target.
constexpr float kCatchUpDistance = 5;
constexpr float kBehindTarget = 2;

PlayerController* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}
} // namespace

void FollowObject::Bind(ClassBuilder& b) {
    b.Field("dirfectFlip", &FollowObject::dirfectFlip);
    b.Field("isFlip", &FollowObject::isFlip);
    b.Field("isSetMargin", &FollowObject::isSetMargin);
    b.Field("FollowTarget", &FollowObject::FollowTarget);
    b.Field("isFollow", &FollowObject::isFollow);
    b.Field("Margin", &FollowObject::Margin);
    b.Field("moveSpeed", &FollowObject::moveSpeed);
    b.Field("isPlayer", &FollowObject::isPlayer);
    b.Field("MinPower", &FollowObject::MinPower);
    b.Method("SetFollow", &FollowObject::SetFollow);
    b.Plays("", {"isRun"});
}

Animator* FollowObject::Anim() {
    if (!animator) {
        animator = GetComponent<Animator>();
    }
    return animator.Get();
}

void FollowObject::Face(float xScale) {
    transform().localScale = {xScale, 4, 4};
}

void FollowObject::Start() {
    Anim();
    if (dirfectFlip) {
        if (PlayerController* player = Player()) {
            player->OnFlipEventHandler.Add(this, &FollowObject::PlayerController_OnFlipEventHandler);
            // Remembers which player was subscribed to, so OnDestroy unsubscribes from that same
            // object even if the game manager holds another by then. Only a PlayerController is
            // stored here, which the static_cast there relies on.
            flipSource_ = player;
        }
    }
}

void FollowObject::OnDestroy() {
    if (auto* player = static_cast<PlayerController*>(flipSource_.Get())) {
        player->OnFlipEventHandler.Remove(this, &FollowObject::PlayerController_OnFlipEventHandler);
    }
}

void FollowObject::PlayerController_OnFlipEventHandler(bool toRight) {
    if (!isFollow) {
        return;
    }
    if (!isFlip) {
        Face(toRight ? -4.f : 4.f);
        return;
    }
    // With isFlip the scale signs are mirrored, and the companion is also placed at once 0.9
    // behind the player: turning right at x = 5 puts it at 4.1, turning left at 5.9.
    Face(toRight ? 4.f : -4.f);
    GameManager* gm = GameManager::Instance();
    if (gm && gm->Player) {
        Vector3 p = gm->Player->transform().localPosition;
        transform().localPosition = {p.x + (toRight ? -0.9f : 0.9f), p.y, 0};
    }
    if (Animator* a = Anim()) {
        a->SetFloat("speed", 1);
    }
}

void FollowObject::FixedUpdate() {
    GameObject* target = FollowTarget.Get();
    if (!isFollow || !target) {
        return;
    }
    GameManager* gm = GameManager::Instance();
    PlayerController* player = Player();
    // Overwritten on each step while following, so a value set from outside doesn't last. With the
    // joystick it is half of NowSpeed times MovePower: 2 and 3 give 3. The floor of 0.1 keeps the
    // companion creeping on when the player stands still.
    moveSpeed = 1;
    if (gm && gm->isJoyStick && player) {
        moveSpeed = player->NowSpeed * 0.5f * player->MovePower;
        if (moveSpeed <= 0) {
            moveSpeed = 0.1f;
        }
    }
    Vector3 t = isPlayer ? target->transform().localPosition : target->transform().position();
    Vector3 me = transform().position();
    Animator* anim = Anim();
    auto farFromTarget = [&t](Vector3 p) {
        return std::fabs(p.x - t.x) > kCatchUpDistance || std::fabs(p.y - t.y) > kCatchUpDistance;
    };

    // Arrival is judged along x alone; a height difference matters only once it exceeds
    // kCatchUpDistance.
    if (std::fabs(me.x - t.x) <= Margin) {
        // The animator's speed doubles as the "still walking" flag: it is read before being zeroed
        // below, so a companion already at rest raises nothing.
        if (anim && anim->GetFloat("speed") > 0) {
            onDistanceZeroEventHandler.Raise();
        }
        bool targetIsPlayer = gm && gm->Player.Get() == target;
        Animator* targetAnim = target->GetComponent<Animator>();
        // A target other than the player that is itself walking keeps the companion's walk
        // animation running, which avoids flicking between standing and walking.
        if (anim && (targetIsPlayer || !targetAnim || targetAnim->GetFloat("speed") <= 0)) {
            anim->SetFloat("speed", 0);
            anim->SetBool("isRun", false);
        }
        me.z = 0;
        if (farFromTarget(me)) {
            me = {t.x - kBehindTarget, t.y, 0};
        }
        transform().SetPosition(me);
        return;
    }

    if (anim) {
        anim->SetFloat("speed", 1);
        anim->SetBool("isRun", player && player->GetRun());
    }
    float step = moveSpeed * world().time().deltaTime;
    Vector3 to{t.x - me.x, t.y - me.y, 0};
    float length = std::sqrt(to.x * to.x + to.y * to.y);
    // Landing on the target when it is within one step prevents overshooting and a division by
    // zero. Otherwise the offset is scaled to the step: offset (3, 4) has length 5, so a step of
    // 0.02 moves by (0.012, 0.016).
    if (length <= step) {
        me = {t.x, t.y, 0};
    } else {
        me = {me.x + to.x / length * step, me.y + to.y / length * step, 0};
    }
    // Positive when the companion is right of the target. Taken before the possible jump below, so
    // the facing follows the walk and not the jump.
    horizontal_index = me.x - t.x;
    if (isSetMargin && farFromTarget(me)) {
        me = {t.x - kBehindTarget, t.y, 0};
    }
    transform().SetPosition(me);
    if (!dirfectFlip && horizontal_index != 0) {
        bool ahead = horizontal_index > 0;
        // A scale of 4 faces left without isFlip and right with it. At x = 7 with the target at 3
        // the index is about 4, so an unflipped companion gets 4 and looks left, towards the
        // target.
        Face(ahead == isFlip ? -4.f : 4.f);
    }
}

} // namespace vesk
