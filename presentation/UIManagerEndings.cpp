/*
 * Plays the ship game's endings. The game's result picks a success or a failure sequence, which
 * shows its artwork, then opens the ending panel and starts a shared clean-up that hides the ship
 * game and fades out the interface group. Status is forced to DO_FORCE on either path. Objects are
 * looked up when needed and skipped if absent, so a missing panel does not stop the timing.
 */
#include "chapters/late/endings/EndingTail.h"
#include "core/GameManager.h"
#include "minigames/ShipGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"

namespace vesk {

namespace {

using Status = GameManager::GameStatus;
using Ending = GameManager::EndingType;

void SetShown(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) {
        g->SetActive(shown);
    }
}

ShipGame* TheShipGame() {
    GameManager* gm = GameManager::Instance();
    GameObject* game = gm ? gm->ShipGame.Get() : nullptr;
    return game ? game->GetComponent<ShipGame>() : nullptr;
}

void Quake(bool on) {
    GameManager* gm = GameManager::Instance();
    if (CameraEffectController* effects = gm ? gm->cameraEffectController.Get() : nullptr) {
        effects->SetEarthQuake(on);
    }
}

} // namespace

void UIManager::UIManager_CompleteGameEventHandler(bool flag) {
    if (ShipGame* game = TheShipGame()) {
        // Unsubscribing first keeps a later result from starting a second ending.
        game->CompleteGameEventHandler.Remove(this, &UIManager::UIManager_CompleteGameEventHandler);
    }
    GameManager* gm = GameManager::Instance();
    if (flag) {
        StartSequence(SuccessShipEscapeEnding(this));
    } else {
        SetShown(Block, true);
        if (gm) {
            ending::MarkSeen(*gm, Ending::EscapeFail);
        }
        StartSequence(EndingViewPlayRoutine(this));
        if (gm) {
            gm->gameStatus = Status::DO_FORCE;
        }
        Quake(true);
    }
    if (gm) {
        gm->SaveNormalData();
    }
}

// Artwork at 0 s, ending panel at 6 s, artwork hidden at 7 s, ship game hidden at 8 s.
Sequence UIManager::SuccessShipEscapeEnding(UIManager* self) {
    SetShown(self->Block, true);
    SetShown(self->EndingShipPanel, true);
    co_await Wait(6);
    if (GameManager* gm = GameManager::Instance()) {
        ending::MarkSeen(*gm, Ending::EscapeSuccess);
        gm->gameStatus = Status::DO_FORCE;
    }
    ending::OpenPanel(self->world(), Ending::EscapeSuccess);
    // Started as its own sequence, so its 2 s wait does not delay the steps below.
    self->StartSequence(ShipGameCleanUp(self));
    co_await Wait(1);
    SetShown(self->EndingShipPanel, false);
}

// The quake stops and the artwork appears at 1 s, the artwork's closing animation plays at 7 s,
// the ending panel opens at 8 s and the ship game is hidden at 9 s.
Sequence UIManager::EndingViewPlayRoutine(UIManager* self) {
    co_await Wait(1);
    Quake(false);
    SetShown(self->Block, true);
    SetShown(self->Ending_ShipEscape, true);
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->ChangeBGM(SoundsManager::BGMType::CreditBGM);
    }
    co_await Wait(6);
    self->StartSequence(ShipGameCleanUp(self));
    GameObject* art = self->Ending_ShipEscape.Get();
    if (Animator* anim = art ? art->GetComponent<Animator>() : nullptr) {
        anim->Play("Back_ending");
    }
    co_await Wait(1);
    ending::OpenPanel(self->world(), Ending::EscapeFail);
}

Sequence UIManager::ShipGameCleanUp(UIManager* self) {
    co_await Wait(2);
    if (GameManager* gm = GameManager::Instance()) {
        SetShown(gm->ShipGame, false);
    }
    self->SetEnding();
}

void UIManager::SetEnding() {
    if (CanvasGroup* group = UIGruop.Get()) {
        // Only the alpha changes; the group's object stays active.
        group->alpha = 0;
    }
    SetShown(ShipGameLife, false);
}

void UIManager::TestEnding() {
    if (GameManager* gm = GameManager::Instance()) {
        ending::MarkSeen(*gm, Ending::EscapeSuccess);
        gm->gameStatus = Status::DO_FORCE;
    }
    ending::OpenPanel(world(), Ending::EscapeSuccess);
    StartSequence(ShipGameCleanUp(this));
}

} // namespace vesk
