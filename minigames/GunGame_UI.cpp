/*
 * Runs the villain duel from the camera's approach to its two endings. CamInit pans, zooms out and
 * shows the panel, whose OnEnable starts a fresh duel. Update moves the marker while isStartGame
 * is set; Shoot clears that flag and hands over to HitRoutine or MissRoutine. These take a life,
 * then either set the flag for another shot or call Finish, which starts a conversation and closes
 * the panel. SuccessEnd and FailEnd are separate sequences with bound entry methods.
 */
#include "minigames/GunGame_UI.h"

#include "chapters/late/Part6Stage.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/device/NumberFormat.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Graphic.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(Part6_2GunGame, "Part6_2GunGame")
VESK_DEFINE_COMPONENT(GunGame_UI, "GunGame_UI")

namespace {

using Sounds = SoundsManager::SoundsType;

// Looked up anew at each use, because the sequences below wait between steps and a pointer held
// over a wait could go stale. The result may be null.
GameManager* GM() {
    return GameManager::Instance();
}

GameObject* Villain() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Part6_2Enmey.Get() : nullptr;
}

VirtualCamera* Cam() {
    GameManager* gm = GM();
    return gm ? gm->virtualCamera.Get() : nullptr;
}

CameraEffectController* Fx() {
    GameManager* gm = GM();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

void Quake(float seconds) {
    if (CameraEffectController* fx = Fx()) {
        fx->SetEarthQuake(seconds);
    }
}

void GunShot() {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(Sounds::gunShot);
    }
}

void Show(GameObject* o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

void PlayPlayer(const char* state) {
    GameManager* gm = GM();
    stage::Play(gm ? gm->Player.Get() : nullptr, state);
}

// One side's three hearts: the lost ones grey from the first, none left hides the display.
void DrawLives(GameObject* display, int lives) {
    if (!display) {
        return;
    }
    // Nothing here shows the display again, so OnEnable has to activate it before a new duel.
    if (lives < 1 || lives > 3) {
        display->SetActive(false);
        return;
    }
    const Color red{200.f / 255, 0, 0, 1};
    const Color grey{200.f / 255, 200.f / 255, 200.f / 255, 1};
    const char* names[] = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        GameObject* heart = display->FindChild(names[i]);
        if (auto* image = heart ? heart->GetComponent<Image>() : nullptr) {
            // With 2 lives left, 3 - lives is 1: heart "1" turns grey while "2" and "3" stay red.
            image->color = i < 3 - lives ? grey : red;
        }
    }
}

} // namespace

// ---------------------------------------------------------------- the scene controller

void Part6_2GunGame::Bind(ClassBuilder& b) {
    b.Field("DoorObject", &Part6_2GunGame::DoorObject);
    b.Required("CamPos", &Part6_2GunGame::CamPos);
    b.Method("SetInit", &Part6_2GunGame::SetInit);
    b.Method("SetSuccessEnd", &Part6_2GunGame::SetSuccessEnd);
    b.Method("SetFailEnd", &Part6_2GunGame::SetFailEnd);
}

void Part6_2GunGame::SetInit() {
    StartSequence(CamInit(this));
}

Sequence Part6_2GunGame::CamInit(Part6_2GunGame* self) {
    if (CameraEffectController* fx = Fx()) {
        fx->SetGlitch(3.f);
    }
    if (GameManager* gm = GM(); gm && self->CamPos) {
        gm->SetCameraTarget(&self->CamPos->gameObject(), 2);
    }
    // Matches the 2 seconds given to the pan, so the zoom begins once that is over.
    co_await Wait(2);
    // Fifty steps add 3 to the size and 0.03 to screenY: from 5 and 0.53, where SuccessEnd leaves
    // the camera, they reach 8 and 0.56. The assignments after the loop remove rounding drift.
    for (int i = 0; i < 50; ++i) {
        if (VirtualCamera* cam = Cam()) {
            cam->lensOrthographicSize += 0.06f;
            cam->screenY += 0.0006f;
        }
        co_await Wait(0.01f);
    }
    if (VirtualCamera* cam = Cam()) {
        cam->lensOrthographicSize = 8;
        cam->screenY = 0.56f;
    }
    UIManager* ui = UIManager::Instance();
    Show(ui ? ui->Part6_2GunGame.Get() : nullptr, true);
}

void Part6_2GunGame::SetSuccessEnd() {
    StartSequence(SuccessEnd(this));
}

void Part6_2GunGame::SetFailEnd() {
    StartSequence(FailEnd(this));
}

Sequence Part6_2GunGame::SuccessEnd(Part6_2GunGame* self) {
    co_await Wait(1);
    if (PlayerController* pc = stage::Player()) {
        pc->ShootGun();
    }
    GunShot();
    co_await Wait(0.2f);
    Quake(0.2f);
    stage::Play(Villain(), "villain_Dead_dead");
    co_await Wait(2);
    stage::SetRouteBCounter(self->world(), 23);
    if (GameManager* gm = GM()) {
        gm->SetPlayerCamera(1);
    }
    co_await Wait(1);
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->ChangeBGM(SoundsManager::BGMType::Non);
    }
    for (int i = 0; i < 50; ++i) {
        if (VirtualCamera* cam = Cam()) {
            cam->lensOrthographicSize -= 0.06f;
            cam->screenY -= 0.0006f;
        }
        co_await Wait(0.01f);
    }
    if (VirtualCamera* cam = Cam()) {
        cam->lensOrthographicSize = 5;
        cam->screenY = 0.53f;
    }
    // Comes last, so the status changes only after the zoom back in is done.
    if (GameManager* gm = GM()) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
}

// The door object stays hidden through 1 + 0.2 + 2 + 3 = 6.2 seconds of waits, and comes back even
// when there is no TestCodeManager.
Sequence Part6_2GunGame::FailEnd(Part6_2GunGame* self) {
    Show(self->DoorObject.Get(), false);
    co_await Wait(1);
    stage::Play(Villain(), "GunShot_2");
    GunShot();
    co_await Wait(0.2f);
    Quake(0.2f);
    if (PlayerController* pc = stage::Player()) {
        pc->Dead_2();
    }
    co_await Wait(2);
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->StartPart6_2_HallWaywheelRoom(true);
    }
    co_await Wait(3);
    Show(self->DoorObject.Get(), true);
}

// ---------------------------------------------------------------- the duel panel

void GunGame_UI::Bind(ClassBuilder& b) {
    b.Required("failConversation", &GunGame_UI::failConversation);
    b.Required("SuccessConversation", &GunGame_UI::SuccessConversation);
    b.Field("TimerText", &GunGame_UI::TimerText);
    b.Field("TimeFillUI", &GunGame_UI::TimeFillUI);
    b.Required("Bullet", &GunGame_UI::Bullet);
    b.Required("Target", &GunGame_UI::Target);
    b.Required("LifePlayer", &GunGame_UI::LifePlayer);
    b.Required("LifeEnmey", &GunGame_UI::LifeEnmey);
    b.Field("BulletSpeed", &GunGame_UI::BulletSpeed);
    b.Field("DefaultTime", &GunGame_UI::DefaultTime);
    b.Method("Shoot", &GunGame_UI::Shoot);
    b.Method("CheckLifeUI", &GunGame_UI::CheckLifeUI);
    b.Method("SetText", &GunGame_UI::SetText);
}

// Both displays are activated before CheckLifeUI because Finish hid them. The marker's place and
// direction are not reset, so it sweeps on from where it stopped.
void GunGame_UI::OnEnable() {
    EnmeyLife = 3;
    PlayerLife = 3;
    time = DefaultTime;
    Show(LifePlayer.Get(), true);
    Show(LifeEnmey.Get(), true);
    isStartGame = true;
    CheckLifeUI();
}

void GunGame_UI::SetText() {
    if (Text* text = TimerText.Get()) {
        // "0" ahead of the two-decimal time, as the duel's clock always reads.
        text->SetText("0" + FormatGrouped(time, 2));
    }
    if (Image* fill = TimeFillUI.Get()) {
        // The fill is the spent share of the time: 2 left of 5 gives 1 - 0.4 = 0.6. The test
        // avoids a division by zero.
        fill->SetFillAmount(DefaultTime > 0 ? 1 - time / DefaultTime : 0);
    }
}

void GunGame_UI::Update() {
    if (!isStartGame) {
        return;
    }
    SetText();
    if (GameObject* bullet = Bullet.Get()) {
        Transform& t = bullet->transform();
        const float step = BulletSpeed * world().time().deltaTime;
        t.localPosition.x += bLeft ? -step : step;
        // The direction is set, not toggled. At -203 the marker turns right; if a short next frame
        // only brings it to -201, this branch sets right again instead of sending it back out.
        if (t.localPosition.x < -kSweep) {
            bLeft = false;
            t.localScale = {1, -1, 1};
        } else if (t.localPosition.x > kSweep) {
            bLeft = true;
            t.localScale = {1, 1, 1};
        }
    }
    GameManager* gm = GM();
    // With this hint on, the target is put on the marker after its move, so Shoot measures no
    // distance if both share a parent. The size test must precede the indexing.
    if (gm && kAssistIndex < gm->HintEnalbeList.size() && gm->HintEnalbeList[kAssistIndex] && Bullet &&
        Target) {
        Target->transform().SetPosition(Bullet->transform().position());
    }
}

// Clearing isStartGame freezes the marker and drops further presses until a routine sets the flag
// again.
void GunGame_UI::Shoot() {
    if (!isStartGame) {
        return;
    }
    isStartGame = false;
    bool hit = false;
    if (Bullet && Target) {
        const Vector3 a = Bullet->transform().localPosition;
        const Vector3 b = Target->transform().localPosition;
        // An offset of 30 by 20 is about 36 and hits; 30 by 30 is about 42.4 and misses. Without a
        // marker or target, hit stays false and the villain fires.
        hit = std::hypot(a.x - b.x, a.y - b.y) < kHitDistance;
    }
    StartSequence(hit ? HitRoutine(this) : MissRoutine(this));
}

Sequence GunGame_UI::HitRoutine(GunGame_UI* self) {
    if (PlayerController* pc = stage::Player()) {
        pc->ShootGun();
    }
    GunShot();
    co_await Wait(0.2f);
    stage::Play(Villain(), "Damage");
    Quake(0.2f);
    self->EnmeyLife--;
    self->CheckLifeUI();
    // The third hit gets past this test with isStartGame still false, so the panel stays frozen
    // until Finish closes it.
    if (self->EnmeyLife > 0) {
        self->isStartGame = true;
        self->time = self->DefaultTime;
        co_return;
    }
    stage::Play(Villain(), "Idle_injuryIdle");
    co_await Wait(1.5f);
    self->Finish(self->SuccessConversation.Get());
}

Sequence GunGame_UI::MissRoutine(GunGame_UI* self) {
    stage::Play(Villain(), "GunShot_2");
    GunShot();
    co_await Wait(0.2f);
    Quake(0.2f);
    PlayPlayer("Damage");
    self->PlayerLife--;
    self->CheckLifeUI();
    // As after a hit, the flag is set only if a life remains; the third miss leads to
    // failConversation.
    if (self->PlayerLife > 0) {
        self->isStartGame = true;
        self->time = self->DefaultTime;
        co_return;
    }
    co_await Wait(0.5f);
    PlayPlayer("injury_idle");
    co_await Wait(1.5f);
    self->Finish(self->failConversation.Get());
}

// The panel deactivates itself last, once the conversation is started and the displays are hidden.
// Without a conversation it still closes.
void GunGame_UI::Finish(ConversationTrigger* talk) {
    if (talk) {
        talk->StartConversation(&talk->transform());
    }
    Show(LifePlayer.Get(), false);
    Show(LifeEnmey.Get(), false);
    gameObject().SetActive(false);
}

void GunGame_UI::CheckLifeUI() {
    DrawLives(LifePlayer.Get(), PlayerLife);
    DrawLives(LifeEnmey.Get(), EnmeyLife);
}

} // namespace vesk
