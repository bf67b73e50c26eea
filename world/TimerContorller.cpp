#include "world/TimerContorller.h"

#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"

#include <cmath>
#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(TimerContorller, "TimerContorller")

void TimerContorller::Bind(ClassBuilder& b) {
    b.Field("TimeText", &TimerContorller::TimeText);
    b.Method("StartTimer", static_cast<void (TimerContorller::*)(int)>(&TimerContorller::StartTimer));
}

void TimerContorller::StartTimer(int timerType) {
    if (timerType < 0 || timerType >= static_cast<int>(EnumCount<TimerType>())) {
        return;
    }
    StartTimer(static_cast<TimerType>(timerType));
}

void TimerContorller::StartTimer(TimerType timerType) {
    m_timerType = timerType;
    if (timerType != TimerType::lampTownManger) {
        return;
    }
    if (GameManager* gm = GameManager::Instance()) {
        ShowTime(gm->veskData.questTime);
    }
}

std::string TimerContorller::getTime(float inputTime) {
    // Negative or not a number: a run-out clock.
    if (!(inputTime >= 1)) {
        return "00 : 00";
    }
    const long whole = static_cast<long>(std::floor(inputTime));
    // Longer durations keep counting minutes rather than wrapping at the hour.
    auto twoDigits = [](long v) {
        std::string text = std::to_string(v);
        return text.size() < 2 ? "0" + text : text;
    };
    return twoDigits(whole / 60) + " : " + twoDigits(whole % 60);
}

void TimerContorller::ShowTime(float seconds) {
    if (Text* text = TimeText.Get()) {
        text->text = getTime(seconds);
    }
}

void TimerContorller::Update() {
    if (m_timerType != TimerType::lampTownManger) {
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm || world().Context<DialogueSystem>().GetQuestState("warehouseManagerQuest") != "active") {
        return;
    }
    float& left = gm->veskData.questTime;
    left -= world().time().deltaTime;
    ShowTime(left);
    if (left < 1) {
        RunOut();
    }
}

void TimerContorller::RunOut() {
    TestCodeManager* tcm = TestCodeManager::Instance();
    if (!tcm) {
        return;
    }
    // Checkpoint 12 replaces the quest record only in the reset mode. The mode is restored rather
    // than cleared, so a reset that was already under way keeps its mode.
    const bool wasResetting = tcm->isResetQuestData;
    tcm->isResetQuestData = true;
    tcm->warehouseInitConversationEnd(true);
    tcm->isResetQuestData = wasResetting;
}

} // namespace vesk
