#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

#include <string>
#include <vector>

namespace vesk {

class Image;
class ScratchCard;
class Text;

// The dirty surface the player rubs clean to find what lies under it: the spoon under the prison
// bed or the broken parts in the vent, one component on each of the two panels. The surface
// reports the cleared fraction; past three quarters the object is found.
class ScratchCardGameManager : public Component {
    VESK_COMPONENT(ScratchCardGameManager, Component)
public:
    static void Bind(ClassBuilder& b);

    enum class CardObject { Spoons, BrokenPart };

    static constexpr float kFoundFraction = 0.75f;

    Ref<GameObject> SearchImage;
    CardObject cardObject = CardObject::Spoons;
    std::vector<std::string> ImageList; // the hidden object's sprite, by CardObject
    Ref<Image> FindObjectImage;
    Ref<ScratchCard> eraseProgress;
    Ref<ScratchCard> cardManager;
    Ref<Text> PercentText;
    bool bEnd = false;

    void SetBackgroundImage(CardObject card);
    // By name: the card as its index (the openers send 0 or 1).
    void SetBackgroundImage(int card);
    void EraseProgress_OnProgress(float progress);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Found();
    void Report();
    static Sequence CloseAfterPop(ScratchCardGameManager* self);

    Tween pop_;
    Vector3 imageScale_;
    bool imageScaleTaken_ = false;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::ScratchCardGameManager::CardObject, "Spoons", "BrokenPart");
