/*
 * Prepares a room in two halves. BeforeRelease puts shared panels, cameras and player flags back
 * to their defaults, moves the player to the spawn point and starts the submarine room or the sea
 * game. AfterRelease shows the player, clears what the next setup must not inherit and applies the
 * row that matches GameManager's GameIndex, then lets the room and the quests override it. The
 * rows state what differs from the defaults, so the first half has to run before them. The shared
 * state lives in the GameManager, UIManager and TestCodeManager singletons.
 */
#include "presentation/RoomSetup.h"

#include "chapters/early/anchorManagerController.h"
#include "chapters/late/BossRoom_EventPart6_2.h"
#include "chapters/late/Part5_1FarmFriend.h"
#include "chapters/late/Part5_2Hardware.h"
#include "chapters/late/Part6Cult.h"
#include "chapters/late/Part6_2Hardware.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "minigames/ShipGame.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/CameraFilters.h"
#include "platform/render/Renderers.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/CameraEffectController.h"
#include "presentation/FlashLIghtOnOff.h"
#include "presentation/UIManager.h"
#include "presentation/Window_ArrowPointer.h"
#include "world/FollowObject.h"
#include "world/PlayerController.h"

#include <algorithm>
#include <string_view>

namespace vesk {

namespace {

using Room = GameManager::RoomPosition;
using Status = GameManager::GameStatus;

// Dereferences without a check. BeforeRelease and AfterRelease return early when there is no
// GameManager, and the rows and helpers rely on that; code that applies a row taken from Rows or
// Find directly has to make sure of it first.
GameManager& GM() {
    return *GameManager::Instance();
}

PlayerController* Player() {
    return GM().playerController.Get();
}

void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) {
        g->SetActive(shown);
    }
}

void ShowAll(const std::vector<Ref<GameObject>>& list, bool shown) {
    for (const Ref<GameObject>& o : list) {
        Show(o, shown);
    }
}

// Calls a later subsystem's operation by name; nothing when the object is not set.
void Call(UIManager& ui, GameObject* target, std::string_view method) {
    if (target) {
        ui.world().SendMessage(*target, method);
    }
}

// Overwrites the status outright, so the last writer wins: the row comes first, then FacingByRoom,
// then the farm-friend check at the end of AfterRelease. Passing NOTING lifts the lock.
void Lock(Status status) {
    GM().gameStatus = status;
}

// The sign of x is the facing: -4 looks right and 4 looks left. The whole scale is replaced, so a
// value other than 4 or -4 would also stretch the figure.
void FacePlayer(float xScale) {
    if (GameObject* p = GM().Player.Get()) {
        p->transform().localScale = {xScale, 4, 4};
    }
}

void FaceRight() {
    FacePlayer(-4);
}

// A row can change the room after BeforeRelease has already used the old value for the position
// text and the lights; the steps after the row, such as FacingByRoom and School, see the new one.
void SetRoom(Room room) {
    GM().roomPosition = room;
}

void Rain(bool on) {
    // AfterRelease switches the rain off just before the row, so a row that wants rain has to ask
    // for it, as rows 0 and 1 do.
    if (CameraEffectController* fx = GM().cameraEffectController.Get()) {
        fx->SetRain(on);
    }
}

bool NoEndingSeen() {
    const std::vector<int>& endings = GM().data.EndingList;
    return std::none_of(endings.begin(), endings.end(), [](int e) { return e == 1; });
}

// ---------------------------------------------------------------- rows

void Row0(UIManager& ui) {
    FaceRight();
    ui.SetBottomRect(false);
    SetRoom(Room::port);
    Rain(true);
    PlayerController* player = Player();
    // The drag tutorial is for a first play and for a player standing idle; after an ending, or
    // during another action, it stays as it was.
    if (NoEndingSeen() && player && player->isIdleStatus()) {
        Show(ui.DragTutorial, true);
    }
}

void Row1(UIManager& ui) {
    FaceRight();
    ui.SetBottomRect(false);
    // The same index is also used under water. There the room must stay as it is, or the later
    // steps would treat it as the ship.
    if (GM().roomPosition != Room::underWater) {
        SetRoom(Room::ship);
        Rain(true);
    }
}

void Row2(UIManager&) {
    if (PlayerController* player = Player()) {
        player->SetInjuryPart0();
    }
    if (CameraEffectController* fx = GM().cameraEffectController.Get()) {
        if (Component* bar = fx->wideScreenH.Get()) {
            bar->SetEnabled(false);
        }
    }
    FaceRight();
    SetRoom(Room::room);
}

void Row3(UIManager&) {
    FaceRight();
    SetRoom(Room::room);
}

void Row5(UIManager& ui) {
    // Only the value 4 locks input here; with any other the row leaves the status unchanged.
    if (ui.world().Context<DialogueSystem>().GetVariableInt("oldManIndex") == 4) {
        Lock(Status::DO_FORCE);
    }
    FaceRight();
    SetRoom(Room::seawork);
}

void Row9(UIManager&) {
    FaceRight();
    SetRoom(Room::seawork);
}

void Row10(UIManager& ui) {
    GameManager& gm = GM();
    // Swaps the cameras the other way round from BeforeRelease, which turns the main one on and
    // the top one off at each setup. Leaving the vent therefore needs no undo here.
    if (VirtualCamera* main = gm.virtualCamera.Get()) {
        main->gameObject().SetActive(false);
    }
    if (VirtualCamera* top = gm.virtualCamera_top.Get()) {
        top->gameObject().SetActive(true);
    }
    if (PlayerController* player = Player()) {
        player->SetCrawlIdle();
    }
    // BeforeRelease hid this panel, so it has to be shown on each setup of the vent.
    Show(ui.VentCrawlGameUI, true);
    SetRoom(Room::vent);
}

void Row11(UIManager&) {
    SetRoom(Room::wareHouse);
    Show(GM().warehouseManager, true);
}

void Row12(UIManager&) {
    Show(GM().warehouseManager, true);
}

void Row17(UIManager& ui) {
    Lock(Status::DO_FORCE);
    Show(ui.DrinkMan, true);
}

void Row20(UIManager& ui) {
    Call(ui, ui.SteelDoorkeeper.Get(), "SetPopPos");
}

void Row25(UIManager&) {
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        // AfterRelease hides these objects before it applies the row, so the order there decides
        // that they are visible for index 25.
        ShowAll(tcm->Part3InitObjects, true);
    }
}

void Row38(UIManager& ui) {
    GameManager& gm = GM();
    if (gm.roomPosition == Room::machineroom) {
        FaceRight();
        // The event starts only while its object is active, so switching the object off is enough
        // to keep a later setup from starting it again.
        if (GameObject* event = gm.FactoryManagerEvent_1.Get(); event && event->ActiveSelf()) {
            Call(ui, event, "EventStart");
        }
    } else if (gm.roomPosition == Room::factorymanagerroom) {
        FacePlayer(4);
    }
}

void Row42(UIManager&) {
    GameManager& gm = GM();
    if (GameObject* p = gm.Player.Get()) {
        gm.SetCamearTarget(&p->transform());
    }
    Lock(Status::DO_FORCE);
}

void Row402(UIManager&) {
    GameManager& gm = GM();
    // The pharmacy door's collider goes off for a player in the factory who has the recipe while
    // the factory selection is still "unassigned"; if one of the three fails, the collider keeps
    // its state.
    if (gm.roomPosition == Room::factory && gm.veskData.FactorySelectMemeber == "unassigned" &&
        gm.data.PillRecipe != 0) {
        if (BoxCollider2D* door = gm.PharmercyDoor.Get()) {
            door->SetEnabled(false);
        }
    }
}

void Row504(UIManager& ui) {
    ui.SetBottomRect(false);
}

void SetSprite(const Ref<GameObject>& o, const std::string& sprite) {
    if (GameObject* g = o.Get()) {
        if (auto* r = g->GetComponent<SpriteRenderer>()) {
            r->sprite = sprite;
        }
    }
}

// ---------------------------------------------------------------- chapter 5 and 6 helpers

void FaceLeft() {
    FacePlayer(4);
}

void Face(GameObject* o, float xScale) {
    if (o) {
        o->transform().localScale = {xScale, 4, 4};
    }
}

void FaceR(const Ref<GameObject>& o) {
    Face(o.Get(), -4);
}

void FaceL(const Ref<GameObject>& o) {
    Face(o.Get(), 4);
}

void ForceIdle() {
    if (PlayerController* player = Player()) {
        player->SetForceIdle();
    }
}

// Switches a single component, where Show switches the whole object; a companion stays visible
// while its collider is off.
void Enable(Component* c, bool enabled) {
    if (c) {
        c->SetEnabled(enabled);
    }
}

template <typename Script>
Script* ScriptOf(const Ref<GameObject>& o) {
    GameObject* g = o.Get();
    return g ? g->GetComponent<Script>() : nullptr;
}

FollowObject* Follower(const Ref<GameObject>& o) {
    return ScriptOf<FollowObject>(o);
}

void Follows(const Ref<GameObject>& o, bool follows) {
    if (FollowObject* f = Follower(o)) {
        // Flips the flag and leaves the component's enabled state alone; HardwareFollows is the
        // variant that also enables it.
        f->isFollow = follows;
    }
}

Animator* Anim(const Ref<GameObject>& o) {
    GameObject* g = o.Get();
    if (!g) {
        return nullptr;
    }
    auto* a = g->GetComponent<Animator>();
    return a ? a : g->GetComponentInChildren<Animator>(true);
}

void Speed(const Ref<GameObject>& o, float speed) {
    if (Animator* a = Anim(o)) {
        a->SetFloat("speed", speed);
    }
}

void Play(const Ref<GameObject>& o, const std::string& state) {
    if (Animator* a = Anim(o)) {
        a->Play(state);
    }
}

void White(GameObject* o) {
    if (!o) {
        return;
    }
    // Replaces the whole colour, alpha included, so a tint left by a fade is gone. The object's
    // own renderer is preferred to a child's.
    auto* sprite = o->GetComponent<SpriteRenderer>();
    if (!sprite) {
        sprite = o->GetComponentInChildren<SpriteRenderer>(true);
    }
    if (sprite) {
        sprite->color = Color::white();
    }
}

void PlayerBoxOn() {
    if (GameObject* p = GM().Player.Get()) {
        Enable(p->GetComponent<BoxCollider2D>(), true);
    }
}

void PlayerState(const std::string& state) {
    PlayerController* player = Player();
    if (Animator* a = player ? player->animator.Get() : nullptr) {
        a->Play(state);
    }
}

// A pointer to member lets the row name a point without holding the manager. When the manager or
// the point is missing the result is (0, 0), so the companion is sent to the origin; PutAt instead
// leaves its object where it is.
Vector2 PointOf(const Ref<Transform> TestCodeManager::*point) {
    TestCodeManager* tcm = TestCodeManager::Instance();
    Transform* t = tcm ? (tcm->*point).Get() : nullptr;
    Vector3 p = t ? t->position() : Vector3{};
    return {p.x, p.y};
}

void PutAt(const Ref<GameObject>& o, const Ref<Transform> TestCodeManager::*point) {
    TestCodeManager* tcm = TestCodeManager::Instance();
    Transform* t = tcm ? (tcm->*point).Get() : nullptr;
    if (GameObject* g = o.Get(); g && t) {
        g->transform().SetPosition(t->position());
    }
}

// Screen x 0.5, screen y 0.53 and lens size 5.
void Framing() {
    if (VirtualCamera* cam = GM().virtualCamera.Get()) {
        cam->screenX = 0.5f;
        cam->screenY = 0.53f;
        cam->lensOrthographicSize = 5;
    }
}

void KitchenDetectorInit(UIManager& ui, const Ref<GameObject>& detector) {
    Call(ui, detector.Get(), "SetInit");
}

// The flashback under water: grey, dark, dry, no bottom bar.
void UnderWaterFlashback(UIManager& ui) {
    if (CameraEffectController* fx = GM().cameraEffectController.Get()) {
        fx->SetGrayScale(true);
    }
    GM().TurnLight(false);
    Rain(false);
    ui.SetBottomRect(false);
}

// ---------------------------------------------------------------- route A

// Chapter 5: the farm friend.
void FarmFriendCollider(UIManager& ui, bool enabled) {
    if (auto* f = ScriptOf<Part5_1FarmFriend>(ui.Part5_1FarmFriend)) {
        Enable(f->boxCollider.Get(), enabled);
    }
}

void FarmFriendWall(UIManager& ui, bool shown) {
    if (auto* f = ScriptOf<Part5_1FarmFriend>(ui.Part5_1FarmFriend)) {
        Show(f->WallColider, shown);
    }
}

// Chapter 6: the cult member and the enemy.
void CultCollider(UIManager& ui, bool enabled) {
    if (auto* c = ScriptOf<Part6Cult>(ui.Part6_Cult)) {
        Enable(c->boxCollider.Get(), enabled);
    }
}

void CultFollowsPlayer(UIManager& ui, float pos) {
    ui.SetPart6Cult(pos);
    if (FollowObject* f = Follower(ui.Part6_Cult)) {
        f->FollowTarget = GM().Player;
    }
}

void EnemyTriggerHidden(UIManager& ui) {
    if (GameObject* enemy = ui.Part6_Ememy.Get()) {
        // Looked up by name, so renaming the child in the scene would silently leave the trigger
        // active.
        if (GameObject* trigger = enemy->FindChild("EnemyTrigger")) {
            trigger->SetActive(false);
        }
    }
}

void CultAndEnemyFace(UIManager& ui, float xScale) {
    Face(ui.Part6_Cult.Get(), xScale);
    Face(ui.Part6_Ememy.Get(), xScale);
}

void Row702(UIManager& ui) {
    Lock(Status::DO_FORCE);
    ui.SetPart5FarmerFriend(2);
    if (GameObject* c = ui.Part5_1FarmFriend.Get()) {
        if (GameObject* npc = c->FindChild("NPCController")) {
            npc->SetActive(true);
        }
    }
}

void Row703(UIManager& ui) {
    ui.SetPart5FarmerFriend(2);
}

void Row704(UIManager& ui) {
    ui.SetPart5FarmerFriend(-0.5f);
    FarmFriendCollider(ui, false);
}

void Row705(UIManager& ui) {
    ui.SetPart5JustPos(2.0f);
}

void Row706(UIManager& ui) {
    Lock(Status::DO_FORCE);
    ui.SetPart5JustPos(2.0f);
    FarmFriendWall(ui, true);
}

void Row707(UIManager& ui) {
    ui.SetPart5JustPos(2.0f);
    FarmFriendWall(ui, true);
}

void Row708(UIManager& ui) {
    // One index serves two places: the prison puts the friend back and removes the wall of rows
    // 706 and 707, the underwater scene becomes a flashback, and other rooms change nothing.
    if (GM().roomPosition == Room::Prison) {
        ui.SetPart5FarmerFriend(2);
        FarmFriendWall(ui, false);
    } else if (GM().roomPosition == Room::underWater) {
        UnderWaterFlashback(ui);
    }
}

void Row709(UIManager& ui) {
    PlayerBoxOn();
    ui.SetBottomRect(false);
    // Following is stopped before the placement, so the friend stays at the ledge point instead of
    // moving back to the player.
    Follows(ui.Part5_1FarmFriend, false);
    Lock(Status::DO_FORCE);
    ui.SetPart5JustPos(PointOf(&TestCodeManager::CliffRoomPos_end));
    PlayerState("edge_idle");
    FaceRight();
}

void Row710(UIManager& ui) {
    ForceIdle();
    ui.SetPart5FarmerFriend(2);
}

void Row711(UIManager& ui) {
    Follows(ui.Part5_1FarmFriend, false);
    KitchenDetectorInit(ui, ui.kitchenDetector);
    Lock(Status::DO_FORCE);
    ui.SetPart5JustPos(PointOf(&TestCodeManager::KitchenRoomPos_end));
}

void Row712(UIManager& ui) {
    // Clears a DO_FORCE left by an earlier row such as 711; rows that do not call Lock inherit
    // whatever status is set.
    Lock(Status::NOTING);
    ui.SetPart6FarmerFriend(3);
    ui.SetPart6CultJustPos(PointOf(&TestCodeManager::residentialarea_start_cult));
}

void Row713(UIManager& ui) {
    if (GM().roomPosition == Room::School) {
        ui.SetPart6FarmerFriend(-2);
        ui.SetPart6CultJustPos(PointOf(&TestCodeManager::fountain_headmasterPos));
    }
}

void Row714(UIManager& ui) {
    ui.SetPart6FarmerFriend(-2);
    auto* cult = ScriptOf<Part6Cult>(ui.Part6_Cult);
    PlayerController* player = Player();
    if (cult && cult->bNight) {
        // The cult member stays until the player moves; once, however often the fade comes here.
        if (player) {
            player->onMoveEventHandler.Remove(&ui, &UIManager::PlayerController_onMoveEventHandler);
            player->onMoveEventHandler.Add(&ui, &UIManager::PlayerController_onMoveEventHandler);
        }
    } else {
        ui.SetPart6CultJustPos(PointOf(&TestCodeManager::fountain_headmasterPos));
    }
    ForceIdle();
    FaceRight();
}

void Row715(UIManager& ui) {
    ui.SetPart6FarmerFriend(-2);
    ui.SetPart6Cult(-2);
    FaceR(ui.Part6_Cult);
}

// Row 716 passes -2, the same offset as the cult member's, and row 717 passes -4, which sets the
// enemy further back.
void CultAndEnemyBehind(UIManager& ui, float enemyPos) {
    ForceIdle();
    ui.SetPart6FarmerFriend(-2);
    ui.SetPart6Cult(-2);
    ui.SetPart6Enmey(enemyPos);
    CultAndEnemyFace(ui, -4);
    EnemyTriggerHidden(ui);
}

void Row716(UIManager& ui) {
    CultAndEnemyBehind(ui, -2);
}

void Row717(UIManager& ui) {
    CultAndEnemyBehind(ui, -4);
}

void Row718(UIManager& ui) {
    ForceIdle();
    GM().SetPlayerCamera(0);
    Show(ui.Part6_1FarmFriend, false);
    ui.SetPart6CultJustPos(-5.0f);
    if (FollowObject* f = Follower(ui.Part6_Cult)) {
        f->FollowTarget = GM().Player;
    }
    ui.SetPart6Enmey(-7);
    // This row turns the pair to the left, 4, where the rows around it use -4, and puts them at -5
    // and -7.
    CultAndEnemyFace(ui, 4);
    EnemyTriggerHidden(ui);
}

// The party behind the player: idle, no farm friend, the cult member following.
void PartyBehind(UIManager& ui) {
    ForceIdle();
    Show(ui.Part6_1FarmFriend, false);
    CultFollowsPlayer(ui, -2);
}

void Row719(UIManager& ui) {
    GameManager& gm = GM();
    bool dead = gm.data.isDeadGateKeeper;
    // Three cases by room and by whether the gatekeeper is dead. In hallway_3 the party follows
    // and a dead gatekeeper shows his pose. At the steel door a living one locks input and the
    // enemy goes to 2, on the other side from the cult member's -2; with a dead one the enemy is
    // at -4 and the status is left alone. Other rooms change nothing.
    if (gm.roomPosition == Room::hallway_3) {
        PartyBehind(ui);
        ui.SetPart6Enmey(-4);
        CultAndEnemyFace(ui, -4);
        EnemyTriggerHidden(ui);
        CultCollider(ui, false);
        if (dead) {
            Play(ui.Part6_SteelDoorMan, "dead");
        }
    } else if (gm.roomPosition == Room::Part6_steeldoor && !dead) {
        PartyBehind(ui);
        ui.SetPart6EnmeyJustPos(2);
        CultAndEnemyFace(ui, -4);
        EnemyTriggerHidden(ui);
        CultCollider(ui, false);
        Lock(Status::DO_FORCE);
    } else if (gm.roomPosition == Room::Part6_steeldoor) {
        PartyBehind(ui);
        ui.SetPart6Enmey(-4);
        CultAndEnemyFace(ui, -4);
    }
}

// Before the leader's room: the event trigger armed, the player standing and white.
void LeaderRoomApproach(UIManager& ui) {
    if (GameObject* event = ui.EventPart6.Get()) {
        Enable(event->GetComponent<Collider2D>(), true);
    }
    if (PlayerController* player = Player()) {
        player->SetIdle();
    }
    Framing();
    White(GM().Player.Get());
    ForceIdle();
    Show(ui.Part6_1FarmFriend, false);
    Play(ui.Part6_Cult, "idle");
}

void Row720(UIManager& ui) {
    Lock(Status::NOTING);
    LeaderRoomApproach(ui);
    CultFollowsPlayer(ui, -2);
    ui.SetPart6Enmey(-4);
    CultAndEnemyFace(ui, -4);
    EnemyTriggerHidden(ui);
    CultCollider(ui, false);
}

void Row721(UIManager& ui) {
    Lock(Status::DO_FORCE);
    LeaderRoomApproach(ui);
    // Offset 0 where row 720 uses -2; below, following is switched on for the cult member and off
    // for the enemy.
    CultFollowsPlayer(ui, 0);
    CultAndEnemyFace(ui, -4);
    EnemyTriggerHidden(ui);
    CultCollider(ui, false);
    Follows(ui.Part6_Cult, true);
    Follows(ui.Part6_Ememy, false);
    GameObject* enemy = ui.Part6_Ememy.Get();
    if (GameObject* p = GM().Player.Get(); p && enemy) {
        // The enemy takes over the player's local position and, with following off, stays there as
        // the camera's target. The copy is of local coordinates, so it is the same spot only while
        // both have equal parent transforms.
        enemy->transform().localPosition = p->transform().localPosition;
    }
    GM().SetCameraTarget(enemy, 0.1f);
}

// ---------------------------------------------------------------- route B

void GuardsHidden(UIManager& ui) {
    if (auto* hardware = ScriptOf<vesk::Part6_2Hardware>(ui.Part6_2Hardware)) {
        ShowAll(hardware->HallwayGuard, false);
    }
}

// Chapter 5: the hardware man's collider and wall.
void Hardware5Collider(UIManager& ui, bool enabled) {
    if (auto* h = ScriptOf<vesk::Part5_2Hardware>(ui.Part5_2Hardware)) {
        Enable(h->boxCollider.Get(), enabled);
    }
}

void Hardware5Wall(UIManager& ui, bool shown) {
    if (auto* h = ScriptOf<vesk::Part5_2Hardware>(ui.Part5_2Hardware)) {
        Show(h->Wall, shown);
    }
}

// The hardware companion's follower on and following or not, standing.
void HardwareFollows(const Ref<GameObject>& hardware, bool follows) {
    if (FollowObject* f = Follower(hardware)) {
        // Enabled in both cases, so a later step only has to flip isFollow. The walk speed goes to
        // 0 even when the object has no follower.
        f->SetEnabled(true);
        f->isFollow = follows;
    }
    Speed(hardware, 0);
}

void LampFollow(UIManager& ui, bool follows, float margin) {
    if (FollowObject* f = Follower(ui.Part6_2LamptownManager)) {
        f->isFollow = follows;
        f->Margin = margin;
        f->isSetMargin = false;
    }
}

// Chapter 6: the hardware man's collider on or off, his wall hidden either way.
void DoorTail(UIManager& ui, bool collider) {
    if (auto* h = ScriptOf<vesk::Part6_2Hardware>(ui.Part6_2Hardware)) {
        Enable(h->boxCollider.Get(), collider);
        Show(h->Wall, false);
    }
}

void Row901(UIManager& ui) {
    Lock(Status::DO_FORCE);
    Show(ui.Part5_2LamptownManager, true);
    ui.SetPart5_2HardWare(2);
}

void Row902(UIManager& ui) {
    Show(ui.Part5_2LamptownManager, true);
    ui.SetPart5_2HardWare(2);
}

void Row903(UIManager& ui) {
    Show(ui.Part5_2LamptownManager, true);
    // The pair stands at -1 and -2, both turned right and the hardware man not following, with his
    // collider off; row 905 has them at 1.5 and 2.5 with the collider and the wall on.
    ui.SetPart5_2HardWare(-1);
    ui.SetPart5_2LampTown(-2);
    HardwareFollows(ui.Part5_2Hardware, false);
    FaceR(ui.Part5_2Hardware);
    FaceR(ui.Part5_2LamptownManager);
    Hardware5Collider(ui, false);
}

void Row905(UIManager& ui) {
    Show(ui.Part5_2LamptownManager, true);
    ui.SetPart5_2HardWare(1.5f);
    ui.SetPart5_2LampTown(2.5f);
    HardwareFollows(ui.Part5_2Hardware, false);
    FaceL(ui.Part5_2Hardware);
    Follows(ui.Part5_2LamptownManager, true);
    FaceR(ui.Part5_2LamptownManager);
    Hardware5Collider(ui, true);
    Hardware5Wall(ui, true);
}

void Row904(UIManager& ui) {
    Lock(Status::DO_FORCE);
    // The plain function is called, not its guarded form; row 904 is itself wrapped in Guarded, so
    // the guards are already hidden.
    Row905(ui);
}

// The prison walk: the hardware man following, the lamp manager beside him.
void PrisonWalk(UIManager& ui) {
    // Placement belongs to the caller: rows 906 and 908 both set 1.5 and 2.5 before this.
    HardwareFollows(ui.Part5_2Hardware, true);
    FaceL(ui.Part5_2Hardware);
    Follows(ui.Part5_2LamptownManager, true);
    FaceR(ui.Part5_2LamptownManager);
    Hardware5Collider(ui, true);
    Hardware5Wall(ui, false);
}

void Row906(UIManager& ui) {
    if (GM().roomPosition == Room::Prison) {
        Show(ui.Part5_2LamptownManager, true);
        ui.SetPart5_2HardWare(1.5f);
        ui.SetPart5_2LampTown(2.5f);
        PrisonWalk(ui);
    } else if (GM().roomPosition == Room::underWater) {
        UnderWaterFlashback(ui);
    }
}

void Row907(UIManager& ui) {
    PlayerBoxOn();
    ui.SetBottomRect(false);
    // Stopped first so that the ledge point set below holds. If that point is missing PutAt leaves
    // him where he was, while row 709 would send its friend to the origin.
    Follows(ui.Part5_2Hardware, false);
    Show(ui.Part5_2LamptownManager, false);
    Lock(Status::DO_FORCE);
    // Route B's own ledge: route A's point lies in route A's cliff, under the other chapter root.
    PutAt(ui.Part5_2Hardware, &TestCodeManager::CliffRoomPos_end5_2);
    PlayerState("edge_idle");
    FaceRight();
}

void Row908(UIManager& ui) {
    ui.SetPart5_2HardWare(1.5f);
    ui.SetPart5_2LampTown(2.5f);
    Show(ui.Part5_2LamptownManager, true);
    PrisonWalk(ui);
}

void Row909(UIManager& ui) {
    Show(ui.Part5_2LamptownManager, false);
    Follows(ui.Part5_2Hardware, false);
    KitchenDetectorInit(ui, ui.kitchenDetector_2);
    Lock(Status::DO_FORCE);
    PutAt(ui.Part5_2Hardware, &TestCodeManager::KitchenRoomPos_end5_2);
}

void Row910(UIManager& ui) {
    ui.SetPart6_2HardWare(1.5f);
    ui.SetPart6_2LampTown(2.5f);
    Show(ui.Part6_2LamptownManager, true);
    HardwareFollows(ui.Part6_2Hardware, true);
    FaceL(ui.Part6_2Hardware);
    Follows(ui.Part6_2LamptownManager, false);
    Speed(ui.Part6_2LamptownManager, 0);
    FaceL(ui.Part6_2LamptownManager);
    DoorTail(ui, true);
}

// The chapter-6 pair placed with the player facing right: where each stands, whether each
// follows and which way each faces.
struct Pair6 {
    // Rows 911 to 915 fill these by position, so a changed order or a new field in the middle
    // would put their values under the wrong names.
    bool lampShown;
    float hardwarePos;
    float lampPos;
    bool hardwareFollows;
    float hardwareFacing;
    bool lampFollows;
    float lampFacing;
    bool doorTail;
};

void PlacePair6(UIManager& ui, const Pair6& p) {
    FaceRight();
    // A hidden lamp manager is still placed and turned, so he stands right when a later step shows
    // him.
    Show(ui.Part6_2LamptownManager, p.lampShown);
    ui.SetPart6_2HardWare(p.hardwarePos);
    ui.SetPart6_2LampTown(p.lampPos);
    HardwareFollows(ui.Part6_2Hardware, p.hardwareFollows);
    Face(ui.Part6_2Hardware.Get(), p.hardwareFacing);
    Follows(ui.Part6_2LamptownManager, p.lampFollows);
    Face(ui.Part6_2LamptownManager.Get(), p.lampFacing);
    DoorTail(ui, p.doorTail);
}

void Row911(UIManager& ui) {
    Lock(Status::DO_FORCE);
    // Reads as: lamp manager hidden, hardware man at -1.5 following and facing right, lamp manager
    // at 2.5 following and facing right, collider on.
    PlacePair6(ui, {false, -1.5f, 2.5f, true, -4, true, -4, true});
}

void Row912(UIManager& ui) {
    Lock(Status::DO_FORCE);
    PlacePair6(ui, {false, 1.5f, 5.5f, true, 4, false, 4, true});
}

void Row913(UIManager& ui) {
    // The night picture, the hidden cloud and the start object need no undo: BeforeRelease puts
    // the normal state back at each setup.
    SetSprite(ui.Part6_BG, ui._NightPart6);
    Show(ui.Cloud_Part6, false);
    Show(ui.StartPart6, true);
    Lock(Status::DO_FORCE);
    PlacePair6(ui, {true, 1.5f, 2.5f, true, 4, true, 4, false});
}

void Row914(UIManager& ui) {
    Lock(Status::DO_FORCE);
    PlacePair6(ui, {false, 1.5f, 2.5f, false, 4, true, 4, true});
}

void Row915(UIManager& ui) {
    PlacePair6(ui, {false, 1.5f, 2.5f, true, 4, true, 4, true});
}

void Row916(UIManager& ui) {
    Framing();
    Lock(Status::DO_FORCE);
    FaceRight();
    Show(ui.Part6_2LamptownManager, true);
    ui.SetPart6_2HardWare(1.5f);
    ui.SetPart6_2LampTown(-6.5f);
    HardwareFollows(ui.Part6_2Hardware, true);
    FaceL(ui.Part6_2Hardware);
    LampFollow(ui, false, 3);
    FaceR(ui.Part6_2LamptownManager);
    DoorTail(ui, true);
}

void Row917(UIManager& ui) {
    Framing();
    FaceLeft();
    Show(ui.Part6_2LamptownManager, true);
    ui.SetPart6_2HardWare(-4.5f);
    ui.SetPart6_2LampTown(-5.5f);
    HardwareFollows(ui.Part6_2Hardware, false);
    FaceR(ui.Part6_2Hardware);
    LampFollow(ui, true, 1);
    FaceR(ui.Part6_2LamptownManager);
    if (auto* h = ScriptOf<vesk::Part6_2Hardware>(ui.Part6_2Hardware)) {
        Enable(h->boxCollider.Get(), true);
        // The wall has to show here, so DoorTail, which hides it, cannot be used.
        Show(h->Wall, true);
    }
}

void Row918(UIManager& ui) {
    GameManager& gm = GM();
    bool bound = gm.data.isBindGateKeeper;
    // At the steel door with the gatekeeper not yet bound the scene is a stand-off: input locked,
    // the gun pose, the pair at 1.5 and 2.5, neither of them following. Bound, or in another room,
    // the pair is placed at -1.5 and -2.5 with both following.
    bool standOff = gm.roomPosition == Room::Part6_steeldoor && !bound;
    if (standOff) {
        Lock(Status::DO_FORCE);
        Play(ui.Part6_2LamptownManager, "gun");
        Speed(ui.Part6_2LamptownManager, 0);
    } else {
        Play(ui.Part6_2LamptownManager, "idle");
    }
    Framing();
    FaceRight();
    Show(ui.Part6_2LamptownManager, true);
    ui.SetPart6_2HardWare(standOff ? 1.5f : -1.5f);
    ui.SetPart6_2LampTown(standOff ? 2.5f : -2.5f);
    GuardsHidden(ui);
    HardwareFollows(ui.Part6_2Hardware, !standOff);
    if (!standOff) {
        Speed(ui.Part6_2LamptownManager, 0);
    }
    FaceR(ui.Part6_2Hardware);
    LampFollow(ui, !standOff, 1);
    FaceR(ui.Part6_2LamptownManager);
    DoorTail(ui, false);
    Play(ui.Part6_2SteelDoorMan, bound ? "event" : "idle");
}

// The pair at the wheel house and the leader's room: white, standing, framed.
void PairStanding(UIManager& ui, float hardwarePos, float lampPos, bool hardwareFollows) {
    // The callers set the colours and the poses; this part does the framing, placing and
    // following. Row 919 has the pair at -1.5 and -2.5 with the hardware man following, row 920 at
    // 0 and 0 with him standing.
    Framing();
    FaceRight();
    Show(ui.Part6_2LamptownManager, true);
    ui.SetPart6_2HardWare(hardwarePos);
    ui.SetPart6_2LampTown(lampPos);
    GuardsHidden(ui);
    HardwareFollows(ui.Part6_2Hardware, hardwareFollows);
    Speed(ui.Part6_2LamptownManager, 0);
    FaceR(ui.Part6_2Hardware);
    LampFollow(ui, true, 1);
    FaceR(ui.Part6_2LamptownManager);
    DoorTail(ui, false);
}

void Row919(UIManager& ui) {
    White(ui.Part6_2Hardware.Get());
    White(ui.Part6_2LamptownManager.Get());
    White(GM().Player.Get());
    Play(ui.Part6_2Hardware, "idle");
    Play(ui.Part6_2LamptownManager, "idle");
    PairStanding(ui, -1.5f, -2.5f, true);
}

void Row920(UIManager& ui) {
    White(ui.Part6_2Hardware.Get());
    White(ui.Part6_2LamptownManager.Get());
    if (auto* boss = ScriptOf<BossRoom_EventPart6_2>(ui.BossRoomEvent6_2)) {
        for (SpriteRenderer* sprite : {boss->Boss_1.Get(), boss->Boss_2.Get()}) {
            if (sprite) {
                tween::ColorTo(*sprite, Color::white(), 1);
            }
        }
    }
    White(GM().Player.Get());
    Play(ui.Part6_2Hardware, "idle");
    Play(ui.Part6_2LamptownManager, "idle");
    PairStanding(ui, 0, 0, false);
}

void Row921(UIManager& ui) {
    Lock(Status::NOTING);
    ui.SetBottomRect(false);
    Follows(ui.Part6_2Hardware, false);
    Follows(ui.Part6_2LamptownManager, false);
    DoorTail(ui, false);
    FaceLeft();
}

// Rows 901 to 917 begin with the hallway guards out of sight.
template <void (*Apply)(UIManager&)>
void Guarded(UIManager& ui) {
    // The row is a template argument, so each guarded version is an ordinary function whose
    // address fits the constexpr table next to the plain rows.
    GuardsHidden(ui);
    Apply(ui);
}

// Must stay sorted by id with no id twice, because Find searches it by halves. Ids may be skipped:
// an index without a row just gets the common steps. Two ids may share a function, as 3 and 4 do.
constexpr RoomSetup::Row kRows[] = {
    {0, &Row0},
    {1, &Row1},
    {2, &Row2},
    {3, &Row3},
    {4, &Row3},
    {5, &Row5},
    {9, &Row9},
    {10, &Row10},
    {11, &Row11},
    {12, &Row12},
    {17, &Row17},
    {20, &Row20},
    {25, &Row25},
    {38, &Row38},
    {42, &Row42},
    {402, &Row402},
    {504, &Row504},
    // route A
    {702, &Row702},
    {703, &Row703},
    {704, &Row704},
    {705, &Row705},
    {706, &Row706},
    {707, &Row707},
    {708, &Row708},
    {709, &Row709},
    {710, &Row710},
    {711, &Row711},
    {712, &Row712},
    {713, &Row713},
    {714, &Row714},
    {715, &Row715},
    {716, &Row716},
    {717, &Row717},
    {718, &Row718},
    {719, &Row719},
    {720, &Row720},
    {721, &Row721},
    // route B
    {901, &Guarded<Row901>},
    {902, &Guarded<Row902>},
    {903, &Guarded<Row903>},
    {904, &Guarded<Row904>},
    {905, &Guarded<Row905>},
    {906, &Guarded<Row906>},
    {907, &Guarded<Row907>},
    {908, &Guarded<Row908>},
    {909, &Guarded<Row909>},
    {910, &Guarded<Row910>},
    {911, &Guarded<Row911>},
    {912, &Guarded<Row912>},
    {913, &Guarded<Row913>},
    {914, &Guarded<Row914>},
    {915, &Guarded<Row915>},
    {916, &Guarded<Row916>},
    {917, &Guarded<Row917>},
    {918, &Row918},
    {919, &Row919},
    {920, &Row920},
    {921, &Row921},
};

// ---------------------------------------------------------------- common steps

bool LightsOff(Room room) {
    // Rooms listed here have the light turned off when Lights decides for them; LightsKept is
    // asked first and takes precedence.
    switch (room) {
    case Room::skytown:
    case Room::orchard:
    case Room::Farm:
    case Room::sea:
    case Room::PartyRoom:
    case Room::Cliff:
    case Room::Passage:
    case Room::residentialarea:
    case Room::School:
    case Room::Fountain:
    case Room::EmergencyLadder:
    case Room::Recodingroom:
    case Room::wheelhouse:
    case Room::hallway_3:
    case Room::Part6_steeldoor:
    case Room::hallway_4:
    case Room::leadersroom:
    case Room::LightHouseLadder:
        return true;
    default:
        return false;
    }
}

bool LightsKept(Room room) {
    // Compares enumerator values, so the order of RoomPosition matters: everything up to lampTown
    // and everything after FarmManagerRoom_H keeps its light, plus two named rooms. A new room
    // placed in between is switched by LightsOff instead.
    int r = static_cast<int>(room);
    return r <= static_cast<int>(Room::lampTown) || room == Room::hardwareStore || room == Room::Chapel ||
           r > static_cast<int>(Room::FarmManagerRoom_H);
}

void Lights(Room room) {
    if (LightsKept(room)) {
        return;
    }
    GM().TurnLight(!LightsOff(room));
}

struct RoomFacing {
    Room room;
    float xScale;
};

// Scanned to the end for each room, so with a room listed twice the later entry would win. A room
// that is missing keeps the facing the row gave.
constexpr RoomFacing kFacings[] = {
    {Room::hardwareStore, 4},    {Room::Chapel, -4},         {Room::factorymanagerroom, 4},
    {Room::restroom, 4},         {Room::mainfactoryroom, 4}, {Room::submarineroom, 4},
    {Room::wheelhouse, 4},       {Room::SearchRoom, -4},     {Room::seawork, -4},
    {Room::pharmacy, -4},        {Room::machineroom, -4},    {Room::powerroom, -4},
    {Room::anchoroom, -4},       {Room::emergencyarea, -4},  {Room::Kitchen, -4},
    {Room::residentialarea, -4}, {Room::hallway_3, -4},      {Room::hallway_4, -4},
};

// Runs after the row and overrides it: a row that faced the player right with -4 ends at 4 when
// the room is the wheelhouse.
void FacingByRoom(Room room) {
    if (room == Room::SearchRoom) {
        Lock(Status::DO_FORCE);
    }
    for (const RoomFacing& f : kFacings) {
        if (f.room == room) {
            FacePlayer(f.xScale);
        }
    }
}

void Submarine(UIManager& ui) {
    GameManager& gm = GM();
    Transform* spawn = ui.nextPos.Get();
    GameObject* anchor = ui.anchorObject.Get();
    if (spawn) {
        if (anchor) {
            anchor->transform().SetPosition(spawn->position());
        }
        if (GameObject* manager = gm.FactoryManager.Get()) {
            manager->transform().SetPosition(spawn->position());
        }
    }
    auto* anchorMan = anchor ? anchor->GetComponent<anchorManagerController>() : nullptr;
    if (!anchorMan) {
        ui.world().log().Error("The submarine room has no anchor man");
        return;
    }
    anchorMan->SetSubmarin();
    gm.SetCameraTarget(anchor, 0.1f);
    anchorMan->SetInitMove();
}

void SeaGame(UIManager& ui) {
    GameManager& gm = GM();
    // BeforeRelease hides the game and its life display and shows the bottom bar first, so this
    // has to run after those lines to undo them for the sea.
    Show(gm.ShipGame, true);
    ui.SetBottomRect(false);
    Show(ui.ShipGameLife, true);
    gm.SetCameraTarget(ui.Submarin.Get(), 0.1f);
    Lock(Status::NOTING);
    GameObject* game = gm.ShipGame.Get();
    auto* ship = game ? game->GetComponent<ShipGame>() : nullptr;
    // The panels, camera and status are already set at this point; a missing script only stops the
    // missiles and the completion event.
    if (!ship) {
        ui.world().log().Error("The sea has no submarine game");
        return;
    }
    ship->isStart = true;
    ship->SetMissile();
    // One subscription however often the room is set up: the handler removes itself once.
    ship->CompleteGameEventHandler.Remove(&ui, &UIManager::UIManager_CompleteGameEventHandler);
    ship->CompleteGameEventHandler.Add(&ui, &UIManager::UIManager_CompleteGameEventHandler);
}

void Flashlight(UIManager& ui) {
    GameManager& gm = GM();
    PlayerController* player = Player();
    // Without the active wire, swimming under water leaves the flashlight alone; elsewhere it is
    // forced off and the light game is told false. With the wire, the light goes on if the switch
    // is turned on and is otherwise left as it is.
    if (gm.veskData.strEnableCopperwire != "active") {
        if (gm.roomPosition == Room::underWater) {
            if (player) {
                player->Swiming();
            }
            return;
        }
        if (player) {
            player->SetFlashLight(false);
        }
        if (GameObject* lights = ui.nPCLamptownLightGame.Get()) {
            ui.world().SendMessage(*lights, "StartLightOn", ArgValue{false});
        }
        return;
    }
    FlashLIghtOnOff* toggle = ui.FlashLIghtOnOff.Get();
    if (toggle && toggle->bTurn && player) {
        player->SetFlashLight(true);
    }
}

void School(UIManager& ui) {
    // The flag makes the talk happen once: it is cleared after the start, and a setup in another
    // room leaves it waiting.
    if (GM().roomPosition != Room::School || !ui.isSchoolFamrerFrinedConversation) {
        return;
    }
    ui.world().Context<DialogueSystem>().StartConversation(GM().isKillScholl ? "FamerFriend_KillSchool"
                                                                             : "FamerFriend_SaveSchool");
    ui.isSchoolFamrerFrinedConversation = false;
}

} // namespace

std::span<const RoomSetup::Row> RoomSetup::Rows() {
    return kRows;
}

const RoomSetup::Row* RoomSetup::Find(int id) {
    // lower_bound gives the first row with an id not below the key, which still has to be
    // compared: 4 finds row 4, 6 lands on row 9 and gives null, and 1000 reaches the end and gives
    // null.
    auto it = std::lower_bound(std::begin(kRows), std::end(kRows), id,
                               [](const Row& row, int key) { return row.id < key; });
    return it != std::end(kRows) && it->id == id ? &*it : nullptr;
}

void RoomSetup::BeforeRelease(UIManager& ui) {
    GameManager* gmp = GameManager::Instance();
    if (!gmp) {
        return;
    }
    GameManager& gm = *gmp;
    TestCodeManager* tcm = TestCodeManager::Instance();
    PlayerController* player = Player();

    Call(ui, ui.gameObject().FindChild("TimeTravelManager"), "CheckTimeTravelUI");
    ui.CheckUI();
    ui.SoundSetting();
    SetSprite(ui.Part6_BG, ui.NormalPart6);
    Show(ui.Cloud_Part6, true);
    Show(ui.StartPart6, false);
    Show(ui.Block, false);
    Show(ui.Part6_2Enmey, false);
    if (player) {
        player->SetRatationFreeze();
        player->OnlyVertical = false;
        player->bForceLeft = false;
    }
    // The duct's crawl panel too: only the vent room shows it again, and it has no close of its own.
    for (const Ref<GameObject>* o :
         {&ui.CliffGameUI, &ui.OutwallGameUI, &ui.SitGameUI, &ui.FIndEffect, &ui.VentCrawlGameUI}) {
        Show(*o, false);
    }
    Show(gm.ShipGame, false);
    if (CanvasGroup* group = ui.UIGruop.Get()) {
        group->SetAlpha(1);
    }
    Show(ui.ShipGameLife, false);
    if (tcm) {
        // The normal residents are the default; AfterRelease swaps in the fire ones once FireQuest
        // is "success".
        ShowAll(tcm->SkyTownNormalNPC, true);
        ShowAll(tcm->SkyTownNormalFireNPC, false);
    }
    ui.disableUI();
    ui.SetBottomRect(true);
    gm.SetPlayerCamera(0.5f);
    if (VirtualCamera* main = gm.virtualCamera.Get()) {
        main->gameObject().SetActive(true);
    }
    if (VirtualCamera* top = gm.virtualCamera_top.Get()) {
        top->gameObject().SetActive(false);
    }
    ui.SetPositionText(gm.roomPosition);
    Lights(gm.roomPosition);
    // At the cliff the player is neither hidden here nor shown in AfterRelease, so his visibility
    // is left to other code. In other rooms he is out of sight while he is moved.
    bool cliff = gm.roomPosition == Room::Cliff;
    if (!cliff) {
        Show(gm.Player, false);
    }
    Show(ui.SteelDoorkeeper, true);
    // nextPos is read here and by Submarine below and is cleared in AfterRelease; without it the
    // player keeps his position.
    if (Transform* spawn = ui.nextPos.Get(); spawn && gm.Player) {
        gm.Player->transform().SetPosition(spawn->position());
    }
    if (gm.roomPosition == Room::submarineroom) {
        Submarine(ui);
    }
    if (gm.roomPosition == Room::sea) {
        SeaGame(ui);
    }
    // -1 means no change of part is waiting. It is written back at once so that one request is
    // applied once.
    if (ui.m_PartPosition != -1) {
        gm.SetPart(ui.m_PartPosition);
        ui.m_PartPosition = -1;
    }
}

void RoomSetup::AfterRelease(UIManager& ui) {
    GameManager* gmp = GameManager::Instance();
    if (!gmp) {
        return;
    }
    GameManager& gm = *gmp;
    TestCodeManager* tcm = TestCodeManager::Instance();
    Show(ui.TempBG, false);
    if (gm.roomPosition != Room::Cliff) {
        Show(gm.Player, true);
    }
    // Cleared so that a setup without a new spawn point does not send the player to the old one.
    ui.nextPos = nullptr;
    Flashlight(ui);
    if (tcm) {
        ShowAll(tcm->Part3InitObjects, false);
    }
    Rain(false);
    if (Window_ArrowPointer* pointer = ui.WindowPointer.Get()) {
        Show(pointer->pointer, false);
    }
    // Before the fire residents, facing and locks below, which may override what the row has set.
    if (const Row* row = Find(gm.GameIndex)) {
        row->apply(ui);
    }
    if (tcm && gm.veskData.FireQuest == "success") {
        ShowAll(tcm->SkyTownNormalNPC, false);
        ShowAll(tcm->SkyTownNormalFireNPC, true);
    }
    FacingByRoom(gm.roomPosition);
    // Comes after FacingByRoom, so with the friend active and his conversation begun the status
    // ends as DO_SOMETHING even if the row chose DO_FORCE.
    if (GameObject* friendObject = gm.FarmFriend.Get();
        friendObject && friendObject->ActiveSelf() && gm.bStartFactoryFarmerConversation) {
        Lock(Status::DO_SOMETHING);
    }
    School(ui);
}

} // namespace vesk
