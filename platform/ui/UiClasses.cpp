/*
 * Adds the UI component classes to a class registry in a single call, so the caller depends on
 * this one function and not on the component headers.
 */
#include "platform/ui/UiClasses.h"

#include "platform/engine/Binding.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PageCurlBook.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScratchCard.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/UiAppearGroup.h"

namespace vesk {

// A new UI component needs its header included above and a line here, otherwise this call leaves
// it out of the registry. The list is written by hand; nothing collects the classes automatically.
void RegisterUiClasses(ClassRegistry& registry) {
    registry.Add<RectTransform>();
    registry.Add<Canvas>();
    registry.Add<CanvasScaler>();
    registry.Add<GraphicRaycaster>();
    registry.Add<CanvasGroup>();
    registry.Add<RectMask2D>();
    registry.Add<Graphic>();
    registry.Add<Image>();
    registry.Add<RawImage>();
    registry.Add<Text>();
    // Selectable goes in ahead of Toggle and Slider, which derive from it. Keep a base class above
    // its derived classes when adding lines.
    registry.Add<Selectable>();
    registry.Add<Button>();
    // Toggle is added before ToggleGroup although its bound group field refers to that class.
    registry.Add<Toggle>();
    registry.Add<ToggleGroup>();
    registry.Add<Slider>();
    registry.Add<InputField>();
    registry.Add<ScrollRect>();
    registry.Add<ScrollSnap>();
    registry.Add<LayoutGroup>();
    registry.Add<HorizontalOrVerticalLayoutGroup>();
    registry.Add<HorizontalLayoutGroup>();
    registry.Add<VerticalLayoutGroup>();
    registry.Add<GridLayoutGroup>();
    registry.Add<ContentSizeFitter>();
    registry.Add<EventTrigger>();
    registry.Add<DragDropManager>();
    registry.Add<DragDropSlot>();
    registry.Add<DragDropItem>();
    registry.Add<Typewriter>();
    registry.Add<ScratchCard>();
    registry.Add<PageCurlBook>();
    registry.Add<UiAppearGroup>();
    registry.Add<Joystick>();
}

} // namespace vesk
