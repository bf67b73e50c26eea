/*
 * Shows a running conversation on UI widgets and sends taps back to the DialogueSystem. The system
 * holds a Forwarder, which passes its calls on to the component while that exists. Those calls
 * fill the texts, wire or unwire the buttons and set open_, hasContent_ and paused_, from which
 * Refresh decides whether the panel is visible. Listeners are kept as Wired records, so they can
 * be removed before a button is reused and when the component is destroyed.
 */
#include "platform/dialogue/UiConversationView.h"

#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Typewriter.h"

namespace vesk {

VESK_DEFINE_COMPONENT(UiConversationView, "UiConversationView")

// The system holds its view by shared pointer and may outlive the panel; this one goes quiet then.
class UiConversationView::Forwarder final : public ConversationView {
public:
    explicit Forwarder(UiConversationView& target) : target_(&target) {}

    void Open(const std::string& conversation) override {
        if (auto* v = target_.Get()) {
            v->Open(conversation);
        }
    }
    void ShowSubtitle(const Subtitle& line) override {
        if (auto* v = target_.Get()) {
            v->ShowSubtitle(line);
        }
    }
    void ShowResponses(const std::vector<Response>& responses) override {
        if (auto* v = target_.Get()) {
            v->ShowResponses(responses);
        }
    }
    void HideResponses() override {
        if (auto* v = target_.Get()) {
            v->HideResponses();
        }
    }
    void SetPaused(bool paused) override {
        if (auto* v = target_.Get()) {
            v->SetPaused(paused);
        }
    }
    void Close(const std::string& conversation) override {
        if (auto* v = target_.Get()) {
            v->Close(conversation);
        }
    }

private:
    Ref<UiConversationView> target_;
};

void UiConversationView::Bind(ClassBuilder& b) {
    b.Field("panel", &UiConversationView::panel);
    b.Field("subtitleText", &UiConversationView::subtitleText);
    b.Field("speakerNameText", &UiConversationView::speakerNameText);
    b.Field("continueButton", &UiConversationView::continueButton);
    b.Field("responseButtons", &UiConversationView::responseButtons);
    b.Field("responseLabels", &UiConversationView::responseLabels);
}

void UiConversationView::Awake() {
    Register();
    // The reset is for an idle system. During a conversation it would unwire and hide buttons that
    // may already be in use.
    if (!world().Context<DialogueSystem>().IsConversationActive()) {
        ShowContinue(false);
        ClearResponses();
        Refresh();
    }
}

// Registering again on enable makes the view enabled last the one the system talks to.
void UiConversationView::OnEnable() {
    Register();
}

void UiConversationView::OnDestroy() {
    Unwire(continue_);
    for (Wired& w : wired_) {
        Unwire(w);
    }
    wired_.clear();
    // The system's view is cleared only if it is still this component's forwarder; another view
    // may have registered since, and it must stay.
    if (auto* system = world().FindContext<DialogueSystem>();
        system && forwarder_ && system->View() == forwarder_) {
        system->SetView(nullptr);
    }
}

void UiConversationView::Register() {
    // Created once and reused, so the pointer comparison in OnDestroy still holds after repeated
    // registration.
    if (!forwarder_) {
        forwarder_ = std::make_shared<Forwarder>(*this);
    }
    world().Context<DialogueSystem>().SetView(forwarder_);
}

// Without an assigned panel the component's own object is shown and hidden instead.
GameObject* UiConversationView::Panel() const {
    GameObject* p = panel.Get();
    return p ? p : &gameObject();
}

bool UiConversationView::IsPanelShown() const {
    return Panel()->ActiveInHierarchy();
}

// The index is that of the button, not of the response. A missing or empty label entry falls back
// to a Text found under the button.
Text* UiConversationView::LabelOf(size_t buttonIndex, Button& button) const {
    if (buttonIndex < responseLabels.size()) {
        if (Text* t = responseLabels[buttonIndex].Get()) {
            return t;
        }
    }
    return button.gameObject().GetComponentInChildren<Text>(true);
}

// An opened conversation stays hidden until its first subtitle or menu sets hasContent_.
void UiConversationView::Refresh() {
    Panel()->SetActive(open_ && hasContent_ && !paused_);
}

// Resetting the record makes a second call harmless. The list is stored with the token, so removal
// does not depend on the button.
void UiConversationView::Unwire(Wired& w) {
    if (w.list && w.token) {
        w.list->RemoveListener(w.token);
    }
    w = Wired{};
}

void UiConversationView::ShowContinue(bool on) {
    Button* button = continueButton.Get();
    if (!button) {
        return;
    }
    button->gameObject().SetActive(on);
    // Successive subtitles call this with true again; the token test keeps one tap from running
    // several listeners.
    if (on && !continue_.token) {
        continue_.button = button;
        continue_.list = button->onClick;
        if (continue_.list) {
            continue_.token = continue_.list->AddListener([this] { OnContinueTapped(); }, this);
        }
    } else if (!on) {
        Unwire(continue_);
    }
}

void UiConversationView::OnContinueTapped() {
    if (Text* t = subtitleText.Get()) {
        // While the text is still being typed, a tap completes it and returns; the next tap moves
        // the conversation on.
        if (auto* typing = t->GetComponent<Typewriter>(); typing && typing->IsShowing()) {
            typing->SkipTypewriter();
            return;
        }
    }
    world().Context<DialogueSystem>().Continue();
}

void UiConversationView::ClearResponses() {
    for (Wired& w : wired_) {
        Unwire(w);
    }
    wired_.clear();
    for (const Ref<Button>& b : responseButtons) {
        if (Button* button = b.Get()) {
            button->gameObject().SetActive(false);
        }
    }
}

void UiConversationView::Open(const std::string&) {
    open_ = true;
    hasContent_ = false;
    paused_ = false;
    ShowContinue(false);
    ClearResponses();
    Refresh();
}

void UiConversationView::ShowSubtitle(const Subtitle& line) {
    // Set here as well as in Open, so the panel appears even if this view was registered after the
    // conversation opened.
    open_ = true;
    hasContent_ = true;
    if (Text* name = speakerNameText.Get()) {
        name->SetText(line.speakerName);
    }
    if (Text* t = subtitleText.Get()) {
        if (auto* typing = t->GetComponent<Typewriter>()) {
            typing->ShowText(line.text);
        } else {
            t->SetText(line.text);
        }
    }
    // Drops the previous menu, so its buttons cannot answer while a subtitle waits for the
    // continue button.
    ClearResponses();
    ShowContinue(true);
    Refresh();
}

void UiConversationView::ShowResponses(const std::vector<Response>& responses) {
    open_ = true;
    hasContent_ = true;
    ShowContinue(false);
    ClearResponses();
    size_t next = 0;
    // Buttons and responses advance separately, because an unusable button is passed over. With
    // buttons A, empty, C and two responses, A gets response 0 and C gets response 1.
    for (size_t b = 0; b < responseButtons.size() && next < responses.size(); ++b) {
        Button* button = responseButtons[b].Get();
        if (!button || !button->onClick) {
            continue;
        }
        if (Text* label = LabelOf(b, *button)) {
            label->SetText(responses[next].text);
        }
        button->gameObject().SetActive(true);
        Wired w{button, button->onClick, {}};
        // The listener needs its own copy, since `next` moves on before the button is tapped.
        size_t index = next;
        w.token = w.list->AddListener(
            [this, index] { world().Context<DialogueSystem>().ChooseResponse(index); }, this);
        wired_.push_back(std::move(w));
        ++next;
    }
    if (next < responses.size()) {
        world().log().Warning("UiConversationView: " + gameObject().Path() + " has buttons for " +
                              std::to_string(next) + " of " + std::to_string(responses.size()) +
                              " responses; the rest are not shown");
    }
    Refresh();
}

// The subtitle and the panel stay as they are; just the buttons go.
void UiConversationView::HideResponses() {
    ClearResponses();
}

// The flags for content and the widgets are kept, so resuming brings back the same line or menu.
void UiConversationView::SetPaused(bool paused) {
    paused_ = paused;
    Refresh();
}

void UiConversationView::Close(const std::string&) {
    open_ = false;
    hasContent_ = false;
    paused_ = false;
    if (Text* t = subtitleText.Get()) {
        if (auto* typing = t->GetComponent<Typewriter>()) {
            // Stops the typewriter before the panel is hidden, so that no typing is left running
            // from the closed conversation.
            typing->StopShowingText();
        }
    }
    ShowContinue(false);
    ClearResponses();
    Refresh();
}

} // namespace vesk
