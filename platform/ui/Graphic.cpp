/*
 * Binds the fields and setters of the drawable UI components by name and supplies what they share
 * through Graphic: a RectTransform that is created when absent, the canvas lookup and the
 * resulting alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Graphic, "Graphic")
VESK_DEFINE_COMPONENT(Image, "Image")
VESK_DEFINE_COMPONENT(RawImage, "RawImage")
VESK_DEFINE_COMPONENT(Text, "Text")

void Graphic::Bind(ClassBuilder& b) {
    b.Field("color", &Graphic::color);
    b.Field("raycastTarget", &Graphic::raycastTarget);
    b.Method("SetAlpha", &Graphic::SetAlpha);
    b.Method("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

void Image::Bind(ClassBuilder& b) {
    b.Field("sprite", &Image::sprite);
    b.Field("type", &Image::type);
    b.Field("fillMethod", &Image::fillMethod);
    b.Field("fillAmount", &Image::fillAmount);
    b.Field("preserveAspect", &Image::preserveAspect);
    b.Method("SetSprite", &Image::SetSprite);
    // The setter clamps to the range 0 to 1, so 1.5 is stored as 1; the plain fillAmount member
    // has no such limit.
    b.Method("SetFillAmount", &Image::SetFillAmount);
}

void RawImage::Bind(ClassBuilder& b) {
    b.Field("texture", &RawImage::texture);
}

void Text::Bind(ClassBuilder& b) {
    b.Field("text", &Text::text);
    b.Field("font", &Text::font);
    b.Field("fontSize", &Text::fontSize);
    b.Field("alignment", &Text::alignment);
    b.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    b.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    b.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    b.Method("SetText", &Text::SetText);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
}

// Repeats the check made in Awake, so the reference can be returned even if no RectTransform is
// there yet. A call can therefore add a component to the object.
RectTransform& Graphic::rectTransform() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) {
        rt = gameObject().AddComponent<RectTransform>();
    }
    return *rt;
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

float Graphic::VisibleAlpha() const {
    Canvas* c = canvas();
    // No canvas above, or a disabled one, means nothing is drawn, hence 0. Otherwise the alphas
    // multiply: a colour alpha of 0.8 under groups that come to 0.5 gives 0.4.
    if (!IsActiveAndEnabled() || !c || !c->Enabled()) {
        return 0;
    }
    return color.a * CanvasGroup::GroupAlpha(gameObject());
}

} // namespace vesk
