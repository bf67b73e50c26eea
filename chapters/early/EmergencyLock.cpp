/*
 * Opens a number puzzle from a prompt and hands out a key in two stages. At the right quest step
 * Click shows the puzzle, otherwise the worker's warning talk starts. Solving it records the key
 * in the game data and shows GetUI; GetKye, called directly or through EndConversation, then
 * releases the player and reports the key to the quest code.
 */
#include "chapters/early/EmergencyLock.h"

#include "chapters/early/EmergencyManager.h"
#include "chapters/early/StoryCharacter.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "minigames/NumberRouletteGameController.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "presentation/CameraEffectController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EmergencyLock, "EmergencyLock")

namespace {

constexpr int kPromptMargin = 90;
constexpr int kLockStep = 5;

} // namespace

void EmergencyLock::Bind(ClassBuilder& b) {
    b.Field("NPC", &EmergencyLock::NPC);
    b.Field("uiElement", &EmergencyLock::uiElement);
    b.Field("systemTrigger", &EmergencyLock::systemTrigger);
    b.Field("SubMarinKeyStytemTrigger", &EmergencyLock::SubMarinKeyStytemTrigger);
    b.Field("UIObject", &EmergencyLock::UIObject);
    b.Field("GetUI", &EmergencyLock::GetUI);
    b.Method("Click", &EmergencyLock::Click);
    b.Method("SetSubmarinKey", &EmergencyLock::SetSubmarinKey);
    b.Method("EndConversation", &EmergencyLock::EndConversation);
    b.Method("GetKye", &EmergencyLock::GetKye);
}

void EmergencyLock::Awake() {
    isBottomSetting = true;
    if (!boxCollider) {
        boxCollider = gameObject().GetComponent<BoxCollider2D>();
    }
}

void EmergencyLock::Start() {
    OnEnterObjectEventHandler.Add(this, &EmergencyLock::OnEnterPrompt);
    OnExitObjectEventHandelr.Add(this, &EmergencyLock::OnExitPrompt);
    GameObject* panel = UIObject.Get();
    // The puzzle is looked up on the panel object itself, so the component has to sit there for
    // the find event to arrive.
    if (auto* puzzle = panel ? panel->GetComponent<NumberRouletteGameController>() : nullptr) {
        puzzle->OnFindEventHandler.Add(this, &EmergencyLock::EmergencyLock_OnFindEventHandler);
    }
}

void EmergencyLock::FixedUpdate() {
    GameManager* gm = story::GM();
    // Open for use only while no key is recorded. The find handler writes 1, so the next physics
    // step switches the collider off.
    story::SetCollider(boxCollider.Get(), gm && gm->data.SubmarinKey == 0);
}

void EmergencyLock::OnEnterPrompt() {
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), kPromptMargin, 0);
    prompt::Listen(uiElement.Get(), this, &EmergencyLock::Click);
}

void EmergencyLock::OnExitPrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void EmergencyLock::Click() {
    if (!AdGate()) {
        return;
    }
    GameManager* gm = story::GM();
    if (gm && gm->veskData.EscapeSubQuestNumber == kLockStep) {
        gm->SetPlayerWork(true);
        story::Show(UIObject.Get(), true);
        return;
    }
    if (auto* worker = NPC ? NPC->GetComponent<EmergencyManager>() : nullptr) {
        // The opposite of the lever's value: true gives the worker an x scale of 4 when SetSign
        // runs. It must be set before the talk that may call SetSign.
        worker->isSetLeft = true;
    }
    if (ConversationTrigger* talk = systemTrigger.Get()) {
        talk->StartConversation(&transform());
    }
}

void EmergencyLock::EmergencyLock_OnFindEventHandler() {
    story::Show(GetUI.Get(), true);
    if (GameManager* gm = story::GM()) {
        // The key is recorded on solving, before GetKye has run, so the lock is already closed to
        // a second try.
        gm->data.SubmarinKey = 1;
    }
}

void EmergencyLock::EndConversation() {
    // SetSubmarinKey arms this flag and GetKye clears it, so the end of a later talk gives nothing
    // unless it is armed again.
    if (isSubmarinKey) {
        GetKye();
    }
}

void EmergencyLock::GetKye() {
    if (GameManager* gm = story::GM()) {
        // Undoes the SetPlayerWork(true) that Click made when it opened the puzzle.
        gm->SetPlayerWork(false);
    }
    isSubmarinKey = false;
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->GetSubmarinKey(true);
    }
    if (CameraEffectController* effects = story::Effects()) {
        effects->SetCompleteGameUI(languageController::ObjectName::submarinkey);
    }
}

} // namespace vesk
