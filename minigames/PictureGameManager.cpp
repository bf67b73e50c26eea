/*
 * Waits for the strips to line up, then opens the picture once per opening. Start subscribes to
 * the strips' events; each finished move runs AllHome, and the first success logs the event,
 * switches the collider off and starts OpenRoutine. The tweens are kept in opening_ so that
 * OnDisable can finish them if the panel closes early.
 */
#include "minigames/PictureGameManager.h"

#include "core/TestCodeManager.h"
#include "minigames/PictureGameItem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(PictureGameManager, "PictureGameManager")

void PictureGameManager::Bind(ClassBuilder& b) {
    b.Required("PictureLIst", &PictureGameManager::PictureLIst);
    b.Field("Picture_P", &PictureGameManager::Picture_P);
    b.Required("ChessObject", &PictureGameManager::ChessObject);
    b.Field("boxCollider", &PictureGameManager::boxCollider);
    b.Method("GetChess", &PictureGameManager::GetChess);
}

void PictureGameManager::Start() {
    for (const Ref<PictureGameItem>& strip : PictureLIst) {
        if (PictureGameItem* s = strip.Get()) {
            s->OnClickObjectEventHandler.Add(this,
                                             &PictureGameManager::PictureGameItem_OnClickObjectEventHandler);
        }
    }
}

void PictureGameManager::OnEnable() {
    solved_.Reset();
    if (GameObject* chess = ChessObject.Get()) {
        GameManager* gm = GameManager::Instance();
        // The piece shows only while ChessQuestIndex is 0; with no GameManager it is hidden.
        chess->SetActive(gm && gm->veskData.ChessQuestIndex == 0);
    }
    SetWorkingPose(true);
}

void PictureGameManager::OnDisable() {
    for (Tween& t : opening_) {
        t.Kill(true); // the shake ends on the frame's own scale
    }
    opening_.clear();
    SetWorkingPose(false);
}

// Holding the flashlight the player keeps its pose.
void PictureGameManager::SetWorkingPose(bool on) {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    PlayerController* player = gm->playerController.Get();
    // With no player there is no light to find, so the pose request still goes through.
    GameObject* light = player ? player->FlashLight.Get() : nullptr;
    if (light && light->ActiveSelf()) {
        return;
    }
    gm->SetPlayerWork(on);
}

bool PictureGameManager::AllHome() const {
    for (const Ref<PictureGameItem>& strip : PictureLIst) {
        const PictureGameItem* s = strip.Get();
        // A missing strip counts as not home, and the last line keeps an empty list from counting
        // as solved.
        if (!s || !s->isOk) {
            return false;
        }
    }
    return !PictureLIst.empty();
}

// AllHome is tested first, so Begin() is used up only by a finished picture and not by the first
// tap.
void PictureGameManager::PictureGameItem_OnClickObjectEventHandler() {
    // Once open, a strip tapped away and home again must not open the picture a second time.
    if (!AllHome() || !solved_.Begin()) {
        return;
    }
    minigame::LogEvent(world(), minigame::events::kChessFind);
    if (Collider2D* box = boxCollider.Get()) {
        box->SetEnabled(false);
    }
    if (gameObject().ActiveInHierarchy()) {
        StartSequence(OpenRoutine(this));
    }
}

Sequence PictureGameManager::OpenRoutine(PictureGameManager* self) {
    if (GameObject* frame = self->Picture_P.Get()) {
        self->opening_.push_back(
            tween::ShakeScale(frame->transform(), kShakeTime, kShakeStrength, 10, 90, true));
    }
    // The 0.8 s wait outlasts the 0.5 s shake, so the strips slide only once the frame is still.
    co_await Wait(kOpenDelay);
    for (size_t i = 0; i < self->PictureLIst.size(); ++i) {
        PictureGameItem* strip = self->PictureLIst[i].Get();
        if (!strip) {
            continue;
        }
        Transform& t = strip->transform();
        // Indexes 0 and 1 go up and the rest down: from y 50 strip 1 ends at 350, from y -50 strip
        // 2 ends at -350.
        const float y = t.localPosition.y + (i < 2 ? kOpenDistance : -kOpenDistance);
        self->opening_.push_back(tween::LocalMoveY(t, y, kOpenTime).SetEase(Ease::Linear));
    }
}

void PictureGameManager::GetChess() {
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->GetChess();
    }
    minigame::ShowResult(languageController::ObjectName::Chess);
    // Deactivating the panel runs OnDisable, which ends the tweens and the working pose.
    gameObject().SetActive(false);
}

} // namespace vesk
