/*
 * Records the calls of a conversation as trace lines and keeps the current subtitle and menu, so
 * that a caller can inspect them and answer through Continue or Choose. Answers go straight to the
 * DialogueSystem; the stored state changes when view calls arrive.
 */
#include "platform/dialogue/TestConversationView.h"

#include "platform/dialogue/DialogueSystem.h"

namespace vesk {

void TestConversationView::Open(const std::string& conversation) {
    open_ = true;
    subtitle_.reset();
    responses_.clear();
    trace_.push_back("open " + conversation);
}

void TestConversationView::ShowSubtitle(const Subtitle& line) {
    subtitle_ = line;
    trace_.push_back(line.speakerName + ": " + line.text);
}

void TestConversationView::ShowResponses(const std::vector<Response>& responses) {
    responses_ = responses;
    std::string line = "responses:";
    for (size_t i = 0; i < responses.size(); ++i) {
        // Two responses "Yes" and "No" give "responses: Yes | No".
        line += (i ? " | " : " ") + responses[i].text;
    }
    trace_.push_back(line);
}

void TestConversationView::HideResponses() {
    // Hiding an empty menu leaves no trace line.
    if (!responses_.empty()) {
        responses_.clear();
        trace_.push_back("hide responses");
    }
}

void TestConversationView::SetPaused(bool paused) {
    trace_.push_back(paused ? "paused" : "resumed");
}

void TestConversationView::Close(const std::string& conversation) {
    open_ = false;
    subtitle_.reset();
    responses_.clear();
    trace_.push_back("close " + conversation);
}

bool TestConversationView::Continue() {
    return system_.Continue();
}

bool TestConversationView::Choose(size_t index) {
    return system_.ChooseResponse(index);
}

// With equal texts the first one is chosen. Its position in the stored menu is the index the
// system receives.
bool TestConversationView::Choose(std::string_view text) {
    for (size_t i = 0; i < responses_.size(); ++i) {
        if (responses_[i].text == text) {
            return system_.ChooseResponse(i);
        }
    }
    return false;
}

} // namespace vesk
