#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Animator;
class SpriteRenderer;

// One drip-stand picture in the pharmacy: `isOn` says whether it belongs to the time after the
// doctor event; while shown its drip plays "broken" once the heart-rate machine is detuned.
class SickNPCController : public Component {
    VESK_COMPONENT(SickNPCController, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isOn = false;
    Ref<SpriteRenderer> sprite;
    Ref<Animator> rigner;
    bool isBronek = false;

    void Awake() override;
    void Update() override;
};

} // namespace vesk
