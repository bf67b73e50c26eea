#pragma once

#include "platform/dialogue/ConversationView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

// The conversation view of the scripted and terminal front ends: prints each subtitle and response
// menu as a trace line and passes everything on to the view it replaced (the interface's panel),
// so the game looks the same as without it. Lines: "conversation T", "subtitle Speaker: text",
// "responses 1) a 2) b", "conversation ended".
class TraceConversationView : public ConversationView {
public:
    using Sink = std::function<void(const std::string&)>;

    TraceConversationView(Sink sink, std::shared_ptr<ConversationView> inner);

    void Open(const std::string& conversation) override;
    void ShowSubtitle(const Subtitle& line) override;
    void ShowResponses(const std::vector<Response>& responses) override;
    void HideResponses() override;
    void SetPaused(bool paused) override;
    void Close(const std::string& conversation) override;

    const std::shared_ptr<ConversationView>& Inner() const { return inner_; }
    // The menu shown, empty when none is.
    const std::vector<Response>& Responses() const { return responses_; }
    bool HasSubtitle() const { return hasSubtitle_; }

    // One trace line: line breaks in the text become spaces.
    static std::string OneLine(const std::string& text);

private:
    Sink sink_;
    std::shared_ptr<ConversationView> inner_;
    std::vector<Response> responses_;
    bool hasSubtitle_ = false;
};

} // namespace vesk
