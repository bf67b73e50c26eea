/*
 * Runs a submarine game in which the player dodges a timed pattern of missiles. SetMissile starts
 * PatternRoutine, which places each wave at the ship's current position; every missile then has
 * its own sequence of warning, flight and removal, drawing on two pools built once by SetUp. A hit
 * raises the missile's event, MissileHit counts it, and the last allowed hit stops the pattern and
 * reports false. If the pattern runs out first, the ending scene is requested, and EnsConvarsation
 * reports true.
 */
#include "minigames/ShipGame.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Joystick.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(MissileObject, "MissileObject")
VESK_DEFINE_COMPONENT(ShipGame, "ShipGame")

namespace {

using Sound = SoundsManager::SoundsType;

void PlaySound(Sound sound) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(sound);
    }
}

// Hands out pool entries in a ring. With ten entries, the call that returns entry 9 leaves index
// at 10, and the next call wraps to 0. An empty pool gives null.
GameObject* Next(std::vector<Ref<GameObject>>& pool, int& index) {
    if (index >= static_cast<int>(pool.size())) {
        index = 0;
    }
    if (pool.empty()) {
        return nullptr;
    }
    return pool[static_cast<size_t>(index++)].Get();
}

// The missile heights of each wave (relative to the submarine when the wave starts) and the wait
// after it.
struct Wave {
    std::vector<float> heights;
    double waitAfter;
};
// The empty first wave is a 5 s lead-in. Waves after a 1 s wait overlap: the sixth, seventh and
// eighth start at 25, 26 and 27 s, while a warning lasts 2 s. The whole pattern takes 38 s.
const std::vector<Wave>& Pattern() {
    static const std::vector<Wave> waves = {
        {{}, 5},     {{-1.5f}, 5}, {{1.5f}, 5},  {{0}, 5}, {{0, -1.5f}, 5},
        {{1.5f}, 1}, {{0}, 1},     {{-1.5f}, 5}, {{0}, 1}, {{1.5f, -1.5f}, 5},
    };
    return waves;
}

} // namespace

void MissileObject::Bind(ClassBuilder& b) {
    b.Field("Speed", &MissileObject::Speed);
    b.Field("Boom", &MissileObject::Boom);
    b.Field("Boom2", &MissileObject::Boom2);
}

void MissileObject::Update() {
    // Scaled by frame time, so Speed is in units per second whatever the frame rate.
    transform().localPosition.x += Speed * world().time().deltaTime;
}

void MissileObject::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag("player")) {
        return;
    }
    GameObject* boom = Boom.Get();
    // Tested before Boom is switched on below; the other way round, Boom2 would show on the first
    // hit already.
    if (boom && boom->ActiveSelf()) {
        if (GameObject* second = Boom2.Get()) {
            second->SetActive(true);
        }
    }
    if (boom) {
        boom->SetActive(true);
    }
    HitEventHandler.Raise();
    gameObject().SetActive(false);
}

void ShipGame::Bind(ClassBuilder& b) {
    b.Field("LifeList", &ShipGame::LifeList);
    b.Field("ShipObject", &ShipGame::ShipObject);
    b.Field("variableJoystick", &ShipGame::variableJoystick);
    b.Field("speed", &ShipGame::speed);
    b.Field("isStart", &ShipGame::isStart);
    b.Field("Warning", &ShipGame::Warning);
    b.Field("Missile", &ShipGame::Missile);
    b.Field("BG", &ShipGame::BG);
    b.Method("SetMissile", &ShipGame::SetMissile);
    b.Method("EnsConvarsation", &ShipGame::EnsConvarsation);
}

void ShipGame::Start() {
    SetUp();
}

// Reached from both Start and SetMissile, whichever comes first; the flag keeps the pools from
// being filled and subscribed twice.
void ShipGame::SetUp() {
    if (setUp_) {
        return;
    }
    setUp_ = true;
    GameObject* warning = Warning.Get();
    GameObject* missile = Missile.Get();
    // The two originals serve only as templates and stay hidden; the game shows their copies.
    if (warning) {
        warning->SetActive(false);
    }
    if (missile) {
        missile->SetActive(false);
    }
    for (int i = 0; i < kPool; ++i) {
        if (warning) {
            WarningList.emplace_back(world().Instantiate(*warning, warning->parent()));
        }
        if (missile) {
            GameObject* copy = world().Instantiate(*missile, missile->parent());
            if (auto* m = copy->GetComponent<MissileObject>()) {
                m->HitEventHandler.Add(this, &ShipGame::MissileHit);
            }
            MissileList.emplace_back(copy);
        }
    }
    warningIndex = MissileIndex = 0;
}

// Only the position is restored; the hit count and isStart keep their values.
void ShipGame::OnEnable() {
    if (GameObject* ship = ShipObject.Get()) {
        ship->transform().localPosition = kShipStart;
    }
}

void ShipGame::FixedUpdate() {
    if (!isStart) {
        return;
    }
    Joystick* stick = variableJoystick.Get();
    GameObject* ship = ShipObject.Get();
    if (stick && ship) {
        // The shift is per physics step, without a time factor: a stick value of 1 at speed 1
        // moves 0.01 units, so changing the step rate changes the ship's speed.
        ship->transform().Translate(
            Vector3{stick->Horizontal() / 100 * speed, stick->Vertical() / 100 * speed, 0});
    }
}

void ShipGame::SetMissile() {
    // The sea room may start the game in the frame the game object is shown.
    SetUp();
    isStart = true;
    // A second call while the handle is set starts no second pattern, which would double the
    // missiles.
    if (!pattern_) {
        pattern_ = StartSequence(PatternRoutine(this));
    }
}

Sequence ShipGame::PatternRoutine(ShipGame* self) {
    for (const Wave& wave : Pattern()) {
        if (self->Lost()) {
            co_return;
        }
        GameObject* ship = self->ShipObject.Get();
        // Taken once per wave, so moving away after the warning appears dodges it. With the ship
        // at y 0.45, heights 0 and -1.5 aim at 0.45 and -1.05.
        const Vector3 at = ship ? ship->transform().position() : Vector3{};
        for (float height : wave.heights) {
            self->MakeMissile(kWarning, Vector2{at.x, at.y + height});
        }
        co_await Wait(wave.waitAfter);
    }
    if (self->Lost()) {
        co_return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetScensChangeSubMarinEnding(languageController::SceneTextType::submarinEnding);
    }
}

void ShipGame::MakeMissile(float time, Vector2 Pos) {
    StartSequence(MissileRoutine(this, time, Pos));
}

Sequence ShipGame::MissileRoutine(ShipGame* self, float time, Vector2 pos) {
    Ref<GameObject> marker = Next(self->WarningList, self->warningIndex);
    Vector3 launch{pos.x, pos.y, 0};
    if (GameObject* m = marker.Get()) {
        m->SetActive(true);
        PlaySound(Sound::MissleReady);
        m->transform().SetPosition(Vector3{pos.x, pos.y, 0});
        if (GameObject* start = m->FindChild("StartPoint")) {
            // Read after the marker has been moved, since its StartPoint child moves with it;
            // earlier it would give the launch point of the marker's previous use.
            launch = start->transform().position();
        }
    }
    co_await Wait(time);
    if (GameObject* m = marker.Get()) {
        m->SetActive(false);
    }
    // Once the game is lost no further missile flies.
    if (self->Lost()) {
        co_return;
    }
    Ref<GameObject> missile = Next(self->MissileList, self->MissileIndex);
    if (GameObject* m = missile.Get()) {
        m->SetActive(true);
        PlaySound(Sound::Missile);
        m->transform().SetPosition(Vector3{launch.x, launch.y, 0});
    }
    // With a 2 s warning the missile is removed after 10 s. The pattern launches 11 missiles but
    // has at most six out at once, so a pool of ten does not reuse one before this removal. Denser
    // waves need this checked again.
    co_await Wait(5 * time);
    if (GameObject* m = missile.Get()) {
        m->SetActive(false);
    }
}

// Hits 1, 2 and 3 switch on LifeList entries 0, 1 and 2. Missiles already flying can still hit
// after the loss; the first test ignores them, so false is raised once.
void ShipGame::MissileHit() {
    if (LifeCount > kLives - 1) {
        return;
    }
    PlaySound(Sound::MissileExplostion);
    if (LifeCount < static_cast<int>(LifeList.size())) {
        if (GameObject* mark = LifeList[static_cast<size_t>(LifeCount)].Get()) {
            mark->SetActive(true);
        }
    }
    LifeCount++;
    if (Lost()) {
        if (pattern_) {
            // Ends the wait between waves at once, so neither another wave nor the ending can
            // follow the loss.
            StopSequence(pattern_);
            pattern_ = {};
        }
        CompleteGameEventHandler.Raise(false);
    }
}

void ShipGame::EnsConvarsation() {
    StartSequence(SuccessRoutine(this));
}

Sequence ShipGame::SuccessRoutine(ShipGame* self) {
    co_await Wait(1);
    self->CompleteGameEventHandler.Raise(true);
}

} // namespace vesk
