/*
 * Takes the farm friend through his chapter steps, from kitchen and search room to pool, prison
 * and cliff. A step is a flag that EndConversation consumes when a talk is over; it then starts a
 * walk, a fade, a quest or a mini-game. Walks continue in arrival callbacks, and timed sequences
 * give the player control back once the camera has had time to return. The villain scene runs
 * apart from this: it pauses the current conversation, goes through two sequences joined by the
 * guest's move-end event, and resumes the conversation last.
 */
#include "chapters/late/Part5_1FarmFriend.h"

#include "chapters/late/Part5Scene.h"
#include "core/TestCodeManager.h"
#include "minigames/KitchenDetector.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "world/RandomMoveNPC.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part5_1FarmFriend, "Part5_1FarmFriend")

namespace {
using Status = GameManager::GameStatus;

constexpr float kPerCharacter = 0.1f;

// Null when no TestCodeManager exists, in which case the checkpoint calls are skipped and the
// steps still run.
TestCodeManager* Tcm() {
    return TestCodeManager::Instance();
}
} // namespace

void Part5_1FarmFriend::Bind(ClassBuilder& b) {
    b.Field("CliffPos", &Part5_1FarmFriend::CliffPos);
    b.RequiredFrom("WallColider", &Part5_1FarmFriend::WallColider, 706);
    b.Required("boxCollider", &Part5_1FarmFriend::boxCollider);
    b.RequiredFrom("EventView", &Part5_1FarmFriend::EventView, 702);
    b.RequiredFrom("UIElement", &Part5_1FarmFriend::UIElement, 702);
    b.RequiredFrom("SearchRoomMovePos", &Part5_1FarmFriend::SearchRoomMovePos, 701);
    b.RequiredFrom("Pool_TO_PrisonPos", &Part5_1FarmFriend::Pool_TO_PrisonPos, 705);
    b.RequiredFrom("Villain", &Part5_1FarmFriend::Villain, 702);
    b.RequiredFrom("NPC", &Part5_1FarmFriend::NPC, 702);
    b.RequiredFrom("movePoolPos", &Part5_1FarmFriend::movePoolPos, 704);
    b.RequiredFrom("cctvColider", &Part5_1FarmFriend::cctvColider, 706);
    b.Method("SetSearchRoomMove", &Part5_1FarmFriend::SetSearchRoomMove);
    b.Method("StartDrugQuest", &Part5_1FarmFriend::StartDrugQuest);
    b.Method("SetMovePool", &Part5_1FarmFriend::SetMovePool);
    b.Method("MoveDeadManQuest", &Part5_1FarmFriend::MoveDeadManQuest);
    b.Method("MovePrison", &Part5_1FarmFriend::MovePrison);
    b.Method("StartCCTVQuest", &Part5_1FarmFriend::StartCCTVQuest);
    b.Method("MoveCliff", &Part5_1FarmFriend::MoveCliff);
    b.Method("DisableRoutine", &Part5_1FarmFriend::DisableRoutine);
    b.Method("DisableKitchenRoutine", &Part5_1FarmFriend::DisableKitchenRoutine);
    b.Method("villainEventStart", &Part5_1FarmFriend::villainEventStart);
    b.Method("SetIdle", &Part5_1FarmFriend::SetIdle);
    b.Method("GunshootDirect", &Part5_1FarmFriend::GunshootDirect);
    b.Method("EndConversation", &Part5_1FarmFriend::EndConversation);
    b.Plays("", {"gun_shooting_direct"});
    b.Plays("Villain", {"event", "idle"});
    b.Plays("EventView", {"GetsubmarinKeyOff"});
}

void Part5_1FarmFriend::Start() {
    if (!animator) {
        animator = gameObject().GetComponent<Animator>();
    }
    // The villain stays hidden until StartVillainEvent shows him.
    part5::Show(Villain.Get(), false);
}

void Part5_1FarmFriend::Speed(float speed) {
    if (Animator* a = animator.Get()) {
        a->SetFloat("speed", speed);
    }
}

// Switches the collider he is talked to through; it is off during his walks so that he cannot be
// addressed on the way.
void Part5_1FarmFriend::TalkTrigger(bool enabled) {
    part5::Enable(boxCollider.Get(), enabled);
}

void Part5_1FarmFriend::SetIdle() {
    Speed(0);
}

void Part5_1FarmFriend::GunshootDirect() {
    Speed(0);
    if (Animator* a = animator.Get()) {
        a->Play("gun_shooting_direct");
    }
}

// The flags are tested one after another, not as alternatives, so two raised flags both run in the
// same call, in this order. Each is cleared before its step starts, so the end of a later talk
// does not repeat it.
void Part5_1FarmFriend::EndConversation() {
    GameObject* self = &gameObject();
    if (isKitchen) {
        isKitchen = false;
        // The fade lasts kFadeSeconds, 1 second, which is the first wait of KitchenGameRoutine, so
        // the camera leaves him once he is gone.
        part5::FadeOut(self);
        StartSequence(KitchenGameRoutine(this));
    }
    if (isAlhpa) {
        isAlhpa = false;
        part5::FadeOut(self);
        StartSequence(CliffGameRoutine(this));
    }
    if (isStartCCTV) {
        isStartCCTV = false;
        part5::SetStatus(Status::NOTING);
        if (TestCodeManager* tcm = Tcm()) {
            tcm->StartPart5_1StartCCTVQuest(false);
        }
        // CCTV::Start enables a console only when its quest is already active at that moment, so a
        // quest begun during the scene needs its collider turned on here.
        part5::Enable(cctvColider.Get(), true);
    }
    if (isSearchroomMove) {
        isSearchroomMove = false;
        TalkTrigger(false);
        // The target must be set: OnCompleteSearchRoomMove, called on arrival, is what makes him
        // talkable again.
        if (GameObject* to = SearchRoomMovePos.Get()) {
            Speed(1);
            part5::WalkTo(self, to->transform().position(), kSearchRoomWalk,
                          [this] { OnCompleteSearchRoomMove(); });
        }
        part5::Show(self->FindChild("NPCController"), false);
    }
    if (bStartDrugQuest) {
        bStartDrugQuest = false;
        if (TestCodeManager* tcm = Tcm()) {
            tcm->StartPart5_1StartDrugQuest(false);
        }
        part5::QuestAlert();
        part5::SetStatus(Status::NOTING);
    }
    if (isMovePool) {
        isMovePool = false;
        // Holds the player for the whole walk. Control comes back through onMoveComplete,
        // onCompleteColorChange and finally SetStateNoting.
        part5::SetStatus(Status::DO_FORCE);
        TalkTrigger(false);
        part5::ForceExit(self);
        Speed(1);
        // Following is turned off so that the tween alone decides where he goes.
        part5::Follow(self, false);
        part5::Face(self, -part5::kScale);
        if (Transform* to = movePoolPos.Get()) {
            part5::WalkToX(self, to->position().x, kPoolWalk, [this] { onMoveComplete(); });
        }
    }
    if (isDeadmanQuest) {
        isDeadmanQuest = false;
        part5::SetStatus(Status::NOTING);
        part5::Follow(self, false);
        if (TestCodeManager* tcm = Tcm()) {
            tcm->StartPart5_1StartDeadManMove(false);
        }
    }
    if (isMovePrision) {
        isMovePrision = false;
        TalkTrigger(false);
        part5::ForceExit(self);
        part5::SetStatus(Status::DO_FORCE);
        // WalkToX leaves the animation alone, so facing and "speed" are set by hand just below.
        if (Transform* to = Pool_TO_PrisonPos.Get()) {
            part5::WalkToX(self, to->position().x, kPrisonWalk, [this] { onCompleteMovePrison(); });
        }
        part5::Face(self, -part5::kScale);
        Speed(1);
    }
    if (isMoveCliff) {
        isMoveCliff = false;
        if (TestCodeManager* tcm = Tcm()) {
            tcm->StartPart5_1StartCCTVQuestComplete(false);
        }
        TalkTrigger(false);
        part5::Show(WallColider.Get(), false);
        part5::ForceExit(self);
        part5::SetStatus(Status::NOTING);
        // The prison walk ended with him faded out, so he must be made visible before he follows
        // the player again.
        part5::Opaque(self);
        part5::Follow(self, true);
        TalkTrigger(true);
    }
}

// Control returns at once here, while the camera is still on its 2 second way back; the pool and
// prison arrivals wait for it.
void Part5_1FarmFriend::OnCompleteSearchRoomMove() {
    part5::SetStatus(Status::NOTING);
    TalkTrigger(true);
    Speed(0);
    part5::Face(&gameObject(), part5::kScale);
    part5::CameraToPlayer(2);
    part5::Show(gameObject().FindChild("NPCController"), false);
}

void Part5_1FarmFriend::onMoveComplete() {
    Speed(0);
    // The camera leaves only after he has vanished. Control returns 2.5 seconds after arrival: 1
    // for the fade and 1.5 for the camera.
    part5::FadeOut(&gameObject(), [this] { onCompleteColorChange(); });
}

void Part5_1FarmFriend::onCompleteColorChange() {
    part5::CameraToPlayer(1.5f);
    StartSequence(SetStateNoting(this, 1.5f));
}

// Fade and camera run together here, so control returns 2 seconds after arrival, and the 1 second
// fade is over by then.
void Part5_1FarmFriend::onCompleteMovePrison() {
    Speed(0);
    part5::FadeOut(&gameObject());
    part5::CameraToPlayer(2);
    StartSequence(SetStateNoting(this, 2));
}

// Callers pass the same time they gave the camera, so the player is freed as the view reaches him.
Sequence Part5_1FarmFriend::SetStateNoting(Part5_1FarmFriend* /*self*/, float delay) {
    co_await Wait(delay);
    part5::SetStatus(Status::NOTING);
}

Sequence Part5_1FarmFriend::CliffGameRoutine(Part5_1FarmFriend* /*self*/) {
    co_await Wait(1);
    part5::CameraToPlayer(2);
    // Slightly shorter than the 2 second camera move: the camera starts at 1.0 and would arrive at
    // 3.0, and the game panel opens at 2.8.
    co_await Wait(1.8);
    if (UIManager* ui = UIManager::Instance()) {
        part5::Show(ui->OutwallGameUI.Get(), true);
    }
    part5::SetStatus(Status::NOTING);
}

Sequence Part5_1FarmFriend::KitchenGameRoutine(Part5_1FarmFriend* /*self*/) {
    co_await Wait(1);
    part5::CameraToPlayer(2);
    co_await Wait(1.8);
    if (UIManager* ui = UIManager::Instance()) {
        if (auto* detector =
                ui->kitchenDetector ? ui->kitchenDetector->GetComponent<KitchenDetector>() : nullptr) {
            // The detector is started before the panel appears. Timing is the same as in
            // CliffGameRoutine, with the panel at 2.8 seconds.
            detector->StartGame();
        }
        part5::Show(ui->SitGameUI.Get(), true);
    }
    part5::SetStatus(Status::NOTING);
}

void Part5_1FarmFriend::villainEventStart() {
    part5::Show(EventView.Get(), true);
    // The talk stays paused until the last line of VillainConversation, so the whole chain must
    // run to its end for the dialogue to continue.
    part5::PauseTalk(*this, true);
    StartSequence(StartVillainEvent(this));
}

Sequence Part5_1FarmFriend::StartVillainEvent(Part5_1FarmFriend* self) {
    part5::Show(self->Villain.Get(), true);
    co_await Wait(0.2);
    co_await Wait(1);
    // NPC needs a RandomMoveNPC: its move-end event is the link that starts VillainConversation.
    if (RandomMoveNPC* walker = part5::DropGuest(self->NPC.Get())) {
        // Once, however often the scene is started.
        walker->OnCompleteMoveEventHandler.Remove(
            self, &Part5_1FarmFriend::RandomMoveNPC_OnCompleteMoveEventHandler);
        walker->OnCompleteMoveEventHandler.Add(self,
                                               &Part5_1FarmFriend::RandomMoveNPC_OnCompleteMoveEventHandler);
    }
    // Counted from the start, the guest and the camera set off at 1.2 seconds and the sound plays
    // at 2.7, half a second before the camera arrives.
    part5::CameraTo(self->Villain.Get(), 2);
    co_await Wait(1.5);
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::VillainEvent);
    }
}

void Part5_1FarmFriend::RandomMoveNPC_OnCompleteMoveEventHandler() {
    // Unsubscribing here keeps the guest's later moves, after he is released, from starting the
    // villain's talk again.
    if (auto* walker = NPC ? NPC->GetComponent<RandomMoveNPC>() : nullptr) {
        walker->OnCompleteMoveEventHandler.Remove(
            this, &Part5_1FarmFriend::RandomMoveNPC_OnCompleteMoveEventHandler);
    }
    StartSequence(VillainConversation(this));
}

// Counted from the guest's move end, the villain speaks at 2 seconds, the guest answers at 5, the
// camera leaves at 7 and the scene is cleared at 8.
Sequence Part5_1FarmFriend::VillainConversation(Part5_1FarmFriend* self) {
    co_await Wait(2);
    part5::Play(self->Villain.Get(), "event");
    languageController* language = languageController::Instance();
    part5::TypeBubble(self->UIElement.Get(), self->Villain.Get(), -70, 80,
                      language ? language->getPartyroomVillain() : std::string(), kPerCharacter);
    co_await Wait(3);
    // The same bubble is moved over the guest, which replaces the villain's line.
    part5::TypeBubble(self->UIElement.Get(), self->NPC.Get(), -30, 80, ".......", kPerCharacter);
    co_await Wait(2);
    part5::CameraToPlayer(2);
    co_await Wait(1);
    // The pose is reset while he is still active, just before he is hidden.
    part5::Play(self->Villain.Get(), "idle");
    part5::Show(self->Villain.Get(), false);
    part5::ReleaseGuest(self->NPC.Get());
    part5::Show(self->UIElement.Get(), false);
    part5::Play(self->EventView.Get(), "GetsubmarinKeyOff");
    // Comes last, so the conversation resumes with the villain and bubble gone and the guest
    // released.
    part5::PauseTalk(*self, false);
}

} // namespace vesk
