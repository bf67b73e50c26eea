/*
 * Gives the one-shot camera effects their bound field names and works out how far a fade has
 * covered the screen. The effects hold just their look; starting, timing and ending come from
 * TimedEffect, whose playing and complete flags the fade reads. Nothing here draws or changes a
 * parameter.
 */
#include "platform/render/CameraEffects.h"

#include "platform/engine/ClassBuilder.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(CameraEffect, "CameraEffect")
VESK_DEFINE_COMPONENT(ShakeEffect, "ShakeEffect")
VESK_DEFINE_COMPONENT(HitEffect, "HitEffect")
VESK_DEFINE_COMPONENT(FlashEffect, "FlashEffect")
VESK_DEFINE_COMPONENT(MangaFlashEffect, "MangaFlashEffect")
VESK_DEFINE_COMPONENT(BulletHoleEffect, "BulletHoleEffect")
VESK_DEFINE_COMPONENT(BloodHitEffect, "BloodHitEffect")
VESK_DEFINE_COMPONENT(FadeEffect, "FadeEffect")
VESK_DEFINE_COMPONENT(GlitchEffect, "GlitchEffect")
VESK_DEFINE_COMPONENT(DrunkEffect, "DrunkEffect")
VESK_DEFINE_COMPONENT(ZoomEffect, "ZoomEffect")
VESK_DEFINE_COMPONENT(NoiseEffect, "NoiseEffect")

void ShakeEffect::Bind(ClassBuilder& b) {
    // The string is the bound name and is separate from the C++ member name, so renaming a member
    // need not change it.
    b.Field("strength", &ShakeEffect::strength);
    b.Field("speed", &ShakeEffect::speed);
}

void HitEffect::Bind(ClassBuilder& b) {
    b.Field("color", &HitEffect::color);
}

void FlashEffect::Bind(ClassBuilder& b) {
    b.Field("color", &FlashEffect::color);
}

void MangaFlashEffect::Bind(ClassBuilder& b) {
    b.Field("posX", &MangaFlashEffect::posX);
    b.Field("posY", &MangaFlashEffect::posY);
    b.Field("speed", &MangaFlashEffect::speed);
    b.Field("color", &MangaFlashEffect::color);
}

void BulletHoleEffect::Bind(ClassBuilder& b) {
    b.Field("posX", &BulletHoleEffect::posX);
    b.Field("posY", &BulletHoleEffect::posY);
    b.Field("distance", &BulletHoleEffect::distance);
}

void BloodHitEffect::Bind(ClassBuilder& b) {
    b.Field("color", &BloodHitEffect::color);
    b.Field("distance", &BloodHitEffect::distance);
}

void FadeEffect::Bind(ClassBuilder& b) {
    b.Field("backIn", &FadeEffect::backIn);
    b.Field("color", &FadeEffect::color);
}

float FadeEffect::Amount() const {
    // Completion is tested first because TimedEffect clears its playing flag on completing; the
    // next test alone would turn a finished one-way fade from 1 back to 0.
    if (IsComplete()) {
        return backIn ? 0.f : 1.f;
    }
    // Stop clears both flags, so stopping or disabling a fade makes it clear at once, even one
    // that had finished covered.
    if (!IsPlaying()) {
        return 0;
    }
    const float p = Progress();
    // The backIn curve is a triangle peaking at half time: progress 0.25 gives 1 - |0.5 - 1| =
    // 0.5, 0.5 gives 1, and 0.75 gives 0.5 again.
    return backIn ? 1 - std::abs(2 * p - 1) : p;
}

void GlitchEffect::Bind(ClassBuilder& b) {
    b.Field("style", &GlitchEffect::style);
    b.Field("intensity", &GlitchEffect::intensity);
}

void DrunkEffect::Bind(ClassBuilder& b) {
    b.Field("fade", &DrunkEffect::fade);
    b.Field("wave", &DrunkEffect::wave);
    b.Field("speed", &DrunkEffect::speed);
}

void ZoomEffect::Bind(ClassBuilder& b) {
    b.Field("posX", &ZoomEffect::posX);
    b.Field("posY", &ZoomEffect::posY);
    b.Field("distance", &ZoomEffect::distance);
}

void NoiseEffect::Bind(ClassBuilder& b) {
    b.Field("fade", &NoiseEffect::fade);
}

} // namespace vesk
