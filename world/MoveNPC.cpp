/*
 * Walks a character along its waypoints, with pauses for a work animation. Enabling starts the
 * walk and a sampler that turns the character by its movement; disabling stops it and puts it back
 * at its start position. bMove is true while the character stands, and OnAnimatorMove turns it
 * into the animator's speed. SetWorking and EndOfWork bracket each spell of work.
 */
#include "world/MoveNPC.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/WaypointMover.h"

namespace vesk {

VESK_DEFINE_COMPONENT(MoveNPC, "MoveNPC")

void MoveNPC::Bind(ClassBuilder& b) {
    b.Field("isWorking", &MoveNPC::isWorking);
    b.Method("Stop", &MoveNPC::Stop);
    b.Method("reStart", &MoveNPC::reStart);
    b.Method("SetWorking", &MoveNPC::SetWorking);
    b.Plays("", {"isWorking"});
}

// Called from several entry points because OnEnable may need the components before Start has run.
// The listener is added only when the animator is first found, so repeated calls don't double it.
void MoveNPC::Fetch() {
    if (!animator) {
        animator = gameObject().GetComponentInChildren<Animator>(true);
        if (Animator* a = animator.Get()) {
            a->onAnimatorMove.Add(this, &MoveNPC::OnAnimatorMove);
        }
    }
    if (!move) {
        move = GetComponent<WaypointMover>();
    }
}

void MoveNPC::Start() {
    Fetch();
}

void MoveNPC::OnEnable() {
    // Taken once, at the first enabling, so later ones keep the same home for Stop to return to.
    if (!started_) {
        // The start position is taken before the first walk.
        Vector3 p = transform().position();
        InitPos = {p.x, p.y};
        started_ = true;
    }
    isStop = false;
    StartSequence(FacingSampler(this));
    reStart();
}

void MoveNPC::OnDisable() {
    Stop();
}

void MoveNPC::OnDestroy() {
    if (Animator* a = animator.Get()) {
        a->onAnimatorMove.Remove(this, &MoveNPC::OnAnimatorMove);
    }
}

void MoveNPC::Stop() {
    isStop = true;
    bMove = true;
    Fetch();
    if (Animator* a = animator.Get()) {
        a->SetFloat("speed", 0);
    }
    if (WaypointMover* m = move.Get()) {
        // Reset together with the position, so the next walk begins at the first waypoint from the
        // start position.
        m->startPoint = 0;
    }
    transform().SetPosition({InitPos.x, InitPos.y, 0});
    if (WaypointMover* m = move.Get()) {
        m->Stop();
    }
}

void MoveNPC::reStart() {
    isStop = false;
    bMove = false;
    Fetch();
    if (WaypointMover* m = move.Get()) {
        m->StartMove();
    }
}

void MoveNPC::OnAnimatorMove(const std::string&, float) {
    if (Animator* a = animator.Get()) {
        a->SetFloat("speed", bMove ? 0.f : 1.f);
    }
}

void MoveNPC::SetWorking() {
    // Does nothing for characters not set up to work, or while a spell of work is under way.
    if (!isWorking || bWorking) {
        return;
    }
    Fetch();
    if (Animator* a = animator.Get()) {
        a->SetFloat("speed", 0);
        a->SetBool("isWorking", true);
    }
    // Paused, not stopped: the walk goes on from where the work began.
    if (WaypointMover* m = move.Get()) {
        m->Pause();
    }
    // Without an active object no timer is started to end the work.
    if (gameObject().ActiveInHierarchy()) {
        StartSequence(EndOfWork(this));
    }
    bWorking = true;
    bMove = true;
}

Sequence MoveNPC::FacingSampler(MoveNPC* self) {
    for (;;) {
        Vector3 p = self->transform().position();
        self->prePos = {p.x, p.y};
        co_await Wait(0.05);
        float x = self->transform().position().x;
        // Compares x across 0.05 seconds: from 2.0 to 2.1 gives -4, back to 2.0 gives 4. An
        // unchanged x counts as moving right, so a standing character also gets -4.
        self->transform().localScale = {self->prePos.x <= x ? -4.f : 4.f, 4, 4};
    }
}

Sequence MoveNPC::EndOfWork(MoveNPC* self) {
    int seconds = self->world().random().Range(3, 10);
    co_await Wait(seconds);
    // The object may have been deactivated during the wait; the walk must not be resumed then.
    if (!self->gameObject().ActiveInHierarchy()) {
        co_return;
    }
    if (Animator* a = self->animator.Get()) {
        a->SetBool("isWorking", false);
    }
    if (WaypointMover* m = self->move.Get()) {
        m->Resume();
    }
    self->bMove = false;
    // The walk is already running again, but bWorking stays set for one more second, so a new
    // SetWorking call can't halt it at once.
    co_await Wait(1);
    self->bWorking = false;
}

} // namespace vesk
