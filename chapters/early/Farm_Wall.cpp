/*
 * Reads the access card on every frame and switches the wall's collider and the listed objects to
 * match, so a change of the card shows without any event.
 */
#include "chapters/early/Farm_Wall.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Farm_Wall, "Farm_Wall")

void Farm_Wall::Bind(ClassBuilder& b) {
    b.Field("FireList", &Farm_Wall::FireList);
    b.Field("boxCollider", &Farm_Wall::boxCollider);
}

void Farm_Wall::Awake() {
    boxCollider = gameObject().GetComponent<BoxCollider2D>();
}

void Farm_Wall::Update() {
    GameManager* gm = story::GM();
    // Any value other than 1, or no game manager, counts as closed.
    const bool open = gm && gm->data.Accesscard == 1;
    story::SetCollider(boxCollider.Get(), open);
    for (const Ref<GameObject>& o : FireList) {
        story::Show(o.Get(), open);
    }
}

} // namespace vesk
