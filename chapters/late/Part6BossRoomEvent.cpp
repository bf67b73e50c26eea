/*
 * Stages the boss-room duel as a chain of walks and timed sequences. StartEvent sends the villain
 * to the first mark, his arrival leads to the bodyguard's death, and the player is then walked to
 * that same mark, where the panel opens. Shoot takes the answer and picks the ending: a win leads
 * into the conversation, a loss sets the room up again through TestCodeManager. The trigger
 * collider, armed by StartEvent, starts the same conversation when the player enters it. The
 * villain and the cult are looked up through UIManager at each use.
 */
#include "chapters/late/Part6BossRoomEvent.h"

#include "chapters/late/Part6Stage.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part6BossRoomEvent, "Part6BossRoomEvent")

namespace {

using Sounds = SoundsManager::SoundsType;

GameManager* GM() {
    return GameManager::Instance();
}

GameObject* Villain() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Part6_Ememy.Get() : nullptr;
}

GameObject* Cult() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Part6_Cult.Get() : nullptr;
}

// Null without a GameManager or a controller; Quake and Glitch then do nothing, and the scene runs
// on without the effect.
CameraEffectController* Fx() {
    GameManager* gm = GM();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

void Quake(float t) {
    if (CameraEffectController* fx = Fx()) {
        fx->SetEarthQuake(t);
    }
}

void Glitch(bool on) {
    if (CameraEffectController* fx = Fx()) {
        fx->SetGlitch(on);
    }
}

void Play(const Ref<Animator>& a, const char* state) {
    if (Animator* anim = a.Get()) {
        anim->Play(state);
    }
}

} // namespace

void Part6BossRoomEvent::Bind(ClassBuilder& b) {
    b.Required("systemTrigger", &Part6BossRoomEvent::systemTrigger);
    b.Required("DoorAnim", &Part6BossRoomEvent::DoorAnim);
    b.Required("EventPos_1", &Part6BossRoomEvent::EventPos_1);
    b.Required("EventPos_2", &Part6BossRoomEvent::EventPos_2);
    b.Required("BodyGuard", &Part6BossRoomEvent::BodyGuard);
    b.Required("GunGameUI", &Part6BossRoomEvent::GunGameUI);
    b.Required("Boss1", &Part6BossRoomEvent::Boss1);
    b.Required("Boss2", &Part6BossRoomEvent::Boss2);
    // These match the states played on the two bound animators; keep them in step with the Play
    // calls.
    b.Plays("DoorAnim", {"event", "idle"});
    b.Plays("BodyGuard", {"idle", "dead"});
    b.Method("StartEvent", &Part6BossRoomEvent::StartEvent);
    b.Method("Shoot", &Part6BossRoomEvent::Shoot);
    b.Method("SetInit", &Part6BossRoomEvent::SetInit);
}

void Part6BossRoomEvent::Start() {
    SetInit();
}

void Part6BossRoomEvent::SetInit() {
    Play(DoorAnim, "idle");
}

void Part6BossRoomEvent::SetTrigger(bool on) {
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) {
        box->SetEnabled(on);
    }
}

void Part6BossRoomEvent::StartEvent() {
    Play(DoorAnim, "event");
    stage::Sound(Sounds::LeaderRoom_Door);
    // Undoes the dead state that DeadRoutine leaves behind, so the event can be run again.
    Play(BodyGuard, "idle");
    // OnTriggerEnter2D switches the collider off after one use, and this arms it again.
    SetTrigger(true);
    GameObject* villain = Villain();
    GameObject* mark = EventPos_1.Get();
    if (!villain || !mark) {
        return;
    }
    // The walk may outlast the component, so the callback holds a Ref and tests it on arrival.
    Ref<Part6BossRoomEvent> self(this);
    stage::WalkAtPace(villain, mark->transform().position(), 1, [self] {
        if (Part6BossRoomEvent* e = self.Get()) {
            e->OnCompleteMoveEnmey();
        }
    });
}

void Part6BossRoomEvent::OnCompleteMoveEnmey() {
    stage::Sound(Sounds::traumaSound);
    stage::Play(Villain(), "Gun");
    stage::Sound(Sounds::gunInit);
    // Stays on through the standoff until Shoot accepts an answer.
    Glitch(true);
    StartSequence(DeadRoutine(this));
}

Sequence Part6BossRoomEvent::DeadRoutine(Part6BossRoomEvent* self) {
    // The shot comes 0.4 after the gun is drawn, and the villain leaves 1.4 after the shot.
    co_await Wait(0.4f);
    stage::Sound(Sounds::gunShot);
    Play(self->BodyGuard, "dead");
    Quake(0.4f);
    co_await Wait(1);
    stage::Speed(Villain(), 1);
    co_await Wait(0.4f);
    if (GameObject* second = self->EventPos_2.Get()) {
        // Both walks start together: the villain moves on to the second mark while the player
        // heads for the first, which he has just left. His arrival only returns the camera; the
        // player's arrival opens the duel.
        stage::WalkAtPace(Villain(), second->transform().position(), 1, [] {
            if (GameManager* gm = GM()) {
                gm->SetPlayerCamera(1);
            }
        });
    }
    GameManager* gm = GM();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    GameObject* first = self->EventPos_1.Get();
    // Tested before forceMove is set, so leaving here does not leave the player under forced
    // movement.
    if (!player || !first) {
        co_return;
    }
    if (PlayerController* pc = stage::Player()) {
        pc->forceMove = true;
    }
    Ref<Part6BossRoomEvent> ref(self);
    stage::WalkAtPace(player, first->transform().position(), 1, [ref] {
        // Control is given back even if this component has gone, but the duel opens only while it
        // still exists.
        Part6BossRoomEvent* e = ref.Get();
        if (PlayerController* pc = stage::Player()) {
            pc->forceMove = false;
            pc->SetForceIdle();
            if (e) {
                // Set before the panel is shown, so an answer is accepted as soon as the panel can
                // be tapped.
                e->duelOpen_ = true;
                if (GameObject* panel = e->GunGameUI.Get()) {
                    panel->SetActive(true);
                }
            }
            pc->GunStart_Motion();
        }
    });
}

void Part6BossRoomEvent::Shoot(bool isShoot) {
    // The duel takes its first answer; a second tap while the panel closes is ignored.
    if (!duelOpen_) {
        return;
    }
    // Closed before anything else happens: Shoot(true) followed by Shoot(false) runs DieEnemy
    // alone.
    duelOpen_ = false;
    Glitch(false);
    boolKillEnmey = isShoot;
    if (GameObject* panel = GunGameUI.Get()) {
        stage::Play(panel, "GunshootpoolOff");
    }
    // True means the player fired and the villain falls; false means the villain fires first.
    StartSequence(isShoot ? DieEnemy(this) : DiePlayer(this));
}

Sequence Part6BossRoomEvent::DieEnemy(Part6BossRoomEvent* self) {
    // Counted from the answer, the shot comes at 0.2, the camera turns at 0.6, the villain falls
    // at 0.8 and the talk starts at 2.8.
    co_await Wait(0.2f);
    if (PlayerController* pc = stage::Player()) {
        pc->ShootGun();
    }
    stage::Sound(Sounds::gunShot);
    co_await Wait(0.4f);
    if (GameManager* gm = GM()) {
        gm->SetCameraTarget(Villain(), 0.5f);
    }
    co_await Wait(0.2f);
    stage::Play(Villain(), "dead_back");
    Quake(0.2f);
    co_await Wait(2);
    if (GameManager* gm = GM()) {
        gm->SetPlayerCamera(1);
    }
    self->StartTalk();
    // Written after StartTalk, so NOTING is the last status this sequence sets.
    if (GameManager* gm = GM()) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
}

// The camera is on the villain for his shot at 0.6 and is sent back to the player before he falls
// at 0.8.
Sequence Part6BossRoomEvent::DiePlayer(Part6BossRoomEvent* self) {
    co_await Wait(0.2f);
    if (GameManager* gm = GM()) {
        gm->SetCameraTarget(Villain(), 0.5f);
    }
    stage::Face(Villain(), 4);
    stage::Play(Villain(), "Gun");
    stage::Sound(Sounds::gunInit);
    co_await Wait(0.4f);
    stage::Sound(Sounds::gunShot);
    if (GameManager* gm = GM()) {
        gm->SetPlayerCamera(0.5f);
    }
    co_await Wait(0.2f);
    if (PlayerController* pc = stage::Player()) {
        pc->Dead_2();
    }
    Quake(0.2f);
    co_await Wait(1.5f);
    // The door returns to its SetInit state before the boss room is started again, so the next
    // StartEvent can open it afresh.
    Play(self->DoorAnim, "idle");
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->StartPart6_BossRoom(true);
    }
}

// Goes straight to the DialogueSystem so that the cult's transform can be passed, or null without
// one. With no trigger there is no conversation to start.
void Part6BossRoomEvent::StartTalk() {
    ConversationTrigger* trigger = systemTrigger.Get();
    GameObject* cult = Cult();
    if (trigger) {
        world().Context<DialogueSystem>().StartConversation(trigger->conversation,
                                                            cult ? &cult->transform() : nullptr);
    }
}

void Part6BossRoomEvent::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag("player")) {
        return;
    }
    if (PlayerController* pc = stage::Player()) {
        pc->SetForceIdle();
    }
    // Switched off before the talk, so stepping out and in again does not restart it. It stays off
    // until the next StartEvent.
    SetTrigger(false);
    stage::SetRouteACounter(world(), 25);
    StartTalk();
    if (GameManager* gm = GM()) {
        gm->SetCameraTarget(Boss1.Get(), 1);
    }
}

} // namespace vesk
