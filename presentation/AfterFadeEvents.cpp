/*
 * Carries out the story steps tied to a screen fade. BeforeRelease picks which character objects
 * are visible; AfterRelease looks up the current GameIndex in a table sorted by id, runs the
 * matching row's function, then handles talks that depend on the room or on pending flags, and
 * lastly the save notice. The rows read shared state from the GameManager singleton and reach
 * scene objects through references on it and on the UIManager, skipping those that are not set.
 */
#include "presentation/AfterFadeEvents.h"

#include "chapters/early/FactoryManagerController.h"
#include "chapters/late/BossRoom_EventPart6_2.h"
#include "chapters/late/MemroyEvent.h"
#include "chapters/late/Part6BossRoomEvent.h"
#include "chapters/late/Part6Cult.h"
#include "core/GameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/FollowObject.h"
#include "world/PlayerController.h"

#include <algorithm>
#include <string_view>

namespace vesk {

namespace {

using Room = GameManager::RoomPosition;
using Status = GameManager::GameStatus;

// Dereferences without a test, so an instance must exist; BeforeRelease and AfterRelease return
// early when there is none.
GameManager& GM() {
    return *GameManager::Instance();
}

void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) {
        g->SetActive(shown);
    }
}

// Calls a later subsystem's operation by name; nothing when the object is not set.
void Call(UIManager& ui, GameObject* target, std::string_view method, const ArgValue& arg = {}) {
    if (target) {
        ui.world().SendMessage(*target, method, arg);
    }
}

void Lock(Status status) {
    GM().gameStatus = status;
}

void ForceIdle() {
    if (PlayerController* player = GM().playerController.Get()) {
        player->SetForceIdle();
    }
}

DialogueSystem& Dialogue(UIManager& ui) {
    return ui.world().Context<DialogueSystem>();
}

// The conversation of the trigger on the character's child "NPCController", the character acting.
bool StartCharacterTalk(GameObject* character) {
    // Each step tolerates a null from the one before, so a missing character, child or trigger
    // gives false and no conversation.
    GameObject* npc = character ? character->FindChild("NPCController") : nullptr;
    auto* trigger = npc ? npc->GetComponent<ConversationTrigger>() : nullptr;
    return trigger && trigger->StartConversation(&character->transform());
}

// ---------------------------------------------------------------- rows

void Row0(UIManager& ui) {
    const std::vector<int>& endings = GM().data.EndingList;
    // An entry of 1 counts as an ending reached. An empty list also gives true here.
    bool noEnding = std::none_of(endings.begin(), endings.end(), [](int e) { return e == 1; });
    PlayerController* player = GM().playerController.Get();
    // AfterRelease hides the tutorial before running the row, so it stays visible after this fade
    // only if this condition holds.
    if (noEnding && player && player->isIdleStatus()) {
        Show(ui.DragTutorial, true);
    }
}

void Row1(UIManager& ui) {
    ScriptValue state = Dialogue(ui).GetQuestField("Part0Quest", "State");
    // get_if returns null when the field holds something other than a string, which is then
    // treated as not active.
    const std::string* text = std::get_if<std::string>(&state);
    if (text && *text == "active" && GM().roomPosition == Room::underWater) {
        ui.SetWindowTutorial(1, 0);
    }
}

void Row2(UIManager& ui) {
    // The status is set before the message is sent, so a status chosen by the receiver is not
    // overwritten here.
    Lock(Status::DO_SOMETHING);
    Show(ui.Part1Effect, true);
    Call(ui, &GM().gameObject(), "StartPart1");
}

void Row5(UIManager& ui) {
    Call(ui, &GM().gameObject(), "SetSeaWorkRoutine");
}

void Row11(UIManager& ui) {
    Call(ui, GM().warehouseManager.Get(), "MoveStart");
}

void Row17(UIManager& ui) {
    Call(ui, ui.DrinkMan.Get(), "StartDrinkmanEvent");
}

void Row25(UIManager& ui) {
    Dialogue(ui).StartConversation("SkyTownInit");
}

void Row38(UIManager&) {
    GameManager& gm = GM();
    // In the manager's own room the talk starts directly; in the machine room it also needs the
    // quest object to be active in the hierarchy. Elsewhere the row does nothing.
    if (gm.roomPosition == Room::factorymanagerroom) {
        StartCharacterTalk(gm.FactoryManager.Get());
    } else if (gm.roomPosition == Room::machineroom) {
        GameObject* manager = gm.FactoryManager.Get();
        auto* controller = manager ? manager->GetComponent<FactoryManagerController>() : nullptr;
        GameObject* quest = controller ? controller->FactoryQuestManager.Get() : nullptr;
        if (quest && quest->ActiveInHierarchy()) {
            StartCharacterTalk(gm.FactoryQuest.Get());
        }
    }
}

void Row41(UIManager& ui) {
    Call(ui, GM().FactorySickPerson.Get(), "StartSickEvent");
}

void Row42(UIManager& ui) {
    GameManager& gm = GM();
    // Sent whatever the room is; only the follow-up below depends on where the player stands.
    Call(ui, gm.FactorySickPerson.Get(), "SickEventEnd");
    if (gm.roomPosition == Room::machineroom) {
        Show(gm.FactoryManagerEvent_2, true);
        Call(ui, gm.FactoryManagerEvent_2.Get(), "EventStart");
    } else if (gm.roomPosition == Room::factorymanagerroom) {
        GameObject* manager = gm.FactoryManagerEvent_2.Get();
        // The conversation starts even without the event object, just with no actor transform.
        Dialogue(ui).StartConversation("FactoryManager3", manager ? &manager->transform() : nullptr);
    }
}

void Row402(UIManager& ui) {
    GameManager& gm = GM();
    // Starts the selection only in the factory, while no member has been chosen and PillRecipe is
    // non-zero.
    if (gm.roomPosition == Room::factory && gm.veskData.FactorySelectMemeber == "unassigned" &&
        gm.data.PillRecipe != 0) {
        Call(ui, &gm.gameObject(), "StartSelectConverstaion");
    }
}

void Row710(UIManager&) {
    Lock(Status::NOTING);
}

void Row919(UIManager& ui) {
    Show(ui.EventColider, true);
}

// ---------------------------------------------------------------- chapters 5 and 6

// Starts one of the UI manager's cut-ins.
void CutIn(UIManager& ui, Sequence (*routine)(UIManager*)) {
    ui.StartSequence(routine(&ui));
}

// Taking the routine as a template argument makes each instantiation an ordinary function of a
// UIManager, which is the form the table stores. A row that only plays a cut-in therefore needs no
// function of its own.
template <Sequence (*Routine)(UIManager*)>
void StartCutIn(UIManager& ui) {
    CutIn(ui, Routine);
}

// Sets DO_FORCE before the routine is created and started, so the sequence begins with the status
// already in place.
template <Sequence (*Routine)(UIManager*)>
void LockedCutIn(UIManager& ui) {
    Lock(Status::DO_FORCE);
    CutIn(ui, Routine);
}

void Face(GameObject* o, float xScale) {
    // The sign of x mirrors the object: 4 faces one way, -4 the other. The whole scale is
    // replaced, so any different size the object had is lost.
    if (o) {
        o->transform().localScale = {xScale, 4, 4};
    }
}

void FaceRight(GameObject* o) {
    Face(o, -4);
}

void White(GameObject* o) {
    // The object's own renderer is preferred; a child's is looked up only when there is none.
    auto* sprite = o ? o->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite && o) {
        sprite = o->GetComponentInChildren<SpriteRenderer>(true);
    }
    if (sprite) {
        sprite->color = Color::white();
    }
}

void Follows(GameObject* o, bool follows) {
    if (auto* f = o ? o->GetComponent<FollowObject>() : nullptr) {
        f->isFollow = follows;
    }
}

void MoveWall(UIManager& ui, bool enabled) {
    GameObject* cult = ui.Part6_Cult.Get();
    // The wall belongs to the cult object's script, so without that object or script there is
    // nothing to switch.
    auto* script = cult ? cult->GetComponent<Part6Cult>() : nullptr;
    if (Collider2D* wall = script ? script->MoveWall.Get() : nullptr) {
        wall->SetEnabled(enabled);
    }
}

// The ledges: the player solid, locked and facing right before the companion's cut-in.
void LedgeStart(UIManager& ui, Sequence (*routine)(UIManager*)) {
    GameObject* player = GM().Player.Get();
    // A player without a box collider skips this step but still gets the lock and the cut-in.
    if (auto* box = player ? player->GetComponent<BoxCollider2D>() : nullptr) {
        box->SetEnabled(true);
    }
    Lock(Status::DO_FORCE);
    FaceRight(player);
    CutIn(ui, routine);
}

void Row701(UIManager& ui) {
    CutIn(ui, &UIManager::Part5_1StartEvent);
}

// Also used for id 906 in the table, so a change here affects both routes.
void Row708(UIManager& ui) {
    if (GM().roomPosition != Room::ship) {
        return;
    }
    GameObject* memory = ui.memroyEvent.Get();
    if (auto* event = memory ? memory->GetComponent<MemroyEvent>() : nullptr) {
        Show(event->EffectShip, true);
        Show(event->UnderWater, false);
    }
}

void Row709(UIManager& ui) {
    LedgeStart(ui, &UIManager::CliffEventRoutine);
}

void Row718(UIManager& ui) {
    GameObject* enemy = ui.Part6_Ememy.Get();
    GameObject* cult = ui.Part6_Cult.Get();
    // Halts both pursuers, turns them opposite to FaceRight and enables the wall. Rows 719, 720
    // and 721 disable the wall again.
    Follows(enemy, false);
    Face(enemy, 4);
    Follows(cult, false);
    Face(cult, 4);
    MoveWall(ui, true);
}

void Row719(UIManager& ui) {
    GameManager& gm = GM();
    // Either entry may be null; FaceRight and White both test for it.
    for (GameObject* o : {ui.Part6_Cult.Get(), ui.Part6_Ememy.Get()}) {
        FaceRight(o);
        White(o);
    }
    MoveWall(ui, false);
    // The turning and the wall apply in any room, but the gatekeeper's cut-in needs the steel door
    // room and a gatekeeper not yet marked dead. The camera is aimed at him before the sequence
    // starts.
    if (gm.roomPosition == Room::Part6_steeldoor && !gm.data.isDeadGateKeeper) {
        gm.SetCameraTarget(ui.Part6_SteelDoorMan.Get(), 2);
        CutIn(ui, &UIManager::EventRoutine_GateKeeper);
    }
}

void Row720(UIManager& ui) {
    FaceRight(ui.Part6_Cult.Get());
    FaceRight(ui.Part6_Ememy.Get());
    MoveWall(ui, false);
}

// The player is turned along with the two others here, and the boss event starts last, once the
// facing and the wall are set.
void Row721(UIManager& ui) {
    for (GameObject* o : {ui.Part6_Cult.Get(), ui.Part6_Ememy.Get(), GM().Player.Get()}) {
        FaceRight(o);
    }
    MoveWall(ui, false);
    GameObject* boss = ui.BossRoomEvent.Get();
    if (auto* event = boss ? boss->GetComponent<Part6BossRoomEvent>() : nullptr) {
        event->StartEvent();
    }
}

void HardwareFollower(UIManager& ui, bool on) {
    GameObject* hardware = ui.Part5_2Hardware.Get();
    if (auto* f = hardware ? hardware->GetComponent<FollowObject>() : nullptr) {
        // The component's enabled state and its isFollow flag are switched together, so the two
        // cannot disagree after this call.
        f->SetEnabled(on);
        f->isFollow = on;
    }
}

void Row900(UIManager& ui) {
    // Following is turned off before the cut-in starts; row 902 turns it back on.
    HardwareFollower(ui, false);
    CutIn(ui, &UIManager::Part5_2StartEvent);
}

void Row902(UIManager& ui) {
    HardwareFollower(ui, true);
}

void Row907(UIManager& ui) {
    LedgeStart(ui, &UIManager::CliffEventRoutine2);
}

void Row918(UIManager& ui) {
    GameManager& gm = GM();
    // Same pattern as row 719, but the flag tested is isBindGateKeeper and no facing or wall is
    // touched.
    if (gm.roomPosition == Room::Part6_steeldoor && !gm.data.isBindGateKeeper) {
        gm.SetCameraTarget(ui.Part6_2SteelDoorMan.Get(), 2);
        CutIn(ui, &UIManager::EventRoutine_GateKeeper_6_2);
    }
}

void Row920(UIManager& ui) {
    GameManager& gm = GM();
    // The status, camera and facing are set first, so the boss event starts from a prepared scene.
    Lock(Status::DO_FORCE);
    gm.SetCameraTarget(ui.Part6_2Hardware.Get(), 0.2f);
    for (GameObject* o : {ui.Part6_2Hardware.Get(), ui.Part6_2LamptownManager.Get(), gm.Player.Get()}) {
        FaceRight(o);
    }
    GameObject* boss = ui.BossRoomEvent6_2.Get();
    if (auto* event = boss ? boss->GetComponent<BossRoom_EventPart6_2>() : nullptr) {
        event->StartEvent();
    }
}

// Must stay in ascending order of id, because Find does a binary search and could miss a row that
// is out of place. An id with no row is allowed and simply has no action.
constexpr AfterFadeEvents::Row kRows[] = {
    {0, &Row0},
    {1, &Row1},
    {2, &Row2},
    {5, &Row5},
    {11, &Row11},
    {17, &Row17},
    {25, &Row25},
    {38, &Row38},
    {41, &Row41},
    {42, &Row42},
    {402, &Row402},
    // route A
    {701, &Row701},
    {702, &StartCutIn<&UIManager::Part5_1PartyRoomEvent>},
    {706, &StartCutIn<&UIManager::Part5_prisonEvent>},
    {708, &Row708},
    {709, &Row709},
    {710, &Row710},
    {711, &StartCutIn<&UIManager::KitchenEventRoutine>},
    {718, &Row718},
    {719, &Row719},
    {720, &Row720},
    {721, &Row721},
    // route B
    {900, &Row900},
    {901, &StartCutIn<&UIManager::Part5_2PartyRoomEvent>},
    {902, &Row902},
    {904, &StartCutIn<&UIManager::Part5_2prisonEvent>},
    {906, &Row708},
    {907, &Row907},
    {909, &StartCutIn<&UIManager::KitchenEventRoutine2>},
    {910, &LockedCutIn<&UIManager::Part6_2StartRoutine>},
    {911, &LockedCutIn<&UIManager::Part6_2SewerStartRoutine>},
    {912, &LockedCutIn<&UIManager::Part6_2LadderEvent>},
    {913, &LockedCutIn<&UIManager::Part6_2LadderEvent_Night>},
    {914, &LockedCutIn<&UIManager::Part6_2Hallway_1>},
    {916, &LockedCutIn<&UIManager::Part6_2Hallway_2>},
    {918, &Row918},
    {919, &Row919},
    {920, &Row920},
};

// ---------------------------------------------------------------- room talks

void FactoryFarmFriend() {
    GameManager& gm = GM();
    GameObject* farmFriend = gm.FarmFriend.Get();
    // The flag is left set while the friend is absent or inactive, so the talk waits for a later
    // fade.
    if (!farmFriend || !farmFriend->ActiveSelf() || !gm.bStartFactoryFarmerConversation) {
        return;
    }
    StartCharacterTalk(farmFriend);
    // Cleared whether or not the conversation could start, since the result above is ignored; the
    // sound plays in both cases too.
    gm.bStartFactoryFarmerConversation = false;
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::Suprise);
    }
}

void EmergencyRoom(UIManager& ui) {
    // The index works as a one-time request: 2 asks for the escape talk, 1 for the noting talk,
    // and it goes back to 0 once handled. With 2 it is reset even when no trigger is set.
    if (ui.EmergencyRoomIndex == 2) {
        if (ConversationTrigger* trigger = ui.EscapeConversation.Get()) {
            trigger->StartConversation(&trigger->transform());
        }
        ForceIdle();
        ui.EmergencyRoomIndex = 0;
    } else if (ui.EmergencyRoomIndex == 1) {
        ForceIdle();
        Dialogue(ui).StartConversation("EmergencyNoting");
        ui.EmergencyRoomIndex = 0;
    }
}

} // namespace

std::span<const AfterFadeEvents::Row> AfterFadeEvents::Rows() {
    return kRows;
}

const AfterFadeEvents::Row* AfterFadeEvents::Find(int id) {
    // lower_bound gives the first row whose id is not below the key, so the id must still be
    // compared. Looking for 403 lands on 701 and returns null; looking for 921 reaches the end,
    // which is tested before the dereference.
    auto it = std::lower_bound(std::begin(kRows), std::end(kRows), id,
                               [](const Row& row, int key) { return row.id < key; });
    return it != std::end(kRows) && it->id == id ? &*it : nullptr;
}

void AfterFadeEvents::CheckFactoryLamptownManager(UIManager& ui) {
    GameManager& gm = GM();
    // All four conditions must hold for the event version. The two objects get opposite states, so
    // when both are set exactly one is activated.
    bool eventVersion = gm.data.memoryCard_7 == 0 && gm.data.Lamptownbrooch == 1 &&
                        gm.veskData.FactorydoctorQuest == "success" &&
                        gm.veskData.FactorySelectMemeber == "unassigned";
    Show(ui.FactoryLampTownManager, !eventVersion);
    Show(ui.FactoryLampTownManagerEvent, eventVersion);
}

void AfterFadeEvents::BeforeRelease(UIManager& ui) {
    if (!GameManager::Instance()) {
        return;
    }
    CheckFactoryLamptownManager(ui);
    Show(ui.SickConversation, false);
}

void AfterFadeEvents::AfterRelease(UIManager& ui) {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        // Counts as the first fade even without a game manager, so the next call is already
        // treated as a later one.
        ui.bInitload = true;
        return;
    }
    // Must come before the row runs, because row 0 may show the tutorial again.
    Show(ui.DragTutorial, false);
    // This range takes in the rows up to 402 and leaves out those from 701 on.
    if (gm->GameIndex <= 500) {
        Call(ui, gm->FactoryManager.Get(), "SetPosition", ArgValue{true});
    }
    if (const Row* row = Find(gm->GameIndex)) {
        row->apply(ui);
    }
    if (gm->roomPosition == Room::Chapel) {
        Call(ui, gm->ChapelMaster.Get(), "SetStartData");
        if (SoundsManager* sounds = SoundsManager::Instance()) {
            sounds->PlaySoundsFx(SoundsManager::SoundsType::Church);
        }
    }
    FactoryFarmFriend();
    EmergencyRoom(ui);
    // The first fade after loading is the start-up restore's: its notice is dropped.
    if (ui.bInitload && gm->saveInit) {
        ui.SetSaveUI();
    } else {
        gm->saveInit = false;
    }
    // Set after the test above; setting it earlier would let the first fade show the notice.
    ui.bInitload = true;
}

} // namespace vesk
