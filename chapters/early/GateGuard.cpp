/*
 * Keeps the gate and the guard's talk in step: SetOpen switches the Holder child and the
 * conversation name together, driven by the checkpoint in CheckGuard and by the card hook in
 * SetAccessCard.
 */
#include "chapters/early/GateGuard.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"

namespace vesk {

VESK_DEFINE_COMPONENT(GateGuard, "GateGuard")

void GateGuard::Bind(ClassBuilder& b) {
    b.Field("trigger", &GateGuard::trigger);
    b.Method("CheckGuard", &GateGuard::CheckGuard);
    b.Method("SetAccessCard", &GateGuard::SetAccessCard);
}

void GateGuard::Awake() {
    // A trigger that is already set is kept; otherwise his own comes before the child's.
    if (!trigger) {
        trigger = gameObject().GetComponent<ConversationTrigger>();
    }
    if (!trigger) {
        if (GameObject* talk = gameObject().FindChild("NPCController")) {
            trigger = talk->GetComponent<ConversationTrigger>();
        }
    }
}

// The checkpoint is restored at start-up, after the scene has woken.
void GateGuard::Start() {
    CheckGuard();
}

void GateGuard::SetOpen(bool open) {
    story::Show(gameObject().FindChild("Holder"), !open);
    if (ConversationTrigger* talk = trigger.Get()) {
        talk->conversation = open ? "LeftGuard" : "GuardQuest";
    }
}

void GateGuard::CheckGuard() {
    GameManager* gm = story::GM();
    // Checkpoint 34 leaves the gate shut, 35 opens it; no game manager means shut.
    SetOpen(gm && gm->GameIndex >= kGateOpenIndex);
}

void GateGuard::SetAccessCard() {
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->GuardComplete(false);
    }
    // Opens directly, without reading the checkpoint again.
    SetOpen(true);
}

} // namespace vesk
