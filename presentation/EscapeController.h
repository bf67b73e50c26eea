#pragma once

#include "platform/engine/Component.h"
#include "presentation/BackKeyLatch.h"

namespace vesk {

class Button;

// On a closable panel: puts the panel on the UI manager's panel stack while it is shown, and
// clicks the panel's own close button when the back key is held and the panel is on top.
class EscapeController : public Component {
    VESK_COMPONENT(EscapeController, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Button> MyButton; // the close button on the panel's object, found at start

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    BackKeyLatch backKey_;
};

} // namespace vesk
