#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "presentation/languageController.h"

#include <string>

namespace vesk {

class Text;

// Base of every object the player uses by walking up to it and tapping a prompt. The player's
// presence in the object's trigger becomes enter (repeated every physics step) and exit events;
// the subclass shows its prompt from the enter handler with SetObject, hides it from the exit
// handler with DisableObject, and binds its own Click. Every frame the prompt stays hidden while
// input is locked, a bottom panel is open or a conversation runs. A subclass that overrides
// Update takes that step over for its objects.
class ObjectChekcer : public Component {
    VESK_COMPONENT(ObjectChekcer, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isBottomSetting = true; // the per-frame step manages the prompt's visibility
    Event<> OnClickObjectEventHandler;
    Event<> OnEnterObjectEventHandler;
    Event<> OnExitObjectEventHandelr;
    bool bStay = false; // the player is inside the trigger
    std::string strname;

    // Shows `ui` over `pObject` with the label of `title`; margins in canvas units.
    void SetObject(languageController::ObjectType title, GameObject* ui, GameObject* pObject, int yMargin,
                   int xMargin);
    void DisableObject(GameObject* ui);
    // The base does nothing when tapped; subclasses bind their own Click.
    void Click() {}

    // The advertising gate in front of every tap on an interactable or a character: false when
    // the tap must stop (never, as the glue stands).
    static bool AdGate();

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void Update() override;

protected:
    Ref<Text> MyText;
    Ref<GameObject> UiElemnet;
    languageController::ObjectType myType = languageController::ObjectType::bed;
};

} // namespace vesk
