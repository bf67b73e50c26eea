#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class Text;

// The chapter-restart panel: its entries appear one after another; choosing one asks for
// confirmation, and confirming restarts the story at that chapter and reloads the main scene.
class NewStoryPanel : public Component {
    VESK_COMPONENT(NewStoryPanel, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kHeadingAlpha = 0.78f;

    Ref<Text> NewStoryText;
    std::vector<Ref<GameObject>> NewStoryPart;
    Ref<GameObject> NewStoryConfrimPanel;
    Ref<Text> NewStory_PanelText;
    bool isEnding = true;
    int SelectIndex = 0;

    void OnEnable() override;

    void SetNewStory(int index);
    void NewGameStart();

private:
    static Sequence RevealRoutine(NewStoryPanel* self);
    static Sequence HeadingFadeRoutine(NewStoryPanel* self);

    SequenceHandle reveal_;
    SequenceHandle headingFade_;
};

} // namespace vesk
