#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class Animator;
class OldmanPrision;
class PuzzleController;
class UiAppearGroup;

// The drone panel: once every tile stands upright the drone is assembled, its finished view
// shows, and when that view has gone the drone checkpoint runs and the HUD gets the drone button.
class SlidePuzzleManager : public Component {
    VESK_COMPONENT(SlidePuzzleManager, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr double kViewDelay = 0.7;
    static constexpr double kHideDelay = 0.3;

    Ref<UiAppearGroup> DroneINterfaceAnim; // stays active while the panel is hidden
    Ref<GameObject> Drone;                 // with a scene-placed tween animation
    std::vector<Ref<PuzzleController>> puzzleControllers;
    Ref<OldmanPrision> oldMan;
    Ref<Animator> animator;
    Ref<GameObject> Tutorial;

    // After every quarter turn of a tile.
    void CheckPuzzleEnd();
    bool Solved() const { return solved_.Done(); }

    void Start() override;
    void OnEnable() override;

private:
    void LockTiles();
    void UiAppearGroup_OnDisappearEndHandler();
    static Sequence EndRoutine(SlidePuzzleManager* self);

    minigame::OncePerOpening solved_;
};

} // namespace vesk
