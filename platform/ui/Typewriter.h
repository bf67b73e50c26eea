#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/ListenerList.h"
#include "platform/ui/PointerEvents.h"

#include <memory>
#include <string>

namespace vesk {

class Text;

// Reveals a text one code point at a time. The first character shows when the text is given, then
// one more every 1 / charactersPerSecond seconds (scaled time unless useUnscaledTime), each with
// onCharacterVisible; onTextShowed follows the last one (at once for an empty text). Skipping shows
// the rest at once and raises only onTextShowed. Nothing advances while the object is inactive.
class Typewriter : public Component {
    VESK_COMPONENT(Typewriter, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Text> text; // empty: the Text on this object
    float charactersPerSecond = 30;
    bool useUnscaledTime = false;
    Event<char32_t> onCharacterVisible;
    std::shared_ptr<ListenerList> onTextShowed = std::make_shared<ListenerList>();

    void ShowText(const std::string& value);
    void SkipTypewriter();
    void StopShowingText(); // leaves the text as far as it got
    bool IsShowing() const { return showing_; }
    const std::string& FullText() const { return full_; }
    size_t VisibleCount() const { return visible_; }

    void Update() override;

private:
    Text* Target() const;
    void Reveal(size_t count);
    void Finish();

    std::string full_;
    std::u32string points_;
    size_t visible_ = 0;
    double elapsed_ = 0;
    bool showing_ = false;
    int64_t startFrame_ = -1;
};

} // namespace vesk
