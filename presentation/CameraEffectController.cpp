/*
 * Switches filters and plays timed effects on the camera object, and runs the popups and banners
 * for results. The gradual fades are sequences that look their filter up again after each wait.
 * For results, SetCompleteGameUI marks the item as obtained and opens the popup or queues it. The
 * popup's close event then leads to the banner, to OnCloseCompleteUIEventHandler and, a frame
 * later, to the next popup in the queue. popupOpen_, closing_ and pendingPopups_ together keep the
 * popups to one at a time and in order.
 */
#include "presentation/CameraEffectController.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/CameraEffects.h"
#include "platform/render/CameraFilters.h"
#include "presentation/QuestCompleteController.h"
#include "presentation/QuestGetConroller.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(CameraEffectController, "CameraEffectController")

namespace {
using Name = languageController::ObjectName;

constexpr float kMatrixFade = 0.3f;
// 25 steps of 0.012 make 0.3, the value of kMatrixFade, so the ramp ends where the final
// assignment puts it. Change the three constants together.
constexpr float kMatrixStep = 0.012f;
constexpr int kMatrixSteps = 25;
constexpr int kSniperSteps = 100;
// Over 100 steps the scope grows from size 0 to about 0.18, while the fade, at 0.01 a step, goes
// from 0 to about 1.
constexpr float kSniperSizeStep = 0.0018f;
constexpr float kSniperFadeStep = 0.01f;
// Nominal seconds between two steps: the matrix ramp takes about 0.25 s and a sniper ramp about 1
// s.
constexpr double kStepWait = 0.01;
constexpr double kBannerTime = 2.5;

// Names whose feedback is the banner alone.
bool BannerOnly(Name name) {
    return name == Name::lever || name == Name::fruit || name == Name::harvest || name == Name::seaweed;
}

// A camera without the filter is left as it is, so callers need no check of their own.
template <typename F>
void SwitchFilter(GameObject& camera, bool on) {
    if (F* filter = camera.GetComponent<F>()) {
        filter->SetEnabled(on);
    }
}

void ShowTopBar(bool show) {
    if (UIManager* ui = UIManager::Instance(); ui && ui->TopObejct) {
        ui->TopObejct->SetActive(show);
    }
}

MangaFlashEffect* PlayMangaFlash(GameObject& camera, float x, float y, float time, float speed, Color color) {
    auto* flash = PlayCameraEffect<MangaFlashEffect>(camera, time);
    flash->posX = x;
    flash->posY = y;
    flash->speed = speed;
    flash->color = color;
    return flash;
}

void PlayGlitch(GameObject& camera, int style, float time) {
    PlayCameraEffect<GlitchEffect>(camera, time)->style = style;
}
} // namespace

// The strings are separate from the C++ names, so renaming a member leaves its bound name as it
// was. The overloaded methods (SetEarthQuake, SetGlitch, Zoom) are not bound by name.
void CameraEffectController::Bind(ClassBuilder& b) {
    b.Field("CompleteGameUI", &CameraEffectController::CompleteGameUI);
    b.Field("wideScreenH", &CameraEffectController::wideScreenH);
    b.Field("_Matrix", &CameraEffectController::_Matrix);
    b.Field("questGetConroller", &CameraEffectController::questGetConroller);
    b.Field("sniperScopeFilter", &CameraEffectController::sniperScopeFilter);

    b.Method("SetRain", &CameraEffectController::SetRain);
    b.Method("SetShift", &CameraEffectController::SetShift);
    b.Method("SetGrayScale", &CameraEffectController::SetGrayScale);
    b.Method("Start_Matrix", &CameraEffectController::Start_Matrix);
    b.Method("SetSniper", &CameraEffectController::SetSniper);
    b.Method("UnSetSniper", &CameraEffectController::UnSetSniper);
    b.Method("StartGlitch", &CameraEffectController::StartGlitch);
    b.Method("MangaFlash", &CameraEffectController::MangaFlash);
    b.Method("ShipHit", &CameraEffectController::ShipHit);
    b.Method("BulletHit", &CameraEffectController::BulletHit);
    b.Method("LightEffect", &CameraEffectController::LightEffect);
    b.Method("SetFadeOut", &CameraEffectController::SetFadeOut);
    b.Method("SetFade", &CameraEffectController::SetFade);
    b.Method("Drunk", &CameraEffectController::Drunk);
    b.Method("Drink", &CameraEffectController::Drink);
    b.Method("CloseCompleteUI", &CameraEffectController::CloseCompleteUI);
}

// ---------------------------------------------------------------- filters

void CameraEffectController::SetRain(bool flag) {
    SwitchFilter<RainFilter>(gameObject(), flag);
    // The tilt shift follows the rain in both directions: switching the rain off also switches off
    // a tilt shift that SetShift had turned on.
    SwitchFilter<TiltShiftFilter>(gameObject(), flag);
    isRain = flag;
}

void CameraEffectController::SetShift(bool flag) {
    SwitchFilter<TiltShiftFilter>(gameObject(), flag);
}

void CameraEffectController::SetEarthQuake(bool flag) {
    SwitchFilter<EarthquakeFilter>(gameObject(), flag);
}

// The argument type picks the overload. SetEarthQuake(true) stays on until it is switched off,
// while SetEarthQuake(1.5f) also starts a sequence that switches the filter off after 1.5 s.
void CameraEffectController::SetEarthQuake(float time) {
    SetEarthQuake(true);
    StartSequence(EarthQuakeRoutine(this, time));
}

Sequence CameraEffectController::EarthQuakeRoutine(CameraEffectController* self, float time) {
    co_await Wait(time);
    self->SetEarthQuake(false);
}

void CameraEffectController::SetGrayScale(bool flag) {
    SwitchFilter<GrayscaleFilter>(gameObject(), flag);
}

void CameraEffectController::SetGlitch(bool flag) {
    SwitchFilter<GlitchFilter>(gameObject(), flag);
}

void CameraEffectController::Start_Matrix(bool flag) {
    StartSequence(MatrixRoutine(this, flag));
}

// Both directions begin with a glitch. On the way in the top bar is hidden before the ramp starts;
// on the way out it returns only after the filter is off.
Sequence CameraEffectController::MatrixRoutine(CameraEffectController* self, bool flag) {
    self->StartGlitch();
    if (flag) {
        if (MatrixFilter* matrix = self->_Matrix.Get()) {
            // Zeroed before the filter is enabled, so it does not come on at the strength left
            // from last time.
            matrix->fade = 0;
            matrix->SetEnabled(true);
        }
        ShowTopBar(false);
        for (int i = 0; i < kMatrixSteps; ++i) {
            co_await Wait(kStepWait);
            // Looked up again after every wait, because the filter may be gone by then; the loop
            // still runs to its end without it.
            if (MatrixFilter* matrix = self->_Matrix.Get()) {
                matrix->fade += kMatrixStep;
            }
        }
        // Repeated float additions may miss 0.3 by a little, so the end value is assigned
        // outright.
        if (MatrixFilter* matrix = self->_Matrix.Get()) {
            matrix->fade = kMatrixFade;
        }
        co_return;
    }
    if (MatrixFilter* matrix = self->_Matrix.Get()) {
        // The ramp down starts from the full value whatever the current strength is, so 25 steps
        // are enough to reach 0.
        matrix->fade = kMatrixFade;
    }
    for (int i = 0; i < kMatrixSteps; ++i) {
        co_await Wait(kStepWait);
        if (MatrixFilter* matrix = self->_Matrix.Get()) {
            matrix->fade -= kMatrixStep;
        }
    }
    if (MatrixFilter* matrix = self->_Matrix.Get()) {
        matrix->fade = 0;
        matrix->SetEnabled(false);
    }
    ShowTopBar(true);
}

void CameraEffectController::SetSniper() {
    StartSequence(SniperRoutine(this));
}

// Opens the scope from nothing: size and fade start at 0 and rise together. Only the fade is set
// to an exact end value; the size stays at what the steps add up to.
Sequence CameraEffectController::SniperRoutine(CameraEffectController* self) {
    if (SniperScopeFilter* scope = self->sniperScopeFilter.Get()) {
        scope->size = 0;
        scope->fade = 0;
        scope->SetEnabled(true);
    }
    for (int i = 0; i < kSniperSteps; ++i) {
        co_await Wait(kStepWait);
        if (SniperScopeFilter* scope = self->sniperScopeFilter.Get()) {
            scope->size += kSniperSizeStep;
            scope->fade += kSniperFadeStep;
        }
    }
    if (SniperScopeFilter* scope = self->sniperScopeFilter.Get()) {
        scope->fade = 1;
    }
}

void CameraEffectController::UnSetSniper() {
    StartSequence(UnSniperRoutine(this));
}

// Lowers only the fade, starting from its current value. The size keeps its last value, which does
// no harm because SniperRoutine zeroes it at the next opening.
Sequence CameraEffectController::UnSniperRoutine(CameraEffectController* self) {
    for (int i = 0; i < kSniperSteps; ++i) {
        co_await Wait(kStepWait);
        if (SniperScopeFilter* scope = self->sniperScopeFilter.Get()) {
            scope->fade -= kSniperFadeStep;
        }
    }
    if (SniperScopeFilter* scope = self->sniperScopeFilter.Get()) {
        scope->fade = 0;
        scope->SetEnabled(false);
    }
}

// Moves the scope without touching its size or fade, so it can be called while either sniper ramp
// is running.
void CameraEffectController::SetSniperValue(float posx, float posy) {
    if (SniperScopeFilter* scope = sniperScopeFilter.Get()) {
        scope->posX = posx;
        scope->posY = posy;
    }
}

// ---------------------------------------------------------------- one-shot effects

void CameraEffectController::SetGlitch(float time) {
    // Plays a one-shot GlitchEffect; the GlitchFilter that SetGlitch(bool) switches is a different
    // component.
    PlayGlitch(gameObject(), 1, time);
}

void CameraEffectController::StartGlitch() {
    PlayGlitch(gameObject(), 2, 1.5f);
}

void CameraEffectController::MangaFlash(float time) {
    PlayMangaFlash(gameObject(), 0.5f, 0.5f, time, 1, Color::black());
}

// All three effects start in the same call, unlike BulletHitRoutine, which puts a wait before each
// of its effects.
void CameraEffectController::ShipHit() {
    PlayCameraEffect<ShakeEffect>(gameObject(), 0.7f);
    PlayCameraEffect<HitEffect>(gameObject(), 2);
    PlayMangaFlash(gameObject(), 0.5f, 0.5f, 1, 1, Color::black());
}

// False does nothing; in particular it does not stop a hit sequence that is already running.
void CameraEffectController::BulletHit(bool flag) {
    if (flag) {
        StartSequence(BulletHitRoutine(this));
    }
}

// Starts five effects one after another, each after a further 0.01 s wait. They last from 0.7 to 2
// s, so all of them overlap on screen.
Sequence CameraEffectController::BulletHitRoutine(CameraEffectController* self) {
    GameObject& camera = self->gameObject();
    co_await Wait(kStepWait);
    auto* hole = PlayCameraEffect<BulletHoleEffect>(camera, 2);
    hole->posX = 0.65f;
    hole->posY = 0.7f;
    hole->distance = 1;
    co_await Wait(kStepWait);
    auto* blood = PlayCameraEffect<BloodHitEffect>(camera, 2);
    blood->color = Color{0, 0.7f, 0, 1};
    blood->distance = 1;
    co_await Wait(kStepWait);
    PlayCameraEffect<ShakeEffect>(camera, 0.7f);
    co_await Wait(kStepWait);
    PlayCameraEffect<HitEffect>(camera, 2);
    co_await Wait(kStepWait);
    PlayMangaFlash(camera, 0.5f, 0.5f, 1, 1, Color::black());
}

void CameraEffectController::LightEffect() {
    PlayCameraEffect<ShakeEffect>(gameObject(), 1);
    StartSequence(LightRoutine(this));
}

// Three flashes of 0.1 s start at about 0.1, 0.2 and 0.3 s, so each begins roughly as the one
// before it runs out. The one-second shake started by LightEffect spans them all.
Sequence CameraEffectController::LightRoutine(CameraEffectController* self) {
    for (int i = 0; i < 3; ++i) {
        co_await Wait(0.1);
        PlayCameraEffect<FlashEffect>(self->gameObject(), 0.1f);
    }
}

void CameraEffectController::SetFadeOut(float time) {
    PlayCameraEffect<FadeEffect>(gameObject(), time)->backIn = true;
}

void CameraEffectController::SetFade() {
    PlayCameraEffect<FadeEffect>(gameObject(), 2)->backIn = false;
}

void CameraEffectController::Drunk(float time) {
    PlayCameraEffect<DrunkEffect>(gameObject(), time);
}

// Waits as long as the effect was asked to last, so a scene that awaits this goes on about when
// the view ends. Drunk alone returns at once.
Sequence CameraEffectController::DrunkRoutine(CameraEffectController* self, float time) {
    self->Drunk(time);
    co_await Wait(time);
}

void CameraEffectController::Drink() {
    // A duration of 0 keeps the view on.
    PlayCameraEffect<DrunkEffect>(gameObject(), 0);
}

// Leaves the distance at the effect's own value; the overload with `dist` sets it.
void CameraEffectController::Zoom(float x, float y, float time) {
    auto* zoom = PlayCameraEffect<ZoomEffect>(gameObject(), time);
    zoom->posX = x;
    zoom->posY = y;
}

void CameraEffectController::Zoom(float x, float y, float time, float dist) {
    auto* zoom = PlayCameraEffect<ZoomEffect>(gameObject(), time);
    zoom->posX = x;
    zoom->posY = y;
    zoom->distance = dist;
}

// ---------------------------------------------------------------- result popups

void CameraEffectController::SetCompleteGameUI(languageController::ObjectName objectName) {
    // These names return before the obtained mark and the queue, so their banner can start even
    // while a popup is open.
    if (BannerOnly(objectName)) {
        StartBanner(objectName);
        return;
    }
    if (GameManager* gm = GameManager::Instance()) {
        // The name's numeric value is the list index. A value beyond the end of the list skips the
        // mark, but the popup is still shown.
        auto index = static_cast<size_t>(objectName);
        // Saves only when the entry goes from 0 to 1, so obtaining the same item again writes
        // nothing.
        if (index < gm->QuestCoinList.size() && gm->QuestCoinList[index] == 0) {
            gm->QuestCoinList[index] = 1;
            gm->saveObjectList();
        }
    }
    // One popup at a time: a later one waits for those before it to close, so that each close
    // runs the handler of its own popup once.
    if (popupOpen_ || closing_ || !pendingPopups_.empty()) {
        // closing_ catches requests made by listeners of the close event, when popupOpen_ is
        // already false. A non-empty queue catches those made in the frame before OpenNextRoutine
        // runs. With B waiting, a new C therefore lines up behind B instead of overtaking it.
        pendingPopups_.push_back(objectName);
        return;
    }
    OpenPopup(objectName);
}

// Without a popup object it returns before popupOpen_ is set; no close event would ever come to
// reset the flag.
void CameraEffectController::OpenPopup(languageController::ObjectName objectName) {
    QuestGetConroller* popup = questGetConroller.Get();
    if (!popup) {
        world().log().Warning("CameraEffectController: no item popup to show");
        return;
    }
    popupOpen_ = true;
    // The close handler reads this to choose the banner, so it must keep the open popup's name
    // until then.
    tempName = objectName;
    popup->gameObject().SetActive(true);
    languageController* lc = languageController::Instance();
    UIManager* ui = UIManager::Instance();
    // A missing language or UI manager leaves the text or the icon name empty; the popup opens all
    // the same.
    popup->SetData(lc ? lc->setAlert(objectName) : std::string(),
                   ui ? ui->setItemIcon(objectName) : std::string());
    // Added at each opening and removed again in the handler, so the two calls must stay paired.
    popup->OnCloseQuestGetControllerEventHandler.Add(
        this, &CameraEffectController::QuestGetConroller_OnCloseQuestGetControllerEventHandler);
}

void CameraEffectController::CloseCompleteUI() {
    if (QuestGetConroller* popup = questGetConroller.Get()) {
        popup->Close();
    }
}

// The order matters: popupOpen_ is cleared and closing_ set before the listeners run, so a
// listener that asks for another popup gets it queued rather than opened in the middle of this
// close.
void CameraEffectController::QuestGetConroller_OnCloseQuestGetControllerEventHandler() {
    if (QuestGetConroller* popup = questGetConroller.Get()) {
        popup->OnCloseQuestGetControllerEventHandler.Remove(
            this, &CameraEffectController::QuestGetConroller_OnCloseQuestGetControllerEventHandler);
    }
    popupOpen_ = false;
    closing_ = true;
    // EmergencyLever closes without a banner. Pens also calls startLeverEvent, after its banner is
    // started and before the listeners are told.
    if (tempName != Name::EmergencyLever) {
        StartBanner(tempName);
        if (tempName == Name::Pens) {
            if (GameManager* gm = GameManager::Instance()) {
                gm->startLeverEvent();
            }
        }
    }
    OnCloseCompleteUIEventHandler.Raise();
    closing_ = false;
    // This runs while the popup is being hidden; the next one opens on the next frame.
    if (!pendingPopups_.empty()) {
        StartSequence(OpenNextRoutine(this));
    }
}

// Takes a single name from the queue. With B and C waiting, B opens here and C only after B has
// closed.
Sequence CameraEffectController::OpenNextRoutine(CameraEffectController* self) {
    co_await NextFrame();
    if (!self->popupOpen_ && !self->pendingPopups_.empty()) {
        Name next = self->pendingPopups_.front();
        self->pendingPopups_.pop_front();
        self->OpenPopup(next);
    }
}

void CameraEffectController::StartBanner(languageController::ObjectName objectName) {
    StartSequence(BannerRoutine(this, objectName));
}

// Activates the banner first, then starts its animation and sound and fills in its contents; a
// missing part is skipped. After the wait it plays the return animation, but it does not
// deactivate the object itself.
Sequence CameraEffectController::BannerRoutine(CameraEffectController* self,
                                               languageController::ObjectName objectName) {
    GameObject* banner = self->CompleteGameUI.Get();
    if (!banner) {
        co_return;
    }
    banner->SetActive(true);
    if (auto* anim = banner->GetComponent<Animator>()) {
        anim->Play("QuestCompleteAnim");
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::COMPLETEQUEST);
    }
    if (auto* contents = banner->GetComponent<QuestCompleteController>()) {
        contents->SetData(objectName);
    }
    co_await Wait(kBannerTime);
    if (GameObject* still = self->CompleteGameUI.Get()) {
        if (auto* anim = still->GetComponent<Animator>()) {
            anim->Play("QuestCompleteAnimBack");
        }
    }
}

} // namespace vesk
