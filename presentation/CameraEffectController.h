#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"
#include "presentation/languageController.h"

#include <deque>

namespace vesk {

class MatrixFilter;
class QuestGetConroller;
class SniperScopeFilter;
class WideScreenFilter;

// On the main camera: switches the camera filters, plays the one-shot camera effects, and shows
// the item-obtained popup and the quest-complete banner. Reached through the game manager's
// `cameraEffectController`.
class CameraEffectController : public Component {
    VESK_COMPONENT(CameraEffectController, Component)
public:
    static void Bind(ClassBuilder& b);

    // Raised when an item popup closes.
    Event<> OnCloseCompleteUIEventHandler;
    Ref<GameObject> CompleteGameUI;
    Ref<WideScreenFilter> wideScreenH;
    Ref<MatrixFilter> _Matrix;
    Ref<QuestGetConroller> questGetConroller;
    bool isRain = false;
    Ref<SniperScopeFilter> sniperScopeFilter;
    // The name of the popup that is open.
    languageController::ObjectName tempName = languageController::ObjectName::non;

    // --- filters
    void SetRain(bool flag);
    void SetShift(bool flag);
    void SetEarthQuake(bool flag);
    void SetEarthQuake(float time);
    void SetGrayScale(bool flag);
    void SetGlitch(bool flag);
    void Start_Matrix(bool flag);
    void SetSniper();
    void UnSetSniper();
    void SetSniperValue(float posx, float posy);

    // --- one-shot effects
    void SetGlitch(float time);
    void StartGlitch();
    void MangaFlash(float time);
    void ShipHit();
    void BulletHit(bool flag);
    void LightEffect();
    void SetFadeOut(float time);
    void SetFade();
    void Drunk(float time);
    void Drink();
    void Zoom(float x, float y, float time);
    void Zoom(float x, float y, float time, float dist);
    // The drunk view for `time`, as a step of a longer scene.
    static Sequence DrunkRoutine(CameraEffectController* self, float time);

    // --- result popups
    void SetCompleteGameUI(languageController::ObjectName objectName);
    // Closes the item popup that is open, as its close button does.
    void CloseCompleteUI();
    bool IsPopupOpen() const { return popupOpen_; }
    // Popups asked for while another was open; each opens when the one before it closes.
    size_t PendingPopups() const { return pendingPopups_.size(); }

private:
    void OpenPopup(languageController::ObjectName objectName);
    void QuestGetConroller_OnCloseQuestGetControllerEventHandler();
    void StartBanner(languageController::ObjectName objectName);

    static Sequence OpenNextRoutine(CameraEffectController* self);
    static Sequence BannerRoutine(CameraEffectController* self, languageController::ObjectName objectName);
    static Sequence EarthQuakeRoutine(CameraEffectController* self, float time);
    static Sequence MatrixRoutine(CameraEffectController* self, bool flag);
    static Sequence SniperRoutine(CameraEffectController* self);
    static Sequence UnSniperRoutine(CameraEffectController* self);
    static Sequence BulletHitRoutine(CameraEffectController* self);
    static Sequence LightRoutine(CameraEffectController* self);

    bool popupOpen_ = false;
    bool closing_ = false; // the close handler runs
    std::deque<languageController::ObjectName> pendingPopups_;
};

} // namespace vesk
