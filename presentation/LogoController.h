#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class Animator;
class AudioSource;
class Text;
class World;

// The logo scene, the first of the application: applies the saved music switch to its sound,
// fills its texts, plays the logo animation and, on a tap, loads the main scene in the background.
class LogoController : public Component {
    VESK_COMPONENT(LogoController, Component)
public:
    static void Bind(ClassBuilder& b);

    // The scene the tap-to-start button loads.
    static constexpr std::string_view kMainScene = "Vesk";
    // Shown once the logo animation allows a tap.
    static constexpr std::string_view kTapToStart = "点击开始游戏";
    // The texts follow a fixed locale, not the device's.
    static constexpr std::string_view kLocale = "zh-CN";

    Ref<AudioSource> audioSource;
    bool isLoading = true;
    bool start = false;
    bool isMute = false; // the saved music switch (true: music on)
    int L_type = 0;
    Ref<Animator> IntroSound;
    Ref<Animator> IntroAnim;
    Ref<Text> LoadingText;
    Ref<Text> InfoText;
    Ref<Text> InfoText2;
    Ref<Text> TitleText;
    Ref<Text> SubTitleText;
    // Each in five languages: Korean, English, Japanese, simplified and traditional Chinese.
    std::vector<std::string> TitleTextList;
    std::vector<std::string> SubTitleTextList;
    std::vector<std::string> LoadingTextList;
    std::vector<std::string> InfoTextList;

    void Start() override;

    // --- bound to the logo's animation events and buttons
    void PlayBoomSound();
    void StartLoading();
    void StartGame();
    void LoadLevel(const std::string& nameScene);
    void ClickCadpa();

    // The text lists' index of a locale code; unknown codes read English.
    static int TextIndex(std::string_view code);
    // Waits 0.1 s, starts the background load of `nameScene` and waits for it frame by frame.
    // Shared with the intro scene.
    static Sequence LoadInBackground(World* world, std::string nameScene);

private:
    static Sequence IntroTimer(LogoController* self);
};

} // namespace vesk
