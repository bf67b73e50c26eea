/*
 * Moves an NPC along local x in separate walks. FixedUpdate draws the start and the target, Update
 * carries the walk out, and bMove passes control between them.
 */
#include "world/RandomMoveNPC.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(RandomMoveNPC, "RandomMoveNPC")

void RandomMoveNPC::Bind(ClassBuilder& b) {
    b.Field("isEvent", &RandomMoveNPC::isEvent);
    b.Field("Minx", &RandomMoveNPC::Minx);
    b.Field("Maxx", &RandomMoveNPC::Maxx);
    b.Field("speed", &RandomMoveNPC::speed);
    b.Field("forcePause", &RandomMoveNPC::forcePause);
    b.Field("moveRand", &RandomMoveNPC::moveRand);
    b.Field("bMove", &RandomMoveNPC::bMove);
    b.Plays("", {"walking", "idle"});
}

Animator* RandomMoveNPC::Anim() {
    if (!animator) {
        animator = GetComponent<Animator>();
    }
    return animator.Get();
}

void RandomMoveNPC::FaceTarget() {
    transform().localScale = {moveRand > transform().localPosition.x ? -4.f : 4.f, 4, 4};
}

void RandomMoveNPC::FixedUpdate() {
    // A pause set during a walk does not stop it; Update still finishes that walk.
    if (forcePause || bMove) {
        return;
    }
    Random& random = world().random();
    int r = random.Range(150, 500);
    // One value out of about r wins, so the chance per fixed step lies between roughly 1 in 150
    // and 1 in 500.
    if (random.Range(1, r) != 5) {
        return;
    }
    moveRand = random.Range(Minx, Maxx);
    moveVector = {moveRand, transform().localPosition.y};
    FaceTarget();
    bMove = true;
}

void RandomMoveNPC::Update() {
    if (!bMove) {
        return;
    }
    FaceTarget();
    if (Animator* a = Anim()) {
        a->Play("walking");
    }
    Vector3& p = transform().localPosition;
    float step = speed * world().time().deltaTime;
    float dx = moveRand - p.x;
    // The last step is cut to the remaining distance: with 0.3 left and a step of 0.5 the NPC
    // lands on the target and does not overshoot by 0.2.
    p.x += std::fabs(dx) <= step ? dx : (dx > 0 ? step : -step);
    p.z = 0;
    if (std::fabs(p.x - moveVector.x) <= 0.1f) {
        bMove = false;
        if (Animator* a = Anim()) {
            a->Play("idle");
        }
        // Raised after bMove is cleared, so a listener finds the NPC at rest and can begin another
        // walk.
        OnCompleteMoveEventHandler.Raise();
    }
}

} // namespace vesk
