/*
 * Keeps the owner's talk collider in step with the saved quest string on every physics step, and
 * opens the radio panel from a talk hook. EnableRadioEvent arms bRadio; StartRaidoEvent shows the
 * panel and disarms it, so a second call does nothing until it is armed again.
 */
#include "chapters/early/NPCBuildingOwner.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(NPCBuildingOwner, "NPCBuildingOwner")

void NPCBuildingOwner::Bind(ClassBuilder& b) {
    b.Method("EnableRadioEvent", &NPCBuildingOwner::EnableRadioEvent);
    b.Method("StartRaidoEvent", &NPCBuildingOwner::StartRaidoEvent);
}

void NPCBuildingOwner::Awake() {
    boxCollider = story::TalkCollider(gameObject());
}

void NPCBuildingOwner::FixedUpdate() {
    GameManager* gm = story::GM();
    if (gm) {
        story::SetCollider(boxCollider.Get(), gm->veskData.strManagerQuset != "unassigned");
    }
}

void NPCBuildingOwner::StartRaidoEvent() {
    if (!bRadio) {
        return;
    }
    if (UIManager* ui = story::Ui()) {
        story::Show(ui->RadioGame.Get(), true);
    }
    bRadio = false;
}

} // namespace vesk
