/*
 * Runs the logo scene from the first texts to the load of the next scene. Start reads the saved
 * music switch, picks the texts for the fixed locale and starts IntroTimer, which plays two
 * animations after 1.5 s. The bound methods then take over: StartLoading swaps the loading text
 * for the tap prompt, and StartGame goes through LoadLevel, whose start flag lets one load
 * through. LoadInBackground is static and takes the world, so IntrolController runs the same load.
 */
#include "presentation/LogoController.h"

#include "platform/audio/AudioSource.h"
#include "platform/device/AndroidBridge.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/save/SaveStore.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Graphic.h"
#include "publisher/framework/GameConsts.h"
#include "publisher/framework/ZKCoreUtils.h"

#include <array>

namespace vesk {

VESK_DEFINE_COMPONENT(LogoController, "LogoController")

namespace {

constexpr std::string_view kMusicKey = "VeskBGM";
// The order must match the text lists of the scene: index 3, for example, has to be simplified
// Chinese in every list.
constexpr std::array<std::string_view, 5> kLocales = {"ko", "en", "ja", "zh-CN", "zh-TW"};
constexpr int kEnglish = 1;
constexpr double kIntroDelay = 1.5;
constexpr double kLoadDelay = 0.1;

void SetFrom(const Ref<Text>& target, const std::vector<std::string>& list, int index) {
    // A short list in the scene leaves the text as authored rather than reading past it.
    if (Text* text = target.Get(); text && index >= 0 && static_cast<size_t>(index) < list.size()) {
        text->text = list[static_cast<size_t>(index)];
    }
}

} // namespace

void LogoController::Bind(ClassBuilder& b) {
    b.Field("audioSource", &LogoController::audioSource);
    b.Field("isLoading", &LogoController::isLoading);
    b.Field("start", &LogoController::start);
    b.Field("isMute", &LogoController::isMute);
    b.Field("L_type", &LogoController::L_type);
    b.Field("IntroSound", &LogoController::IntroSound);
    b.Field("IntroAnim", &LogoController::IntroAnim);
    b.Field("LoadingText", &LogoController::LoadingText);
    b.Field("InfoText", &LogoController::InfoText);
    b.Field("InfoText2", &LogoController::InfoText2);
    b.Field("TitleText", &LogoController::TitleText);
    b.Field("SubTitleText", &LogoController::SubTitleText);
    b.Field("TitleTextList", &LogoController::TitleTextList);
    b.Field("SubTitleTextList", &LogoController::SubTitleTextList);
    b.Field("LoadingTextList", &LogoController::LoadingTextList);
    b.Field("InfoTextList", &LogoController::InfoTextList);
    b.Method("PlayBoomSound", &LogoController::PlayBoomSound);
    b.Method("StartLoading", &LogoController::StartLoading);
    b.Method("StartGame", &LogoController::StartGame);
    b.Method("LoadLevel", &LogoController::LoadLevel);
    b.Method("ClickCadpa", &LogoController::ClickCadpa);
}

// Codes match exactly: "zh-CN" gives 3, while "fr" or even "ko-KR" gives 1, English.
int LogoController::TextIndex(std::string_view code) {
    for (size_t i = 0; i < kLocales.size(); ++i) {
        if (kLocales[i] == code) {
            return static_cast<int>(i);
        }
    }
    return kEnglish;
}

void LogoController::Start() {
    // The sound manager lives in the main scene, so the logo applies the music switch itself.
    if (std::optional<bool> music = PlatformServices::Of(world()).Save().TryGetBool(kMusicKey)) {
        isMute = *music;
        // The field holds true when music is on, so a saved false mutes the source. With no saved
        // value the source keeps its authored mute state.
        if (!isMute) {
            if (AudioSource* source = audioSource.Get()) {
                source->mute = true;
            }
        }
    }
    const int index = TextIndex(kLocale);
    // Both info texts read the same list, so they show the same line.
    SetFrom(InfoText, InfoTextList, index);
    SetFrom(InfoText2, InfoTextList, index);
    SetFrom(LoadingText, LoadingTextList, index);
    SetFrom(TitleText, TitleTextList, index);
    SetFrom(SubTitleText, SubTitleTextList, index);
    StartSequence(IntroTimer(this));
}

Sequence LogoController::IntroTimer(LogoController* self) {
    co_await Wait(kIntroDelay);
    if (Animator* sound = self->IntroSound.Get()) {
        sound->Play("introSoundTitleOff");
    }
    if (Animator* logo = self->IntroAnim.Get()) {
        logo->Play("VeskLogoOn");
    }
}

void LogoController::PlayBoomSound() {
    if (AudioSource* source = audioSource.Get()) {
        source->Play();
    }
}

void LogoController::StartLoading() {
    if (isLoading) {
        if (Text* text = LoadingText.Get()) {
            text->text = std::string(kTapToStart);
        }
    }
}

void LogoController::StartGame() {
    // Every tap is logged; only the first one loads.
    world().log().Info("StartGame");
    LoadLevel(std::string(kMainScene));
}

// The flag is set after the sequence starts and is not cleared here, so a second tap finds it true
// and returns.
void LogoController::LoadLevel(const std::string& nameScene) {
    if (start) {
        return;
    }
    StartSequence(LoadInBackground(&world(), nameScene));
    start = true;
}

// The name is taken by value because the sequence outlives the call that started it; a reference
// to the caller's temporary string would dangle across the first wait. The world is a plain
// pointer and must outlive the sequence.
Sequence LogoController::LoadInBackground(World* world, std::string nameScene) {
    co_await Wait(kLoadDelay);
    std::shared_ptr<AsyncOperation> load = world->LoadSceneAsync(std::move(nameScene));
    // Checks once per frame, giving control back in between so the logo keeps running during the
    // load.
    while (!load->isDone) {
        co_await NextFrame();
    }
}

void LogoController::ClickCadpa() {
    world().log().Info("ClickCadpa");
    try {
        ZKCoreUtils::BroadcastCommand(world(), GameConsts::OpenCadpa, std::string());
    } catch (const BridgeException& e) {
        // Only the Android side shows the notice; elsewhere the tap does nothing.
        world().log().Warning(std::string("ClickCadpa: no age-rating notice here (") + e.what() + ")");
    }
}

} // namespace vesk
