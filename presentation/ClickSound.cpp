/*
 * At start, replaces the `button` reference with the Button on its own object and adds a click
 * listener that plays the TOUCH sound; without a button or a sounds manager nothing happens.
 */
#include "presentation/ClickSound.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "presentation/SoundsManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ClickSound, "ClickSound")

void ClickSound::Bind(ClassBuilder& b) {
    b.Field("button", &ClickSound::button);
}

void ClickSound::Start() {
    button = GetComponent<Button>();
    if (Button* own = button.Get()) {
        own->onClick->AddListener(
            [] {
                if (SoundsManager* sounds = SoundsManager::Instance()) {
                    sounds->PlaySoundsFx(SoundsManager::SoundsType::TOUCH);
                }
            },
            this);
    }
}

} // namespace vesk
