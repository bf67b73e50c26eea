/*
 * Makes one grid button switch itself and its linked buttons between red and white. The first
 * press turns the links red and raises events the manager listens to; a press while bSelect is set
 * turns them white again. EnableAll is the manager's reset and works without links too.
 */
#include "minigames/ButtonGameController.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ButtonGameController, "ButtonGameController")

void ButtonGameController::Bind(ClassBuilder& b) {
    b.Field("DisablebuttonGameControllers", &ButtonGameController::DisablebuttonGameControllers);
    b.Field("bSelect", &ButtonGameController::bSelect);
    b.Field("bDisable", &ButtonGameController::bDisable);
    b.Field("bFind", &ButtonGameController::bFind);
    b.Method("SelectButton", &ButtonGameController::SelectButton);
    b.Method("DisableObject", &ButtonGameController::DisableObject);
    b.Method("EnableObject", &ButtonGameController::EnableObject);
    b.Method("EnableAll", &ButtonGameController::EnableAll);
}

void ButtonGameController::Start() {
    button = GetComponent<Button>();
    if (!image) {
        image = GetComponent<Image>();
    }
    if (Button* b = button.Get()) {
        b->onClick->AddListener(this, &ButtonGameController::SelectButton);
    }
}

void ButtonGameController::Paint(Color color) {
    // The manager may reset the grid before this button's Start has taken its image.
    Image* img = image ? image.Get() : GetComponent<Image>();
    if (img) {
        img->color = color;
    }
}

void ButtonGameController::SelectButton() {
    // A snapshot: handlers may not change the links, but the list is scene data.
    const std::vector<Ref<ButtonGameController>> links = DisablebuttonGameControllers;
    // The state before the press decides: the loop may set bSelect on this very button through its
    // own link.
    if (!bSelect) {
        for (const Ref<ButtonGameController>& link : links) {
            // Raised once per link and before that link turns red, so the listener sees the link's
            // old state.
            if (bDisable) {
                OnSomeDIsableEventHandler.Raise(&gameObject());
            }
            if (ButtonGameController* other = link.Get()) {
                other->DisableObject();
            }
        }
        // Also needed when the list does not hold this button, as DisableObject then never sets it
        // here.
        bSelect = true;
        return;
    }
    for (const Ref<ButtonGameController>& link : links) {
        if (ButtonGameController* other = link.Get()) {
            other->EnableObject();
        }
    }
    bSelect = false;
}

void ButtonGameController::DisableObject() {
    Paint(kRed);
    // Set before the raise, because the manager answers by reading bFind on the whole grid.
    bFind = true;
    OnFindEventHandler.Raise();
    // A linked partner counts as selected although it was not pressed, so its next press whitens
    // its own links.
    bSelect = true;
}

void ButtonGameController::EnableObject() {
    bFind = false;
    bSelect = false;
    Paint(kWhite);
}

void ButtonGameController::EnableAll() {
    // Walks the live list without a copy, which holds because EnableObject raises no event.
    for (const Ref<ButtonGameController>& link : DisablebuttonGameControllers) {
        if (ButtonGameController* other = link.Get()) {
            other->EnableObject();
        }
    }
    bSelect = false;
    bFind = false;
    Paint(kWhite);
}

} // namespace vesk
