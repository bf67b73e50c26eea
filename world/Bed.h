#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class DialogueSystem;
struct SelectedResponse;

// The prison bed of Part 1: "checkBed" asks whether to sleep; the answer that ends the day runs
// the night checkpoint, and once the conversation has marked the hidden spoon every answer there
// opens the scratch card.
class Bed : public ObjectChekcer {
    VESK_COMPONENT(Bed, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;

    void Start() override;
    void OnDestroy() override;
    void Click();
    // Called by the conversation database: the bed still hides an item.
    void SetBedItem() { isBedItem = true; }

    bool HasBedItem() const { return isBedItem; }
    bool ListensToResponses() const { return subscribed_; }

private:
    void Bed_OnEnterObjectEventHandler();
    void Bed_OnExitObjectEventHandelr();
    void ConversationView_SelectedResponseHandler(DialogueSystem& sender, const SelectedResponse& response);
    void Unsubscribe();

    bool isBedItem = false;
    // The response handler is attached at most once, until the night falls (the game added it on
    // every tap, so that one answer ran the night checkpoint as often as the bed had been tapped).
    bool subscribed_ = false;
};

} // namespace vesk
