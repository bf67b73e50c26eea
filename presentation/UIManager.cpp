/*
 * Switches the scene's panels, prompts and highlights on and off and sets off the chapter 6
 * encounters, working through the references held by the manager. Progress values such as the
 * tutorial states and the input status live in GameManager, so most methods read or write them
 * there and then bring the screen into line. Start fills the bubble pool and settles the tutorial
 * state before CheckUI displays it. An encounter sets the music and input status first, then hands
 * over to a conversation, a chapter script or a timed sequence. A missing reference or manager
 * makes the step that needs it do nothing.
 */
#include "presentation/UIManager.h"

#include "chapters/late/Part6Cult.h"
#include "core/SaveManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/UIEffects.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PageCurlBook.h"
#include "presentation/SoundsManager.h"
#include "presentation/Window_ArrowPointer.h"
#include "world/FollowObject.h"
#include "world/PlayerController.h"

namespace vesk {

namespace {
void Show(const Ref<GameObject>& object, bool show) {
    if (GameObject* o = object.Get()) {
        o->SetActive(show);
    }
}

void PlayMusic(SoundsManager::BGMType music) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->ChangeBGM(music);
    }
}

// Only sets the status. The chapter 6 starters below pass DO_FORCE and leave it in force when they
// return.
void LockInput(GameManager::GameStatus status) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = status;
    }
}

void PlayerForceIdle() {
    if (GameManager* gm = GameManager::Instance()) {
        if (PlayerController* pc = gm->playerController.Get()) {
            pc->SetForceIdle();
        }
    }
}

// Clears the live value and the stored one together, so that a later load doesn't bring back a
// state the running game has dropped.
void SaveMemoryCardTutorialReset() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->MemoryCardTutorial = 0;
        SaveManager::Store(gm->world()).SetInt("MemoryCardTutorial", 0);
    }
}
} // namespace

// ---------------------------------------------------------------- lifecycle

void UIManager::Awake() {
    // The first manager to wake keeps the role; a later one doesn't replace it.
    if (!instance_) {
        instance_ = this;
    }
}

void UIManager::OnDestroy() {
    // A duplicate that never became the instance must not clear the pointer to the one in use.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void UIManager::Start() {
    bInitload = false;
    CloneBubbles();
    // Must come before CheckUI, which reads the same value: with GameIndex 2 and a stored 2, the
    // value becomes 0 and the memory card button stays hidden.
    if (GameManager* gm = GameManager::Instance(); gm && gm->GameIndex <= 2) {
        SaveMemoryCardTutorialReset();
    }
    CheckUI();
}

void UIManager::CloneBubbles() {
    GameObject* templ = DialogueUITemp.Get();
    if (!templ) {
        return;
    }
    // The template itself stays out of the pool; only its copies are listed, placed beside it
    // under the same parent.
    for (int i = 0; i < kBubblePool; ++i) {
        GameObject* bubble = world().Instantiate(*templ, templ->parent());
        bubble->transform().localScale = {1, 1, 1};
        DialogueList.emplace_back(bubble);
    }
    // Timers and bubbles are matched by index, so this list must be as long as DialogueList. Every
    // slot starts with an empty handle.
    bubbleTimers_.assign(DialogueList.size(), SequenceHandle{});
}

// ---------------------------------------------------------------- HUD

void UIManager::ShowAlert(const std::string& title) {
    GameObject* alert = GetQuestUI.Get();
    if (!alert) {
        return;
    }
    // The panel opens even if its "QuestText" child is missing, and it stays open after this call.
    alert->SetActive(true);
    if (GameObject* child = alert->FindChild("QuestText")) {
        if (auto* text = child->GetComponent<Text>()) {
            text->text = title;
        }
    }
}

void UIManager::SetPositionText(GameManager::RoomPosition position) {
    // Recorded even when there is no text to write to, so the room is still known. Without a
    // language controller the label becomes empty rather than keeping the old room's name.
    shownPosition = position;
    if (Text* text = PositionText.Get()) {
        languageController* lc = languageController::Instance();
        text->text = lc ? lc->sePosition(position) : std::string();
    }
}

// Shows the infinity mark in place of a number, which is why the coin text is emptied.
void UIManager::SetCoin() {
    Show(InfinityUI, true);
    if (Text* text = CoinText.Get()) {
        text->text.clear();
    }
}

void UIManager::SetBottomRect(bool flag) {
    Show(BottomRect, flag);
    isBottom = flag;
}

bool UIManager::CheckBottomUI() {
    for (const Ref<GameObject>& panel : BottomUIList) {
        // A panel that is switched on under a hidden parent counts as closed. Empty references are
        // skipped, so an empty list gives true.
        if (GameObject* p = panel.Get(); p && p->ActiveInHierarchy()) {
            return false;
        }
    }
    return true;
}

void UIManager::disableUI() {
    for (const Ref<GameObject>& panel : BottomUIList) {
        Show(panel, false);
    }
    // Comes after the panels are hidden, so the flashlight control ends up visible even if
    // BottomUIList contains it. ButtonCheckerList is hidden last and would override this.
    if (GameManager* gm = GameManager::Instance(); gm && gm->veskData.strEnableCopperwire == "active") {
        Show(flashLightUI, true);
    }
    for (const Ref<GameObject>& button : ButtonCheckerList) {
        Show(button, false);
    }
}

// Changes opacity alone; whether the two groups catch pointer input is set separately by
// SetCanvasRay.
void UIManager::SetTopMenuCanvas(int alpha) {
    for (CanvasGroup* group : {TopMenuCanvas.Get(), QuestGroup.Get()}) {
        if (group) {
            group->alpha = static_cast<float>(alpha);
        }
    }
}

void UIManager::SetCanvasRay(bool flag) {
    for (CanvasGroup* group : {TopMenuCanvas.Get(), QuestGroup.Get()}) {
        if (group) {
            group->blocksRaycasts = flag;
        }
    }
}

// ---------------------------------------------------------------- tutorials and prompts

void UIManager::CheckUI() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    // Only a finished tutorial (2) survives. A pending 1 is put back to 0 here, in memory and in
    // the save, whereas the drone and bag tutorials below keep their 1 and show a highlight.
    if (gm->MemoryCardTutorial == 2) {
        Show(MemroyCardButton, true);
    } else {
        Show(MemroyCardButton, false);
        SaveMemoryCardTutorialReset();
    }
    // 2 done: the button alone; 1 pending: button and highlight; otherwise neither.
    auto tutorial = [](int value, const Ref<GameObject>& button, const Ref<GameObject>& highlight) {
        Show(button, value == 1 || value == 2);
        Show(highlight, value == 1);
    };
    tutorial(gm->DroneTutorial, DroneUI, DroneTutorial);
    tutorial(gm->BagTutorial, BagUI, BagTutorial);
}

void UIManager::CheckQuestTutorial() {
    Show(QuestTutorial, true);
}

// Lights add up: calling with 1 and then 2 leaves both lit until 100 turns the whole list off.
// Index 3 also lights 4, and an index outside the list has no effect.
void UIManager::SetWindowTutorial(int index, float /*yMargine*/) {
    auto light = [this](size_t i, bool on) {
        if (i < TutorialArrowList.size()) {
            if (ShinyReflectEffect* effect = TutorialArrowList[i].Get()) {
                effect->SetEnabled(on);
            }
        }
    };
    if (index == 100) {
        for (size_t i = 0; i < TutorialArrowList.size(); ++i) {
            light(i, false);
        }
        return;
    }
    if (index < 0) {
        return;
    }
    light(static_cast<size_t>(index), true);
    if (index == 3) {
        light(4, true);
    }
}

void UIManager::HideWIndowTutorial() {
    if (Window_ArrowPointer* pointer = WindowPointer.Get()) {
        pointer->HideObject();
    }
}

// Prompts once: the flag set here blocks later calls and is also stored. ShowReivewMenu opens the
// same panel without checking or setting it.
void UIManager::ShowReview() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->isReview) {
        return;
    }
    Show(ReviewPanel, true);
    SaveManager::Store(world()).SetBool("veskReview", true);
    gm->isReview = true;
}

void UIManager::ShowReivewMenu() {
    Show(ReviewPanel, true);
}

// ---------------------------------------------------------------- chapter 6

void UIManager::StartCompanionTalk(GameObject* companion) {
    // The conversation sits on the companion's "NPCController" child, but the trigger is given the
    // companion's own transform.
    if (!companion) {
        return;
    }
    if (GameObject* talk = companion->FindChild("NPCController")) {
        if (auto* trigger = talk->GetComponent<ConversationTrigger>()) {
            trigger->StartConversation(&companion->transform());
        }
    }
}

void UIManager::StartPart6Event() {
    PlayMusic(SoundsManager::BGMType::CombatBGM);
    LockInput(GameManager::GameStatus::DO_FORCE);
    PlayerForceIdle();
    StartCompanionTalk(Part6_Cult.Get());
}

void UIManager::StartPart6_2Event() {
    PlayMusic(SoundsManager::BGMType::CombatBGM);
    LockInput(GameManager::GameStatus::DO_FORCE);
    PlayerForceIdle();
    StartCompanionTalk(Part6_2Hardware.Get());
}

void UIManager::StartVillianEvent6_2() {
    LockInput(GameManager::GameStatus::DO_FORCE);
    PlayMusic(SoundsManager::BGMType::VillianCombatBGM);
    // The enemy is activated before the camera turns to it and before the sequence plays its
    // animation.
    Show(Part6_2Enmey, true);
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetCameraTarget(Part6_2Enmey.Get(), 1);
    }
    StartSequence(Part6_2VillianEvent(this));
}

Sequence UIManager::Part6_2VillianEvent(UIManager* self) {
    if (GameObject* villain = self->Part6_2Enmey.Get()) {
        if (auto* anim = villain->GetComponentInChildren<Animator>(true)) {
            anim->Play("gunInit");
        }
    }
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    for (GameObject* o : {self->Part6_2Hardware.Get(), self->Part6_2LamptownManager.Get(), player}) {
        if (!o) {
            continue;
        }
        // Stops the companions from trailing anyone during the scene. The scale below is set even
        // on an object without a FollowObject, and being positive it undoes mirroring: an x of -4
        // becomes 4.
        if (auto* follow = o->GetComponent<FollowObject>()) {
            follow->isFollow = false;
        }
        o->transform().localScale = {4, 4, 4};
    }
    co_await Wait(1);
    // Looked up again after the one-second wait, because the object may have gone in the meantime.
    GameObject* hardware = self->Part6_2Hardware.Get();
    self->StartCompanionTalk(hardware);
    if (GameObject* talk = hardware ? hardware->FindChild("NPCController") : nullptr) {
        if (auto* collider = talk->GetComponent<Collider2D>()) {
            // Switched off only once the talk has been started, so the talk object's collider
            // takes no part in later contacts.
            collider->SetEnabled(false);
        }
    }
}

void UIManager::StartSteelRoomEvent() {
    LockInput(GameManager::GameStatus::DO_FORCE);
    if (GameObject* cult = Part6_Cult.Get()) {
        if (auto* script = cult->GetComponent<Part6Cult>()) {
            script->MoveHardware();
        }
    }
}

// Writes nothing to the save store; it only raises a flag on the Part6Cult script.
void UIManager::SavePlayer() {
    if (GameObject* cult = Part6_Cult.Get()) {
        if (auto* script = cult->GetComponent<Part6Cult>()) {
            script->isSave = true;
        }
    }
}

void UIManager::PlayerController_onMoveEventHandler(float moveFactor) {
    // Small movements are ignored and leave the handler subscribed: 0.1 does nothing, while 0.5 or
    // -0.5 goes on.
    if (moveFactor <= 0.2f && moveFactor >= -0.2f) {
        return;
    }
    if (GameManager* gm = GameManager::Instance()) {
        if (PlayerController* pc = gm->playerController.Get()) {
            // Unsubscribes at the first real movement, so following is switched on once and a
            // later stop isn't undone by the next step.
            pc->onMoveEventHandler.Remove(this, &UIManager::PlayerController_onMoveEventHandler);
        }
    }
    if (GameObject* cult = Part6_Cult.Get()) {
        if (auto* follow = cult->GetComponent<FollowObject>()) {
            follow->isFollow = true;
        }
    }
}

// ---------------------------------------------------------------- test menu and buttons

void UIManager::ClickMenuTest() {
    // Four clicks make a round: hide the test button, hide the top menu and quest group, show them
    // again, show the button. The count runs 0, 1, 2, 3 and back to 0.
    switch (clickCount) {
    case 0:
        Show(TestButton, false);
        break;
    case 1:
        SetTopMenuCanvas(0);
        break;
    case 2:
        SetTopMenuCanvas(1);
        break;
    case 3:
        Show(TestButton, true);
        break;
    default:
        break;
    }
    clickCount = clickCount >= 3 ? 0 : clickCount + 1;
}

void UIManager::TestView() {
    if (GameObject* o = TestObject.Get()) {
        // Flips the object's own flag, not its visibility, so the toggle still alternates under a
        // hidden parent.
        o->SetActive(!o->ActiveSelf());
    }
}

void UIManager::TestTween() {
    if (PageCurlBook* book = weaworkCalenderbook.Get()) {
        book->TurnPrevious();
    }
}

void UIManager::CloseGame() {
    world().Quit();
}

} // namespace vesk
