/*
 * Walks the manager along local x, driven by flags that conversations set and Update reads.
 * bMoveStart lets him step, bMoveBack picks the direction, and bMoveOrigin marks the later return,
 * which ignores the player. MoveBack or setMoveOrigin has to come before MoveBackStart or
 * EndMoveStart, since each starter returns at once when its flag is unset. The sugar game has its
 * own flag and touches no walking state.
 */
#include "chapters/early/WarehouseManger.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Sensor2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "presentation/UIManager.h"
#include "world/NPCController.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(WarehouseManger, "WarehouseManger")

namespace {
bool Sees(const Ref<RaySensor2D>& sensor) {
    RaySensor2D* s = sensor.Get();
    return s && !s->DetectedObjects().empty();
}
} // namespace

void WarehouseManger::Bind(ClassBuilder& b) {
    b.Field("InitPos", &WarehouseManger::InitPos);
    b.Field("RaySensorFindPlayer", &WarehouseManger::RaySensorFindPlayer);
    b.Field("RaySensorFindDoor", &WarehouseManger::RaySensorFindDoor);
    b.Method("MoveStart", &WarehouseManger::MoveStart);
    b.Method("MoveBack", &WarehouseManger::MoveBack);
    b.Method("MoveBackStart", &WarehouseManger::MoveBackStart);
    b.Method("setMoveOrigin", &WarehouseManger::setMoveOrigin);
    b.Method("EndMoveStart", &WarehouseManger::EndMoveStart);
    b.Method("SetMoveFalse", &WarehouseManger::SetMoveFalse);
    b.Method("SugarGameStart", &WarehouseManger::SugarGameStart);
    b.Method("EndConverstaion_Sugar", &WarehouseManger::EndConverstaion_Sugar);
    b.Plays("", {"idle", "walking"});
}

void WarehouseManger::Awake() {
    pCController = gameObject().GetComponent<NPCController>();
    if (!pCController) {
        pCController = gameObject().GetComponentInChildren<NPCController>(true);
    }
    animator = gameObject().GetComponent<Animator>();
}

// Drops the walk flags so he does not resume stepping when enabled again; bForceStop and
// bSugarGame survive.
void WarehouseManger::OnDisable() {
    bMoveStart = false;
    bMoveBack = false;
    bMoveOrigin = false;
}

void WarehouseManger::Play(const char* state) {
    if (Animator* a = animator.Get()) {
        a->Play(state);
    }
}

void WarehouseManger::SetScale(float x) {
    // Only x changes sign: 4 for walks toward negative x, while -4 mirrors him for walks toward
    // positive x.
    transform().localScale = {x, kScale, kScale};
}

void WarehouseManger::Update() {
    if (!bMoveStart) {
        return;
    }
    if (!bMoveBack) {
        // With bMoveOrigin set the player sensor is ignored, so the return walk passes him without
        // forcing the talk again.
        if (Sees(RaySensorFindPlayer) && !bMoveOrigin) {
            if (NPCController* talk = pCController.Get()) {
                talk->ForceConversation();
            }
            Play("idle");
            bMoveStart = false;
        }
    } else if (Sees(RaySensorFindDoor)) {
        // bMoveStart is not cleared in this case: he keeps walking, and the status is set again on
        // each frame that sees the door.
        if (bMoveOrigin) {
            story::SetStatus(GameManager::GameStatus::DO_SOMETHING);
        } else {
            ArrivedAtDoor();
        }
    }
    // The frame that stops him still takes its step.
    const float step = world().time().deltaTime;
    // bMoveBack gives the sign: at a deltaTime of 0.02 he moves +0.02 going back, otherwise -0.02.
    transform().localPosition.x += bMoveBack ? step : -step;
}

void WarehouseManger::ArrivedAtDoor() {
    Play("idle");
    bMoveStart = false;
    story::SetStatus(GameManager::GameStatus::NOTING);
    story::PanToPlayer(kPanSeconds);
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->warehouseInitConversationEnd(false);
    }
    SetScale(kScale);
}

Sequence WarehouseManger::StartWalkRoutine(WarehouseManger* self, double delay) {
    co_await Wait(delay);
    self->Play("walking");
    self->bMoveStart = true;
}

void WarehouseManger::MoveStart() {
    // The pan takes half a second and the walk begins after one, so the camera is on him before he
    // sets off.
    story::PanTo(&gameObject(), kPanSeconds);
    StartSequence(StartWalkRoutine(this, kWalkDelay));
}

void WarehouseManger::MoveBackStart() {
    if (bForceStop || !bMoveBack) {
        return;
    }
    SetScale(-kScale);
    story::PanTo(&gameObject(), kPanSeconds);
    StartSequence(StartWalkRoutine(this, kWalkDelay));
}

void WarehouseManger::setMoveOrigin() {
    bMoveBack = false;
    bMoveOrigin = true;
}

void WarehouseManger::EndMoveStart() {
    if (bForceStop || !bMoveOrigin) {
        return;
    }
    // Stepping starts now, 0.1 seconds before the walking animation. Over ReturnRoutine's two
    // waits he covers about 4.1 units and is then placed on InitPos, which absorbs any drift.
    bMoveStart = true;
    SetScale(kScale);
    story::SetCollider(story::TalkCollider(gameObject()), false);
    StartSequence(ReturnRoutine(this));
}

Sequence WarehouseManger::ReturnRoutine(WarehouseManger* self) {
    co_await Wait(kReturnDelay);
    self->Play("walking");
    self->bMoveStart = true;
    co_await Wait(kReturnSeconds);
    self->Play("idle");
    story::PlaceAt(self->transform(), self->InitPos.Get());
    self->bMoveStart = false;
    story::SetCollider(story::TalkCollider(self->gameObject()), true);
    self->SetScale(-kScale);
    self->bMoveOrigin = false;
}

void WarehouseManger::SetMoveFalse() {
    // Nothing in this class clears bForceStop, so later MoveBackStart and EndMoveStart calls do
    // nothing; MoveStart does not check it.
    bForceStop = true;
    bMoveStart = false;
}

void WarehouseManger::EndConverstaion_Sugar() {
    if (!bSugarGame) {
        return;
    }
    // Cleared at once, so one SugarGameStart opens the game once, however many conversations end
    // later.
    bSugarGame = false;
    if (UIManager* ui = story::Ui()) {
        story::Show(ui->SugarFindGame.Get(), true);
    }
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) {
        sprite->SetEnabled(false);
    }
    story::SetCollider(story::TalkCollider(gameObject()), false);
    if (NPCController* talk = pCController.Get()) {
        story::Show(talk->uiElement.Get(), false);
    }
    if (PlayerController* player = story::Player()) {
        player->SetWorkingMotion(true);
    }
}

} // namespace vesk
