#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class BoxCollider2D;
class DialogueSystem;
struct SelectedResponse;

// The ring dial where the steel lever lies in the sky town, offered while the access-card quest
// runs and the lever is not found. Its talk's answer opens the number-ring puzzle; the puzzle's
// solved event gives the lever.
class SteelLeverFinder : public ObjectChekcer {
    VESK_COMPONENT(SteelLeverFinder, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kPromptY = 60;
    static constexpr const char* kConversation = "SteelleverFindConversation";

    Ref<GameObject> findGame; // the number-ring puzzle
    Ref<GameObject> uiElement;
    Ref<BoxCollider2D> BoxCollider2; // own, taken when created
    bool bStart = false;             // the puzzle is open

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Click();
    // The puzzle's solved event; the puzzle reaches it by name.
    void SteelLeverFinder_OnFindEventHandler();

    bool ListensToResponses() const { return subscribed_; }

private:
    void SteelLeverFinder_OnEnterObjectEventHandler();
    void SteelLeverFinder_OnExitObjectEventHandelr();
    void ConversationView_SelectedResponseHandler(DialogueSystem& sender, const SelectedResponse& response);
    void HidePrompt();

    // Added once and answering only its own talk: adding it on every tap and for every later
    // conversation would reopen the puzzle on any answer anywhere.
    bool subscribed_ = false;
};

} // namespace vesk
