#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"
#include "platform/ui/PointerEvents.h"

#include <cstdint>
#include <memory>

namespace vesk {

class Graphic;
class RectTransform;

// Base of the controls. A control acts only while it is interactable and every canvas group above
// it allows interaction; a control that cannot act still takes the taps that land on it.
class Selectable : public Component {
    VESK_COMPONENT(Selectable, Component)
public:
    static void Bind(ClassBuilder& b);

    bool interactable = true;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    void SetInteractable(bool on) { interactable = on; }
    RectTransform& rectTransform();

    void Awake() override;
};

// A tap raises onClick: the authored calls, then the run-time listeners. Two buttons may share one
// list (assign the same pointer).
class Button : public Selectable, public IPointerClickHandler {
    VESK_COMPONENT(Button, Selectable)
public:
    static void Bind(ClassBuilder& b);

    std::shared_ptr<ListenerList> onClick = std::make_shared<ListenerList>();

    void OnPointerClick(PointerEventData& data) override;
    // Clicks that reached onClick, for code that needs to know whether a tap acted.
    uint64_t ClickCount() const { return clicks_; }

private:
    uint64_t clicks_ = 0;
};

} // namespace vesk
