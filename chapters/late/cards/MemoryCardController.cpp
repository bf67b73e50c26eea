/*
 * Plays the reveal of one card and lets the player close it. Enabling the object resets the view
 * and pops the back; when that tween completes, SetFace fills in the picture and caption and sets
 * bStart, which lets Update drive the dissolve through power. The caption object appears only
 * after the dissolve, and TapClose does nothing before that. Hiding the object runs OnDisable,
 * which resets the game status and tells the listeners. SetCard has to come before SetFace reads
 * cardIndex, about a second after enabling.
 */
#include "chapters/late/cards/MemoryCardController.h"

#include "chapters/early/FactoryManagerController.h"
#include "core/GameManager.h"
#include "platform/engine/Binding.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteEffects.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(MemoryCardController, "MemoryCardController")

namespace {

constexpr float kBackDelay = 0.4f;
constexpr float kPopSeconds = 0.6f;
constexpr float kBackPop = 1.2f;
constexpr float kFacePop = 1.1f;
constexpr double kButtonDelay = 0.4;

void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) {
        g->SetActive(shown);
    }
}

void SetLevel(const Ref<DissolveEffect>& fx, float level) {
    if (DissolveEffect* e = fx.Get()) {
        e->amount = level;
    }
}

// Takes the Ref by value because the coroutine outlives the call that starts it. The button is
// looked up only after the wait, in case it has gone by then.
Sequence EnableLater(Ref<Button> button) {
    co_await Wait(kButtonDelay);
    if (Button* b = button.Get()) {
        b->SetInteractable(true);
    }
}

} // namespace

void MemoryCardController::Bind(ClassBuilder& b) {
    b.Required("bottomButton", &MemoryCardController::bottomButton);
    b.Required("TextObject", &MemoryCardController::TextObject);
    b.Required("BackObject", &MemoryCardController::BackObject);
    b.Required("Card", &MemoryCardController::Card);
    b.Required("CardText", &MemoryCardController::CardText);
    b.Field("spriteCard_1", &MemoryCardController::spriteCard_1);
    b.Field("spriteCard_2", &MemoryCardController::spriteCard_2);
    b.Field("spriteCard_3", &MemoryCardController::spriteCard_3);
    b.Field("spriteCard_4", &MemoryCardController::spriteCard_4);
    b.Field("spriteCard_5", &MemoryCardController::spriteCard_5);
    b.Field("spriteCard_6", &MemoryCardController::spriteCard_6);
    b.Field("spriteCard_7", &MemoryCardController::spriteCard_7);
    b.Field("spriteCard_8", &MemoryCardController::spriteCard_8);
    b.Field("spriteCard_9", &MemoryCardController::spriteCard_9);
    b.Field("DestroyedFX", &MemoryCardController::DestroyedFX);
    b.Method("TapClose", &MemoryCardController::TapClose);
    b.Method("SetCard", &MemoryCardController::SetCard);
}

const std::string* MemoryCardController::FaceSprite(int index) const {
    const std::string* faces[] = {&spriteCard_1, &spriteCard_2, &spriteCard_3, &spriteCard_4,
                                  &spriteCard_5, &spriteCard_6, &spriteCard_7, &spriteCard_8};
    return index >= 1 && index <= 8 ? faces[index - 1] : nullptr;
}

void MemoryCardController::SetCard(int index) {
    cardIndex = index;
}

void MemoryCardController::OnEnable() {
    if (Button* button = bottomButton.Get()) {
        button->SetInteractable(false);
    }
    Show(TextObject, false);
    Show(Card, false);
    // The view is reused, and a finished reveal leaves power at kRevealed or more. Without this
    // reset, Update would skip the dissolve for the next card.
    power = 0;
    bStart = false;
    SetLevel(DestroyedFX, 0);
    if (GameObject* card = Card.Get()) {
        card->transform().localScale = {1, 1, 1};
    }
    if (GameObject* back = BackObject.Get()) {
        back->transform().localScale = {1, 1, 1};
        Ref<MemoryCardController> self(this);
        // From() plays the tween from 1.2 back to the scale of 1 set just above, so that reset has
        // to come first. The face follows 0.4 + 0.6 = 1.0 s after enabling.
        tween::Scale(back->transform(), kBackPop, kPopSeconds)
            .From()
            .SetDelay(kBackDelay)
            .SetEase(Ease::OutBack)
            .OnComplete([self] {
                // The callback holds a Ref instead of a bare this, so it does nothing if the
                // component is gone when the tween ends.
                if (MemoryCardController* c = self.Get()) {
                    c->SetFace();
                }
            });
    }
    transform().SetAsLastSibling();
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = GameManager::GameStatus::DO_SOMETHING;
        if (PlayerController* player = gm->playerController.Get()) {
            player->SetForceIdle();
        }
    }
}

void MemoryCardController::SetFace() {
    GameObject* card = Card.Get();
    Image* face = card ? card->GetComponent<Image>() : nullptr;
    if (const std::string* sprite = FaceSprite(cardIndex)) {
        if (face) {
            face->SetSprite(*sprite);
        }
        languageController* language = languageController::Instance();
        if (Text* caption = CardText.Get(); caption && language) {
            // Cards count from 1 and the caption types from 0, so card 8 asks for value 7.
            caption->text = language->GetCardText(static_cast<languageController::CardType>(cardIndex - 1));
        }
    } else if (face) {
        // An unknown number keeps the caption and shows the first card's face.
        face->SetSprite(spriteCard_1);
    }
    Show(Card, true);
    // The button becomes usable 0.4 s from now, but the dissolve takes about 0.8 s. A tap can
    // therefore arrive before the caption, and TapClose turns it away.
    StartSequence(EnableLater(bottomButton));
    bStart = true;
}

void MemoryCardController::Update() {
    if (!bStart) {
        return;
    }
    // power counts the seconds since SetFace and doubles as the dissolve level. With frames of
    // 0.25 s it goes 0.25, 0.5, 0.75, 1.0, and the fifth Update falls through to the closing
    // steps, which run once because they clear bStart.
    if (power < kRevealed) {
        power += world().time().deltaTime;
        SetLevel(DestroyedFX, power);
        return;
    }
    if (GameObject* card = Card.Get()) {
        tween::Scale(card->transform(), kFacePop, kPopSeconds).From().SetEase(Ease::OutBack);
    }
    Show(TextObject, true);
    SetLevel(DestroyedFX, 1);
    bStart = false;
}

void MemoryCardController::TapClose() {
    GameObject* caption = TextObject.Get();
    if (!caption || !caption->ActiveSelf()) {
        return; // still revealing
    }
    // The view closes at any checkpoint; the code below only adds the quest start when GameIndex
    // is kFactoryCheckpoint.
    gameObject().SetActive(false);
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->GameIndex != kFactoryCheckpoint) {
        return;
    }
    FactoryManagerController* factory = world().FindObjectOfType<FactoryManagerController>(true);
    if (!factory) {
        world().log().Warning("No factory manager to start the machine-room quest");
        return;
    }
    world().CallMethod(*factory, "StartFactoryQuest");
}

// The status is set before the event is raised, so listeners already see NOTING. For card 1 they
// also run before the list button and its tutorial are shown.
void MemoryCardController::OnDisable() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
    OnCompleteViewEventHandler.Raise();
    if (cardIndex == 1) {
        if (UIManager* ui = UIManager::Instance()) {
            Show(ui->MemroyCardButton, true);
            Show(ui->MemroyCardTutorial, true);
        }
    }
}

} // namespace vesk
