/*
 * Keeps one flag per world, written by Init and read by IsPCEditor, which answers false until Init
 * has run. The rating calls do no more than log, while the component stores and logs pause and
 * focus notices. InappReview is separate from both and opens the review address through the
 * device.
 */
#include "publisher/services/ZentriksAppRate.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/GameConsts.h"

namespace vesk {

namespace {

struct AppRateState {
    bool isPCEditor = false;
};

} // namespace

VESK_DEFINE_COMPONENT(ZentriksAppRate, "ZentriksAppRate")
VESK_DEFINE_COMPONENT(InappReview, "InappReview")

void ZentriksAppRate::Init(World& world) {
    const PlatformKind kind = FrameworkContext::Of(world).device().Platform();
    // Anything that is neither Android nor iOS counts as the editor, so Desktop gives true.
    world.Context<AppRateState>().isPCEditor = kind != PlatformKind::Android && kind != PlatformKind::Ios;
}

bool ZentriksAppRate::IsPCEditor(World& world) {
    return world.Context<AppRateState>().isPCEditor;
}

void ZentriksAppRate::ShowRateApp(World& world) {
    if (FrameworkContext::Of(world).device().IsAndroid()) {
        world.log().Warning("Show RateApp");
    }
}

bool ZentriksAppRate::AppGoesToBackground(World& world) {
    const PlatformKind kind = FrameworkContext::Of(world).device().Platform();
    if (kind == PlatformKind::Desktop || kind == PlatformKind::Android) {
        world.log().Info("AppGoesToBackground");
    }
    // The answer is false on every platform; the platform decides only whether a line is logged.
    return false;
}

void ZentriksAppRate::LogNotice(const char* what) {
    // Both flags go into the same line, so a first pause notice reads "OnApplicationPause  True
    // False": isFocus starts as false.
    world().log().Warning(std::string(what) + "  " + (isPause ? "True" : "False") + "  " +
                          (isFocus ? "True" : "False"));
}

void ZentriksAppRate::OnApplicationPause(bool paused) {
    isPause = paused;
    LogNotice("OnApplicationPause");
}

void ZentriksAppRate::OnApplicationFocus(bool focused) {
    isFocus = focused;
    LogNotice("OnApplicationFocus");
}

void InappReview::Bind(ClassBuilder& b) {
    b.Method("RequestReview", &InappReview::RequestReview);
}

void InappReview::RequestReview() {
    FrameworkContext::Of(world()).device().OpenUrl(GameConsts::GAME_REVIEW_URL(world()));
}

} // namespace vesk
