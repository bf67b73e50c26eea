/*
 * Patrols the kitchen guards and restarts the stage when one of them sees the player. Each
 * SearchNPC_part5 walks between two points and raises OnFindEventHandler on a sighting.
 * KitchenDetector subscribes to its guards in Start, acts on the first report only, pauses them,
 * turns the camera to the finder and lets Alarm call the restart. SetInit has to run before
 * another sighting can count, and StartGame sets the guards walking. DoorDetector_part5 pauses and
 * resumes the same guards as the player enters and leaves its zone.
 */
#include "minigames/KitchenDetector.h"

#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "minigames/MiniGame.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Sensor2D.h"
#include "platform/render/Animator.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "world/PlayerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(SearchNPC_part5, "SearchNPC_part5")
VESK_DEFINE_COMPONENT(KitchenDetector, "KitchenDetector")
VESK_DEFINE_COMPONENT(DoorDetector_part5, "DoorDetector_part5")

namespace {
constexpr int kRouteB = 900;

// Moves at most maxStep and lands exactly on the goal when it is nearer than that, so a guard
// never overshoots. From (0, 0) to (3, 4) with a step of 1 the length is 5 and the result (0.6,
// 0.8). The zero test keeps the division valid whatever maxStep is.
Vector2 StepTowards(Vector2 from, Vector2 to, float maxStep) {
    const Vector2 d = to - from;
    const float length = d.Magnitude();
    if (length <= maxStep || length == 0) {
        return to;
    }
    return from + d * (maxStep / length);
}

PlayerController* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- guard

void SearchNPC_part5::Bind(ClassBuilder& b) {
    b.Required("StartPos", &SearchNPC_part5::StartPos);
    b.Required("EndPos", &SearchNPC_part5::EndPos);
    b.Field("animator", &SearchNPC_part5::animator);
    b.Required("raySensor2D", &SearchNPC_part5::raySensor2D);
    b.Field("Light", &SearchNPC_part5::Light);
    b.Field("isPasue", &SearchNPC_part5::isPasue);
    b.Field("bStart", &SearchNPC_part5::bStart);
}

void SearchNPC_part5::Awake() {
    const Vector3 scale = transform().localScale;
    // Kept because FixedUpdate overwrites localScale to turn the guard; SetInit restores from this
    // copy.
    InitScale = {scale.x, scale.y};
    if (!animator) {
        animator = gameObject().GetComponent<Animator>();
    }
    if (!Light) {
        Light = gameObject().FindChild("SensorLight 0");
    }
}

void SearchNPC_part5::Sensor(bool on) {
    if (RaySensor2D* sensor = raySensor2D.Get()) {
        sensor->SetEnabled(on);
    }
}

void SearchNPC_part5::Speed(float speed) {
    if (Animator* a = animator.Get()) {
        a->SetFloat("speed", speed);
    }
}

// Leaves bStart and isPasue alone. A guard that was heading for StartPos is now standing on it, so
// its next walking step counts as an arrival and turns it towards EndPos.
void SearchNPC_part5::SetInit() {
    Sensor(true);
    if (Transform* start = StartPos.Get()) {
        transform().SetPosition(start->position());
    }
    transform().localScale = {InitScale.x, InitScale.y, 0};
}

void SearchNPC_part5::StartGame() {
    isPasue = false;
}

void SearchNPC_part5::AllPause() {
    isPasue = true;
    Sensor(false);
    Vector3 p = transform().position();
    p.z = 0;
    transform().SetPosition(p);
    Speed(0);
}

void SearchNPC_part5::AllResume() {
    isPasue = false;
    Sensor(true);
    Speed(1);
}

void SearchNPC_part5::FixedUpdate() {
    const bool blind = minigame::AssistOn(minigame::Hint::Kitchen);
    Sensor(!blind);
    // ActiveSelf equal to blind means the light is in the wrong state, so SetActive is called only
    // on a change.
    if (GameObject* light = Light.Get(); light && light->ActiveSelf() == blind) {
        light->SetActive(!blind);
    }
    RaySensor2D* sensor = raySensor2D.Get();
    GameManager* gm = GameManager::Instance();
    if (!blind && sensor && gm) {
        const std::vector<GameObject*> seen = sensor->DetectedObjects();
        PlayerController* player = ThePlayer();
        // Only the first detected object is looked at, so a player further down the list goes
        // unnoticed. A hidden player, or a game status other than NOTING, also prevents a report.
        if (!seen.empty() && seen.front()->name() == "Player" && !(player && player->bHide) &&
            gm->gameStatus == GameManager::GameStatus::NOTING) {
            OnFindEventHandler.Raise(&gameObject());
        }
    }
    if (isPasue) {
        Speed(0);
        return;
    }
    Speed(1);
    Transform* target = bStart ? EndPos.Get() : StartPos.Get();
    if (!target) {
        return;
    }
    const Vector3 here = transform().position();
    const Vector3 to = target->position();
    // Taken before the step, so the facing follows the way the guard is about to go. From x = 5 to
    // a target at 2 it is 3, which gives the positive scale.
    horizontal_index = here.x - to.x;
    const Vector2 next = StepTowards({here.x, here.y}, {to.x, to.y}, kSpeed * world().time().deltaTime);
    transform().SetPosition({next.x, next.y, 0});
    // Arrival is judged on x alone; a remaining difference in y does not delay the turn.
    if (std::fabs(next.x - to.x) < kArrive) {
        Speed(0);
        bStart = !bStart;
    }
    // At 0 there is no side to face, so the previous scale stays.
    if (horizontal_index != 0) {
        transform().localScale = {horizontal_index > 0 ? kScale : -kScale, kScale, kScale};
    }
}

// ---------------------------------------------------------------- coordinator

void KitchenDetector::Bind(ClassBuilder& b) {
    b.Required("NPCList", &KitchenDetector::NPCList);
    b.Method("SetInit", &KitchenDetector::SetInit);
    b.Method("StartGame", &KitchenDetector::StartGame);
    b.Method("AllPause", &KitchenDetector::AllPause);
    b.Method("AllResume", &KitchenDetector::AllResume);
}

// Skips empty references and objects without a SearchNPC_part5, so callers can use the guard
// without a check.
template <typename F>
void KitchenDetector::EachGuard(F&& f) {
    for (const Ref<GameObject>& npc : NPCList) {
        if (GameObject* o = npc.Get()) {
            if (auto* guard = o->GetComponent<SearchNPC_part5>()) {
                f(*guard);
            }
        }
    }
}

void KitchenDetector::Start() {
    EachGuard([this](SearchNPC_part5& g) {
        g.OnFindEventHandler.Add(this, &KitchenDetector::SearchNPC_part5_OnFindEventHandler);
    });
}

void KitchenDetector::SetInit() {
    EachGuard([](SearchNPC_part5& g) { g.SetInit(); });
    isFind = false;
}

void KitchenDetector::StartGame() {
    EachGuard([](SearchNPC_part5& g) { g.StartGame(); });
}

void KitchenDetector::AllPause() {
    EachGuard([](SearchNPC_part5& g) { g.AllPause(); });
}

void KitchenDetector::AllResume() {
    EachGuard([](SearchNPC_part5& g) { g.AllResume(); });
}

void KitchenDetector::SearchNPC_part5_OnFindEventHandler(GameObject* findParent) {
    // Several guards can see the player, and one guard can report on many physics steps. Without
    // this flag each report would start another Alarm and another restart.
    if (isFind) {
        return;
    }
    isFind = true;
    minigame::Lock(GameManager::GameStatus::DO_FORCE);
    if (PlayerController* player = ThePlayer()) {
        player->SetForceIdle();
    }
    AllPause();
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetCameraTarget(findParent, kPanSeconds);
    }
    UIManager* ui = UIManager::Instance();
    // The effect is anchored to the finder here, before Alarm makes it visible, so it does not
    // first appear at an earlier target.
    if (GameObject* effect = ui ? ui->FIndEffect.Get() : nullptr) {
        if (auto* anchor = effect->GetComponent<UiTargetManager>()) {
            anchor->WorldObject = findParent;
            anchor->y_Margin = kFindMargin;
            anchor->x_Margin = 0;
        }
    }
    StartSequence(Alarm(this));
}

Sequence KitchenDetector::Alarm(KitchenDetector* /*self*/) {
    co_await Wait(kAlarmDelay);
    minigame::Sound(SoundsManager::SoundsType::KitchenAlarm);
    GameManager* gm = GameManager::Instance();
    if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
        fx->SetEarthQuake(kQuakeSeconds);
    }
    if (UIManager* ui = UIManager::Instance(); ui && ui->FIndEffect) {
        ui->FIndEffect->SetActive(true);
    }
    co_await Wait(kRestartDelay);
    // Fetched again because the managers may have changed during the wait. If either is gone there
    // is no restart, and isFind stays set until SetInit.
    gm = GameManager::Instance();
    TestCodeManager* tcm = TestCodeManager::Instance();
    if (!gm || !tcm) {
        co_return;
    }
    // GameIndex 899 still restarts the first version of the kitchen; 900 and above restart the
    // second.
    if (gm->GameIndex < kRouteB) {
        tcm->StartPart5_1StartKitchen(true);
    } else {
        tcm->StartPart5_2StartKitchen(true);
    }
}

// ---------------------------------------------------------------- door zone

void DoorDetector_part5::Bind(ClassBuilder& b) {
    b.Required("kitchenDetector", &DoorDetector_part5::kitchenDetector);
}

// Other colliders are ignored, so a guard walking through the zone pauses nobody unless it carries
// the player's tag.
void DoorDetector_part5::OnTriggerEnter2D(Collider2D& other) {
    if (KitchenDetector* d = kitchenDetector.Get(); d && other.gameObject().CompareTag("player")) {
        d->AllPause();
    }
}

void DoorDetector_part5::OnTriggerExit2D(Collider2D& other) {
    if (KitchenDetector* d = kitchenDetector.Get(); d && other.gameObject().CompareTag("player")) {
        d->AllResume();
    }
}

} // namespace vesk
