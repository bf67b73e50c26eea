#pragma once

#include "platform/engine/Component.h"
#include "world/QuestCheckerController.h"

namespace vesk {

// The quest banner of the HUD. Stand-in until the banner is built: it records what it was asked
// to show.
class QuestUpdate : public Component {
    VESK_COMPONENT(QuestUpdate, Component)
public:
    void SetQuest(QuestCheckerController::CheckerType checkerType);

    int setQuestCalls = 0;
    QuestCheckerController::CheckerType lastQuest = QuestCheckerController::CheckerType::non;
};

} // namespace vesk
