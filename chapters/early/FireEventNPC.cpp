/*
 * Moves a figure left at a steady pace while isMove is set and puts it back at its start when it
 * is disabled, so the next showing begins from the same place.
 */
#include "chapters/early/FireEventNPC.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FireEventNPC, "FireEventNPC")

void FireEventNPC::Bind(ClassBuilder& b) {
    b.Field("isMove", &FireEventNPC::isMove);
    b.Field("initPos", &FireEventNPC::initPos);
    b.Field("speed", &FireEventNPC::speed);
}

void FireEventNPC::Awake() {
    // Gives a pace between 1 and 2.5 units a second.
    speed = kBaseSpeed + world().random().Range(0.f, kExtraSpeed);
    initPos = transform().position();
}

void FireEventNPC::Update() {
    if (!isMove) {
        return;
    }
    Vector3 at = transform().position();
    at.x -= world().time().deltaTime * speed;
    transform().SetPosition(at);
}

void FireEventNPC::OnDisable() {
    transform().SetPosition(initPos);
    // Later runs walk at the base pace, as the game did.
    speed = kBaseSpeed;
}

} // namespace vesk
