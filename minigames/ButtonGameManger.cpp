/*
 * Links the grid's buttons in random pairs and reports once when all are red. Start draws the
 * links and subscribes to the buttons; a press then first calls Button_OnSomeDIsable, which may
 * whiten other red buttons, and afterwards Button_OnFind, which tests the grid. ResetButton starts
 * a new round but keeps the links.
 */
#include "minigames/ButtonGameManger.h"

#include "minigames/ButtonGameController.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ButtonGameManger, "ButtonGameManger")

void ButtonGameManger::Bind(ClassBuilder& b) {
    b.Field("buttonGameControllers", &ButtonGameManger::buttonGameControllers);
    b.Field("bComplete", &ButtonGameManger::bComplete);
    b.Field("bEnd", &ButtonGameManger::bEnd);
    b.Method("ResetButton", &ButtonGameManger::ResetButton);
}

void ButtonGameManger::Start() {
    Random& random = world().random();
    const int count = static_cast<int>(buttonGameControllers.size());
    for (const Ref<ButtonGameController>& ref : buttonGameControllers) {
        ButtonGameController* button = ref.Get();
        // Drawn before the null test, so an empty entry uses up this draw as well. Range leaves
        // out its upper bound, hence the + 1.
        const int draws = random.Range(kMinDraws, kMaxDraws + 1);
        if (!button) {
            continue;
        }
        button->OnFindEventHandler.Add(this, &ButtonGameManger::Button_OnFind);
        // Only the first draw links; the count is drawn all the same.
        for (int i = 0; i < draws; ++i) {
            // Links already given in the scene data are kept, and such a button gets neither
            // bDisable nor the whitening handler here.
            if (!button->DisablebuttonGameControllers.empty()) {
                continue;
            }
            // The partner may be the button itself, which then stands in its own list twice, or an
            // empty entry, which a press skips.
            const int partner = random.Range(0, count);
            button->DisablebuttonGameControllers.push_back(button);
            button->DisablebuttonGameControllers.push_back(
                buttonGameControllers[static_cast<size_t>(partner)]);
            button->bDisable = true;
            button->OnSomeDIsableEventHandler.Add(this, &ButtonGameManger::Button_OnSomeDIsable);
        }
    }
}

void ButtonGameManger::OnEnable() {
    ResetButton();
}

void ButtonGameManger::ResetButton() {
    bComplete = false;
    bEnd = false;
    for (const Ref<ButtonGameController>& ref : buttonGameControllers) {
        if (ButtonGameController* button = ref.Get()) {
            // May run before Start has drawn any links; EnableAll still whitens the button itself.
            button->EnableAll();
        }
    }
}

bool ButtonGameManger::AllRed() const {
    for (const Ref<ButtonGameController>& ref : buttonGameControllers) {
        const ButtonGameController* button = ref.Get();
        // Empty entries are passed over, so they cannot keep the grid from being complete.
        if (button && !button->bFind) {
            return false;
        }
    }
    return true;
}

void ButtonGameManger::Button_OnSomeDIsable(GameObject* pressed) {
    Random& random = world().random();
    for (const Ref<ButtonGameController>& ref : buttonGameControllers) {
        ButtonGameController* button = ref.Get();
        // The pressed button is spared, or its own press could undo it between its two links.
        if (!button || !button->bFind || &button->gameObject() == pressed) {
            continue;
        }
        // Draws 0 and 1 whiten, so each other red button has a chance of 2 in kRewhitenDraw.
        if (random.Range(0, kRewhitenDraw) <= 1) {
            button->EnableObject();
        }
    }
}

void ButtonGameManger::Button_OnFind() {
    if (!AllRed()) {
        return;
    }
    bComplete = true;
    // bEnd holds until ResetButton, so a grid that turns all red again in the same round is not
    // reported twice.
    if (!bEnd) {
        // Set before the raise: a subscriber that presses again must not be told twice.
        bEnd = true;
        minigame::LogEvent(world(), minigame::events::kFarmManagerKey);
        OnFindEventHandler.Raise();
    }
    // bComplete is true only while the subscribers run; bEnd is what remembers the win.
    bComplete = false;
}

} // namespace vesk
