#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace vesk {

class Collider2D;
class PictureGameItem;

// The hardware store's cut picture: when every strip is home the picture shakes and opens (the top
// two strips slide up, the bottom two down) on the old man's chess piece, which the player takes.
class PictureGameManager : public Component {
    VESK_COMPONENT(PictureGameManager, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kShakeTime = 0.5f;
    static constexpr float kShakeStrength = 0.1f;
    static constexpr double kOpenDelay = 0.8;
    static constexpr float kOpenDistance = 300.f;
    static constexpr float kOpenTime = 1.5f;

    std::vector<Ref<PictureGameItem>> PictureLIst; // top to bottom
    Ref<GameObject> Picture_P;
    Ref<GameObject> ChessObject;
    Ref<Collider2D> boxCollider;

    // The chess piece's button.
    void GetChess();
    void PictureGameItem_OnClickObjectEventHandler();
    bool AllHome() const;
    bool Opened() const { return solved_.Done(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void SetWorkingPose(bool on);
    static Sequence OpenRoutine(PictureGameManager* self);

    minigame::OncePerOpening solved_;
    std::vector<Tween> opening_;
};

} // namespace vesk
