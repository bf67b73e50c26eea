/*
 * Runs a scratch card that hides a quest item. Each progress report from the card updates the
 * percentage and the wiping sound, and once enough is scratched off, Found fills the rest, pops
 * the picture, stores the item and closes the panel after a delay. The flag bEnd lets this happen
 * once per opening and is cleared in OnEnable. SetBackgroundImage chooses the card, and that
 * choice decides both the picture and what Report grants.
 */
#include "minigames/ScratchCardGameManager.h"

#include "platform/device/NumberFormat.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScratchCard.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ScratchCardGameManager, "ScratchCardGameManager")

namespace {
using Card = ScratchCardGameManager::CardObject;
using Sounds = SoundsManager::SoundsType;
using Name = languageController::ObjectName;

constexpr float kPopGrowth = 1.2f;
constexpr float kPopTime = 0.45f;
constexpr double kCloseDelay = 0.5;
} // namespace

void ScratchCardGameManager::Bind(ClassBuilder& b) {
    b.Field("SearchImage", &ScratchCardGameManager::SearchImage);
    b.Field("cardObject", &ScratchCardGameManager::cardObject);
    b.Field("ImageList", &ScratchCardGameManager::ImageList);
    b.Field("FindObjectImage", &ScratchCardGameManager::FindObjectImage);
    b.Field("eraseProgress", &ScratchCardGameManager::eraseProgress);
    b.Field("cardManager", &ScratchCardGameManager::cardManager);
    b.Field("PercentText", &ScratchCardGameManager::PercentText);
    // The cast picks the int version, because the name alone is ambiguous between the two
    // overloads.
    b.Method("SetBackgroundImage",
             static_cast<void (ScratchCardGameManager::*)(int)>(&ScratchCardGameManager::SetBackgroundImage));
    b.Method("EraseProgress_OnProgress", &ScratchCardGameManager::EraseProgress_OnProgress);
}

// The enum value doubles as the index into ImageList, so the list must follow the enum's order.
// The card is remembered even if it has no picture, so Report still grants the right item.
void ScratchCardGameManager::SetBackgroundImage(CardObject card) {
    cardObject = card;
    const auto index = static_cast<size_t>(card);
    Image* image = FindObjectImage.Get();
    if (image && index < ImageList.size()) {
        image->SetSprite(ImageList[index]);
    }
}

void ScratchCardGameManager::SetBackgroundImage(int card) {
    // Checked before the cast, since an unknown value would match no case in Report and grant
    // nothing.
    if (card != static_cast<int>(Card::Spoons) && card != static_cast<int>(Card::BrokenPart)) {
        world().log().Warning("ScratchCardGameManager: no card " + std::to_string(card));
        return;
    }
    SetBackgroundImage(static_cast<CardObject>(card));
}

void ScratchCardGameManager::Start() {
    if (ScratchCard* card = eraseProgress.Get()) {
        card->onProgress.Add(this, &ScratchCardGameManager::EraseProgress_OnProgress);
    }
}

void ScratchCardGameManager::OnEnable() {
    bEnd = false;
    if (Text* percent = PercentText.Get()) {
        percent->text = "0 %";
    }
    if (GameObject* hint = SearchImage.Get()) {
        hint->SetActive(true);
    }
}

void ScratchCardGameManager::OnDisable() {
    // A pop still running would close the next opening and leave the picture enlarged.
    pop_.Kill();
    // The scale is put back only if Found has stored one; before that imageScale_ does not hold
    // the picture's size.
    if (Image* image = FindObjectImage.Get(); image && imageScaleTaken_) {
        image->transform().localScale = imageScale_;
    }
    if (ScratchCard* card = cardManager.Get()) {
        card->ResetCard();
        card->ResetProgress();
    }
}

void ScratchCardGameManager::EraseProgress_OnProgress(float progress) {
    // Progress is a fraction, so 0.345 is shown as "34.5 %".
    const float percent = progress * 100.f;
    if (percent > 1.f && !bEnd) {
        minigame::Sound(Sounds::WIPING);
    }
    if (Text* text = PercentText.Get()) {
        text->text = FormatFixed(percent, 1) + " %";
    }
    if (GameObject* hint = SearchImage.Get()) {
        hint->SetActive(false);
    }
    // bEnd stops the full report sent by FillInstantly from entering Found again, while the text
    // above still changes to 100.
    if (progress > kFoundFraction && !bEnd) {
        Found();
    }
}

void ScratchCardGameManager::Found() {
    // Must come before FillInstantly, which calls the progress handler while Found is still
    // running.
    bEnd = true;
    if (ScratchCard* card = cardManager.Get()) {
        card->FillInstantly(); // reports 100 % back through the handler above
    }
    if (Image* image = FindObjectImage.Get()) {
        Transform& t = image->transform();
        // Taken once and reused in later openings, so a scale changed by a pop is not mistaken for
        // the normal one.
        if (!imageScaleTaken_) {
            imageScale_ = t.localScale;
            imageScaleTaken_ = true;
        }
        t.localScale = imageScale_;
        const Vector3 grown = imageScale_ + Vector3{kPopGrowth, kPopGrowth, kPopGrowth};
        Ref<ScratchCardGameManager> self = this;
        // From() runs the tween backwards, from the grown size down to the current one. The growth
        // is added, not multiplied: a scale of 1 starts at 2.2 and bounces back to 1.
        pop_ = tween::Scale(t, grown, kPopTime).From().SetEase(Ease::OutBounce).OnComplete([self] {
            ScratchCardGameManager* game = self.Get();
            if (game && game->gameObject().ActiveInHierarchy()) {
                game->StartSequence(CloseAfterPop(game));
            }
        });
    } else {
        StartSequence(CloseAfterPop(this));
    }
    minigame::StopSound(Sounds::WIPING);
    // Called at once and not after the pop, so closing the panel early does not lose the item.
    Report();
}

void ScratchCardGameManager::Report() {
    World& w = world();
    DialogueSystem& dialogue = w.Context<DialogueSystem>();
    GameManager* gm = GameManager::Instance();
    switch (cardObject) {
    case Card::Spoons:
        dialogue.SetVariable("leverQuestItem_1", ScriptValue{1});
        dialogue.SetVariable("isBed", ScriptValue{false});
        minigame::LogEvent(w, minigame::events::kGetSpoon);
        // The dialogue variables are set even without a game manager; only the stored data depends
        // on it.
        if (gm) {
            gm->data.spoon = 1;
        }
        minigame::ShowResult(Name::Spoon);
        break;
    case Card::BrokenPart:
        dialogue.SetVariable("leverQuestItem_3", ScriptValue{1});
        minigame::LogEvent(w, minigame::events::kBrokenparts);
        if (gm) {
            gm->data.Brokenparts = 1;
        }
        minigame::ShowResult(Name::Brokenparts);
        break;
    }
}

// With the pop before it, the panel closes about 0.45 + 0.5 = 0.95 seconds after the find. Hiding
// the object leads to OnDisable, which resets the card for the next opening.
Sequence ScratchCardGameManager::CloseAfterPop(ScratchCardGameManager* self) {
    co_await Wait(kCloseDelay);
    self->gameObject().SetActive(false);
}

} // namespace vesk
