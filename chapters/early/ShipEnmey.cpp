/*
 * Passes the Shot call on to the ChangeSceneNpc in sceneNpc as ShotGun, and does nothing while
 * that reference is empty.
 */
#include "chapters/early/ShipEnmey.h"

#include "chapters/early/ChangeSceneNpc.h"
#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ShipEnmey, "ShipEnmey")

void ShipEnmey::Bind(ClassBuilder& b) {
    b.Field("sceneNpc", &ShipEnmey::sceneNpc);
    b.Method("Shot", &ShipEnmey::Shot);
}

void ShipEnmey::Shot() {
    if (ChangeSceneNpc* npc = sceneNpc.Get()) {
        npc->ShotGun();
    }
}

} // namespace vesk
