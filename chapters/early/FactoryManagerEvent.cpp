/*
 * Stages figures that walk in to talk or walk off after talking. For a walk-in, EventStart runs a
 * timed sequence, Update then moves the figure left until its sensor finds something and the
 * dialogue begins, and MoveFactoryManagerRoom changes the room and hides it. The quest figure goes
 * the other way: its talk ends first, then it walks left out of view. In both, bMoveStart hands
 * control from the sequence to Update.
 */
#include "chapters/early/FactoryManagerEvent.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Sensor2D.h"
#include "platform/render/Animator.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FactoryManagerWalkIn, "FactoryManagerWalkIn")
VESK_DEFINE_COMPONENT(FactoryManagerEvent_1, "FactoryManagerEvent_1")
VESK_DEFINE_COMPONENT(FactoryManagerEvent_2, "FactoryManagerEvent_2")
VESK_DEFINE_COMPONENT(FactoryManagerEvent_Quest, "FactoryManagerEvent_Quest")

namespace {

using Status = GameManager::GameStatus;
using Room = GameManager::RoomPosition;

void SetSpeed(Animator* a, float speed) {
    if (a) {
        a->SetFloat("speed", speed);
    }
}

} // namespace

void FactoryManagerWalkIn::Bind(ClassBuilder& b) {
    b.Required("dialogue", &FactoryManagerWalkIn::dialogue);
    b.Required("RaySensorFindPlayer", &FactoryManagerWalkIn::RaySensorFindPlayer);
    b.Required("movePos", &FactoryManagerWalkIn::movePos);
    b.Method("EventStart", &FactoryManagerWalkIn::EventStart);
    b.Method("MoveFactoryManagerRoom", &FactoryManagerWalkIn::MoveFactoryManagerRoom);
    b.Plays("", {"speed", "idle"});
}

void FactoryManagerWalkIn::Awake() {
    const Vector3 at = transform().localPosition;
    initPos = Vector2{at.x, at.y};
    remembered_ = true;
    animator = gameObject().GetComponent<Animator>();
}

void FactoryManagerWalkIn::OnEnable() {
    // The walk changes localPosition, so each enable after Awake puts the figure back at its
    // start. A stored x of 0 counts as nothing to restore.
    if (remembered_ && initPos.x != 0) {
        transform().localPosition = Vector3{initPos.x, initPos.y, 0};
    }
}

void FactoryManagerWalkIn::EventStart() {
    // The status changes at once, not after the waits, so it already holds while the camera pans
    // to the figure.
    story::SetStatus(Status::DO_SOMETHING);
    StartSequence(WalkIn(this));
}

Sequence FactoryManagerWalkIn::WalkIn(FactoryManagerWalkIn* self) {
    co_await Wait(self->FirstWait());
    story::PanTo(&self->gameObject(), 0.5f);
    co_await Wait(1.5);
    // The animation and the movement are switched on together, FirstWait plus 1.5 seconds after
    // EventStart.
    SetSpeed(self->animator.Get(), 1);
    self->bMoveStart = true;
}

void FactoryManagerWalkIn::Update() {
    if (!bMoveStart) {
        return;
    }
    RaySensor2D* sensor = RaySensorFindPlayer.Get();
    // Any detected object ends the walk; what may be detected is up to the sensor.
    if (sensor && !sensor->DetectedObjects().empty()) {
        SetSpeed(animator.Get(), 0);
        if (IdlesOnArrival() && animator) {
            animator->Play("idle");
        }
        // Cleared as the talk starts, so the next frame does not start it again while the sensor
        // still sees the player.
        bMoveStart = false;
        if (ConversationTrigger* talk = dialogue.Get()) {
            talk->StartConversation(&transform());
        }
    }
    // The frame that finds the player still takes its step.
    transform().localPosition.x -= world().time().deltaTime;
}

void FactoryManagerWalkIn::MoveFactoryManagerRoom() {
    if (UIManager* ui = story::Ui()) {
        ui->SetScenesChangeViewEnable(languageController::SceneTextType::factorymanagerroom, movePos.Get(),
                                      4);
    }
    if (GameManager* gm = story::GM()) {
        gm->roomPosition = Room::factorymanagerroom;
        const auto room = static_cast<size_t>(Room::factorymanagerroom);
        // The room number is used as an index, so it is checked against the list's size before the
        // write.
        if (MarksRoomVisited() && room < gm->RoomCome.size()) {
            gm->RoomCome[room] = 1;
        }
    }
    gameObject().SetActive(false);
}

// After the checkpoint is restored: he waits only at the checkpoint after the delivery.
void FactoryManagerEvent_1::Start() {
    GameManager* gm = story::GM();
    // A missing game manager hides him too, as the checkpoint is then unknown.
    if (!gm || gm->GameIndex != kShownIndex) {
        gameObject().SetActive(false);
    }
}

// ---------------------------------------------------------------- quest figure

void FactoryManagerEvent_Quest::Bind(ClassBuilder& b) {
    b.Method("EndConversationEvent", &FactoryManagerEvent_Quest::EndConversationEvent);
    b.Plays("", {"speed"});
}

void FactoryManagerEvent_Quest::Awake() {
    animator = gameObject().GetComponent<Animator>();
}

void FactoryManagerEvent_Quest::EndConversationEvent() {
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->GetFactoryManagerQeust(false);
    }
    UIManager* ui = story::Ui();
    languageController* lc = story::Language();
    // The alert needs both the UI and the language text; without them the walk-off still starts.
    if (ui && lc) {
        ui->ShowAlert(lc->setAlert(languageController::ObjectName::quest));
    }
    StartSequence(WalkOff(this));
}

Sequence FactoryManagerEvent_Quest::WalkOff(FactoryManagerEvent_Quest* self) {
    co_await Wait(1.5);
    SetSpeed(self->animator.Get(), 1);
    self->bMoveStart = true;
}

void FactoryManagerEvent_Quest::Update() {
    if (!bMoveStart) {
        return;
    }
    // One unit per second to the left, so a figure 3 units right of kGoneX is gone after about 3
    // seconds.
    transform().localPosition.x -= world().time().deltaTime;
    if (transform().localPosition.x < kGoneX) {
        // Cleared before hiding, so the figure does not walk on by itself if it is shown again.
        bMoveStart = false;
        gameObject().SetActive(false);
    }
}

} // namespace vesk
