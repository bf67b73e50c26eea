#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "world/QuestCheckerController.h"

namespace vesk {

class Image;
class Text;

// The HUD banner that announces the next step of the escape quest with its icon and title, and
// plays its leaving animation 3 s later. The UI manager shows it through SetquestUpdate.
class QuestUpdate : public Component {
    VESK_COMPONENT(QuestUpdate, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kShowSeconds = 3;

    Ref<Image> Icon;
    Ref<Text> Title;

    void SetQuest(QuestCheckerController::CheckerType checkerType);
    // By the kind's number, for content.
    void SetQuest(int checkerType);

private:
    static Sequence LeaveRoutine(QuestUpdate* self);
    SequenceHandle leave_;
};

} // namespace vesk
