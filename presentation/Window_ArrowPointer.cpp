/*
 * Projects a world target through the main camera in each Update and puts a UI pointer there: a
 * cross on the target while it is inside the screen border, otherwise an arrow held near the edge.
 * Show stores the target and offset and turns the pointer object on after a short wait; HideObject
 * turns it off. The offset shifts the cross but not the arrow.
 */
#include "presentation/Window_ArrowPointer.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Window_ArrowPointer, "Window_ArrowPointer")

namespace {
constexpr float kBorder = 20; // screen pixels
constexpr double kShowDelay = 0.1;
} // namespace

void Window_ArrowPointer::Bind(ClassBuilder& b) {
    b.Field("uiCamera", &Window_ArrowPointer::uiCamera);
    b.Field("arrowSprite", &Window_ArrowPointer::arrowSprite);
    b.Field("crossSprite", &Window_ArrowPointer::crossSprite);
    b.Field("yMargine", &Window_ArrowPointer::yMargine);
    b.Field("targetTransfrom", &Window_ArrowPointer::targetTransfrom);
    b.Field("pointerRectTransform", &Window_ArrowPointer::pointerRectTransform);
    b.Field("pointerImage", &Window_ArrowPointer::pointerImage);
    b.Field("pointer", &Window_ArrowPointer::pointer);
    b.Method("HideObject", &Window_ArrowPointer::HideObject);
}

void Window_ArrowPointer::Awake() {
    if (GameObject* target = targetTransfrom.Get()) {
        targetPosition = target->transform().position();
    }
}

void Window_ArrowPointer::OnEnable() {
    isHorizontal = false;
    isVertical = false;
}

void Window_ArrowPointer::Update() {
    GameObject* target = targetTransfrom.Get();
    // UIManager is tested for being there but not otherwise used. With any of these missing the
    // pointer keeps its last place and sprite.
    if (!UIManager::Instance() || !target) {
        return;
    }
    Camera* cam = Camera::Main(world());
    RectTransform* rect = pointerRectTransform.Get();
    if (!cam || !rect) {
        return;
    }
    targetPosition = target->transform().position();
    Vector3 p = cam->WorldToScreenPoint(targetPosition);
    const Screen& screen = world().Context<Screen>();
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    Transform& t = rect->transform();
    Transform* pointerTransform = pointer ? &pointer->transform() : nullptr;

    // All four limits are strict: on a 1920 by 1080 screen x must lie between 20 and 1900 and y
    // between 20 and 1060, with the limits themselves counted as outside.
    bool onScreen = p.x > kBorder && p.y > kBorder && p.x < width - kBorder && p.y < height - kBorder;
    if (onScreen) {
        if (Image* image = pointerImage.Get()) {
            image->SetSprite(crossSprite);
        }
        t.SetPosition(p);
        // The offset and the zero z go onto the local position after SetPosition; in the reverse
        // order SetPosition would overwrite them.
        t.localPosition.y += yMargine;
        t.localPosition.z = 0;
        t.localEulerAngles = Vector3::zero();
        // Both branches set scale and pivot, so neither inherits the other's values when the
        // target crosses the border.
        if (pointerTransform) {
            pointerTransform->localScale = {0.5f, 1, 1};
        }
        rect->pivot = {0.5f, 0.5f};
        return;
    }

    if (Image* image = pointerImage.Get()) {
        image->SetSprite(arrowSprite);
    }
    // The point is pulled back on each axis separately: on a 1920 wide screen an x of -50 becomes
    // 20 and an x of 2000 becomes 1900, while y may stay as it is.
    float x = p.x <= kBorder ? kBorder : p.x;
    if (x >= width) {
        x = width - kBorder;
    }
    float y = p.y < kBorder ? kBorder : p.y;
    if (y >= height) {
        y = height - kBorder;
    }
    t.SetPosition({x, y, p.z});
    t.localPosition.z = 0;
    if (pointerTransform) {
        pointerTransform->localScale = {1, 0.5f, 1};
    }
    rect->pivot = {1, 0.5f};
}

void Window_ArrowPointer::HideObject() {
    if (GameObject* p = pointer.Get()) {
        p->SetActive(false);
    }
}

void Window_ArrowPointer::Show(GameObject* target, float Margine) {
    // The target and offset count from the next Update on, before the delayed activation has run.
    targetTransfrom = target;
    if (target) {
        targetPosition = target->transform().position();
    }
    yMargine = Margine;
    StartSequence(ShowPointerLater(this));
}

Sequence Window_ArrowPointer::ShowPointerLater(Window_ArrowPointer* self) {
    // During the wait Update can already move the pointer to the new target, so it need not appear
    // at the old one first.
    co_await Wait(kShowDelay);
    if (GameObject* p = self->pointer.Get()) {
        p->SetActive(true);
    }
}

} // namespace vesk
