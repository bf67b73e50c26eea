/*
 * Plays the leader-room scene as a chain in which each walk's arrival starts the next step.
 * StartEvent opens the door and walks the hardware man to EventPos_1; his arrival runs
 * KillBodyGuard, whose ShootRoutine fires, sends him on to EventPos_2 and walks the player to the
 * spot he left. The player's arrival returns the camera, and a second later the game status is
 * released. Separately, the trigger that StartEvent switched on waits for the player and opens the
 * companion's talk.
 */
#include "chapters/late/BossRoom_EventPart6_2.h"

#include "chapters/late/Part6Stage.h"
#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(BossRoom_EventPart6_2, "BossRoom_EventPart6_2")

namespace {

using Sounds = SoundsManager::SoundsType;

GameManager* GM() {
    return GameManager::Instance();
}

// Looked up through the UIManager on each use; callers must allow for null.
GameObject* Hardware() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Part6_2Hardware.Get() : nullptr;
}

void Play(Animator* a, const char* state) {
    if (a) {
        a->Play(state);
    }
}

} // namespace

void BossRoom_EventPart6_2::Bind(ClassBuilder& b) {
    b.Required("DoorAnim", &BossRoom_EventPart6_2::DoorAnim);
    b.Required("BodyGuard", &BossRoom_EventPart6_2::BodyGuard);
    b.Required("EventPos_1", &BossRoom_EventPart6_2::EventPos_1);
    b.Required("EventPos_2", &BossRoom_EventPart6_2::EventPos_2);
    b.Required("Boss_1", &BossRoom_EventPart6_2::Boss_1);
    b.Required("Boss_2", &BossRoom_EventPart6_2::Boss_2);
    b.Plays("DoorAnim", {"event", "idle"});
    b.Plays("BodyGuard", {"idle", "dead"});
    b.Method("StartEvent", &BossRoom_EventPart6_2::StartEvent);
    b.Method("SetInit", &BossRoom_EventPart6_2::SetInit);
    b.Method("KillBodyGuard", &BossRoom_EventPart6_2::KillBodyGuard);
    b.Method("moveEnd", &BossRoom_EventPart6_2::moveEnd);
    b.Method("OnCompleteMovePlayer_1", &BossRoom_EventPart6_2::OnCompleteMovePlayer_1);
}

void BossRoom_EventPart6_2::Start() {
    trigger_ = Ref<BoxCollider2D>(gameObject().GetComponent<BoxCollider2D>());
}

void BossRoom_EventPart6_2::SetTrigger(bool on) {
    // Fetches the collider on demand, since StartEvent can be called before Start has filled the
    // reference.
    if (!trigger_) {
        trigger_ = Ref<BoxCollider2D>(gameObject().GetComponent<BoxCollider2D>());
    }
    if (BoxCollider2D* box = trigger_.Get()) {
        box->SetEnabled(on);
    }
}

void BossRoom_EventPart6_2::SetInit() {
    Play(DoorAnim.Get(), "idle");
}

void BossRoom_EventPart6_2::StartEvent() {
    Play(DoorAnim.Get(), "event");
    stage::Sound(Sounds::LeaderRoom_Door);
    GameObject* hardware = Hardware();
    // Without the man or the first position no walk begins, and since his arrival is what calls
    // KillBodyGuard, the shooting does not follow either.
    if (hardware && EventPos_1) {
        // The walk ends later, so the callback holds a Ref and checks it on arrival instead of
        // keeping a bare pointer to this component.
        Ref<BossRoom_EventPart6_2> self(this);
        stage::WalkAtPace(hardware, EventPos_1->position(), 1, [self] {
            if (BossRoom_EventPart6_2* e = self.Get()) {
                e->KillBodyGuard();
            }
        });
    }
    Play(BodyGuard.Get(), "idle");
    SetTrigger(true);
}

void BossRoom_EventPart6_2::KillBodyGuard() {
    GameObject* hardware = Hardware();
    // The walk is over, so his speed is zeroed before the gun animation takes over.
    stage::Speed(hardware, 0);
    stage::Play(hardware, "gun");
    stage::Sound(Sounds::gunInit);
    StartSequence(ShootRoutine(this));
}

Sequence BossRoom_EventPart6_2::ShootRoutine(BossRoom_EventPart6_2* self) {
    co_await Wait(0.5f);
    // The guard's death starts 0.1 s ahead of the shot animation, sound and shake.
    Play(self->BodyGuard.Get(), "dead");
    co_await Wait(0.1f);
    stage::Play(Hardware(), "shoot");
    stage::Sound(Sounds::gunShot);
    GameManager* gm = GM();
    if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
        fx->SetEarthQuake(0.4f);
    }
    co_await Wait(1);
    stage::Play(Hardware(), "gunEnd");
    co_await Wait(1);
    // Both walks start 2.6 s after the gun is drawn (0.5 + 0.1 + 1 + 1) and run side by side;
    // neither waits for the other.
    Ref<BossRoom_EventPart6_2> ref(self);
    if (GameObject* hardware = Hardware(); hardware && self->EventPos_2) {
        stage::WalkAtPace(hardware, self->EventPos_2->position(), 1, [ref] {
            if (BossRoom_EventPart6_2* e = ref.Get()) {
                e->moveEnd();
            }
        });
    }
    // Fetched again because two waits have passed since the last lookup.
    gm = GM();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    if (!player || !self->EventPos_1) {
        co_return;
    }
    if (PlayerController* pc = stage::Player()) {
        // Set before the walk and cleared in OnCompleteMovePlayer_1, so the forced state lasts
        // exactly as long as the scripted walk.
        pc->forceMove = true;
    }
    stage::WalkAtPace(player, self->EventPos_1->position(), 1, [ref] {
        if (BossRoom_EventPart6_2* e = ref.Get()) {
            e->OnCompleteMovePlayer_1();
        }
    });
}

void BossRoom_EventPart6_2::moveEnd() {
    stage::Speed(Hardware(), 0);
}

void BossRoom_EventPart6_2::OnCompleteMovePlayer_1() {
    if (PlayerController* pc = stage::Player()) {
        pc->forceMove = false;
        // Forced movement ends first, then the player is put into idle so that no walking pose
        // remains.
        pc->SetForceIdle();
    }
    if (GameManager* gm = GM()) {
        gm->SetPlayerCamera(1);
    }
    StartSequence(ReleaseRoutine(this));
}

Sequence BossRoom_EventPart6_2::ReleaseRoutine(BossRoom_EventPart6_2*) {
    // One second after the player arrives, the status goes back to NOTING.
    co_await Wait(1);
    if (GameManager* gm = GM()) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
}

void BossRoom_EventPart6_2::OnTriggerEnter2D(Collider2D& other) {
    // Other colliders, such as the hardware man's, must not use up the trigger.
    if (!other.CompareTag("player")) {
        return;
    }
    if (PlayerController* pc = stage::Player()) {
        pc->SetForceIdle();
    }
    // Switched off at the first entry, so the talk cannot restart until StartEvent arms the
    // trigger again.
    SetTrigger(false);
    stage::CompanionTalk(Hardware());
    if (GameManager* gm = GM()) {
        // A missing Boss_1 passes a null target.
        gm->SetCameraTarget(Boss_1 ? &Boss_1->gameObject() : nullptr, 1);
    }
}

} // namespace vesk
