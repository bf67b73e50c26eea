#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace vesk {

// The invisible trigger in the residential area that starts chapter 6 of its route once per
// scene life.
class EventTrigger_Vesk : public Component {
    VESK_COMPONENT(EventTrigger_Vesk, Component)
public:
    enum class eventType { Part6Event, Part6_2Event };
    static void Bind(ClassBuilder& b);

    eventType m_eventType = eventType::Part6Event;

    void OnTriggerEnter2D(Collider2D& other) override;

private:
    std::string Tag = "player";
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::EventTrigger_Vesk::eventType, "Part6Event", "Part6_2Event");
