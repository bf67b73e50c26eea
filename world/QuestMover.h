#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

// The door from the sea work into Part 2: its tap runs the warehouse checkpoint.
class QuestMover : public ObjectChekcer {
    VESK_COMPONENT(QuestMover, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    bool isRoom = true; // not read
    Ref<GameObject> uiElement;

    void Start() override;
    void Click();

private:
    void QuestMover_OnEnterObjectEventHandler();
    void QuestMover_OnExitObjectEventHandelr();
};

} // namespace vesk
