/*
 * Switches its own collider off when the player enters, then asks the UI manager for the chapter 6
 * event chosen by m_eventType.
 */
#include "chapters/late/EventTrigger_Vesk.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EventTrigger_Vesk, "EventTrigger_Vesk")

void EventTrigger_Vesk::Bind(ClassBuilder& b) {
    b.Field("m_eventType", &EventTrigger_Vesk::m_eventType);
}

void EventTrigger_Vesk::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(Tag)) {
        return;
    }
    // Disabled before the UI manager is looked up, so the trigger is used up by the first entry
    // whatever follows.
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (m_eventType == eventType::Part6Event) {
        ui->StartPart6Event();
    } else {
        ui->StartPart6_2Event();
    }
}

} // namespace vesk
