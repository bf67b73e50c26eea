#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace vesk {

class Image;
class Text;

// The HUD flashlight switch: its picture, its "on"/"off" label and the player's flashlight.
class FlashLIghtOnOff : public Component {
    VESK_COMPONENT(FlashLIghtOnOff, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Text> OnOffText;
    std::string OnSprite;
    std::string OffSprite;
    Ref<Image> m_image;
    bool bTurn = false;

    // Always starts off, whatever the save file holds.
    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    // Bound to the HUD flashlight button.
    void Turn();

private:
    void Show();
    void Save();
};

} // namespace vesk
