#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class ConversationTrigger;

// The shelf in the Part 1 prison room: a tap starts its conversation, which may arm the
// block-slide puzzle and the grandfather's book; its end opens what was armed.
class Shelf : public ObjectChekcer {
    VESK_COMPONENT(Shelf, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;
    Ref<ConversationTrigger> systemTrigger;
    bool isShelfItem = false;
    bool isBook = false;

    void Awake() override;
    void Start() override;
    void Click();

    // Called by the conversation database.
    void SetShelfItem() { isShelfItem = true; }
    void SetBook() { isBook = true; }
    void endConversation();

private:
    void Shelf_OnEnterObjectEventHandler();
    void Shelf_OnExitObjectEventHandelr();
};

} // namespace vesk
