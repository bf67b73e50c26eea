#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class Text;

// The fire cut-in: a window with people shouting, their four lines popping up one by one.
class FireEventPanelController : public Component {
    VESK_COMPONENT(FireEventPanelController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kLines = 4;
    static constexpr float kMinGap = 0.5f;
    static constexpr float kMaxGap = 1.2f;

    std::vector<Ref<GameObject>> EventConversationList;
    std::vector<Ref<Text>> EventConversationTextList;
    Ref<GameObject> window;
    Ref<GameObject> windowCamera;
    Ref<GameObject> CameraObject;
    int count = 0;
    bool isStop = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    static Sequence ShoutRoutine(FireEventPanelController* self);
};

} // namespace vesk
