/*
 * Brings one part of the ending view in: SetView first makes everything invisible, then starts
 * independent sequences for the part itself, its "NotClear" child, the star, the lines and the
 * caption. They overlap and none waits for another to finish.
 */
#include "chapters/late/endings/EndingPart.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteEffects.h"
#include "platform/ui/Graphic.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EndingPart, "EndingPart")

void EndingPart::Bind(ClassBuilder& b) {
    b.Field("ClearStarObejct", &EndingPart::ClearStarObejct);
    b.Field("LineList", &EndingPart::LineList);
    b.Field("TitleText", &EndingPart::TitleText);
    b.Method("SetView", &EndingPart::SetView);
}

// Also used by the ending card. Accepts null, so a failed FindChild can be passed straight in.
DissolveEffect* DissolveOf(GameObject* object) {
    return object ? object->GetComponent<DissolveEffect>() : nullptr;
}

namespace {

void SetLevel(DissolveEffect* effect, float level) {
    if (effect) {
        effect->amount = level;
    }
}

} // namespace

Sequence EndingPart::DissolveIn(DissolveEffect* target) {
    Ref<DissolveEffect> effect(target);
    while (DissolveEffect* e = effect.Get()) {
        // Steps by frame time: with frames of 0.02 seconds, 1 reaches 0 after about 50 steps.
        e->amount -= e->world().time().deltaTime;
        if (e->amount <= 0) {
            e->amount = 0;
            co_return;
        }
        co_await Wait(0.01);
    }
}

void EndingPart::SetView(bool isClear) {
    GameObject* notClear = gameObject().FindChild("NotClear");
    for (const Ref<GameObject>& line : LineList) {
        SetLevel(DissolveOf(line.Get()), 1);
    }
    SetLevel(DissolveOf(&gameObject()), 1);
    SetLevel(DissolveOf(notClear), 1);
    if (Text* caption = TitleText.Get()) {
        // CaptionRoutine raises the alpha from here, so it has to begin at 0.
        caption->color = Color{0, 0, 0, 0};
    }
    if (DissolveEffect* own = DissolveOf(&gameObject())) {
        StartSequence(DissolveIn(own));
    }
    if (DissolveEffect* child = DissolveOf(notClear)) {
        StartSequence(DissolveIn(child));
    }
    if (isClear) {
        if (GameObject* star = ClearStarObejct.Get()) {
            star->SetActive(true);
            SetLevel(DissolveOf(star), 1);
            if (DissolveEffect* effect = DissolveOf(star)) {
                StartSequence(DissolveIn(effect));
            }
        }
    }
    StartSequence(LineRoutine(this, 0.2f));
    StartSequence(CaptionRoutine(this));
}

Sequence EndingPart::LineRoutine(EndingPart* self, float delay) {
    co_await Wait(delay);
    for (size_t i = 0; i < self->LineList.size(); ++i) {
        if (DissolveEffect* effect = DissolveOf(self->LineList[i].Get())) {
            self->StartSequence(DissolveIn(effect));
        }
        // Staggers the starts: line i begins about 0.2 + 0.1 * i seconds after SetView, so the
        // fourth starts at 0.5 while earlier ones are still fading. A line without an effect still
        // takes its turn.
        co_await Wait(0.1);
    }
}

Sequence EndingPart::CaptionRoutine(EndingPart* self) {
    while (Text* caption = self->TitleText.Get()) {
        caption->color.a += self->world().time().deltaTime;
        // Stops at the first alpha at or above the limit, without clamping it.
        if (caption->color.a >= kCaptionAlpha) {
            co_return;
        }
        co_await Wait(0.01);
    }
}

} // namespace vesk
