#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class Transform;

// The door between the Part 1 prison room and the sea-work area, open while the conversation
// variable "isRoomDoor" is true.
class Door : public ObjectChekcer {
    VESK_COMPONENT(Door, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    bool isRoom = true; // true: leads into the prison room; false: into the sea-work area
    Ref<GameObject> uiElement;
    Ref<Transform> movePosition;

    void Start() override;
    void Click();

private:
    void Door_OnEnterObjectEventHandler();
    void Door_OnExitObjectEventHandelr();
};

} // namespace vesk
