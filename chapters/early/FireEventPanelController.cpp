/*
 * Pops up the shout bubbles at random gaps while the panel is enabled. OnEnable resets the panel
 * and starts ShoutRoutine; OnDisable stops it, so each showing begins again from the first line.
 * count is the shared index of the bubble, its text and its line from the language controller.
 */
#include "chapters/early/FireEventPanelController.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "presentation/languageController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FireEventPanelController, "FireEventPanelController")

void FireEventPanelController::Bind(ClassBuilder& b) {
    b.Field("EventConversationList", &FireEventPanelController::EventConversationList);
    b.Field("EventConversationTextList", &FireEventPanelController::EventConversationTextList);
    b.Field("window", &FireEventPanelController::window);
    b.Field("windowCamera", &FireEventPanelController::windowCamera);
    b.Field("CameraObject", &FireEventPanelController::CameraObject);
    b.Field("count", &FireEventPanelController::count);
    b.Field("isStop", &FireEventPanelController::isStop);
}

void FireEventPanelController::OnEnable() {
    story::Show(CameraObject.Get(), true);
    isStop = false;
    for (GameObject* o : {window.Get(), windowCamera.Get()}) {
        if (o) {
            o->transform().localScale = {1, 1, 1};
        }
    }
    count = 0;
    for (const Ref<GameObject>& bubble : EventConversationList) {
        story::Show(bubble.Get(), false);
    }
    StartSequence(ShoutRoutine(this));
}

void FireEventPanelController::OnDisable() {
    isStop = true;
    story::Show(CameraObject.Get(), false);
    // Without this a quick off and on would leave the old routine running beside the new one, both
    // advancing count.
    StopAllSequences();
}

Sequence FireEventPanelController::ShoutRoutine(FireEventPanelController* self) {
    while (true) {
        // The wait comes first, so four bubbles take between 2 and 4.8 s in all.
        co_await Wait(self->world().random().Range(kMinGap, kMaxGap));
        // Checked after the wait, since isStop may have changed meanwhile.
        if (self->isStop || self->count >= kLines) {
            co_return;
        }
        const auto at = static_cast<size_t>(self->count);
        // A list shorter than the four lines ends the cut-in's talk early.
        if (at >= self->EventConversationList.size()) {
            co_return;
        }
        story::Show(self->EventConversationList[at].Get(), true);
        // A missing text still lets the bubble appear; it just keeps the wording it has.
        if (at < self->EventConversationTextList.size()) {
            Text* text = self->EventConversationTextList[at].Get();
            if (text && story::Language()) {
                text->SetText(story::Language()->GetFireEvent(self->count));
            }
        }
        ++self->count;
    }
}

} // namespace vesk
