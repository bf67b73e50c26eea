/*
 * Moves a figure after the player and switches his two talk colliders as the delivery advances.
 * Start sets the talk and visibility from the saved quest, SetMove begins the chase, FixedUpdate
 * walks and enables the second talk past the drop-off line, and EndEvent stops and hides him. The
 * boxList colliders are off from SetMove until EndEvent.
 */
#include "chapters/early/DeliveryMan.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "world/PlayerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(DeliveryMan, "DeliveryMan")

void DeliveryMan::Bind(ClassBuilder& b) {
    b.Required("MoveObejct", &DeliveryMan::MoveObejct);
    b.Field("speed", &DeliveryMan::speed);
    b.Field("conversation1box", &DeliveryMan::conversation1box);
    b.Required("conversation2box", &DeliveryMan::conversation2box);
    b.Field("animator", &DeliveryMan::animator);
    b.Field("boxList", &DeliveryMan::boxList);
    b.Method("SetMove", &DeliveryMan::SetMove);
    b.Method("EndEvent", &DeliveryMan::EndEvent);
    b.Plays("animator", {"idle", "walking"});
}

GameObject* DeliveryMan::Figure() {
    // The component sits on a child object, so the visible figure is its parent, which may be
    // null; callers have to allow for that.
    return gameObject().parent();
}

// After the checkpoint is restored: the quest state says which talk he offers.
void DeliveryMan::Start() {
    if (!animator) {
        if (GameObject* figure = Figure()) {
            animator = figure->GetComponent<Animator>();
        }
    }
    GameManager* gm = story::GM();
    const std::string quest = gm ? gm->veskData.deliveryManQuest : std::string();
    story::SetCollider(conversation1box.Get(), quest == "active");
    story::SetCollider(conversation2box.Get(), false);
    // Both "success" and "grantable" hide him; other states, "active" among them, leave him
    // visible.
    story::Show(Figure(), quest != "success" && quest != "grantable");
}

void DeliveryMan::Play(const char* state) {
    if (Animator* a = animator.Get()) {
        a->Play(state);
    }
}

void DeliveryMan::SetMove() {
    isStartMove = true;
    story::SetCollider(conversation1box.Get(), false);
    story::SetCollider(conversation2box.Get(), false);
    for (const Ref<BoxCollider2D>& box : boxList) {
        story::SetCollider(box.Get(), false);
    }
}

void DeliveryMan::FixedUpdate() {
    GameObject* mover = MoveObejct.Get();
    PlayerController* player = story::Player();
    if (!isStartMove || !mover || !player) {
        return;
    }
    const Vector3 target = player->transform().position();
    Vector3 at = mover->transform().position();
    // Only x is compared, so a height difference doesn't keep him walking. This return also
    // guarantees that the distance below is greater than 1, which makes the division by it safe
    // from zero.
    if (std::abs(at.x - target.x) <= kNear) {
        Play("idle");
        return;
    }
    Play("walking");
    const float dx = target.x - at.x;
    const float dy = target.y - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = speed * world().time().fixedDeltaTime;
    // The direction is scaled to one step: an offset of (3, 4) has distance 5, so a step of 0.02
    // moves him by (0.012, 0.016). When the rest is no longer than a step he lands on the target
    // instead of overshooting it.
    at = distance <= step ? Vector3{target.x, target.y, 0}
                          : Vector3{at.x + dx / distance * step, at.y + dy / distance * step, 0};
    mover->transform().SetPosition(at);
    horizontal_index = at.x - target.x;
    if (GameObject* figure = Figure()) {
        // Measured after the move: positive means he stands right of the player and gets x scale
        // 4, negative gets -4. At exactly 0 he keeps his last facing.
        if (horizontal_index != 0) {
            figure->transform().localScale = Vector3{horizontal_index > 0 ? 4.f : -4.f, 4, 4};
        }
        // Uses the figure's local x, not the world position used for the chase: -7.3 enables the
        // second talk, -7.25 does not yet.
        if (figure->transform().localPosition.x < kDropOffX) {
            story::SetCollider(conversation1box.Get(), false);
            story::SetCollider(conversation2box.Get(), true);
        }
    }
}

void DeliveryMan::EndEvent() {
    isStartMove = false;
    story::SetCollider(conversation1box.Get(), false);
    story::SetCollider(conversation2box.Get(), false);
    for (const Ref<BoxCollider2D>& box : boxList) {
        story::SetCollider(box.Get(), true);
    }
    story::Show(Figure(), false);
}

} // namespace vesk
