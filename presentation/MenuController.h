#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace vesk {

class Image;
class Text;

// The settings menu: the effects and music switches, the language marks, the version, the
// journey button (once an ending has been seen) and the studio's links. The rain of the port and
// the ship pauses while it is open.
class MenuController : public Component {
    VESK_COMPONENT(MenuController, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> Journey; // its child "Background" has the image and the button
    Ref<Text> VersionText;
    Ref<Text> FXText;
    Ref<Text> BGMText;
    Ref<Image> Ko, En, Ja, es, it, tw, cn;
    bool setRain = false; // the rain was on when the menu opened
    // Authored, not read by the code.
    Ref<GameObject> Bottom;
    Ref<GameObject> InfoPanel;
    std::string onSprite, offSprite;
    Ref<Image> FxImage;
    Ref<Image> BGMImage;
    // Where the link buttons lead.
    std::string TwitterLink = "https://twitter.com/vesk_studio";
    std::string StudioLink = "https://vesk.studio";
    std::string InstagramLink = "https://www.instagram.com/vesk_studio";

    void OnEnable() override;

    void TrunFX();
    void TrunBGM();
    void CheckTextSound();
    void CheckLanguage();
    void CheckJourney();
    void CheckEffect(bool flag);
    void TwitterURL();
    void StudioURL();
    void InstagramURL();
    void CheckSprite() {}

private:
    void ApplySound();
    void Open(const std::string& link);
};

} // namespace vesk
