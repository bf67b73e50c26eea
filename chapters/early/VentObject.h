#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class DialogueSystem;
class Transform;
struct SelectedResponse;

// The prison vent at the end of Part 1. While the broken part is missing it starts the search
// talk ("brokenPart"), whose answer opens the scratch card once the conversation has marked the
// vent; once the main quest is done it is the way out (checkpoint 10). Between finding the part
// and handing in the quest it stays shut.
class VentObject : public ObjectChekcer {
    VESK_COMPONENT(VentObject, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kLastPrisonCheckpoint = 10;

    Ref<GameObject> uiElement;
    Ref<Transform> movePosition; // the warehouse spawn, for taps after Part 1
    bool isVent = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Click();

    // Called by the conversation database; stays set.
    void SetIsVent() { isVent = true; }

    bool ListensToResponses() const { return subscribed_; }

private:
    void VentObject_OnEnterObjectEventHandler();
    void VentObject_OnExitObjectEventHandelr();
    void ConversationView_SelectedResponseHandler(DialogueSystem& sender, const SelectedResponse& response);
    void HidePrompt();
    bool PromptAllowed() const;

    // Attached once and answering only the vent's own talk: the game added the handler on every
    // tap and kept it for every later conversation, so any answer anywhere reopened the card.
    bool subscribed_ = false;
};

} // namespace vesk
