#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Button;
class RectTransform;
class Text;

// Keeps an interface element (a prompt button, a speech bubble) over a world object, and can mirror
// it on a second button that shows the same text and runs the same click handlers.
class UiTargetManager : public Component {
    VESK_COMPONENT(UiTargetManager, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> WorldButton;
    Ref<GameObject> WorldObject;
    Ref<RectTransform> CanvasRect;
    float y_Margin = 0;
    float x_Margin = 0;
    Ref<RectTransform> UI_Element;
    Ref<Button> my_button;
    Ref<Text> my_Text;
    Ref<Text> m_Text;
    Ref<Button> m_button;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void CopyText();
};

} // namespace vesk
