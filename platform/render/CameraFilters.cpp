/*
 * Binds the settings of the full-screen camera filters to names. The filters are plain data with
 * no clock, update or completion of their own, unlike the timed camera effects, so a value holds
 * until something writes it again. No value is clamped or checked here.
 */
#include "platform/render/CameraFilters.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(CameraFilter, "CameraFilter")
VESK_DEFINE_COMPONENT(RainFilter, "RainFilter")
VESK_DEFINE_COMPONENT(TiltShiftFilter, "TiltShiftFilter")
VESK_DEFINE_COMPONENT(EarthquakeFilter, "EarthquakeFilter")
VESK_DEFINE_COMPONENT(GrayscaleFilter, "GrayscaleFilter")
VESK_DEFINE_COMPONENT(GlitchFilter, "GlitchFilter")
VESK_DEFINE_COMPONENT(MatrixFilter, "MatrixFilter")
VESK_DEFINE_COMPONENT(SniperScopeFilter, "SniperScopeFilter")
VESK_DEFINE_COMPONENT(WideScreenFilter, "WideScreenFilter")

void RainFilter::Bind(ClassBuilder& b) {
    b.Field("intensity", &RainFilter::intensity);
    b.Field("speed", &RainFilter::speed);
    b.Field("fade", &RainFilter::fade);
}

void TiltShiftFilter::Bind(ClassBuilder& b) {
    b.Field("vertical", &TiltShiftFilter::vertical);
    b.Field("amount", &TiltShiftFilter::amount);
    b.Field("position", &TiltShiftFilter::position);
    b.Field("size", &TiltShiftFilter::size);
}

void EarthquakeFilter::Bind(ClassBuilder& b) {
    b.Field("speed", &EarthquakeFilter::speed);
    b.Field("x", &EarthquakeFilter::x);
    b.Field("y", &EarthquakeFilter::y);
}

void GrayscaleFilter::Bind(ClassBuilder& b) {
    // GrayscaleEffect is a separate class for a single sprite or image and binds amount instead of
    // fade, so the two names are not interchangeable.
    b.Field("fade", &GrayscaleFilter::fade);
}

void GlitchFilter::Bind(ClassBuilder& b) {
    // GlitchEffect binds the same name, but it is a TimedEffect and can complete; this filter has
    // no timer to end it.
    b.Field("intensity", &GlitchFilter::intensity);
}

void MatrixFilter::Bind(ClassBuilder& b) {
    // This fade starts at 0, where the rain, grayscale and sniper filters start theirs at 1, so a
    // newly added component stays at 0 until something raises it.
    b.Field("fade", &MatrixFilter::fade);
    b.Field("speed", &MatrixFilter::speed);
    b.Field("color", &MatrixFilter::color);
}

void SniperScopeFilter::Bind(ClassBuilder& b) {
    b.Field("size", &SniperScopeFilter::size);
    b.Field("fade", &SniperScopeFilter::fade);
    b.Field("posX", &SniperScopeFilter::posX);
    b.Field("posY", &SniperScopeFilter::posY);
    b.Field("smooth", &SniperScopeFilter::smooth);
}

void WideScreenFilter::Bind(ClassBuilder& b) {
    b.Field("horizontal", &WideScreenFilter::horizontal);
    b.Field("size", &WideScreenFilter::size);
    b.Field("color", &WideScreenFilter::color);
}

} // namespace vesk
