#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <string>

namespace vesk {

class Camera;
class Image;
class RectTransform;

// Marks a world target on screen with a cross, or points at it from the screen edge with an arrow.
class Window_ArrowPointer : public Component {
    VESK_COMPONENT(Window_ArrowPointer, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Camera> uiCamera; // not used: the main camera places the pointer
    std::string arrowSprite;
    std::string crossSprite;
    float yMargine = 0;
    Ref<GameObject> targetTransfrom;
    Vector3 targetPosition;
    Ref<RectTransform> pointerRectTransform;
    Ref<Image> pointerImage;
    Ref<GameObject> pointer;
    bool isHorizontal = false;
    bool isVertical = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void HideObject();
    // Points at `target`, shown a moment later.
    void Show(GameObject* target, float Margine);

private:
    static Sequence ShowPointerLater(Window_ArrowPointer* self);
};

} // namespace vesk
