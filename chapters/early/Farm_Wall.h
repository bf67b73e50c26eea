#pragma once

#include "platform/engine/Component.h"

#include <vector>

namespace vesk {

class BoxCollider2D;

// The farm wall's opening: open (collider and its objects on) exactly while the access card is held.
class Farm_Wall : public Component {
    VESK_COMPONENT(Farm_Wall, Component)
public:
    static void Bind(ClassBuilder& b);

    std::vector<Ref<GameObject>> FireList;
    Ref<BoxCollider2D> boxCollider; // own, taken when created

    void Awake() override;
    void Update() override;
};

} // namespace vesk
