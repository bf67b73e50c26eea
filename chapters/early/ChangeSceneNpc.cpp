/*
 * Plays the ship's story scenes as a chain of timed sequences, tweens and callbacks. The end of a
 * conversation starts the camera shake, the ship step or the crew's walk to the anchor.
 * BrokenEvent subscribes to two UIManager events that lead, through a dialogue Update waits for,
 * to the gunman's typed lines. ShotGun then ends either in the opening panel or, in a flashback,
 * in a chase, two shots and a fall. Singleton managers are looked up where they are needed and
 * checked for null.
 */
#include "chapters/early/ChangeSceneNpc.h"

#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/device/Utf.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/CameraFilters.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "presentation/languageController.h"
#include "publisher/services/FirebaseNotificationContorller.h"
#include "world/PlayerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(ChangeSceneNpc, "ChangeSceneNpc")

namespace {

using Sound = SoundsManager::SoundsType;
using Status = GameManager::GameStatus;

// The helpers from here on share one rule: a missing manager, object or component makes the call
// do nothing, or return null or an empty string. A scene then keeps its timing and only loses that
// effect.
void PlaySound(Sound sound) {
    if (SoundsManager* s = SoundsManager::Instance()) {
        s->PlaySoundsFx(sound);
    }
}

void StopSound(Sound sound) {
    if (SoundsManager* s = SoundsManager::Instance()) {
        s->StopSoundsFx(sound);
    }
}

void Music(SoundsManager::BGMType track) {
    if (SoundsManager* s = SoundsManager::Instance()) {
        s->ChangeBGM(track);
    }
}

CameraEffectController* Effects() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

void SetStatus(Status status) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = status;
    }
}

// Accepts a null object, which is why callers pass the result of Get() unchecked.
void Play(GameObject* object, const std::string& state) {
    if (Animator* animator = object ? object->GetComponent<Animator>() : nullptr) {
        animator->Play(state);
    }
}

void SetSpeed(GameObject* object, float speed) {
    if (Animator* animator = object ? object->GetComponent<Animator>() : nullptr) {
        animator->SetFloat("speed", speed);
    }
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

void EarthQuake(bool on) {
    if (CameraEffectController* e = Effects()) {
        e->SetEarthQuake(on);
    }
}

void WideScreen(bool on) {
    if (CameraEffectController* e = Effects()) {
        if (WideScreenFilter* bars = e->wideScreenH.Get()) {
            bars->SetEnabled(on);
        }
    }
}

VirtualCamera* Lens() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->virtualCamera.Get() : nullptr;
}

// A null target leaves the camera where it is; EnemyShots relies on this when EnemyEndPos is
// unset.
void CameraTo(GameObject* target, float time) {
    if (GameManager* gm = GameManager::Instance(); gm && target) {
        gm->SetCameraTarget(target, time);
    }
}

void CameraToPlayer(float time) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetPlayerCamera(time);
    }
}

// Without a languageController the line is empty. TypeLine still handles that and draws the gun if
// asked to.
std::string GunLine(int index) {
    languageController* lc = languageController::Instance();
    return lc ? lc->GetGunEventConversation(index) : std::string();
}

GameObject* PlayerObject() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->Player.Get() : nullptr;
}

PlayerController* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}

void PlayPlayer(const std::string& state) {
    PlayerController* pc = Player();
    if (Animator* animator = pc ? pc->animator.Get() : nullptr) {
        animator->Play(state);
    }
}

// Chooses between the two endings of ShotGun. Without a GameManager the answer is false, so the
// prologue plays.
bool IsFlashback() {
    GameManager* gm = GameManager::Instance();
    return gm && (gm->GameIndex == 708 || gm->GameIndex == 906);
}

} // namespace

// The strings are the names content uses, so their spelling, including "evnetPlayerPos" and
// "WarningLIght1", has to stay as it is even if a member is renamed.
void ChangeSceneNpc::Bind(ClassBuilder& b) {
    b.Field("AnchorObject", &ChangeSceneNpc::AnchorObject);
    b.Field("UIElement", &ChangeSceneNpc::UIElement);
    b.Field("ShipMembers", &ChangeSceneNpc::ShipMembers);
    b.Field("evnetPlayerPos", &ChangeSceneNpc::evnetPlayerPos);
    b.Field("Enemy", &ChangeSceneNpc::Enemy);
    b.Field("CameraPos", &ChangeSceneNpc::CameraPos);
    b.Field("Blood", &ChangeSceneNpc::Blood);
    b.Field("WarningLIght1", &ChangeSceneNpc::WarningLIght1);
    b.Field("WarningLIght2", &ChangeSceneNpc::WarningLIght2);
    b.Field("PlayerEndPos", &ChangeSceneNpc::PlayerEndPos);
    b.Field("RemotePos", &ChangeSceneNpc::RemotePos);
    b.Field("posType", &ChangeSceneNpc::posType);
    b.Field("NpcEnemy", &ChangeSceneNpc::NpcEnemy);
    b.Field("EnemyEndPos", &ChangeSceneNpc::EnemyEndPos);
    b.Field("JumpPos", &ChangeSceneNpc::JumpPos);
    b.Field("Underwater", &ChangeSceneNpc::Underwater);
    b.Field("ShipWater_2", &ChangeSceneNpc::ShipWater_2);
    b.Method("SetIsOn", &ChangeSceneNpc::SetIsOn);
    // Bound methods are entry points reached by name. A lack of C++ callers does not make one dead
    // code.
    b.Method("OnEndConversation", &ChangeSceneNpc::OnEndConversation);
    b.Method("ShakeCamera", &ChangeSceneNpc::ShakeCamera);
    b.Method("BrokenEventStart", &ChangeSceneNpc::BrokenEventStart);
    b.Method("BrokenEvent", &ChangeSceneNpc::BrokenEvent);
    b.Method("ShotGun", &ChangeSceneNpc::ShotGun);
    b.Method("TestBullet", &ChangeSceneNpc::TestBullet);
}

void ChangeSceneNpc::Awake() {
    // Both lights stay off until BrokenEvent plays "on".
    for (Animator* light : {WarningLIght1.Get(), WarningLIght2.Get()}) {
        if (light) {
            light->Play("off");
        }
    }
}

// Polls for the end of the "shipMono" dialogue. OnShipEventEnd raises the flag, and the gun scene
// starts on the first frame in which no conversation is active.
void ChangeSceneNpc::Update() {
    if (!isConversationStart || world().Context<DialogueSystem>().IsConversationActive()) {
        return;
    }
    // Cleared before the scene starts, or the next frame would start a second one.
    isConversationStart = false;
    StartSequence(GunScene(this));
}

// ---------------------------------------------------------------- conversation end

void ChangeSceneNpc::OnEndConversation() {
    // Two independent parts: isStart picks an action by posType, while bStartEvent below starts
    // the anchor walk. One call can do both.
    if (isStart) {
        if (posType == NextPosType::room) {
            ShakeCamera();
        } else if (posType == NextPosType::ship) {
            if (TestCodeManager* tcm = TestCodeManager::Instance()) {
                tcm->startShip();
            }
        }
    }
    if (!bStartEvent) {
        return;
    }
    // Lowered first, so the end of a later conversation does not repeat the walk.
    bStartEvent = false;
    // The crew walk to the anchor's remote control.
    SetStatus(Status::DO_FORCE);
    // The list may be short: index 2 needs three members and index 4 needs five. With three or
    // four, the walk runs without the "event" animation.
    GameObject* walker = ShipMembers.size() > 2 ? ShipMembers[2].Get() : nullptr;
    if (ShipMembers.size() > 4) {
        Play(ShipMembers[4].Get(), "event");
    }
    if (!walker) {
        return;
    }
    CameraTo(walker, 0.2f);
    walker->transform().localScale = {1, 1, 1};
    Play(walker, "walking");
    // Without RemotePos the goal is the walker's own x, so the tween still completes and
    // StartAnchor still runs.
    float goal = RemotePos ? RemotePos->transform().position().x : walker->transform().position().x;
    // The callback fires 5.5 s later, when this component may be gone. It holds a Ref, whose Get()
    // is checked, instead of a raw this.
    Ref<ChangeSceneNpc> self(this);
    tween::MoveX(walker->transform(), goal, 5.5f).SetEase(Ease::Linear).OnComplete([self] {
        if (ChangeSceneNpc* npc = self.Get()) {
            npc->StartAnchor();
        }
    });
}

void ChangeSceneNpc::StartAnchor() {
    if (ShipMembers.size() > 2) {
        Play(ShipMembers[2].Get(), "remote");
    }
    StartSequence(AnchorRoutine(this));
}

Sequence ChangeSceneNpc::AnchorRoutine(ChangeSceneNpc* self) {
    Play(self->AnchorObject.Get(), "start");
    co_await Wait(0.2);
    PlaySound(Sound::Anchor);
    co_await Wait(2);
    StopSound(Sound::Anchor);
    CameraToPlayer(1);
    // The index is unchecked and relies on OnEndConversation, which starts the walk only when it
    // finds a member at index 2.
    Play(self->ShipMembers[2].Get(), "idle");
    // The quest state is set before CheckQuestGuide, and QuestTutorial before CheckQuestTutorial,
    // so each check runs after the change it follows.
    self->world().Context<DialogueSystem>().SetQuestState("Part0Quest", "active");
    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->CheckQuestGuide();
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->QuestTutorial = 0;
    }
    if (ui) {
        ui->CheckQuestTutorial();
    }
    // Ends the DO_FORCE status that was set when the walk began.
    SetStatus(Status::NOTING);
}

// ---------------------------------------------------------------- ship shake and hit

void ChangeSceneNpc::ShakeCamera() {
    SetStatus(Status::DO_SOMETHING);
    // With its box off, this object takes no further contacts during the shake.
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    // Not switched off in this routine; AlarmRoutine does that, 1 s after BrokenEvent.
    EarthQuake(true);
    StartSequence(ShakeRoutine(this));
}

Sequence ChangeSceneNpc::ShakeRoutine(ChangeSceneNpc* self) {
    co_await Wait(1.5);
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetScenesChangeViewEnable_ShipEvent(languageController::SceneTextType::shipEvent,
                                                self->evnetPlayerPos.Get());
    }
}

void ChangeSceneNpc::BrokenEvent() {
    EarthQuake(true);
    PlaySound(Sound::ShipHIt);
    if (UIManager* ui = UIManager::Instance()) {
        // The two handlers carry the scene on from here. Each removes itself when called, so it
        // runs once for each BrokenEvent.
        ui->OnCompleteEventChangeHandler.Add(this, &ChangeSceneNpc::OnShipEventMidpoint);
        ui->OnCompleteEventChangeEndHandler.Add(this, &ChangeSceneNpc::OnShipEventEnd);
    }
    for (Animator* light : {WarningLIght1.Get(), WarningLIght2.Get()}) {
        if (light) {
            light->Play("on");
        }
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->isPart0Event = true;
    }
    StartSequence(AlarmRoutine(this));
}

// The shake stops after 1 s, and the alarm sounds at 1, 2 and 3 s.
Sequence ChangeSceneNpc::AlarmRoutine(ChangeSceneNpc*) {
    co_await Wait(1);
    EarthQuake(false);
    PlaySound(Sound::ShipAlarm);
    co_await Wait(1);
    PlaySound(Sound::ShipAlarm);
    co_await Wait(1);
    PlaySound(Sound::ShipAlarm);
}

void ChangeSceneNpc::OnShipEventMidpoint() {
    // Swaps the cast in one go: the crew disappears, the enemy appears, and this character is
    // mirrored and put into "dead_idle".
    for (const Ref<GameObject>& member : ShipMembers) {
        Show(member, false);
    }
    Show(Enemy, true);
    transform().localScale = {-1, 1, 1};
    Play(&gameObject(), "dead_idle");
    Music(SoundsManager::BGMType::Gun);
    CameraTo(CameraPos.Get(), 0.2f);
    if (UIManager* ui = UIManager::Instance()) {
        ui->OnCompleteEventChangeHandler.Remove(this, &ChangeSceneNpc::OnShipEventMidpoint);
    }
    StartSequence(ZoomIn(this));
}

Sequence ChangeSceneNpc::ZoomIn(ChangeSceneNpc*) {
    co_await Wait(2.5);
    WideScreen(true);
    // Twenty steps of 0.1 narrow the view by 2 units, for example from 5 to 3, over at least 0.2
    // s. The lens is fetched again on each step because it may be gone after a wait.
    for (int i = 0; i < 20; ++i) {
        if (VirtualCamera* lens = Lens()) {
            lens->lensOrthographicSize -= 0.1f;
        }
        co_await Wait(0.01);
    }
}

void ChangeSceneNpc::OnShipEventEnd() {
    SetStatus(Status::DO_FORCE);
    if (UIManager* ui = UIManager::Instance()) {
        ui->OnCompleteEventChangeEndHandler.Remove(this, &ChangeSceneNpc::OnShipEventEnd);
    }
    // Raised just before the dialogue starts; Update then holds back until that dialogue is over.
    isConversationStart = true;
    world().Context<DialogueSystem>().StartConversation("shipMono");
}

// ---------------------------------------------------------------- gunman scene

void ChangeSceneNpc::ShowBubble(GameObject* over, float yMargin, float xMargin) {
    GameObject* bubble = UIElement.Get();
    if (!bubble) {
        return;
    }
    bubble->SetActive(true);
    if (auto* target = bubble->GetComponent<UiTargetManager>()) {
        // There is a single bubble, so each call moves it to the new speaker instead of adding
        // another.
        target->WorldObject = over;
        target->y_Margin = yMargin;
        target->x_Margin = xMargin;
    }
}

void ChangeSceneNpc::HideBubble() {
    Show(UIElement, false);
}

// Shows one more character every 0.1 s, so a line of 12 takes 1.2 s. The line is passed by value
// because the coroutine outlives the caller's temporary string.
Sequence ChangeSceneNpc::TypeLine(ChangeSceneNpc* self, std::string line, bool drawsGun) {
    GameObject* bubble = self->UIElement.Get();
    GameObject* child = bubble ? bubble->FindChild("Text") : nullptr;
    // Held as a Ref and fetched again for each character, since the label may be destroyed during
    // a wait.
    Ref<Text> text = child ? child->GetComponent<Text>() : nullptr;
    // Counted in code points, not bytes, so a multi-byte character is never cut in half.
    size_t count = Utf8CodePointCount(line);
    // A line shorter than the draw point draws at its end, so the scene always reaches the shot.
    size_t drawAt = std::min(kDrawAfterCharacters, count);
    // An empty line never enters the loop, so the draw has to happen here.
    if (drawsGun && drawAt == 0) {
        self->Draw();
    }
    for (size_t n = 1; n <= count; ++n) {
        if (Text* t = text.Get()) {
            t->SetText(std::string(Utf8Prefix(line, n)));
        }
        PlaySound(Sound::typing);
        co_await Wait(0.1);
        // Equality makes the draw happen once, 0.1 s after that character appears; the rest of the
        // line goes on typing.
        if (drawsGun && n == drawAt) {
            self->Draw();
        }
    }
}

void ChangeSceneNpc::Draw() {
    // Started, not awaited, so the zoom runs alongside the typing.
    StartSequence(ZoomOut(this));
    Play(Enemy.Get(), "gun");
    if (GameObject* enemy = Enemy.Get()) {
        if (GameObject* effect = enemy->FindChild("effect")) {
            effect->SetActive(true);
        }
    }
    PlaySound(Sound::gunInit);
}

Sequence ChangeSceneNpc::ZoomOut(ChangeSceneNpc* self) {
    for (int i = 0; i < 20; ++i) {
        if (VirtualCamera* lens = Lens()) {
            lens->lensOrthographicSize += 0.1f;
        }
        if (GameObject* bubble = self->UIElement.Get()) {
            if (auto* target = bubble->GetComponent<UiTargetManager>()) {
                // Follows the zoom: 20 steps of 3 take the margin from 130 down to 70, the value
                // the shot sequences use for the next bubble.
                target->y_Margin -= 3;
            }
        }
        co_await Wait(0.01);
    }
    if (VirtualCamera* lens = Lens()) {
        // Sets the exact final size, which removes the rounding error of forty additions and
        // subtractions of 0.1f.
        lens->lensOrthographicSize = 5;
    }
}

Sequence ChangeSceneNpc::GunScene(ChangeSceneNpc* self) {
    self->ShowBubble(self->Enemy.Get(), 130, -70);
    // Awaited, so the second speaker starts only after the first line is complete and 1.5 s have
    // passed.
    co_await TypeLine(self, GunLine(0), false);
    co_await Wait(1.5);
    self->ShowBubble(&self->gameObject(), 130, -70);
    // The last argument makes this the line during which the enemy draws.
    co_await TypeLine(self, GunLine(1), true);
}

void ChangeSceneNpc::ShotGun() {
    // The fall and the blood are common to both endings; only the sequence that follows differs.
    Play(&gameObject(), "dead_motion");
    Show(Blood, true);
    if (IsFlashback()) {
        StartSequence(FlashbackShot(this));
    } else {
        StartSequence(PrologueShot(this));
    }
}

void ChangeSceneNpc::TestBullet() {
    // Goes straight to the prologue ending, whatever GameIndex says, and leaves out the
    // "dead_motion" and blood steps of ShotGun.
    StartSequence(PrologueShot(this));
}

Sequence ChangeSceneNpc::PrologueShot(ChangeSceneNpc* self) {
    self->HideBubble();
    PlaySound(Sound::gunBig);
    if (CameraEffectController* e = Effects()) {
        e->ShipHit();
    }
    co_await Wait(2.5);
    self->ShowBubble(self->Enemy.Get(), 70, -70);
    co_await TypeLine(self, GunLine(2), false);
    co_await Wait(2.2);
    self->HideBubble();
    co_await Wait(1);
    PlaySound(Sound::gunInit);
    co_await Wait(0.3);
    PlaySound(Sound::gunBig);
    if (CameraEffectController* e = Effects()) {
        e->BulletHit(true);
    }
    co_await Wait(0.2);
    // The first three fades are 0.3 s apart and the last is given 1.3 s, so the panels change 2.2
    // s after the first.
    for (double pause : {0.3, 0.3, 0.3, 1.3}) {
        if (CameraEffectController* e = Effects()) {
            e->SetFadeOut(0.2f);
        }
        co_await Wait(pause);
    }
    if (UIManager* ui = UIManager::Instance()) {
        Show(ui->OpeningPanel, true);
        Show(ui->MenuPanel, false);
    }
    if (auto* analytics = FirebaseNotificationContorller::Instance(self->world())) {
        analytics->LogEvent("Opening");
    }
    Music(SoundsManager::BGMType::Opening);
    if (CameraEffectController* e = Effects()) {
        e->SetShift(false);
        e->SetRain(false);
    }
    // Takes away the bars that ZoomIn turned on.
    WideScreen(false);
}

// ---------------------------------------------------------------- flashback

Sequence ChangeSceneNpc::FlashbackShot(ChangeSceneNpc* self) {
    self->HideBubble();
    PlaySound(Sound::gunBig);
    if (CameraEffectController* e = Effects()) {
        e->ShipHit();
    }
    co_await Wait(2.5);
    self->ShowBubble(self->Enemy.Get(), 70, -70);
    co_await TypeLine(self, GunLine(2), false);
    co_await Wait(0.2);
    // Four fades at 0.3 s take 1.2 s, and the bubble stays up throughout, unlike in the prologue.
    for (int i = 0; i < 4; ++i) {
        if (CameraEffectController* e = Effects()) {
            e->SetFadeOut(0.2f);
        }
        co_await Wait(0.3);
    }
    self->HideBubble();
    CameraToPlayer(2);
    // Matches the 2 s camera move, so the run starts once the camera is back on the player.
    co_await Wait(2);
    self->StartChase();
}

void ChangeSceneNpc::StartChase() {
    GameObject* player = PlayerObject();
    if (!player) {
        return;
    }
    if (PlayerController* pc = Player()) {
        pc->isHorizontal = true;
        pc->SetRun(true);
    }
    // A positive x scale sets the running direction; EnemyShots later uses -4 to mirror the
    // player.
    player->transform().localScale = {4, 4, 4};
    // Without PlayerEndPos the player stays in place, but the tween still completes and the scene
    // goes on.
    float goal = PlayerEndPos ? PlayerEndPos->position().x : player->transform().position().x;
    Ref<ChangeSceneNpc> self(this);
    tween::MoveX(player->transform(), goal, 7).SetEase(Ease::Linear).OnComplete([self] {
        if (ChangeSceneNpc* npc = self.Get()) {
            npc->OnChaseArrived();
        }
    });
}

void ChangeSceneNpc::OnChaseArrived() {
    if (PlayerController* pc = Player()) {
        pc->SetRun(false);
    }
    Transform* end = EnemyEndPos.Get();
    GameObject* enemy = NpcEnemy.Get();
    // The shots need both the enemy and its end point; without either, the chase ends with the
    // player's run.
    if (!end || !enemy) {
        return;
    }
    CameraTo(&end->gameObject(), 0.5f);
    enemy->SetActive(true);
    Play(enemy, "run");
    SetSpeed(enemy, 1);
    Vector3 from = enemy->transform().position();
    Vector3 to = end->position();
    float distance = std::hypot(to.x - from.x, to.y - from.y);
    Ref<ChangeSceneNpc> self(this);
    // The time is 0.5 s per unit of straight-line distance, while only x moves: 6 across and 8 up
    // make 10 units, hence 5 s.
    tween::MoveX(enemy->transform(), to.x, 0.5f * distance).SetEase(Ease::Linear).OnComplete([self] {
        if (ChangeSceneNpc* npc = self.Get()) {
            npc->OnEnemyArrived();
        }
    });
}

void ChangeSceneNpc::OnEnemyArrived() {
    Play(NpcEnemy.Get(), "idle");
    // Resets the "speed" value that was set to 1 for the run.
    SetSpeed(NpcEnemy.Get(), 0);
    StartSequence(EnemyShots(this));
}

Sequence ChangeSceneNpc::EnemyShots(ChangeSceneNpc* self) {
    Show(self->Underwater, false);
    co_await Wait(1);
    for (int shot = 0; shot < 2; ++shot) {
        // The pause comes only before the second shot and leaves time for the 0.5 s camera move
        // back to the enemy.
        if (shot == 1) {
            co_await Wait(1);
        }
        Play(self->NpcEnemy.Get(), "shooting");
        PlaySound(Sound::gunShot);
        co_await Wait(0.5);
        CameraToPlayer(0.5f);
        if (CameraEffectController* e = Effects()) {
            e->SetEarthQuake(1.0f);
        }
        co_await Wait(0.1);
        // Only the first shot turns the player and plays the injury; the second leads straight
        // into the fall below.
        if (shot == 0) {
            if (GameObject* player = PlayerObject()) {
                player->transform().localScale = {-4, 4, 4};
            }
            PlayPlayer("injury_Init");
            co_await Wait(2);
            CameraTo(self->EnemyEndPos ? &self->EnemyEndPos->gameObject() : nullptr, 0.5f);
        }
    }
    if (GameObject* player = PlayerObject()) {
        // Without JumpPos the player does not move, but "fall" still plays.
        if (GameObject* jump = self->JumpPos.Get()) {
            tween::Jump(player->transform(), jump->transform().position(), 1, 1, 1);
        }
        PlayPlayer("fall");
    }
    // Outlasts the 1 s jump, so the water is hidden only after the landing.
    co_await Wait(1.5);
    Show(self->ShipWater_2, false);
    co_await Wait(3);
    if (GameObject* player = PlayerObject()) {
        if (auto* body = player->GetComponent<Rigidbody2D>()) {
            // Holds the body still before the memory panel is shown.
            body->constraints = RigidbodyConstraints2D::FreezeAll;
        }
    }
    if (UIManager* ui = UIManager::Instance()) {
        Show(ui->MemoryUI, true);
    }
}

} // namespace vesk
