#include "minigames/FireTarget.h"

#include "minigames/MiniGame.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FireTarget, "FireTarget")

void FireTarget::Bind(ClassBuilder&) {}

// The slingshot's 3D body reports its contacts through the 2D callbacks.
void FireTarget::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject().CompareTag(kProjectileTag)) {
        return;
    }
    OnTargetHitEvent.Raise();
    minigame::Sound(SoundsManager::SoundsType::booms);
}

} // namespace vesk
