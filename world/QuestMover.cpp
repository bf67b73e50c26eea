/*
 * Puts Click on the prompt button when the enter event comes, takes it off again on the exit
 * event, and on a tap passes the ad gate and runs the warehouse checkpoint.
 */
#include "world/QuestMover.h"

#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(QuestMover, "QuestMover")

void QuestMover::Bind(ClassBuilder& b) {
    b.Field("isRoom", &QuestMover::isRoom);
    b.Field("uiElement", &QuestMover::uiElement);
    b.Method("Click", &QuestMover::Click);
}

void QuestMover::Start() {
    OnEnterObjectEventHandler.Add(this, &QuestMover::QuestMover_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &QuestMover::QuestMover_OnExitObjectEventHandelr);
}

void QuestMover::QuestMover_OnEnterObjectEventHandler() {
    // Clearing comes first so that two enter events without an exit between them leave one
    // listener; with two, a single tap would run the checkpoint twice.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::move, uiElement.Get(), &gameObject(), 110, 0);
    prompt::Listen(uiElement.Get(), this, &QuestMover::Click);
}

void QuestMover::QuestMover_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void QuestMover::Click() {
    AdGate();
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->WareHouse(); // the start of Part 2
    }
}

} // namespace vesk
