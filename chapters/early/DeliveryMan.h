#pragma once

#include "platform/engine/Component.h"

#include <vector>

namespace vesk {

class Animator;
class BoxCollider2D;

// The delivery man of the factory hall: once the task is given he walks after the player to the
// drop-off at the hall's left end, where his second talk finishes the delivery.
class DeliveryMan : public Component {
    VESK_COMPONENT(DeliveryMan, Component)
public:
    static void Bind(ClassBuilder& b);

    // Local x of his figure past which the drop-off is reached.
    static constexpr float kDropOffX = -7.25f;
    // Within this x distance of the player he waits.
    static constexpr float kNear = 1;

    bool isStartMove = false;
    Ref<GameObject> MoveObejct;
    float speed = 1;
    Ref<BoxCollider2D> conversation1box;
    Ref<BoxCollider2D> conversation2box;
    Ref<Animator> animator;
    std::vector<Ref<BoxCollider2D>> boxList;
    float horizontal_index = 0;

    void Start() override;
    void FixedUpdate() override;

    // Hooks of his talks.
    void SetMove();
    void EndEvent();

private:
    void Play(const char* state);
    GameObject* Figure();
};

} // namespace vesk
