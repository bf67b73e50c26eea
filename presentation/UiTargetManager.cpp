/*
 * Places this object's RectTransform over a world object in each LateUpdate and, when WorldButton
 * is set, keeps that second button in step with this one. Awake looks up the buttons and texts of
 * both sides, OnEnable and Update copy the text across, and OnDisable hides the mirror. Placement
 * does not use the mirror, so either half works without the other.
 */
#include "presentation/UiTargetManager.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiPlacement.h"

namespace vesk {

VESK_DEFINE_COMPONENT(UiTargetManager, "UiTargetManager")

namespace {

Text* ChildText(const GameObject& o) {
    GameObject* child = o.FindChild("Text");
    return child ? child->GetComponent<Text>() : nullptr;
}

} // namespace

void UiTargetManager::Bind(ClassBuilder& b) {
    b.Field("WorldButton", &UiTargetManager::WorldButton);
    b.Field("WorldObject", &UiTargetManager::WorldObject);
    b.Field("CanvasRect", &UiTargetManager::CanvasRect);
    b.Field("y_Margin", &UiTargetManager::y_Margin);
    b.Field("x_Margin", &UiTargetManager::x_Margin);
}

void UiTargetManager::Awake() {
    GameObject* mirror = WorldButton.Get();
    if (!mirror) {
        return;
    }
    // The my_ fields belong to the mirror and the m_ fields to this object; text and click
    // handlers are copied from m_ to my_.
    my_button = mirror->GetComponent<Button>();
    my_Text = ChildText(*mirror);
    m_Text = ChildText(gameObject());
    m_button = GetComponent<Button>();
}

void UiTargetManager::Start() {
    UI_Element = GetComponent<RectTransform>();
}

void UiTargetManager::OnEnable() {
    GameObject* mirror = WorldButton.Get();
    if (!mirror) {
        return;
    }
    mirror->SetActive(true);
    // Copied here as well as in Update, so the mirror does not wait for the next Update to get its
    // text.
    CopyText();
    // One list of handlers for both, so handlers added later reach the mirror too.
    if (my_button && m_button) {
        my_button->onClick = m_button->onClick;
    }
}

void UiTargetManager::OnDisable() {
    if (GameObject* mirror = WorldButton.Get()) {
        mirror->SetActive(false);
    }
}

void UiTargetManager::Update() {
    if (WorldButton) {
        CopyText();
    }
}

void UiTargetManager::LateUpdate() {
    GameObject* target = WorldObject.Get();
    RectTransform* element = UI_Element.Get();
    RectTransform* canvas = CanvasRect.Get();
    // UI_Element is filled by Start, so nothing is placed before Start has run.
    if (!target || !element || !canvas) {
        return;
    }
    UiPlacement::PlaceOverWorldPoint(world(), *element, target->transform().position(), *canvas,
                                     {x_Margin, y_Margin});
}

void UiTargetManager::CopyText() {
    if (my_Text && m_Text) {
        my_Text->SetText(m_Text->text);
    }
}

} // namespace vesk
