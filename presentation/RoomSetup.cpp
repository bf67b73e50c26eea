#include "presentation/RoomSetup.h"

#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/CameraFilters.h"
#include "platform/render/Renderers.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/CameraEffectController.h"
#include "presentation/FlashLIghtOnOff.h"
#include "presentation/UIManager.h"
#include "presentation/Window_ArrowPointer.h"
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

void Lock(Status status) {
    GM().gameStatus = status;
}

void FacePlayer(float xScale) {
    if (GameObject* p = GM().Player.Get()) {
        p->transform().localScale = {xScale, 4, 4};
    }
}

void FaceRight() {
    FacePlayer(-4);
}

void SetRoom(Room room) {
    GM().roomPosition = room;
}

void Rain(bool on) {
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
    if (NoEndingSeen() && player && player->isIdleStatus()) {
        Show(ui.DragTutorial, true);
    }
}

void Row1(UIManager& ui) {
    FaceRight();
    ui.SetBottomRect(false);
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
    if (VirtualCamera* main = gm.virtualCamera.Get()) {
        main->gameObject().SetActive(false);
    }
    if (VirtualCamera* top = gm.virtualCamera_top.Get()) {
        top->gameObject().SetActive(true);
    }
    if (PlayerController* player = Player()) {
        player->SetCrawlIdle();
    }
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
        ShowAll(tcm->Part3InitObjects, true);
    }
}

void Row38(UIManager& ui) {
    GameManager& gm = GM();
    if (gm.roomPosition == Room::machineroom) {
        FaceRight();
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

constexpr RoomSetup::Row kRows[] = {
    {0, &Row0},   {1, &Row1},   {2, &Row2},   {3, &Row3},     {4, &Row3},     {5, &Row5},
    {9, &Row9},   {10, &Row10}, {11, &Row11}, {12, &Row12},   {17, &Row17},   {20, &Row20},
    {25, &Row25}, {38, &Row38}, {42, &Row42}, {402, &Row402}, {504, &Row504},
};

// ---------------------------------------------------------------- common steps

bool LightsOff(Room room) {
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

constexpr RoomFacing kFacings[] = {
    {Room::hardwareStore, 4},    {Room::Chapel, -4},         {Room::factorymanagerroom, 4},
    {Room::restroom, 4},         {Room::mainfactoryroom, 4}, {Room::submarineroom, 4},
    {Room::wheelhouse, 4},       {Room::SearchRoom, -4},     {Room::seawork, -4},
    {Room::pharmacy, -4},        {Room::machineroom, -4},    {Room::powerroom, -4},
    {Room::anchoroom, -4},       {Room::emergencyarea, -4},  {Room::Kitchen, -4},
    {Room::residentialarea, -4}, {Room::hallway_3, -4},      {Room::hallway_4, -4},
};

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

void SetSprite(const Ref<GameObject>& o, const std::string& sprite) {
    if (GameObject* g = o.Get()) {
        if (auto* r = g->GetComponent<SpriteRenderer>()) {
            r->sprite = sprite;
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
    Call(ui, anchor, "SetSubmarin");
    gm.SetCameraTarget(anchor, 0.1f);
    Call(ui, anchor, "SetInitMove");
}

void ShipGame(UIManager& ui) {
    GameManager& gm = GM();
    Show(gm.ShipGame, true);
    ui.SetBottomRect(false);
    Show(ui.ShipGameLife, true);
    gm.SetCameraTarget(ui.Submarin.Get(), 0.1f);
    Lock(Status::NOTING);
    // The ship game's start flag is set by its own SetMissile until the game is built.
    Call(ui, gm.ShipGame.Get(), "SetMissile");
}

void Flashlight(UIManager& ui) {
    GameManager& gm = GM();
    PlayerController* player = Player();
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
    for (const Ref<GameObject>* o : {&ui.CliffGameUI, &ui.OutwallGameUI, &ui.SitGameUI, &ui.FIndEffect}) {
        Show(*o, false);
    }
    Show(gm.ShipGame, false);
    if (CanvasGroup* group = ui.UIGruop.Get()) {
        group->SetAlpha(1);
    }
    Show(ui.ShipGameLife, false);
    if (tcm) {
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
    bool cliff = gm.roomPosition == Room::Cliff;
    if (!cliff) {
        Show(gm.Player, false);
    }
    Show(ui.SteelDoorkeeper, true);
    if (Transform* spawn = ui.nextPos.Get(); spawn && gm.Player) {
        gm.Player->transform().SetPosition(spawn->position());
    }
    if (gm.roomPosition == Room::submarineroom) {
        Submarine(ui);
    }
    if (gm.roomPosition == Room::sea) {
        ShipGame(ui);
    }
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
    ui.nextPos = nullptr;
    Flashlight(ui);
    if (tcm) {
        ShowAll(tcm->Part3InitObjects, false);
    }
    Rain(false);
    if (Window_ArrowPointer* pointer = ui.WindowPointer.Get()) {
        Show(pointer->pointer, false);
    }
    if (const Row* row = Find(gm.GameIndex)) {
        row->apply(ui);
    }
    if (tcm && gm.veskData.FireQuest == "success") {
        ShowAll(tcm->SkyTownNormalNPC, false);
        ShowAll(tcm->SkyTownNormalFireNPC, true);
    }
    FacingByRoom(gm.roomPosition);
    if (GameObject* friendObject = gm.FarmFriend.Get();
        friendObject && friendObject->ActiveSelf() && gm.bStartFactoryFarmerConversation) {
        Lock(Status::DO_SOMETHING);
    }
    School(ui);
}

} // namespace vesk
