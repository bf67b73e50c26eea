/*
 * Runs a talk zone that starts the delivery quest. SetQuestEnd arms bStartQuest, and the next
 * EndConversataion uses it up, starts the quest and opens the man's own collider. The zone's
 * collider is instead recomputed from the saved quest state on every physics step, so a value set
 * elsewhere does not last.
 */
#include "chapters/early/Part4Manager.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part4Manager, "Part4Manager")

void Part4Manager::Bind(ClassBuilder& b) {
    b.Field("Man", &Part4Manager::Man);
    b.Method("SetQuestEnd", &Part4Manager::SetQuestEnd);
    b.Method("EndConversataion", &Part4Manager::EndConversataion);
    b.Method("StartBarkMan", &Part4Manager::StartBarkMan);
}

void Part4Manager::Awake() {
    // The zone's collider: its own, else the one of its talk child.
    box = story::TalkCollider(gameObject());
    // ManBox stays empty if the man or his "NPCController" child is missing.
    if (GameObject* man = Man.Get()) {
        if (GameObject* talk = man->FindChild("NPCController")) {
            ManBox = talk->GetComponent<BoxCollider2D>();
        }
    }
}

void Part4Manager::FixedUpdate() {
    if (GameManager* gm = story::GM()) {
        story::SetCollider(box.Get(), gm->veskData.deliveryManQuest != "active");
    }
}

void Part4Manager::EndConversataion() {
    if (!bStartQuest) {
        return;
    }
    bStartQuest = false;
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->DeliveryManQeustStart(false);
    }
    // Opened once here, unlike the zone's own collider, which FixedUpdate keeps updating.
    story::SetCollider(ManBox.Get(), true);
}

void Part4Manager::StartBarkMan() {
    if (UIManager* ui = story::Ui()) {
        ui->setDialogue(Man.Get(), "..........", 120, 1.5f);
    }
}

} // namespace vesk
