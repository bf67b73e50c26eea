/*
 * Gives controls a rectangle and a shared test for whether they may act, which Button applies to a
 * tap before counting it and invoking its listener list.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Selectable, "Selectable")
VESK_DEFINE_COMPONENT(Button, "Button")

void Selectable::Bind(ClassBuilder& b) {
    b.Field("interactable", &Selectable::interactable);
    b.Field("targetGraphic", &Selectable::targetGraphic);
    b.Method("SetInteractable", &Selectable::SetInteractable);
}

void Button::Bind(ClassBuilder& b) {
    b.Field("onClick", &Button::onClick);
}

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// Adds the rectangle on demand, so the reference is valid even if called before Awake.
RectTransform& Selectable::rectTransform() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) {
        rt = gameObject().AddComponent<RectTransform>();
    }
    return *rt;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !onClick) {
        return;
    }
    // Counted before the listeners run, so they already see this click; no member is touched after
    // Invoke, when the button may be gone.
    clicks_++;
    // The list may drop this button (a handler that destroys the panel); hold the list itself.
    auto list = onClick;
    list->Invoke(world());
}

} // namespace vesk
