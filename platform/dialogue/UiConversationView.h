#pragma once

#include "platform/dialogue/ConversationView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace vesk {

class Button;
class GameObject;
class ListenerList;
class Text;

// The conversation panel of the interface. On Awake and OnEnable it becomes the view of
// world.Context<DialogueSystem>(). The panel shows while a conversation has a line or menu up and
// is not paused. The continue button shows while a line waits and moves on (a tap while the
// subtitle's Typewriter is still typing finishes the text instead). The response buttons show one
// per response, in order; responses beyond the buttons are left out with a warning. Taps are
// run-time listeners on the buttons, removed when the line or menu goes.
class UiConversationView : public Component {
    VESK_COMPONENT(UiConversationView, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> panel; // empty: this object
    Ref<Text> subtitleText;
    Ref<Text> speakerNameText;
    Ref<Button> continueButton;
    std::vector<Ref<Button>> responseButtons;
    // By button index; a missing label is the first Text under its button.
    std::vector<Ref<Text>> responseLabels;

    bool IsPanelShown() const;
    // Responses on buttons now (0 when no menu is up).
    size_t ShownResponseCount() const { return wired_.size(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The view calls, forwarded by the object the conversation system holds.
    void Open(const std::string& conversation);
    void ShowSubtitle(const Subtitle& line);
    void ShowResponses(const std::vector<Response>& responses);
    void HideResponses();
    void SetPaused(bool paused);
    void Close(const std::string& conversation);

private:
    class Forwarder;
    struct Wired {
        Ref<Button> button;
        std::shared_ptr<ListenerList> list; // the list the listener went on, should the button swap it
        EventToken token;
    };

    void Register();
    GameObject* Panel() const;
    Text* LabelOf(size_t buttonIndex, Button& button) const;
    void Refresh();
    void ShowContinue(bool on);
    void OnContinueTapped();
    void ClearResponses();
    static void Unwire(Wired& w);

    std::shared_ptr<Forwarder> forwarder_;
    bool open_ = false;
    bool hasContent_ = false; // a line or menu is up
    bool paused_ = false;
    Wired continue_;
    std::vector<Wired> wired_;
};

} // namespace vesk
