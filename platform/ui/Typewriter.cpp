/*
 * Reveals a text over time. ShowText resets the counters and decodes the text, Update turns
 * elapsed time into a number of characters due, and Reveal advances to that number one step at a
 * time. Finish is the common end for a completed, skipped or empty text.
 */
#include "platform/ui/Typewriter.h"

#include "platform/device/Utf.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(Typewriter, "Typewriter")

void Typewriter::Bind(ClassBuilder& b) {
    b.Field("text", &Typewriter::text);
    b.Field("charactersPerSecond", &Typewriter::charactersPerSecond);
    b.Field("useUnscaledTime", &Typewriter::useUnscaledTime);
    b.Field("onTextShowed", &Typewriter::onTextShowed);
    b.Method("ShowText", &Typewriter::ShowText);
    b.Method("SkipTypewriter", &Typewriter::SkipTypewriter);
    b.Method("StopShowingText", &Typewriter::StopShowingText);
}

Text* Typewriter::Target() const {
    if (Text* t = text.Get()) {
        return t;
    }
    return GetComponent<Text>();
}

void Typewriter::ShowText(const std::string& value) {
    full_ = value;
    points_ = Utf8ToUtf32(value);
    visible_ = 0;
    elapsed_ = 0;
    showing_ = true;
    startFrame_ = world().time().frameCount;
    if (Text* t = Target()) {
        t->text.clear();
    }
    if (points_.empty()) {
        Finish();
        return;
    }
    Reveal(1);
}

void Typewriter::Reveal(size_t count) {
    // Listeners run between characters and may destroy, stop or skip this component, so self and
    // showing_ are tested again before each step and before finishing.
    Ref<Typewriter> self(this);
    while (self && showing_ && visible_ < count && visible_ < points_.size()) {
        char32_t c = points_[visible_];
        visible_++;
        if (Text* t = Target()) {
            // The count is in code points, so a multi-byte UTF-8 character is not cut in half.
            t->text = std::string(Utf8Prefix(full_, visible_));
        }
        onCharacterVisible.RaiseWith([&](auto&& call) { world().Guard(this, "onCharacterVisible", call); },
                                     c);
    }
    if (self && showing_ && visible_ >= points_.size()) {
        Finish();
    }
}

void Typewriter::Finish() {
    showing_ = false;
    if (Text* t = Target()) {
        t->text = full_;
    }
    // The copied shared pointer keeps the listener list alive even if a listener destroys this
    // component.
    auto list = onTextShowed;
    list->Invoke(world());
}

void Typewriter::SkipTypewriter() {
    if (!showing_) {
        return;
    }
    visible_ = points_.size();
    Finish();
}

// Stopping does not raise onTextShowed, unlike skipping.
void Typewriter::StopShowingText() {
    showing_ = false;
}

void Typewriter::Update() {
    const Time& time = world().time();
    if (!showing_ || time.frameCount == startFrame_) {
        return; // the frame the text was given in does not count
    }
    elapsed_ += useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    if (charactersPerSecond <= 0) {
        Reveal(points_.size()); // no rate: the rest at once
        return;
    }
    // The first character came with the text; a tiny tolerance keeps float steps exact.
    size_t due = 1 + static_cast<size_t>(std::floor(elapsed_ * charactersPerSecond + 1e-4));
    // At 30 characters per second and 0.1 s elapsed, due is 1 + floor(3.0001) = 4. A value past
    // the end is harmless, as Reveal stops at the last character.
    Reveal(due);
}

} // namespace vesk
