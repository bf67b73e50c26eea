/*
 * Plays one fixed sound for each bound method, with a limit on how often the drinking sound is
 * heard.
 */
#include "chapters/early/EventSoundController.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EventSoundController, "EventSoundController")

void EventSoundController::Bind(ClassBuilder& b) {
    b.Method("Drink", &EventSoundController::Drink);
    b.Method("Effect_1", &EventSoundController::Effect_1);
    b.Method("Effect_2", &EventSoundController::Effect_2);
}

// The drinking clip loops; past the fifth sip it goes quiet.
void EventSoundController::Drink() {
    // Counts 0 to 4 play and the sixth call finds 5. Nothing in this class resets the count, so
    // disabling and enabling does not start it anew.
    if (drinkCount < kMaxDrinks) {
        story::Sound(SoundsManager::SoundsType::Drink);
        drinkCount++;
    }
}

void EventSoundController::Effect_1() {
    story::Sound(SoundsManager::SoundsType::HiddenPupEffect);
}

void EventSoundController::Effect_2() {
    story::Sound(SoundsManager::SoundsType::HiddenPupEffect_2);
}

} // namespace vesk
