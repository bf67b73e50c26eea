#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class SpriteRenderer;

// The copper wire spot of lamp town: the wire picture follows this object's sprite, and the
// pickup trigger is live only while the copper-wire quest runs and the wire is still there.
class CopperOn : public Component {
    VESK_COMPONENT(CopperOn, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> Copper;
    Ref<SpriteRenderer> spriteRenderer;

    void Awake() override;
    void FixedUpdate() override { Check(); }
    void Check();
};

} // namespace vesk
