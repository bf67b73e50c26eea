#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"

#include <string>

namespace vesk {

class Text;

// The countdown of the warehouse manager's quest. The remaining time is the quest record's
// questTime, so it survives saving; when it runs out the story goes back to the checkpoint
// before that quest.
class TimerContorller : public Component {
    VESK_COMPONENT(TimerContorller, Component)
public:
    enum class TimerType { lampTownManger, Non };

    static void Bind(ClassBuilder& b);

    Ref<Text> TimeText;

    void Update() override;

    void StartTimer(TimerType timerType);
    // By the type's number, for content.
    void StartTimer(int timerType);
    // "mm : ss" of whole minutes and seconds; anything under a second reads "00 : 00".
    static std::string getTime(float inputTime);

    TimerType timerType() const { return m_timerType; }

private:
    void ShowTime(float seconds);
    void RunOut();

    TimerType m_timerType = TimerType::lampTownManger;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::TimerContorller::TimerType, "lampTownManger", "Non");
