/*
 * Drives the old man through callbacks: conversation hooks, animation events, UI events and tween
 * completions each start the next step. EndConversation is the hub, choosing between the lever
 * repair and the step stored in "oldManIndex". The repair runs as walk out, "repair" animation,
 * walk home, new conversation. The return to the cell runs as screen closed, clock, clock closed,
 * walk in. His talk trigger is shut during both the repair and the drone screen, and the last step
 * of each chain opens it again, so a chain that is cut short leaves him silent.
 */
#include "chapters/early/OldmanPrision.h"

#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/PageCurlBook.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(OldmanPrision, "OldmanPrision")

namespace {

using Status = GameManager::GameStatus;

void SetStatus(Status status) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = status;
    }
}

bool InPrison() {
    GameManager* gm = GameManager::Instance();
    // Checkpoint 10 still counts as prison, 11 does not; without a game manager the answer is
    // false.
    return gm && gm->GameIndex <= OldmanPrision::kLastPrisonCheckpoint;
}

PlayerController* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}

CameraEffectController* Effects() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

// Walks are one unit a second, over the plane distance at the start.
float WalkSeconds(const Transform& from, Vector3 to) {
    // Distance doubles as duration: from (0, 0) to (3, 4) is 5 units, so 5 seconds. Depth is
    // ignored because the walks keep to the plane.
    Vector3 at = from.position();
    return Vector2::Distance({at.x, at.y}, {to.x, to.y});
}

} // namespace

void OldmanPrision::Bind(ClassBuilder& b) {
    b.Field("repairPosition", &OldmanPrision::repairPosition);
    b.Method("EndConversation", &OldmanPrision::EndConversation);
    b.Method("MoveLever", &OldmanPrision::MoveLever);
    b.Method("setChessQuest", &OldmanPrision::setChessQuest);
    b.Method("EnableOldMan", &OldmanPrision::EnableOldMan);
    b.Method("MakeDrone", &OldmanPrision::MakeDrone);
    b.Method("SetTime", &OldmanPrision::SetTime);
    b.Method("RepariSound", &OldmanPrision::RepariSound);
    b.Method("RepairEnd", &OldmanPrision::RepairEnd);
}

void OldmanPrision::Awake() {
    spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
    boxCollider = gameObject().GetComponent<BoxCollider2D>();
    // The world position RepairEnd walks him back to, so it has to be taken before anything moves
    // him.
    initPos = transform().position();
}

void OldmanPrision::OnDestroy() {
    // Both events belong to other objects and hold handlers bound to this one, so a subscription
    // still pending must go with him.
    if (UIManager* ui = UIManager::Instance()) {
        ui->OnClosingTimeUIEventHandler.Remove(this, &OldmanPrision::UIManager_OnClosingTimeUIEventHandler);
    }
    if (CameraEffectController* effects = Effects()) {
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &OldmanPrision::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
}

// The "speed" parameter is set along with the state: 1 for "walking", 0 for "repair" and "idle".
void OldmanPrision::Play(const char* state, float speed) {
    if (Animator* animator = gameObject().GetComponent<Animator>()) {
        animator->Play(state);
        animator->SetFloat("speed", speed);
    }
}

void OldmanPrision::SetTalkable(bool on) {
    if (BoxCollider2D* box = boxCollider.Get()) {
        box->SetEnabled(on);
    }
}

// ---------------------------------------------------------------- end of his conversations

void OldmanPrision::EndConversation() {
    if (blever) {
        // The repair takes this whole end; an armed chess quest waits for the next one.
        blever = false;
        SetTalkable(false);
        StartRepair();
        return;
    }
    UIManager* ui = UIManager::Instance();
    TestCodeManager* tcm = TestCodeManager::Instance();
    const bool prison = InPrison();
    // Steps 2, 3, 5 and 6 act only up to the last prison checkpoint, while the tutorials of 1 and
    // 4 open at any time. Nothing here changes the variable, so a later talk that leaves it alone
    // runs the same step again.
    switch (world().Context<DialogueSystem>().GetVariableInt("oldManIndex")) {
    case 1:
        if (ui) {
            ui->SetWindowTutorial(2, kTutorialMargin);
        }
        break;
    case 2:
        if (prison) {
            MakeDrone();
        }
        break;
    case 3:
        if (prison && tcm) {
            tcm->GoTowork();
        }
        break;
    case 4:
        if (ui) {
            ui->SetWindowTutorial(3, kTutorialMargin);
        }
        break;
    case 5:
        if (prison) {
            StartSequence(SeaWorkEndRoutine(this));
        }
        break;
    case 6:
        if (prison && tcm) {
            tcm->Part1MainQUest(false);
        }
        break;
    default:
        break;
    }
    if (bChessQuest) {
        bChessQuest = false;
        if (tcm) {
            tcm->StartChessQuest();
        }
    }
    // The checkpoint is read again instead of reusing `prison`, so a change made by the step or
    // the chess quest above counts.
    if (ui && InPrison()) {
        ui->CheckQuestGuide();
    }
}

// ---------------------------------------------------------------- drone building

void OldmanPrision::MakeDrone() {
    // Only the sprite and trigger go off. The object stays active, so his handlers and sequences
    // can still run, and WalkInRoutine turns both back on.
    if (SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->SetEnabled(false);
    }
    SetTalkable(false);
    UIManager* ui = UIManager::Instance();
    if (GameObject* panel = ui ? ui->makeDronePanel.Get() : nullptr) {
        panel->SetActive(true);
    }
    if (PlayerController* player = Player()) {
        player->SetWorkingMotion(true);
    }
}

// ---------------------------------------------------------------- end of the sea work

Sequence OldmanPrision::SeaWorkEndRoutine(OldmanPrision*) {
    // The calendar stays up for 6 s, its closing animation gets 0.5 s, and the sea work is
    // completed at 6.5 s, after which the status is released.
    SetStatus(Status::DO_SOMETHING);
    UIManager* ui = UIManager::Instance();
    PageCurlBook* book = ui ? ui->weaworkCalenderbook.Get() : nullptr;
    Ref<GameObject> holder = book ? book->gameObject().parent() : nullptr;
    if (GameObject* s = holder.Get()) {
        s->SetActive(true);
    }
    co_await Wait(kCalendarSeconds);
    // Fetched again through the Ref because the holder may have been destroyed during the wait.
    if (GameObject* s = holder.Get()) {
        if (Animator* animator = s->GetComponent<Animator>()) {
            animator->Play("bookUIOff");
        }
    }
    co_await Wait(kCalendarCloseSeconds);
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->CompleteSeaWeed(); // "a year later"
    }
    SetStatus(Status::NOTING);
}

// ---------------------------------------------------------------- lever repair

void OldmanPrision::StartRepair() {
    // This status holds for the whole repair; OnBackFromRepair releases it.
    SetStatus(Status::DO_FORCE);
    transform().localScale = {-1, 1, 1};
    GameObject* spot = repairPosition.Get();
    if (!spot) {
        return;
    }
    // One duration serves both camera and walk, so they move at the same pace; the walk itself
    // starts 0.1 s after the camera.
    const float seconds = WalkSeconds(transform(), spot->transform().position());
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetCameraTargetXY(spot, seconds);
    }
    StartSequence(RepairWalkRoutine(this, seconds));
}

Sequence OldmanPrision::RepairWalkRoutine(OldmanPrision* self, float seconds) {
    co_await Wait(kRepairStartDelay);
    GameObject* goal = self->repairPosition.Get();
    if (!goal) {
        co_return;
    }
    self->Play("walking", 1);
    Vector3 at = goal->transform().position();
    // The tween's callback goes through a Ref, so it does nothing if he is destroyed before the
    // walk ends.
    Ref<OldmanPrision> me(self);
    // His own z is kept, so the walk does not change his depth.
    tween::Move(self->transform(), {at.x, at.y, self->transform().position().z}, seconds)
        .SetEase(Ease::Linear)
        .OnComplete([me] {
            if (OldmanPrision* man = me.Get()) {
                man->OnRepairPositionReached();
            }
        });
}

// Nothing here leads on to the walk home: that waits for the "repair" animation to call RepairEnd,
// so the clip has to keep that event.
void OldmanPrision::OnRepairPositionReached() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetCameraTargetXY(&gameObject(), kCameraBackToHim);
    }
    transform().localScale = {1, 1, 1};
    Play("repair", 0);
}

void OldmanPrision::RepariSound() {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::HAMMER);
    }
}

void OldmanPrision::RepairEnd() {
    if (CameraEffectController* effects = Effects()) {
        effects->SetCompleteGameUI(languageController::ObjectName::lever);
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetSeaworkAnim(false, true);
    }
    transform().localScale = {1, 1, 1};
    Play("walking", 1);
    Ref<OldmanPrision> me(this);
    // The duration is measured from where he stands now, which keeps the way home at one unit a
    // second too.
    tween::Move(transform(), initPos, WalkSeconds(transform(), initPos))
        .SetEase(Ease::Linear)
        .OnComplete([me] {
            if (OldmanPrision* man = me.Get()) {
                man->OnBackFromRepair();
            }
        });
}

void OldmanPrision::OnBackFromRepair() {
    SetStatus(Status::NOTING);
    Play("idle", 0);
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetPlayerCamera_X_Y(kCameraBackToPlayer);
    }
    // Started from code because his trigger is still off; TalkAgainRoutine opens it 1.5 s later,
    // so the player cannot start a second talk on top of this one at once.
    world().Context<DialogueSystem>().StartConversation("oldManLever", &transform());
    StartSequence(TalkAgainRoutine(this));
}

Sequence OldmanPrision::TalkAgainRoutine(OldmanPrision* self) {
    co_await Wait(kTalkAgainAfter);
    self->SetTalkable(true);
}

// ---------------------------------------------------------------- walk back into the cell

void OldmanPrision::EnableOldMan() {
    // Only arms the chain: the clock starts once the camera effect reports that its screen has
    // closed.
    if (CameraEffectController* effects = Effects()) {
        effects->OnCloseCompleteUIEventHandler.Add(
            this, &OldmanPrision::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
}

void OldmanPrision::CameraEffectController_OnCloseCompleteUIEventHandler() {
    if (CameraEffectController* effects = Effects()) {
        // Removing itself makes the handler run once per EnableOldMan; otherwise later closings of
        // other screens would start the clock as well.
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &OldmanPrision::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
    SetTime();
}

void OldmanPrision::SetTime() {
    if (UIManager* ui = UIManager::Instance()) {
        // Subscribed before the clock is started, so its closing cannot be missed.
        ui->OnClosingTimeUIEventHandler.Add(this, &OldmanPrision::UIManager_OnClosingTimeUIEventHandler);
    }
    StartSequence(ClockRoutine(this));
}

Sequence OldmanPrision::ClockRoutine(OldmanPrision*) {
    co_await Wait(kClockDelay);
    if (PlayerController* player = Player()) {
        player->SetForceIdle();
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetTimeUI(kClockTime);
    }
}

void OldmanPrision::UIManager_OnClosingTimeUIEventHandler() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->OnClosingTimeUIEventHandler.Remove(this, &OldmanPrision::UIManager_OnClosingTimeUIEventHandler);
    }
    if (walkingIn_) {
        return;
    }
    // Held until the walk's completion callback clears it, which covers the delay as well as the
    // walk.
    walkingIn_ = true;
    StartSequence(WalkInRoutine(this));
}

Sequence OldmanPrision::WalkInRoutine(OldmanPrision* self) {
    co_await Wait(kWalkInDelay);
    Transform& t = self->transform();
    t.localScale = {1, 1, 1};
    self->Play("walking", 1);
    if (SpriteRenderer* sprite = self->spriteRenderer.Get()) {
        sprite->SetEnabled(true);
    }
    // The target is his current local x, and he is set 0.825 to its right before walking: with
    // home at 2 he starts at 2.825 and takes 4 s to get back. No wait lies between showing the
    // sprite and this shift, so he is not drawn at home first.
    const float home = t.localPosition.x;
    t.localPosition.x = home + kWalkInDistance;
    Ref<OldmanPrision> me(self);
    tween::LocalMoveX(t, home, kWalkInSeconds).SetEase(Ease::Linear).OnComplete([me] {
        if (OldmanPrision* man = me.Get()) {
            man->Play("idle", 0);
            man->SetTalkable(true);
            man->walkingIn_ = false;
        }
    });
}

} // namespace vesk
