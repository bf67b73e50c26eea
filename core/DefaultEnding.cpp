/*
 * When the component is enabled it runs the game manager's story reset at once; without a live
 * manager it logs a warning and changes nothing.
 */
#include "core/DefaultEnding.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(DefaultEnding, "DefaultEnding")

void DefaultEnding::OnEnable() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->defaultEnding();
    } else {
        world().log().Warning("Ending reset without the game manager");
    }
}

} // namespace vesk
