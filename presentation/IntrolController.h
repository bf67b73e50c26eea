#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string>

namespace vesk {

// The intro scene's hand-over: shows the logo, and when the logo's animation asks for it loads
// the main scene once in the background.
class IntrolController : public Component {
    VESK_COMPONENT(IntrolController, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> Logo;
    bool start = false;

    void Start() override;

    // --- bound to the logo's animation events
    // Waits 0.5 s, then loads the main scene.
    void StartLogoInit();
    void LoadLevel(const std::string& nameScene);

private:
    static Sequence LogoInit(IntrolController* self);
};

} // namespace vesk
