/*
 * Gives the mini-games one set of calls for panels, the input lock, popups, sounds, camera effects
 * and hints. Nothing is stored here: each call looks up the manager it needs and quietly does
 * nothing, or answers false, when that manager is absent. Games can therefore call these without
 * null checks of their own.
 */
#include "minigames/MiniGame.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "publisher/services/FirebaseNotificationContorller.h"
#include "world/HintManager.h"

#include <string>

namespace vesk::minigame {

// A null panel still takes the pose and the lock, so the caller has to release them all the same.
void Open(GameObject* panel, Status lock, bool workingPose) {
    if (panel) {
        panel->SetActive(true);
    }
    if (workingPose) {
        SetWorkingPose(true);
    }
    Lock(lock);
}

// With release false only the panel is hidden; the pose and the lock stay as they were.
void Close(GameObject* panel, bool release) {
    if (panel) {
        panel->SetActive(false);
    }
    if (release) {
        SetWorkingPose(false);
        Unlock();
    }
}

void SetWorkingPose(bool on) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetPlayerWork(on);
    }
}

// Overwrites the status without remembering the old one. Locks do not nest: after two Lock calls a
// single Unlock already gives NOTING.
void Lock(Status status) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = status;
    }
}

void Unlock() {
    Lock(Status::NOTING);
}

namespace {
CameraEffectController* Effects() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}
} // namespace

void ShowResult(languageController::ObjectName name) {
    if (CameraEffectController* effects = Effects()) {
        effects->SetCompleteGameUI(name);
    }
}

void Alert(languageController::ObjectName name) {
    UIManager* ui = UIManager::Instance();
    languageController* lc = languageController::Instance();
    // Both managers are needed, since the alert's text comes from languageController and its
    // display from UIManager.
    if (ui && lc) {
        ui->ShowAlert(lc->setAlert(name));
    }
}

void LogEvent(World& world, std::string_view eventName) {
    if (auto* analytics = FirebaseNotificationContorller::Instance(world)) {
        analytics->LogEvent(std::string(eventName));
    }
}

void Sound(SoundsManager::SoundsType sound) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(sound);
    }
}

void StopSound(SoundsManager::SoundsType sound) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->StopSoundsFx(sound);
    }
}

void Shake(float seconds) {
    if (CameraEffectController* effects = Effects()) {
        effects->SetEarthQuake(seconds);
    }
}

void Matrix(bool on) {
    if (CameraEffectController* effects = Effects()) {
        effects->Start_Matrix(on);
    }
}

void OpenHint(Hint type) {
    GameManager* gm = GameManager::Instance();
    if (HintManager* hints = gm ? gm->hintManager.Get() : nullptr) {
        hints->SetHint(static_cast<int>(type));
    }
}

bool HintUnlocked(Hint type) {
    GameManager* gm = GameManager::Instance();
    const auto index = static_cast<size_t>(type);
    // The cast to size_t turns a negative value into a huge one, so this single comparison rejects
    // indices off either end of the list.
    return gm && index < gm->HintEnalbeList.size() && gm->HintEnalbeList[index];
}

} // namespace vesk::minigame
