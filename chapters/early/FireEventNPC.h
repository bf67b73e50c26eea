#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vesk {

// A townsperson fleeing the fire to the left, each at his own pace.
class FireEventNPC : public Component {
    VESK_COMPONENT(FireEventNPC, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kBaseSpeed = 1;
    static constexpr float kExtraSpeed = 1.5f;

    bool isMove = true;
    Vector3 initPos; // where he stood when created
    float speed = kBaseSpeed;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
};

} // namespace vesk
