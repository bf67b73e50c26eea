#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <string>
#include <vector>

namespace vesk {

class SpriteRenderer;

// The sky-town warehouse camera: until the access-card quest is done its laser follows the
// player's x in seven poses; after that it rests in its first pose, turned away.
class warehouseCCTV : public Component {
    VESK_COMPONENT(warehouseCCTV, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kPoses = 7;

    Ref<GameObject> Laser;
    Ref<SpriteRenderer> CCTVSprite;
    std::vector<std::string> SpriteList;
    std::vector<Vector2> PosList;
    std::vector<Vector3> RotateList; // Euler degrees

    void OnEnable() override;
    void Update() override;

    // The pose for a player at world x; bands include their upper bound.
    static int PoseIndex(float playerX);

private:
    void SetPose(int index);
    void Face(bool watching);
};

} // namespace vesk
