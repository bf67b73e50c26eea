#include "presentation/AfterFadeEvents.h"

#include "core/GameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

#include <algorithm>
#include <string_view>

namespace vesk {

namespace {

using Room = GameManager::RoomPosition;
using Status = GameManager::GameStatus;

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
    GameObject* npc = character ? character->FindChild("NPCController") : nullptr;
    auto* trigger = npc ? npc->GetComponent<ConversationTrigger>() : nullptr;
    return trigger && trigger->StartConversation(&character->transform());
}

// ---------------------------------------------------------------- rows

void Row0(UIManager& ui) {
    const std::vector<int>& endings = GM().data.EndingList;
    bool noEnding = std::none_of(endings.begin(), endings.end(), [](int e) { return e == 1; });
    PlayerController* player = GM().playerController.Get();
    if (noEnding && player && player->isIdleStatus()) {
        Show(ui.DragTutorial, true);
    }
}

void Row1(UIManager& ui) {
    ScriptValue state = Dialogue(ui).GetQuestField("Part0Quest", "State");
    const std::string* text = std::get_if<std::string>(&state);
    if (text && *text == "active" && GM().roomPosition == Room::underWater) {
        ui.SetWindowTutorial(1, 0);
    }
}

void Row2(UIManager& ui) {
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
    if (gm.roomPosition == Room::factorymanagerroom) {
        StartCharacterTalk(gm.FactoryManager.Get());
    }
}

void Row41(UIManager& ui) {
    Call(ui, GM().FactorySickPerson.Get(), "StartSickEvent");
}

void Row42(UIManager& ui) {
    GameManager& gm = GM();
    Call(ui, gm.FactorySickPerson.Get(), "SickEventEnd");
    if (gm.roomPosition == Room::machineroom) {
        Show(gm.FactoryManagerEvent_2, true);
        Call(ui, gm.FactoryManagerEvent_2.Get(), "EventStart");
    } else if (gm.roomPosition == Room::factorymanagerroom) {
        GameObject* manager = gm.FactoryManagerEvent_2.Get();
        Dialogue(ui).StartConversation("FactoryManager3", manager ? &manager->transform() : nullptr);
    }
}

void Row402(UIManager& ui) {
    GameManager& gm = GM();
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

constexpr AfterFadeEvents::Row kRows[] = {
    {0, &Row0},   {1, &Row1},   {2, &Row2},   {5, &Row5},     {11, &Row11},   {17, &Row17},   {25, &Row25},
    {38, &Row38}, {41, &Row41}, {42, &Row42}, {402, &Row402}, {710, &Row710}, {919, &Row919},
};

// ---------------------------------------------------------------- room talks

void FactoryFarmFriend() {
    GameManager& gm = GM();
    GameObject* farmFriend = gm.FarmFriend.Get();
    if (!farmFriend || !farmFriend->ActiveSelf() || !gm.bStartFactoryFarmerConversation) {
        return;
    }
    StartCharacterTalk(farmFriend);
    gm.bStartFactoryFarmerConversation = false;
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::Suprise);
    }
}

void EmergencyRoom(UIManager& ui) {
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
    auto it = std::lower_bound(std::begin(kRows), std::end(kRows), id,
                               [](const Row& row, int key) { return row.id < key; });
    return it != std::end(kRows) && it->id == id ? &*it : nullptr;
}

void AfterFadeEvents::CheckFactoryLamptownManager(UIManager& ui) {
    GameManager& gm = GM();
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
        ui.bInitload = true;
        return;
    }
    Show(ui.DragTutorial, false);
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
    ui.bInitload = true;
}

} // namespace vesk
