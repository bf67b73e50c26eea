#pragma once

#include "platform/dialogue/ConversationView.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class DialogueSystem;

// A view that writes down everything it is shown and answers on request; used by tests and the
// scripted front end. Trace lines: "open T", "Speaker: text", "responses: a | b",
// "hide responses", "paused", "resumed", "close T".
class TestConversationView : public ConversationView {
public:
    explicit TestConversationView(DialogueSystem& system) : system_(system) {}

    void Open(const std::string& conversation) override;
    void ShowSubtitle(const Subtitle& line) override;
    void ShowResponses(const std::vector<Response>& responses) override;
    void HideResponses() override;
    void SetPaused(bool paused) override;
    void Close(const std::string& conversation) override;

    const std::vector<std::string>& Trace() const { return trace_; }
    void ClearTrace() { trace_.clear(); }
    bool IsOpen() const { return open_; }
    const std::optional<Subtitle>& CurrentSubtitle() const { return subtitle_; }
    const std::vector<Response>& Responses() const { return responses_; }

    bool Continue();
    bool Choose(size_t index);
    // The response whose text is `text`; false when the menu has none.
    bool Choose(std::string_view text);

private:
    DialogueSystem& system_;
    std::vector<std::string> trace_;
    bool open_ = false;
    std::optional<Subtitle> subtitle_;
    std::vector<Response> responses_;
};

} // namespace vesk
