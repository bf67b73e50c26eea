/*
 * Collects the choices made during one talk as flags and acts on them together when
 * CheckEndConversation is called. That method clears each flag as it uses it, then starts chapter
 * 5 or the death sequence. DieRoutine runs for twelve seconds in all (4 + 3 + 3 + 2) and sets
 * death on the way. FixedUpdate reads death on each step and keeps the Controller object hidden
 * from then on.
 */
#include "chapters/late/ColleagueFactory.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ColleagueFactory, "ColleagueFactory")

namespace {
using Status = GameManager::GameStatus;
using Sound = SoundsManager::SoundsType;

// The camera-filter package's zoom toward the drinking man.
constexpr float kZoomX = 0.6f;
constexpr float kZoomY = 0.5f;
constexpr float kZoomTime = 15;
constexpr float kDrunkTime = 1.5f;
} // namespace

void ColleagueFactory::Bind(ClassBuilder& b) {
    b.Required("Controller", &ColleagueFactory::Controller);
    b.Required("DoorObject", &ColleagueFactory::DoorObject);
    b.Plays("", {"drink", "dead"});
    b.Method("SetGetPillQuest", &ColleagueFactory::SetGetPillQuest);
    b.Method("SelectFarmFriend", &ColleagueFactory::SelectFarmFriend);
    b.Method("SetDie", &ColleagueFactory::SetDie);
    b.Method("CheckEndConversation", &ColleagueFactory::CheckEndConversation);
}

void ColleagueFactory::Start() {
    animator = gameObject().GetComponent<Animator>();
    story::Show(gameObject().FindChild("NPCController"), true);
    death = false;
    story::Show(DoorObject.Get(), true);
}

// Visibility is worked out afresh on each step, so a change of isEscapeShip needs no event to
// reach the Controller. With no game manager it stays hidden.
void ColleagueFactory::FixedUpdate() {
    if (death) {
        story::Show(Controller.Get(), false);
        return;
    }
    GameManager* gm = story::GM();
    story::Show(Controller.Get(), gm && gm->data.isEscapeShip == kThroughTheFactory);
}

void ColleagueFactory::CheckEndConversation() {
    if (isGetPillQuest) {
        if (TestCodeManager* tcm = story::Tcm()) {
            tcm->StartGetFillQuest(false);
        }
        isGetPillQuest = false;
    }
    // This must come before the isDie check, because choosing the farm friend cancels a pending
    // death.
    if (isSelectFarm) {
        isSelectFarm = false;
        // He comes along on route A: a drink armed in the same talk must not kill him and hand the
        // lock and the camera to the factory's closing walk while the search room is being played.
        isDie = false;
        if (GameManager* gm = story::GM()) {
            gm->Part5_1Start();
        }
    }
    if (isDie) {
        isDie = false;
        story::SetStatus(Status::DO_FORCE);
        StartSequence(DieRoutine(this));
    }
}

Sequence ColleagueFactory::DieRoutine(ColleagueFactory* self) {
    if (UIManager* ui = story::Ui()) {
        ui->SetBottomRect(false);
    }
    CameraEffectController* effects = story::Effects();
    if (effects) {
        effects->Zoom(kZoomX, kZoomY, kZoomTime);
    }
    if (Animator* a = self->animator.Get()) {
        a->Play("drink");
    }
    story::Sound(Sound::Drink);
    co_await Wait(4);

    if (effects) {
        // The routine is started on the effects controller and not awaited, so the bubbles below
        // keep their own timing while it runs.
        effects->StartSequence(CameraEffectController::DrunkRoutine(effects, kDrunkTime));
    }
    languageController* language = story::Language();
    if (language) {
        story::Bubble(&self->gameObject(), language->GetColleagueDieText(0), kBubbleMargin, kBubbleTime);
    }
    co_await Wait(3);

    // The waits stand outside these checks, so the scene keeps its length even without texts.
    if (language) {
        story::Bubble(&self->gameObject(), language->GetColleagueDieText(1), kBubbleMargin, kBubbleTime);
    }
    co_await Wait(3);

    if (Animator* a = self->animator.Get()) {
        a->Play("dead");
    }
    story::Sound(Sound::Body);
    // Set once "dead" is playing: the Controller goes at the next FixedUpdate, while the door
    // stays for two more seconds.
    self->death = true;
    co_await Wait(2);

    story::Show(self->DoorObject.Get(), false);
    if (GameManager* gm = story::GM()) {
        gm->StartPart4Ending_LamptownManager();
    }
}

} // namespace vesk
