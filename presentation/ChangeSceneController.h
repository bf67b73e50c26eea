#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace vesk {

class DissolveEffect;
class Image;
class Text;

// The full-screen scene-change overlay. Activating its object runs one fade: the screen goes black
// with the caption, the midpoint event fires while it is black, the picture comes back, the end
// event fires and the overlay hides itself. It swallows taps from activation until `waitTime`
// after the midpoint.
class ChangeSceneController : public Component {
    VESK_COMPONENT(ChangeSceneController, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnCompleteChange = Event<>;
    using OnCompleteChangeEnd = Event<>;

    OnCompleteChange OnCompleteChangeHandler;
    OnCompleteChangeEnd OnCompleteChangeEndHandler;
    // The black background; the overlay's own image when not set.
    Ref<Image> image;
    std::vector<Ref<Image>> ChildImageList;
    std::vector<Ref<Text>> ChildTextList;
    float delayTime = 1;
    float speed = 1;
    float StartDelay = 1;
    float endDelay = 0.5f;
    float waitTime = 1;
    // Named crosswise to their use: TextChangeSpeed times the background's fade-in and the
    // caption's fade-out, BackgroundChangeSpeed the caption's fade-in and the background's fade-out.
    float TextChangeSpeed = 1;
    float BackgroundChangeSpeed = 2;

    void Awake() override;
    void OnEnable() override;

private:
    Image* Background() const;
    void Midpoint();
    void End();
    static Sequence MainTimer(ChangeSceneController* self);
    static Sequence ReleaseTouches(ChangeSceneController* self);
    static Sequence Dissolve(ChangeSceneController* self, Ref<DissolveEffect> effect, bool in);

    Tween backgroundIn_;
};

} // namespace vesk
