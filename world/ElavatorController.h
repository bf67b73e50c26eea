#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class Button;
class Text;
class Transform;

// The small elevator of the machine room: its prompt opens a panel with two buttons, the factory
// (a fade to the machine room) and sky town (switched off: the panel just closes).
class ElavatorController : public ObjectChekcer {
    VESK_COMPONENT(ElavatorController, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<Transform> movePosition;        // spawn point in the machine room
    Ref<Transform> movePositionSkyTown; // not read
    Ref<GameObject> uiElement;
    Ref<GameObject> ElavatorObejct; // the elevator panel
    Ref<Button> SkyTownButton;
    Ref<Text> SkyTownText;

    void Start() override;
    void Click();
    void ClickFactory();
    void ClickSkyTown();

private:
    void ElavatorController_OnEnterObjectEventHandler();
    void ElavatorController_OnExitObjectEventHandelr();
};

} // namespace vesk
