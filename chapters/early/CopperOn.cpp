/*
 * Mirrors this object's sprite onto the Copper object and sets the pickup collider from saved
 * quest data. The header runs Check every physics step, so both follow changes without a separate
 * notification.
 */
#include "chapters/early/CopperOn.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"

namespace vesk {

VESK_DEFINE_COMPONENT(CopperOn, "CopperOn")

void CopperOn::Bind(ClassBuilder& b) {
    b.Field("Copper", &CopperOn::Copper);
    b.Method("Check", &CopperOn::Check);
}

void CopperOn::Awake() {
    spriteRenderer = GetComponent<SpriteRenderer>();
}

void CopperOn::Check() {
    if (GameObject* copper = Copper.Get()) {
        SpriteRenderer* sprite = spriteRenderer.Get();
        // A missing renderer counts as a hidden sprite.
        copper->SetActive(sprite && sprite->Enabled());
    }
    if (auto* area = GetComponent<BoxCollider2D>()) {
        GameManager* gm = GameManager::Instance();
        // Both conditions must hold: with the quest "active" but CopperWireIndex at 1, the
        // collider stays off.
        area->SetEnabled(gm && gm->veskData.strEnableCopperwire == "active" &&
                         gm->veskData.CopperWireIndex == 0);
    }
}

} // namespace vesk
