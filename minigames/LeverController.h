#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"

namespace vesk {

class BoxCollider2D;
class Image;

// The lever of the broken lever machine: every tap pulls it 2.5 degrees down from its rest at 70,
// it springs back a little every physics step, and pulled to -70 the machine works. The panel is
// the lever's grandparent.
class LeverController : public Component {
    VESK_COMPONENT(LeverController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kRestAngle = 70.f;
    static constexpr float kWinAngle = -70.f;
    static constexpr float kPull = 2.5f;
    static constexpr float kSpringBack = 0.02f; // per physics step

    Ref<BoxCollider2D> boxCollider;
    Ref<Image> FilImage;
    Ref<GameObject> CameraPos1;
    Ref<GameObject> CameraPos2;
    Ref<GameObject> Tutorial;
    bool bFinshLever = false;

    void ClickGame();
    // Fill from an angle: 0 at rest, 0.5 at 0 degrees, 1 when pulled all the way.
    void SetPrograss(float ratateValue);
    // The lever's angle in -180..180.
    float Angle() const;

    void OnEnable() override;
    void FixedUpdate() override;

private:
    void SetAngle(float angle);
    GameObject* Panel();
};

} // namespace vesk
