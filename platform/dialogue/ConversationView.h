#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <string>
#include <vector>

namespace vesk {

// A line of a conversation as the view shows it, in the current language.
struct Subtitle {
    std::string conversation;
    int entryId = 0;
    std::string speaker;     // actor name in the database
    std::string speakerName; // display name
    std::string text;
    bool isPlayer = false;
    // The actor or conversant given at the start when the line is theirs; empty otherwise.
    Ref<Transform> speakerTransform;
};

// One player response of a menu.
struct Response {
    int entryId = 0;
    std::string text;
};

// What the response-selected event carries.
struct SelectedResponse {
    std::string conversation;
    size_t index = 0; // in the menu as shown
    Response response;
};

// Where subtitles and response menus go: the conversation panel of the interface, the scripted
// front end's trace, or a test. The view answers through DialogueSystem::Continue and
// DialogueSystem::ChooseResponse. A subtitle stays up while the menu that follows it is shown.
class ConversationView {
public:
    virtual ~ConversationView() = default;
    virtual void Open(const std::string& conversation) { (void)conversation; }
    virtual void ShowSubtitle(const Subtitle& line) = 0;
    virtual void ShowResponses(const std::vector<Response>& responses) = 0;
    virtual void HideResponses() {}
    // While paused the conversation takes no input; a panel may hide itself meanwhile.
    virtual void SetPaused(bool paused) { (void)paused; }
    virtual void Close(const std::string& conversation) = 0;
};

} // namespace vesk
