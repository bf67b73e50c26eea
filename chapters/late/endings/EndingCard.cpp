/*
 * Fades an ending card in by lowering dissolve amounts from 1 (gone) to 0 (fully shown), then lets
 * one tap turn it to the ending's picture; a second component scrolls the credits. The button's
 * interactable flag carries the order: OnEnable clears it, the end of the background's fade sets
 * it, and SetEndingCard clears it again. Card, border and background each fade in their own
 * sequence, so a missing one does not hold up the others.
 */
#include "chapters/late/endings/EndingCard.h"

#include "chapters/late/endings/EndingPart.h"
#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteEffects.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "presentation/languageController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EndingCard, "EndingCard")
VESK_DEFINE_COMPONENT(EndingCreditPanel, "EndingCreditPanel")
VESK_DEFINE_COMPONENT(EndingEventAnim, "EndingEventAnim")

namespace {

// A full fade is 100 steps of 0.01 with a wait of 0.01 seconds after each, so about one second at
// best. The step is fixed and does not grow with frame time, so slow frames stretch the fade.
constexpr double kStep = 0.01;
constexpr float kLevelStep = 0.01f;
// Limits the title and story lookup; the pictures are limited by the length of EndingCardList
// instead.
constexpr int kEndings = 7;

void SetLevel(GameObject* object, float level) {
    if (DissolveEffect* e = DissolveOf(object)) {
        e->amount = level;
    }
}

// Falls back to the "non" type without a game manager. Both callers check the range before they
// use the result as an index.
int CurrentEnding() {
    GameManager* gm = GameManager::Instance();
    return gm ? static_cast<int>(gm->endingType) : static_cast<int>(GameManager::EndingType::non);
}

} // namespace

void EndingCard::Bind(ClassBuilder& b) {
    b.Field("InfoText", &EndingCard::InfoText);
    b.Field("InfoText_title", &EndingCard::InfoText_title);
    b.Field("InfoCredit", &EndingCard::InfoCredit);
    b.Field("ButtonObject", &EndingCard::ButtonObject);
    b.Field("BG", &EndingCard::BG);
    b.Field("InitSprite", &EndingCard::InitSprite);
    b.Field("EndingCardList", &EndingCard::EndingCardList);
    b.Method("SetEndingCard", &EndingCard::SetEndingCard);
    b.Method("SetBackward", &EndingCard::SetBackward);
}

Sequence EndingCard::DesintegrationRoutine_2(DissolveEffect* target) {
    // Held as a reference and fetched anew at each step, so the fade simply ends if the effect
    // disappears during a wait.
    Ref<DissolveEffect> effect(target);
    while (DissolveEffect* e = effect.Get()) {
        e->amount -= kLevelStep;
        if (e->amount <= 0) {
            // Repeated float steps need not land exactly on 0, so the last one is clamped.
            e->amount = 0;
            co_return;
        }
        co_await Wait(kStep);
    }
}

// Used for the background only: waits for its fade, then opens the card to taps and restarts its
// tween. If the effect vanishes midway the wait ends early and the card is still unlocked.
Sequence EndingCard::DesintegrationRoutine(EndingCard* self, DissolveEffect* target) {
    co_await DesintegrationRoutine_2(target);
    if (auto* button = self->gameObject().GetComponent<Button>()) {
        button->SetInteractable(true);
    }
    if (auto* tween = self->gameObject().GetComponent<TweenAnimation>()) {
        tween->DORestart();
    }
}

Sequence EndingCard::DesintegrationRoutine_Back(DissolveEffect* target) {
    Ref<DissolveEffect> effect(target);
    while (DissolveEffect* e = effect.Get()) {
        e->amount += kLevelStep;
        if (e->amount >= 1) {
            e->amount = 1;
            co_return;
        }
        co_await Wait(kStep);
    }
}

void EndingCard::OnEnable() {
    GameObject& card = gameObject();
    GameObject* border = card.FindChild("Boder");
    if (auto* image = card.GetComponent<Image>()) {
        image->SetSprite(InitSprite);
    }
    auto* button = card.GetComponent<Button>();
    if (button) {
        button->SetInteractable(false);
    }
    // The levels must be 1 before the fades start, because each routine counts down from the value
    // it finds.
    SetLevel(&card, 1);
    SetLevel(border, 1);
    SetLevel(BG.Get(), 1);
    if (DissolveEffect* e = DissolveOf(&card)) {
        StartSequence(DesintegrationRoutine_2(e));
    }
    if (DissolveEffect* e = DissolveOf(border)) {
        StartSequence(DesintegrationRoutine_2(e));
    }
    if (DissolveEffect* e = DissolveOf(BG.Get())) {
        StartSequence(DesintegrationRoutine(this, e));
    } else if (button) {
        // Without a background to wait for the card is tappable at once.
        button->SetInteractable(true);
    }
    // Held still until DesintegrationRoutine restarts it together with the button.
    if (auto* tween = card.GetComponent<TweenAnimation>()) {
        tween->DOPause();
    }
    if (auto* animator = card.GetComponent<Animator>()) {
        animator->SetEnabled(false);
    }
    if (GameObject* next = ButtonObject.Get()) {
        next->SetActive(false);
        // Left fully dissolved while hidden, so that SetEndingCard can fade it in from nothing.
        SetLevel(next, 1);
        SetLevel(next->FindChild("Image"), 1);
    }
    const int ending = CurrentEnding();
    languageController* language = languageController::Instance();
    // An ending outside 0 to 6 leaves both texts as they were.
    if (language && ending >= 0 && ending < kEndings) {
        if (Text* title = InfoText.Get()) {
            title->text = language->GetEndingTitle(ending);
        }
        if (Text* story = InfoText_title.Get()) {
            story->text = language->GetEndingTitle_story(ending);
        }
    }
}

void EndingCard::SetEndingCard() {
    GameObject& card = gameObject();
    auto* button = card.GetComponent<Button>();
    // A tap during the fade, or a second tap after the card has turned, ends here.
    if (button && !button->interactable) {
        return;
    }
    const int ending = CurrentEnding();
    if (auto* image = card.GetComponent<Image>();
        image && ending >= 0 && ending < static_cast<int>(EndingCardList.size())) {
        image->SetSprite(EndingCardList[static_cast<size_t>(ending)]);
    }
    if (button) {
        button->SetInteractable(false);
    }
    if (auto* tween = card.GetComponent<TweenAnimation>()) {
        tween->DOPause();
    }
    if (GameObject* next = ButtonObject.Get()) {
        next->SetActive(true);
        if (DissolveEffect* e = DissolveOf(next)) {
            StartSequence(DesintegrationRoutine_2(e));
        }
        if (DissolveEffect* e = DissolveOf(next->FindChild("Image"))) {
            StartSequence(DesintegrationRoutine_2(e));
        }
    }
}

// Dissolves the three parts together by raising their levels to 1. The objects stay active, and
// the next button is not included.
void EndingCard::SetBackward() {
    for (GameObject* o : {&gameObject(), gameObject().FindChild("Boder"), BG.Get()}) {
        if (DissolveEffect* e = DissolveOf(o)) {
            StartSequence(DesintegrationRoutine_Back(e));
        }
    }
}

void EndingCreditPanel::Bind(ClassBuilder& b) {
    b.Field("Content", &EndingCreditPanel::Content);
    b.Field("ThanksTO", &EndingCreditPanel::ThanksTO);
    b.Field("ThanksTO_2", &EndingCreditPanel::ThanksTO_2);
    b.Field("speed", &EndingCreditPanel::speed);
}

void EndingCreditPanel::OnEnable() {
    GameManager* gm = GameManager::Instance();
    if (GameObject* thanks = ThanksTO.Get()) {
        // Needs both a game manager and language 0; otherwise the section is hidden.
        thanks->SetActive(gm && gm->data.language == 0);
    }
    if (GameObject* c = Content.Get()) {
        c->transform().localPosition = Vector3{initPos.x, initPos.y, 0};
    }
}

void EndingCreditPanel::Start() {
    if (GameObject* c = Content.Get()) {
        initPos = {c->transform().localPosition.x, c->transform().localPosition.y};
    }
}

void EndingCreditPanel::Update() {
    if (GameObject* c = Content.Get()) {
        Vector3& at = c->transform().localPosition;
        // Movement is speed units per second: 100 would cover 0 to 5000 in 50 seconds. The last
        // step may end slightly past kTop.
        if (at.y < kTop) {
            at.y += world().time().deltaTime * speed;
        }
    }
}

} // namespace vesk
