/*
 * Fills three rows of card slots from the saved game and shows a clicked card enlarged with its
 * text. Enabling the panel runs SetData, which asks Fill for the state of each slot and applies it
 * to the slot's image, button and marker. The click handlers share one path: StartView prepares
 * the view, FlyFrom sets the picture and starting place, and EndView starts the animation and
 * picks the text field. That order matters, because EndView animates from the scale and place the
 * other two leave behind. Closing the panel while its tutorial is still pending marks the tutorial
 * as done.
 */
#include "chapters/late/cards/MemoryCardListPanelController.h"

#include "chapters/late/cards/MemoryCard.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "presentation/GameResources.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(MemoryCardListPanelController, "MemoryCardListPanelController")

namespace {

using Slots = Ref<Image> MemoryCardListPanelController::*;
using Sprites = std::string MemoryCardListPanelController::*;

// The tables below turn a slot number into a member of the panel. Slots count from 0 and the
// member names from 1, so slot 2 is MemroyCard3. Each table needs an entry for every slot below
// kSlots, in this order, because binding, drawing and clicks all index them alike.
constexpr Ref<Image> MemoryCardListPanelController::*kMemorySlots[] = {
    &MemoryCardListPanelController::MemroyCard1, &MemoryCardListPanelController::MemroyCard2,
    &MemoryCardListPanelController::MemroyCard3, &MemoryCardListPanelController::MemroyCard4,
    &MemoryCardListPanelController::MemroyCard5, &MemoryCardListPanelController::MemroyCard6,
    &MemoryCardListPanelController::MemroyCard7, &MemoryCardListPanelController::MemroyCard8};
constexpr Ref<Image> MemoryCardListPanelController::*kEndingSlots[] = {
    &MemoryCardListPanelController::EndingCard1, &MemoryCardListPanelController::EndingCard2,
    &MemoryCardListPanelController::EndingCard3, &MemoryCardListPanelController::EndingCard4,
    &MemoryCardListPanelController::EndingCard5, &MemoryCardListPanelController::EndingCard6,
    &MemoryCardListPanelController::EndingCard7, &MemoryCardListPanelController::EndingCard8};
constexpr Ref<Image> MemoryCardListPanelController::*kImageSlots[] = {
    &MemoryCardListPanelController::Ending_ImageCard1, &MemoryCardListPanelController::Ending_ImageCard2,
    &MemoryCardListPanelController::Ending_ImageCard3, &MemoryCardListPanelController::Ending_ImageCard4,
    &MemoryCardListPanelController::Ending_ImageCard5, &MemoryCardListPanelController::Ending_ImageCard6,
    &MemoryCardListPanelController::Ending_ImageCard7, &MemoryCardListPanelController::Ending_ImageCard8};
constexpr std::string MemoryCardListPanelController::*kMemorySprites[] = {
    &MemoryCardListPanelController::MemorySpriteCard1, &MemoryCardListPanelController::MemorySpriteCard2,
    &MemoryCardListPanelController::MemorySpriteCard3, &MemoryCardListPanelController::MemorySpriteCard4,
    &MemoryCardListPanelController::MemorySpriteCard5, &MemoryCardListPanelController::MemorySpriteCard6,
    &MemoryCardListPanelController::MemorySpriteCard7, &MemoryCardListPanelController::MemorySpriteCard8};
constexpr std::string MemoryCardListPanelController::*kEndingSprites[] = {
    &MemoryCardListPanelController::EndingSpriteCard1, &MemoryCardListPanelController::EndingSpriteCard2,
    &MemoryCardListPanelController::EndingSpriteCard3, &MemoryCardListPanelController::EndingSpriteCard4,
    &MemoryCardListPanelController::EndingSpriteCard5, &MemoryCardListPanelController::EndingSpriteCard6,
    &MemoryCardListPanelController::EndingSpriteCard7, &MemoryCardListPanelController::EndingSpriteCard8};
constexpr std::string MemoryCardListPanelController::*kImageSprites[] = {
    &MemoryCardListPanelController::Ending_ImageSpriteCard1,
    &MemoryCardListPanelController::Ending_ImageSpriteCard2,
    &MemoryCardListPanelController::Ending_ImageSpriteCard3,
    &MemoryCardListPanelController::Ending_ImageSpriteCard4,
    &MemoryCardListPanelController::Ending_ImageSpriteCard5,
    &MemoryCardListPanelController::Ending_ImageSpriteCard6,
    &MemoryCardListPanelController::Ending_ImageSpriteCard7,
    &MemoryCardListPanelController::Ending_ImageSpriteCard8};

constexpr Vector3 kViewPlace{0, 140, 0};
constexpr float kFlySeconds = 0.7f;
// Position in EndingList, counted from 0, of the ending that opens the special slot.
constexpr size_t kHiddenEnding = 6;
constexpr int kTutorialDone = 2;

void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) {
        g->SetActive(shown);
    }
}

// A list too short to hold this ending counts as not seen, so an empty list leaves every ending
// locked.
bool Seen(const GameManager& gm, size_t ending) {
    return ending < gm.data.EndingList.size() && gm.data.EndingList[ending] != 0;
}

std::string Term(World& world, std::string_view term) {
    return world.Context<GameResources>().localization().Translate(term);
}

} // namespace

void MemoryCardListPanelController::Bind(ClassBuilder& b) {
    b.Required("EventObject", &MemoryCardListPanelController::EventObject);
    b.Required("ViewObject", &MemoryCardListPanelController::ViewObject);
    b.Required("Card", &MemoryCardListPanelController::Card);
    b.Required("CardText", &MemoryCardListPanelController::CardText);
    b.Required("EndingText", &MemoryCardListPanelController::EndingText);
    b.Field("DefaultMemoryCard", &MemoryCardListPanelController::DefaultMemoryCard);
    b.Field("DefaultEndingCard", &MemoryCardListPanelController::DefaultEndingCard);
    // The bound names are built from the slot number plus one: i = 0 binds "MemroyCard1" to
    // kMemorySlots[0]. Reordering a table would therefore tie a name to the wrong member.
    for (int i = 0; i < kSlots; ++i) {
        b.Required("MemroyCard" + std::to_string(i + 1), kMemorySlots[i]);
    }
    for (int i = 0; i < kSlots; ++i) {
        b.Required("EndingCard" + std::to_string(i + 1), kEndingSlots[i]);
    }
    for (int i = 0; i < kSlots; ++i) {
        b.Required("Ending_ImageCard" + std::to_string(i + 1), kImageSlots[i]);
    }
    for (int i = 0; i < kSlots; ++i) {
        b.Field("MemorySpriteCard" + std::to_string(i + 1), kMemorySprites[i]);
    }
    for (int i = 0; i < kSlots; ++i) {
        b.Field("EndingSpriteCard" + std::to_string(i + 1), kEndingSprites[i]);
    }
    for (int i = 0; i < kSlots; ++i) {
        b.Field("Ending_ImageSpriteCard" + std::to_string(i + 1), kImageSprites[i]);
    }
    b.Method("ClickMemroyCard", &MemoryCardListPanelController::ClickMemroyCard);
    b.Method("ClickEndingCard", &MemoryCardListPanelController::ClickEndingCard);
    b.Method("ClickEndingCard_Image", &MemoryCardListPanelController::ClickEndingCard_Image);
}

// Ending numbers and text terms do not run in step: 0 gives Ending_2, 1 gives Ending_1, and 4 and
// 5 both give Ending_3. Anything outside 0 to 6 gives null, which the caller must not pass on as
// text.
const char* MemoryCardListPanelController::PictureTerm(int index) {
    // The two headmaster endings share one story.
    static constexpr const char* kTerms[] = {"Ending_2", "Ending_1", "Ending_4", "Ending_5",
                                             "Ending_3", "Ending_3", "Ending_6"};
    return index >= 0 && index < 7 ? kTerms[index] : nullptr;
}

// The slot is not checked here, so callers must keep it from 0 to kSlots - 1. Any row other than
// Memory and EndingCard falls through to the ending images.
Image* MemoryCardListPanelController::SlotImage(Row row, int slot) const {
    const Slots* table = row == Row::Memory       ? kMemorySlots
                         : row == Row::EndingCard ? kEndingSlots
                                                  : kImageSlots;
    return (this->*table[slot]).Get();
}

const std::string& MemoryCardListPanelController::SlotSprite(Row row, int slot) const {
    const Sprites* table = row == Row::Memory       ? kMemorySprites
                           : row == Row::EndingCard ? kEndingSprites
                                                    : kImageSprites;
    return this->*table[slot];
}

// Decides how a slot looks without touching the scene. With memoryCard_3 set, slot 2 of the memory
// row gets MemorySpriteCard3 and a working button; with it at 0, the slot gets DefaultMemoryCard
// and a disabled button.
MemoryCardListPanelController::SlotState MemoryCardListPanelController::Fill(const GameManager& gm, Row row,
                                                                             int slot) const {
    if (row == Row::Memory) {
        // CardFlag hands out a writable pointer and so wants a non-const manager; the cast is
        // harmless only as long as the flag is just read here. Cards count from 1, hence slot + 1.
        const int* flag = MemoryCard::CardFlag(const_cast<GameManager&>(gm), slot + 1);
        return flag && *flag != 0 ? SlotState{SlotSprite(row, slot), true, false}
                                  : SlotState{DefaultMemoryCard, false, false};
    }
    // Ordinary endings use their slot number directly as the position in EndingList, in both
    // ending rows.
    if (slot < kSpecialSlot) {
        return Seen(gm, static_cast<size_t>(slot)) ? SlotState{SlotSprite(row, slot), true, false}
                                                   : SlotState{DefaultEndingCard, false, false};
    }
    // The special slot depends on two facts: entry 6 of EndingList unlocks it, and
    // isSpeacialEnding decides whether it shows its picture.
    if (!Seen(gm, kHiddenEnding)) {
        return SlotState{DefaultEndingCard, false, false};
    }
    // Once the hidden ending is seen the special pair waits, blank and marked, until it is played.
    return gm.isSpeacialEnding ? SlotState{SlotSprite(row, slot), true, false}
                               : SlotState{DefaultEndingCard, true, true};
}

// Recomputes every slot from the game data, so it can be run again at any time. A slot with no
// image is skipped and does not stop the others.
void MemoryCardListPanelController::SetData() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    for (Row row : {Row::Memory, Row::EndingCard, Row::EndingImage}) {
        for (int slot = 0; slot < kSlots; ++slot) {
            Image* image = SlotImage(row, slot);
            if (!image) {
                continue;
            }
            const SlotState state = Fill(*gm, row, slot);
            image->SetSprite(state.sprite);
            if (Button* button = image->gameObject().GetComponent<Button>()) {
                button->SetEnabled(state.enabled);
            }
            // Only the special slot of the two ending rows has its "Show" child switched. It is
            // set both on and off, so a marker from an earlier opening goes away once the ending
            // has been played.
            if (row != Row::Memory && slot == kSpecialSlot) {
                if (GameObject* marker = image->gameObject().FindChild("Show")) {
                    marker->SetActive(state.marker);
                }
            }
        }
    }
}

void MemoryCardListPanelController::OnEnable() {
    SetData();
    if (UIManager* ui = UIManager::Instance()) {
        // This is the hint that MemoryCardController shows after card 1; opening the list answers
        // it.
        Show(ui->MemroyCardTutorial, false);
    }
}

// Acts only while MemoryCardTutorial is 0. It then sets the value in memory as well as in the
// store, so later closings return early, and CheckUI runs after both are updated.
void MemoryCardListPanelController::OnDisable() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->MemoryCardTutorial != 0) {
        return;
    }
    gm->MemoryCardTutorial = kTutorialDone;
    SaveManager::Store(world()).SetInt("MemoryCardTutorial", kTutorialDone);
    if (UIManager* ui = UIManager::Instance()) {
        ui->CheckUI();
    }
}

// Hides EventObject for every card; the handlers turn it back on for the special slot, so this
// call has to come before that.
void MemoryCardListPanelController::StartView() {
    Show(EventObject, false);
    Show(ViewObject, true);
    if (Image* card = Card.Get()) {
        // Shrunk to nothing so that EndView can grow the card to full size, even if the last view
        // left it at 1.
        card->transform().localScale = {0, 0, 0};
    }
}

// Puts the card at the slot's world position, from which EndView moves it to a local one. With a
// null slot only the picture changes, and the card starts from wherever it was last.
void MemoryCardListPanelController::FlyFrom(Image* slot, const std::string& sprite) {
    Image* card = Card.Get();
    if (!card) {
        return;
    }
    card->SetSprite(sprite);
    if (slot) {
        card->transform().SetPosition(slot->transform().position());
    }
}

// Moves and grows the card together over 0.7 s, ending at local (0, 140, 0) and scale 1. Exactly
// one of the two text fields is left on, so a memory caption and an ending caption do not show at
// once.
void MemoryCardListPanelController::EndView(bool memory) {
    if (Image* card = Card.Get()) {
        tween::LocalMove(card->transform(), kViewPlace, kFlySeconds);
        tween::Scale(card->transform(), 1.f, kFlySeconds);
    }
    if (Text* text = CardText.Get()) {
        text->gameObject().SetActive(memory);
    }
    if (Text* text = EndingText.Get()) {
        text->gameObject().SetActive(!memory);
    }
}

// Takes a card number from 1, unlike the ending handlers, which count from 0. ClickMemroyCard(3)
// uses slot 2 and caption type 2.
void MemoryCardListPanelController::ClickMemroyCard(int index) {
    StartView();
    // A number out of range still opens the view, with the picture and caption of the last card
    // shown.
    if (index >= 1 && index <= kSlots) {
        FlyFrom(SlotImage(Row::Memory, index - 1), SlotSprite(Row::Memory, index - 1));
        languageController* language = languageController::Instance();
        if (Text* text = CardText.Get(); text && language) {
            text->text = language->GetCardText(static_cast<languageController::CardType>(index - 1));
        }
    }
    EndView(true);
}

// Shows the ending's title, a blank line and its story. The caption is built first for any index,
// and the special slot replaces it only once its ending has been played.
void MemoryCardListPanelController::ClickEndingCard(int index) {
    StartView();
    languageController* language = languageController::Instance();
    std::string caption;
    if (language) {
        caption = language->GetEndingTitle(index) + "\n\n" + language->GetEndingTitle_story(index);
    }
    GameManager* gm = GameManager::Instance();
    if (index >= 0 && index < kSpecialSlot) {
        FlyFrom(SlotImage(Row::EndingCard, index), SlotSprite(Row::EndingCard, index));
    } else if (index == kSpecialSlot) {
        // StartView has just hidden this object, and the special slot needs it whether or not its
        // ending has been played.
        Show(EventObject, true);
        if (gm && gm->isSpeacialEnding) {
            FlyFrom(SlotImage(Row::EndingCard, index), SlotSprite(Row::EndingCard, index));
            caption = Term(world(), "Ending_Specail_Card");
        } else {
            // Still unplayed: the blank card is shown without a starting slot, and the caption
            // built above stays.
            FlyFrom(nullptr, DefaultEndingCard);
        }
    }
    if (Text* text = EndingText.Get()) {
        text->text = caption;
    }
    EndView(false);
}

// Works like ClickEndingCard but uses the image row and takes the story from PictureTerm. Ending
// 5, for example, shows its own title and picture over the text of Ending_3.
void MemoryCardListPanelController::ClickEndingCard_Image(int index) {
    StartView();
    languageController* language = languageController::Instance();
    // Without a language controller the title is empty, but the two line breaks stay, so the story
    // keeps its place below.
    std::string caption = (language ? language->GetEndingTitle(index) : std::string()) + "\n\n";
    GameManager* gm = GameManager::Instance();
    if (index >= 0 && index < kSpecialSlot) {
        FlyFrom(SlotImage(Row::EndingImage, index), SlotSprite(Row::EndingImage, index));
        // PictureTerm must not return null here, since a string_view cannot be built from a null
        // pointer. That holds only while kSpecialSlot is at most 7; more ordinary endings need
        // more terms.
        caption += Term(world(), PictureTerm(index));
    } else if (index == kSpecialSlot) {
        Show(EventObject, true);
        if (gm && gm->isSpeacialEnding) {
            FlyFrom(SlotImage(Row::EndingImage, index), SlotSprite(Row::EndingImage, index));
            // Assigned, not appended: the played special ending drops the title and shows only
            // this text.
            caption = Term(world(), "Ending_Specail");
        } else {
            FlyFrom(nullptr, DefaultEndingCard);
        }
    }
    if (Text* text = EndingText.Get()) {
        text->text = caption;
    }
    EndView(false);
}

} // namespace vesk
