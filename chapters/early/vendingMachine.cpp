/*
 * Takes the player from the machine's prompt through a talk and a minigame to the finished juice.
 * The saved EscapeSubQuestNumber gates each stage: the machine answers at step 2, GetJuice moves
 * it to 3 and GetSpeeingJuice to 4. Click starts the talk, EndConversation opens the game, and the
 * game's two events report success or closing. Popups go through the shared camera effects
 * controller, whose close event resumes a dialogue that GetJuiceUI paused.
 */
#include "chapters/early/vendingMachine.h"

#include "chapters/early/StoryCharacter.h"
#include "core/GameManager.h"
#include "minigames/SleepingJuiceController.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"
#include "world/QuestCheckerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(vendingMachine, "vendingMachine")

namespace {

constexpr int kPromptMargin = 90;

// Moves the quest step in the save data, writes the save, then copies the step into the dialogue
// variable of the same name, so that conversations test the same number as this code.
void SetSubQuest(World& world, GameManager& gm, int step) {
    gm.veskData.EscapeSubQuestNumber = step;
    gm.SaveVeskData();
    world.Context<DialogueSystem>().SetVariable("EscapeSubQuestNumber", ScriptValue{step});
}

} // namespace

void vendingMachine::Bind(ClassBuilder& b) {
    b.Field("uiElement", &vendingMachine::uiElement);
    b.Field("Game", &vendingMachine::Game);
    b.Field("systemTrigger", &vendingMachine::systemTrigger);
    b.Method("Click", &vendingMachine::Click);
    b.Method("EndConversation", &vendingMachine::EndConversation);
    b.Method("GetJuiceUI", &vendingMachine::GetJuiceUI);
    b.Method("GetJuice", &vendingMachine::GetJuice);
    b.Method("GetSpeeingJuice", &vendingMachine::GetSpeeingJuice);
    b.Method("SetSleepingJuice", &vendingMachine::SetSleepingJuice);
}

SleepingJuiceController* vendingMachine::JuiceGame() const {
    GameObject* game = Game.Get();
    return game ? game->GetComponent<SleepingJuiceController>() : nullptr;
}

void vendingMachine::Awake() {
    isBottomSetting = true;
}

void vendingMachine::Start() {
    OnEnterObjectEventHandler.Add(this, &vendingMachine::OnEnterPrompt);
    OnExitObjectEventHandelr.Add(this, &vendingMachine::OnExitPrompt);
    // The game reports back through these two events; without a game component the prompt and talk
    // still work, but no success can arrive.
    if (SleepingJuiceController* game = JuiceGame()) {
        game->OnCompleteEventHandler.Add(this, &vendingMachine::VendingMachine_OnCompleteEventHandler);
        game->OnDisableEventHandler.Add(this, &vendingMachine::VendingMachine_OnDisableEventHandler);
    }
}

void vendingMachine::OnDestroy() {
    // The effects controller is shared and may outlive this machine, so a popup still open at this
    // point must not call back into it.
    if (CameraEffectController* effects = story::Effects()) {
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &vendingMachine::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
}

void vendingMachine::FixedUpdate() {
    GameManager* gm = story::GM();
    if (auto* box = gameObject().GetComponent<BoxCollider2D>(); box && gm) {
        // The collider is on only at step 2 and while no game is under way. Checking at every
        // physics step lets a change of quest step or of GameStart take effect without a separate
        // notification.
        box->SetEnabled(gm->veskData.EscapeSubQuestNumber == 2 && !GameStart);
    }
}

void vendingMachine::OnEnterPrompt() {
    // Cleared first, so that entering twice without an exit cannot leave two Click listeners and
    // start the talk twice.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), kPromptMargin, 0);
    prompt::Listen(uiElement.Get(), this, &vendingMachine::Click);
}

void vendingMachine::OnExitPrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void vendingMachine::Click() {
    // A refused gate ends the click before the player is set to work or the talk begins.
    if (!AdGate()) {
        return;
    }
    if (GameManager* gm = story::GM()) {
        gm->SetPlayerWork(true);
    }
    if (ConversationTrigger* talk = systemTrigger.Get()) {
        talk->StartConversation(&transform());
    }
}

void vendingMachine::EndConversation() {
    story::Show(Game.Get(), true);
    // From the next FixedUpdate this switches the collider off, so the machine cannot be used
    // again behind the open game.
    GameStart = true;
}

void vendingMachine::GetJuiceUI() {
    // The dialogue waits here until the popup closes; the close handler unpauses it.
    world().Context<DialogueSystem>().Pause();
    if (CameraEffectController* effects = story::Effects()) {
        // One resume per popup: the handler takes itself off when it runs.
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &vendingMachine::CameraEffectController_OnCloseCompleteUIEventHandler);
        effects->OnCloseCompleteUIEventHandler.Add(
            this, &vendingMachine::CameraEffectController_OnCloseCompleteUIEventHandler);
        effects->SetCompleteGameUI(languageController::ObjectName::EscapeSub2);
    }
}

void vendingMachine::CameraEffectController_OnCloseCompleteUIEventHandler() {
    if (CameraEffectController* effects = story::Effects()) {
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &vendingMachine::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
    world().Context<DialogueSystem>().Unpause();
}

void vendingMachine::VendingMachine_OnCompleteEventHandler() {
    // Set before the rewards so that the disable event, when the game closes after a win, does not
    // reopen the machine.
    bComplete = true;
    // The order matters: GetJuice raises the step from 2 to 3, and GetSpeeingJuice acts only at 3.
    // Swapped, the second reward would be refused and the quest would stop at 3.
    GetJuice();
    GetSpeeingJuice();
}

void vendingMachine::VendingMachine_OnDisableEventHandler() {
    // Closing the game without winning clears GameStart, so FixedUpdate turns the collider back on
    // and the player can try again.
    if (!bComplete) {
        GameStart = false;
    }
}

void vendingMachine::GetJuice() {
    GameManager* gm = story::GM();
    // The step check makes a repeated call harmless: once the step is 3, the juice is not granted
    // again.
    if (!gm || gm->veskData.EscapeSubQuestNumber != 2) {
        return;
    }
    gm->data.Juice = 1;
    SetSubQuest(world(), *gm, 3);
}

void vendingMachine::GetSpeeingJuice() {
    GameManager* gm = story::GM();
    if (!gm || gm->veskData.EscapeSubQuestNumber != 3) {
        return;
    }
    gm->data.slpeepingJuice = 1;
    // The ingredients and the recipe are used up here, including the Juice that GetJuice may have
    // set to 1 a moment earlier.
    for (int* item : {&gm->data.Juice, &gm->data.sleepingpill, &gm->data.FactoryPill, &gm->data.PillRecipe,
                      &gm->data.isChoiceMember}) {
        *item = 0;
    }
    SetSubQuest(world(), *gm, 4);
    if (CameraEffectController* effects = story::Effects()) {
        effects->SetCompleteGameUI(languageController::ObjectName::SleepingJuice);
    }
    StartSequence(NewEventRoutine());
}

Sequence vendingMachine::NewEventRoutine() {
    // Leaves 7 seconds for the completion popup before the next quest is announced. The UI is
    // looked up after the wait, not held across it.
    co_await Wait(kNextQuestDelay);
    if (UIManager* ui = story::Ui()) {
        ui->SetquestUpdate(QuestCheckerController::CheckerType::EscapeSub3);
    }
}

} // namespace vesk
