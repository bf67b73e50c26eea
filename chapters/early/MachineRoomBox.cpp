/*
 * Runs a conveyor from a fixed pool of boxes. The controller clones BoxObject when it is first
 * enabled, then a sequence puts one box at a time at InitPos and activates it. An active box moves
 * itself left and switches itself off on touching the exit tag, which leaves its slot ready for
 * reuse. Slots are taken in order without checking whether the box is still active, so a full
 * round of 30 x 1.5 s = 45 s is the time a box has to reach the exit.
 */
#include "chapters/early/MachineRoomBox.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"

namespace vesk {

VESK_DEFINE_COMPONENT(MachineRoomBox, "MachineRoomBox")
VESK_DEFINE_COMPONENT(MachineRoomBoxController, "MachineRoomBoxController")

void MachineRoomBox::Bind(ClassBuilder& b) {
    b.Field("Speed", &MachineRoomBox::Speed);
}

void MachineRoomBox::Update() {
    transform().localPosition.x -= Speed * world().time().deltaTime;
}

void MachineRoomBox::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().CompareTag(kExitTag)) {
        gameObject().SetActive(false);
    }
}

void MachineRoomBoxController::Bind(ClassBuilder& b) {
    b.Field("BoxSpriteList", &MachineRoomBoxController::BoxSpriteList);
    b.Required("BoxObject", &MachineRoomBoxController::BoxObject);
    b.Required("InitPos", &MachineRoomBoxController::InitPos);
}

void MachineRoomBoxController::OnEnable() {
    bDisable = false;
    if (BoxPool.empty()) {
        BuildPool();
    }
    // Every showing starts again from the first box of the pool.
    iPoolIndex = 0;
    StartSequence(Spawn(this));
}

void MachineRoomBoxController::OnDisable() {
    bDisable = true;
}

void MachineRoomBoxController::BuildPool() {
    GameObject* original = BoxObject.Get();
    Transform* start = InitPos.Get();
    // Leaves the pool empty, so Spawn ends after its first gap and the next OnEnable tries to
    // build again.
    if (!original || !start) {
        return;
    }
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject* box = world().Instantiate(*original, original->parent());
        box->transform().localScale = original->transform().localScale;
        box->transform().SetPosition(start->position());
        box->SetActive(false);
        if (!BoxSpriteList.empty()) {
            // The upper bound is excluded: with 4 sprites the pick is 0 to 3.
            const int pick = world().random().Range(0, static_cast<int>(BoxSpriteList.size()));
            if (auto* sprite = box->GetComponent<SpriteRenderer>()) {
                sprite->sprite = BoxSpriteList[static_cast<size_t>(pick)];
            }
        }
        BoxPool.emplace_back(box);
    }
}

Sequence MachineRoomBoxController::Spawn(MachineRoomBoxController* self) {
    while (!self->bDisable) {
        // Waiting first means the first box appears one gap after the showing starts.
        co_await Wait(kGap);
        if (self->BoxPool.empty()) {
            co_return;
        }
        // After the thirtieth box the index is 30 and wraps to 0.
        if (self->iPoolIndex >= static_cast<int>(self->BoxPool.size())) {
            self->iPoolIndex = 0;
        }
        GameObject* box = self->BoxPool[static_cast<size_t>(self->iPoolIndex)].Get();
        Transform* start = self->InitPos.Get();
        if (box && start) {
            box->transform().SetPosition(start->position());
            box->SetActive(true);
        }
        ++self->iPoolIndex;
    }
}

} // namespace vesk
