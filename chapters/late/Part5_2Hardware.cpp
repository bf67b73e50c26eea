/*
 * Moves chapter 5 on route B forward in answer to dialogue. Several bound methods only raise a
 * flag; EndConversation tests the flags in turn, clears those it finds and starts the matching
 * fade, walk or minigame. Two scenes run inside a conversation instead: they pause the talk, play
 * through timed sequences and movement callbacks, and resume it at the end. The faint scene
 * crosses both components, as the hardware man sends the manager to his mark, StartChoke plays
 * there, and SetChoke hands back through setEndManagerEvnet. Blocks that set the status to
 * DO_FORCE rely on a later step to set NOTING.
 */
#include "chapters/late/Part5_2Hardware.h"

#include "chapters/late/Part5Scene.h"
#include "core/TestCodeManager.h"
#include "minigames/KitchenDetector.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "world/FollowObject.h"
#include "world/RandomMoveNPC.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part5_2Hardware, "Part5_2Hardware")
VESK_DEFINE_COMPONENT(Part5_2LampTownManager, "Part5_2LampTownManager")

namespace {
using Status = GameManager::GameStatus;

// Shared by both bubbles in VillainTalk, so the villain and the guest type at one pace.
constexpr float kPerCharacter = 0.1f;

TestCodeManager* Tcm() {
    return TestCodeManager::Instance();
}

// Gives null while there is no UIManager or its reference is empty. Nothing is cached, so a call
// made after a wait sees the manager as he is then.
GameObject* LampManager() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Part5_2LamptownManager.Get() : nullptr;
}

// A walk whose time is the straight-line distance, as his walks to markers are.
Tween WalkByDistance(GameObject* character, Transform* to, std::function<void()> arrived) {
    // With either end missing, the tween is empty and arrived is not called, so nothing chained to
    // the arrival runs.
    if (!character || !to) {
        return {};
    }
    const Vector3 from = character->transform().position();
    const Vector3 target = to->position();
    // Using the distance as the time keeps the pace at one unit per unit of time: from (0, 0, 0)
    // to (3, 4, 0) takes 5. A gap in z counts too.
    const float distance = (target - from).Magnitude();
    return part5::WalkTo(character, target, distance, std::move(arrived));
}
} // namespace

void Part5_2Hardware::Bind(ClassBuilder& b) {
    b.RequiredFrom("cctvCollider", &Part5_2Hardware::cctvCollider, 904);
    b.Field("Wall", &Part5_2Hardware::Wall);
    b.RequiredFrom("PrisonPos", &Part5_2Hardware::PrisonPos, 903);
    b.RequiredFrom("ChokePos", &Part5_2Hardware::ChokePos, 903);
    b.RequiredFrom("movePoolPos", &Part5_2Hardware::movePoolPos, 902);
    b.RequiredFrom("UIElement", &Part5_2Hardware::UIElement, 901);
    b.RequiredFrom("Villain", &Part5_2Hardware::Villain, 901);
    b.RequiredFrom("EventView", &Part5_2Hardware::EventView, 901);
    b.RequiredFrom("NPC", &Part5_2Hardware::NPC, 901);
    b.RequiredFrom("SearchRoomMovePos", &Part5_2Hardware::SearchRoomMovePos, 900);
    b.RequiredFrom("SearchRoomEndMovePos", &Part5_2Hardware::SearchRoomEndMovePos, 900);
    b.Required("boxCollider", &Part5_2Hardware::boxCollider);
    b.RequiredFrom("systemTrigger_SearchRoom", &Part5_2Hardware::systemTrigger_SearchRoom, 900);
    // The strings are the bound names, so renaming a C++ method does not rename its binding.
    // RandomMoveNPC_OnCompleteMoveEventHandler is not listed, as VillainScene subscribes it in
    // code.
    b.Method("DisableKitchenRoutine", &Part5_2Hardware::DisableKitchenRoutine);
    b.Method("DisableRoutine", &Part5_2Hardware::DisableRoutine);
    b.Method("SetMoveSearchRoom", &Part5_2Hardware::SetMoveSearchRoom);
    b.Method("SetMoveReStartSearchRoom", &Part5_2Hardware::SetMoveReStartSearchRoom);
    b.Method("StartSieepingQuest", &Part5_2Hardware::StartSieepingQuest);
    b.Method("StartMovePool", &Part5_2Hardware::StartMovePool);
    b.Method("MovePrision", &Part5_2Hardware::MovePrision);
    b.Method("StartCCTVQuest", &Part5_2Hardware::StartCCTVQuest);
    b.Method("SetLeft", &Part5_2Hardware::SetLeft);
    b.Method("SetIdle", &Part5_2Hardware::SetIdle);
    b.Method("villainEventStart", &Part5_2Hardware::villainEventStart);
    b.Method("StartfaintEvent", &Part5_2Hardware::StartfaintEvent);
    b.Method("setEndManagerEvnet", &Part5_2Hardware::setEndManagerEvnet);
    b.Method("EndConversation", &Part5_2Hardware::EndConversation);
    b.Plays("Villain", {"event", "idle"});
    b.Plays("EventView", {"GetsubmarinKeyOff"});
}

void Part5_2Hardware::Start() {
    // An animator that is already assigned wins over the one on his own object.
    if (!animator) {
        animator = gameObject().GetComponent<Animator>();
    }
    // VillainScene shows him and VillainTalk hides him again, so the scene begins and ends with
    // him out of sight.
    part5::Show(Villain.Get(), false);
}

// Walks set 1 on leaving and 0 on arrival. Without an animator this does nothing, and the walk
// itself still runs.
void Part5_2Hardware::Speed(float speed) {
    if (Animator* a = animator.Get()) {
        a->SetFloat("speed", speed);
    }
}

void Part5_2Hardware::StartCCTVQuest() {
    // Works in two steps: the collider goes live at once, while the flag holds the quest itself
    // back until EndConversation.
    isCCTVQuest = true;
    part5::Enable(cctvCollider.Get(), true);
}

void Part5_2Hardware::SetLeft() {
    part5::Face(&gameObject(), -part5::kScale);
}

void Part5_2Hardware::SetIdle() {
    Speed(0);
}

// The checks are separate ifs, not a chain, so several flags raised in one conversation are all
// acted on, in this order. With isCCTVQuest and bMovePool both set, the status is set to NOTING
// and then to DO_FORCE. Each block clears its own flag, so the next conversation end does not
// repeat it.
void Part5_2Hardware::EndConversation() {
    GameObject* self = &gameObject();
    if (isKitchen) {
        part5::FadeOut(self);
        StartSequence(KitchenOpening(this));
        isKitchen = false;
    }
    if (isAlhpa) {
        isAlhpa = false;
        part5::FadeOut(self);
        StartSequence(CliffOpening(this));
    }
    if (isCCTVQuest) {
        isCCTVQuest = false;
        part5::SetStatus(Status::NOTING);
        if (TestCodeManager* tcm = Tcm()) {
            tcm->StartPart5_2StartCCTVQuest(false);
        }
    }
    if (bMovePrision) {
        // DO_FORCE lasts from here until BackToNoting, which PrisonWalk starts on arrival.
        bMovePrision = false;
        part5::Enable(boxCollider.Get(), false);
        if (UIManager* ui = UIManager::Instance()) {
            ui->CheckQuestGuide();
        }
        part5::CameraTo(self, 0.5f);
        StartSequence(PrisonWalk(this));
        part5::SetStatus(Status::DO_FORCE);
    }
    if (bMovePool) {
        bMovePool = false;
        part5::SetStatus(Status::DO_FORCE);
        part5::Enable(boxCollider.Get(), false);
        part5::ForceExit(self);
        Speed(1);
        // Following goes off before the walk starts, so that the walk alone decides where he goes.
        part5::FollowerEnabled(self, false);
        part5::Face(self, -part5::kScale);
        if (Transform* to = movePoolPos.Get()) {
            // The steps are nested by dependency: arrival starts both fades, and the end of his
            // own fade sends the camera back and starts the wait for NOTING. The manager's fade
            // has no callback, so nothing waits for it.
            part5::WalkToX(self, to->position().x, kPoolWalk, [this] {
                Speed(0);
                part5::FadeOut(&gameObject(), [this] {
                    part5::CameraToPlayer(1.5f);
                    StartSequence(BackToNoting(this, 1.5f));
                });
                part5::FadeOut(LampManager());
            });
        }
    }
    if (isMoveSearchRoom) {
        // This leg ends by opening another conversation. The second leg below has its own flag and
        // runs from the end of a later one.
        isMoveSearchRoom = false;
        if (GameObject* to = SearchRoomMovePos.Get()) {
            Speed(1);
            part5::WalkTo(self, to->transform().position(), kSearchRoomWalk, [this] {
                Speed(0);
                if (ConversationTrigger* talk = systemTrigger_SearchRoom.Get()) {
                    talk->StartConversation(&transform());
                }
            });
        }
    }
    if (isMovereStartSearchRoom) {
        isMovereStartSearchRoom = false;
        part5::Follow(self, false);
        if (GameObject* to = SearchRoomEndMovePos.Get()) {
            Speed(1);
            // The status changes only on arrival, so the one in force at the start lasts for the
            // whole walk.
            part5::WalkTo(self, to->transform().position(), kSearchRoomWalk, [this] {
                part5::SetStatus(Status::NOTING);
                Speed(0);
                part5::Face(&gameObject(), part5::kScale);
                part5::CameraToPlayer(2);
            });
        }
    }
    if (bSleeping) {
        // No walk here, so NOTING is set at once. Following, which the pool walk and the second
        // search-room leg switch off, comes back on.
        if (TestCodeManager* tcm = Tcm()) {
            tcm->StartPart5_2StartDrugQuest(false);
        }
        part5::QuestAlert();
        part5::SetStatus(Status::NOTING);
        part5::FollowerEnabled(self, true);
        part5::Follow(self, true);
        bSleeping = false;
    }
}

// Callers pass the same number here and to CameraToPlayer, 1.5 after the pool and 2 after the
// prison, so that the status waits for the camera. Change the two together.
Sequence Part5_2Hardware::BackToNoting(Part5_2Hardware* /*self*/, float delay) {
    co_await Wait(delay);
    part5::SetStatus(Status::NOTING);
}

// The waits add up to 2.8: 1 after the fade begun in EndConversation, then 1.8 after the camera is
// sent back. A missing detector skips only StartGame, and NOTING is set in any case.
Sequence Part5_2Hardware::KitchenOpening(Part5_2Hardware* /*self*/) {
    co_await Wait(1);
    part5::CameraToPlayer(2);
    co_await Wait(1.8);
    if (UIManager* ui = UIManager::Instance()) {
        if (auto* detector =
                ui->kitchenDetector_2 ? ui->kitchenDetector_2->GetComponent<KitchenDetector>() : nullptr) {
            detector->StartGame();
        }
        part5::Show(ui->SitGameUI.Get(), true);
    }
    part5::SetStatus(Status::NOTING);
}

// Keeps the timing of KitchenOpening, but only shows a panel and has no detector to start.
Sequence Part5_2Hardware::CliffOpening(Part5_2Hardware* /*self*/) {
    co_await Wait(1);
    part5::CameraToPlayer(2);
    co_await Wait(1.8);
    if (UIManager* ui = UIManager::Instance()) {
        part5::Show(ui->OutwallGameUI.Get(), true);
    }
    part5::SetStatus(Status::NOTING);
}

void Part5_2Hardware::villainEventStart() {
    part5::Show(EventView.Get(), true);
    // The talk stays paused across VillainScene, the guest's walk and VillainTalk, which resumes
    // it in its last step. Any new way out of that chain has to resume it too.
    part5::PauseTalk(*this, true);
    StartSequence(VillainScene(this));
}

Sequence Part5_2Hardware::VillainScene(Part5_2Hardware* self) {
    part5::Show(self->Villain.Get(), true);
    co_await Wait(1.2);
    // The guest's finished move is what carries the scene on, not a timer. Removing the handler
    // before adding it keeps one subscription, so replaying the scene cannot start VillainTalk
    // twice for one arrival.
    if (RandomMoveNPC* walker = part5::DropGuest(self->NPC.Get())) {
        walker->OnCompleteMoveEventHandler.Remove(self,
                                                  &Part5_2Hardware::RandomMoveNPC_OnCompleteMoveEventHandler);
        walker->OnCompleteMoveEventHandler.Add(self,
                                               &Part5_2Hardware::RandomMoveNPC_OnCompleteMoveEventHandler);
    }
    part5::CameraTo(self->Villain.Get(), 2);
    co_await Wait(1.5);
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::VillainEvent);
    }
}

void Part5_2Hardware::RandomMoveNPC_OnCompleteMoveEventHandler() {
    // Unsubscribing first means that later moves of the guest do not start the talk again.
    if (auto* walker = NPC ? NPC->GetComponent<RandomMoveNPC>() : nullptr) {
        walker->OnCompleteMoveEventHandler.Remove(this,
                                                  &Part5_2Hardware::RandomMoveNPC_OnCompleteMoveEventHandler);
    }
    StartSequence(VillainTalk(this));
}

Sequence Part5_2Hardware::VillainTalk(Part5_2Hardware* self) {
    // The waits of 2, 3, 2 and 1 total 8 and do not ask whether a bubble has finished, so a longer
    // line needs a longer wait after it.
    co_await Wait(2);
    part5::Play(self->Villain.Get(), "event");
    languageController* language = languageController::Instance();
    part5::TypeBubble(self->UIElement.Get(), self->Villain.Get(), -70, 80,
                      language ? language->getPartyroomVillain() : std::string(), kPerCharacter);
    co_await Wait(3);
    // The same UIElement serves both speakers, so this call takes the bubble over from the
    // villain.
    part5::TypeBubble(self->UIElement.Get(), self->NPC.Get(), -30, 80, ".......", kPerCharacter);
    co_await Wait(2);
    part5::CameraToPlayer(2);
    co_await Wait(1);
    part5::Play(self->Villain.Get(), "idle");
    part5::ReleaseGuest(self->NPC.Get());
    part5::Show(self->Villain.Get(), false);
    part5::Show(self->UIElement.Get(), false);
    part5::Play(self->EventView.Get(), "GetsubmarinKeyOff");
    // Resumed last, once the guest is released and the villain and bubble are hidden.
    part5::PauseTalk(*self, false);
}

void Part5_2Hardware::StartfaintEvent() {
    part5::Show(EventView.Get(), true);
    // EndManagerEvent lifts this pause, and SetChoke reaches it only while the manager's isEvent
    // is true.
    part5::PauseTalk(*this, true);
    StartSequence(FaintScene(this));
}

Sequence Part5_2Hardware::FaintScene(Part5_2Hardware* self) {
    GameObject* manager = LampManager();
    part5::CameraTo(manager, 1);
    co_await Wait(1);
    // Fetched again because he may have gone or been replaced during the wait.
    manager = LampManager();
    if (!manager) {
        co_return;
    }
    part5::Speed(manager, 1);
    part5::Follow(manager, false);
    part5::Face(manager, -part5::kScale);
    WalkByDistance(manager, self->ChokePos.Get(), [] {
        // Looked up once more on arrival, since the walk takes time as well. The choke starts only
        // if he carries the manager component.
        GameObject* m = LampManager();
        if (auto* script = m ? m->GetComponent<Part5_2LampTownManager>() : nullptr) {
            script->StartChoke();
        }
        part5::Speed(m, 0);
    });
}

void Part5_2Hardware::setEndManagerEvnet() {
    StartSequence(EndManagerEvent(this));
}

Sequence Part5_2Hardware::EndManagerEvent(Part5_2Hardware* self) {
    // Leaves the fallen guard in view for a moment before the talk goes on.
    co_await Wait(1);
    part5::PauseTalk(*self, false);
    part5::Show(self->EventView.Get(), false);
}

Sequence Part5_2Hardware::PrisonWalk(Part5_2Hardware* self) {
    // Lets the 0.5 camera move begun in EndConversation finish before he sets off.
    co_await Wait(1);
    GameObject* me = &self->gameObject();
    self->Speed(1);
    part5::Face(me, -part5::kScale);
    // Unlike the pool walk, the camera and the wait for NOTING start on arrival, together with the
    // fades.
    WalkByDistance(me, self->PrisonPos.Get(), [self] {
        self->Speed(0);
        part5::FadeOut(&self->gameObject());
        GameObject* manager = LampManager();
        part5::Face(manager, -part5::kScale);
        part5::FadeOut(manager);
        part5::CameraToPlayer(2);
        self->StartSequence(BackToNoting(self, 2));
    });
}

// ---------------------------------------------------------------- the lamp-town manager

void Part5_2LampTownManager::Bind(ClassBuilder& b) {
    b.Field("isEvent", &Part5_2LampTownManager::isEvent);
    b.RequiredFrom("PoolGuard", &Part5_2LampTownManager::PoolGuard, 903);
    b.RequiredFrom("Hardware", &Part5_2LampTownManager::Hardware, 903);
    b.Method("StartChoke", &Part5_2LampTownManager::StartChoke);
    b.Method("SetChoke", &Part5_2LampTownManager::SetChoke);
    b.Plays("", {"choke"});
    b.Plays("PoolGuard", {"dead_2"});
}

void Part5_2LampTownManager::Start() {
    animator = gameObject().GetComponent<Animator>();
}

void Part5_2LampTownManager::StartChoke() {
    part5::Face(&gameObject(), part5::kScale);
    if (Animator* a = animator.Get()) {
        a->Play("choke");
    }
    // The guard's own object is out of sight during the choke, and SetChoke brings it back in
    // dead_2.
    part5::Show(PoolGuard.Get(), false);
}

void Part5_2LampTownManager::SetChoke() {
    part5::Show(PoolGuard.Get(), true);
    part5::Play(PoolGuard.Get(), "dead_2");
    // With isEvent false the guard still appears in dead_2, but the paused talk is not resumed
    // from here.
    if (!isEvent) {
        return;
    }
    if (Part5_2Hardware* hardware = Hardware.Get()) {
        hardware->setEndManagerEvnet();
    }
}

} // namespace vesk
