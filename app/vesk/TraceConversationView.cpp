/*
 * Reports conversation events to the sink as single lines, then forwards them to the inner view,
 * which may be null. Pausing is forwarded without a line. The last menu and a subtitle flag are
 * kept between calls for callers to query, and Close resets both.
 */
#include "app/vesk/TraceConversationView.h"

namespace vesk {

TraceConversationView::TraceConversationView(Sink sink, std::shared_ptr<ConversationView> inner)
    : sink_(std::move(sink)), inner_(std::move(inner)) {}

// Carriage returns are dropped, not replaced, so "a\r\nb" becomes "a b" with one space.
std::string TraceConversationView::OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (ch == '\r') {
            continue;
        }
        out.push_back(ch == '\n' || ch == '\t' ? ' ' : ch);
    }
    return out;
}

void TraceConversationView::Open(const std::string& conversation) {
    sink_("conversation " + OneLine(conversation));
    if (inner_) {
        inner_->Open(conversation);
    }
}

void TraceConversationView::ShowSubtitle(const Subtitle& line) {
    hasSubtitle_ = true;
    // Falls back to the speaker field when speakerName is empty.
    const std::string& who = line.speakerName.empty() ? line.speaker : line.speakerName;
    sink_("subtitle " + OneLine(who) + ": " + OneLine(line.text));
    if (inner_) {
        inner_->ShowSubtitle(line);
    }
}

void TraceConversationView::ShowResponses(const std::vector<Response>& responses) {
    responses_ = responses;
    std::string text = "responses";
    for (size_t i = 0; i < responses.size(); ++i) {
        // Numbers start at 1, so responses_[0] is printed as "1)".
        text += " " + std::to_string(i + 1) + ") " + OneLine(responses[i].text);
    }
    sink_(text);
    if (inner_) {
        inner_->ShowResponses(responses);
    }
}

void TraceConversationView::HideResponses() {
    // Clears only the menu and prints nothing; hasSubtitle_ stays set until Close.
    responses_.clear();
    if (inner_) {
        inner_->HideResponses();
    }
}

void TraceConversationView::SetPaused(bool paused) {
    if (inner_) {
        inner_->SetPaused(paused);
    }
}

void TraceConversationView::Close(const std::string& conversation) {
    responses_.clear();
    hasSubtitle_ = false;
    sink_("conversation ended");
    if (inner_) {
        inner_->Close(conversation);
    }
}

} // namespace vesk
