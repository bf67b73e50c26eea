/*
 * Moves a game to a chosen story milestone by writing progress into the GameManager's two records
 * and the dialogue system's variables and quest states. Single steps mark visited rooms, set
 * tutorial stages, store an item or quest state, save, and tell the player through a notice or an
 * item popup. The chapter presets for parts 2 to 4 are built from such steps, called without
 * popups, followed by direct writes that override what the steps left. Steps that pause the
 * conversation attach a close handler, which resumes it once the last queued popup has closed. The
 * last function registers the steps and presets by name, so they can be reached from outside C++.
 */
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/PlatformServices.h"
#include "presentation/CameraEffectController.h"
#include "presentation/FlashLIghtOnOff.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/QuestCheckerController.h"

#include <initializer_list>

namespace vesk {

namespace {

using Item = languageController::ObjectName;
using Handler = void (TestCodeManager::*)();

// Looked up afresh on each call and may be null. Helpers that only set flags or save test for that
// and do nothing, while Rec() and DataRecord() need a live manager.
GameManager* GM() {
    return GameManager::Instance();
}

DialogueSystem& Dialogue(TestCodeManager& t) {
    return t.world().Context<DialogueSystem>();
}

// Only ever adds marks: a listed room becomes 1 and an unlisted one keeps its value, so steps can
// run in any order or repeat without losing rooms.
void Rooms(std::initializer_list<int> rooms) {
    GameManager* gm = GM();
    if (!gm) {
        return;
    }
    for (int r : rooms) {
        // The sign test comes before the cast, since a negative number cast to size_t would turn
        // huge. A room past the end is skipped rather than growing the list: with 20 entries, {18,
        // 54} marks 18 and drops 54.
        if (r >= 0 && static_cast<size_t>(r) < gm->RoomCome.size()) {
            gm->RoomCome[static_cast<size_t>(r)] = 1;
        }
    }
}

// Overwrites all three stages, even with a lower number. A step calling Stages(2, 0, 2) puts a
// BagTutorial of 2 back to 0, which callers that want another value must correct afterwards.
void Stages(int drone, int bag, int card) {
    if (GameManager* gm = GM()) {
        gm->DroneTutorial = drone;
        gm->BagTutorial = bag;
        gm->MemoryCardTutorial = card;
    }
}

// The usual marks of Part 2's milestones.
void Part2Marks() {
    Rooms({2, 3, 4, 5, 6, 7});
    Stages(2, 0, 2);
}

// The same stages as Part2Marks, with room 9 added.
void Part2MarksWithChapel() {
    Rooms({2, 3, 4, 5, 6, 7, 9});
    Stages(2, 0, 2);
}

void EscapeRooms() {
    Rooms({21, 22, 20, 24, 26, 27});
}

// Returns a reference into the live manager, so a write changes the running game at once but
// reaches storage only with a later save. Requires that the GameManager exists.
VeskData& Rec() {
    return GM()->veskData;
}

// The second record, with the same precondition as Rec(). Item counts such as passes, brooches and
// pills are held here, while most quest state strings are in veskData.
GameManager::Data& DataRecord() {
    return GM()->data;
}

void SaveVesk() {
    if (GameManager* gm = GM()) {
        gm->SaveVeskData();
    }
}

void SaveAll() {
    if (GameManager* gm = GM()) {
        gm->SaveData();
    }
}

// Silent while the code manager's restoring flag is set, so steps run during a restore do not
// raise a notice each. With no code manager at all, the notice is still shown.
void Notice() {
    if (TestCodeManager* tcm = TestCodeManager::Instance(); tcm && tcm->restoring) {
        return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetSaveUI();
    }
}

void Guide() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->CheckQuestGuide();
    }
}

void SaveInit() {
    if (GameManager* gm = GM()) {
        gm->saveInit = true;
    }
}

// Null when either the manager or its camera controller is missing. Popup, Attach and
// MorePopupsFollow all go through here, so without a controller no popup opens and no close
// handler is attached.
CameraEffectController* Effects() {
    GameManager* gm = GM();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

void Popup(Item item) {
    if (CameraEffectController* fx = Effects()) {
        fx->SetCompleteGameUI(item);
    }
}

void Banner(QuestCheckerController::CheckerType type) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetquestUpdate(type);
    }
}

// Does nothing when the UI or the light game object is gone. The direction is carried by the
// message name; the argument is false in both cases.
void LampTownLights(TestCodeManager& t, bool on) {
    UIManager* ui = UIManager::Instance();
    if (GameObject* lights = ui ? ui->nPCLamptownLightGame.Get() : nullptr) {
        t.world().SendMessage(*lights, on ? "StartLightOn" : "StartLightOff", ArgValue{false});
    }
}

void SetVar(TestCodeManager& t, const char* name, ScriptValue value) {
    Dialogue(t).SetVariable(name, value);
}

void SetQuest(TestCodeManager& t, const char* name, const std::string& state) {
    Dialogue(t).SetQuestState(name, state);
}

// Also zeroes slpeepingJuice, Juice and isChoiceMember, so a caller that hands one of these over
// must set it after this call.
void ClearPills() {
    GameManager::Data& d = DataRecord();
    d.sleepingpill = 0;
    d.FactoryPill = 0;
    d.PillRecipe = 0;
    d.isChoiceMember = 0;
    d.Juice = 0;
    d.slpeepingJuice = 0;
}

void Pause(TestCodeManager& t) {
    Dialogue(t).Pause();
}

// For the close of the last popup asked for: the handler detaches itself then. Attached once, so
// two popups in one step do not run it twice.
void Attach(TestCodeManager& t, Handler handler) {
    if (CameraEffectController* fx = Effects()) {
        fx->OnCloseCompleteUIEventHandler.Remove(&t, handler);
        fx->OnCloseCompleteUIEventHandler.Add(&t, handler);
    }
}

// True while another popup is still to open: a close handler waits for the last one.
bool MorePopupsFollow() {
    CameraEffectController* fx = Effects();
    return fx != nullptr && fx->PendingPopups() > 0;
}

// A found item: with bInit the popup pauses the conversation and the notice follows the next fade;
// without, the notice shows at once. The quest record is saved either way.
static void AnnounceItemThenSave(TestCodeManager& t, Item item, bool bInit) {
    if (bInit) {
        Pause(t);
        Popup(item);
        SaveVesk();
        Attach(t, &TestCodeManager::CloseResume);
        SaveInit();
    } else {
        Notice();
        SaveVesk();
    }
}

} // namespace

// ---------------------------------------------------------------- popups

void TestCodeManager::CloseResume() {
    // Returning here leaves the handler attached, so it runs again at the next close. With two
    // popups queued, the first close finds one pending and returns; the second finds none,
    // detaches and resumes.
    if (MorePopupsFollow()) {
        return;
    }
    if (CameraEffectController* fx = Effects()) {
        // Detached before resuming, so that a later popup which never paused the conversation does
        // not trigger an unpause when it closes.
        fx->OnCloseCompleteUIEventHandler.Remove(this, &TestCodeManager::CloseResume);
    }
    Dialogue(*this).Unpause();
}

// Works as CloseResume does, but shows the notice after the conversation has resumed, for items
// whose notice should not wait for a fade.
void TestCodeManager::CloseResumeNotice() {
    if (MorePopupsFollow()) {
        return;
    }
    if (CameraEffectController* fx = Effects()) {
        fx->OnCloseCompleteUIEventHandler.Remove(this, &TestCodeManager::CloseResumeNotice);
    }
    Dialogue(*this).Unpause();
    Notice();
}

// Has two endings, chosen by bagTutorial, which getChurchPass sets. The flag is read only when the
// last popup has closed.
void TestCodeManager::CloseBagTutorial() {
    if (MorePopupsFollow()) {
        return;
    }
    if (CameraEffectController* fx = Effects()) {
        fx->OnCloseCompleteUIEventHandler.Remove(this, &TestCodeManager::CloseBagTutorial);
    }
    // No bag tutorial is due, so this behaves like CloseResume. On the other path the conversation
    // is deliberately left paused.
    if (!bagTutorial) {
        Dialogue(*this).Unpause();
        return;
    }
    // The bag resumes the conversation when it closes.
    if (GameManager* gm = GM()) {
        gm->CheckBagTutorial();
    }
    if (UIManager* ui = UIManager::Instance(); ui && ui->BlockEmpty) {
        ui->BlockEmpty->SetActive(true);
    }
    // Cleared so that the tutorial opens once per request; a later close through this handler
    // takes the plain resume path.
    bagTutorial = false;
}

// ---------------------------------------------------------------- presets

void TestCodeManager::SetPart1() {
    // Unlike the later presets, this one calls no milestone steps and writes its values directly.
    // It leaves BagTutorial as it was.
    Record("SetPart1");
    Rooms({2, 3, 4, 6});
    if (GameManager* gm = GM()) {
        gm->DroneTutorial = 2;
        gm->MemoryCardTutorial = 2;
    }
    if (GameObject* o = RoomOldMan.Get()) {
        o->SetActive(false);
    }
    if (GameObject* o = SeaWorkManager.Get()) {
        o->SetActive(false);
    }
    // These values go to the dialogue system only; no game record is changed by them here.
    SetVar(*this, "oldManIndex", 7);
    for (const char* flag : {"isBed", "isRoomDoor", "isShelf"}) {
        SetVar(*this, flag, false);
    }
    for (const char* item : {"leverQuestItem_1", "leverQuestItem_2", "leverQuestItem_3"}) {
        SetVar(*this, item, 1);
    }
    SetQuest(*this, "part1MainQuest", "success");
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetTempBG();
    }
}

void TestCodeManager::SetPart2() {
    Record("SetPart2");
    // Later steps list fewer rooms, which is harmless because marks are never removed.
    Rooms({2, 3, 4, 5, 6, 7, 8, 9, 10});
    Rec().strManagerQuset = "success";
    getSpeacialSeaweed();
    SetManagerQuestComplete();
    EndCopperWire();
    // False skips the popup and the pause, here and in the two pass calls below. A preset has no
    // player closing popups, so a paused conversation would stay paused.
    MakeDrinkComplete(false);
    SetVar(*this, "warehouseManagerIndex", 2);
    SetQuest(*this, "PupOwnerQuest", "success");
    // From here each quest state is written to the record first and then copied from it to the
    // dialogue system, so both hold the same string.
    VeskData& v = Rec();
    v.strSteeldoorPasswordQuest = "success";
    SetQuest(*this, "steeldoorPasswardQuest", v.strSteeldoorPasswordQuest);
    v.strCoinQuest = "success";
    SetQuest(*this, "CoinQuest", v.strCoinQuest);
    v.Part2PasswordQuest = "success";
    SetQuest(*this, "Part2PasswordQuest", v.Part2PasswordQuest);
    v.part2_subQuest = "active";
    SetQuest(*this, "part2_subQuest", v.part2_subQuest);
    getChurchPass(false);
    getFarmPass(false);
    Rec().steelKeeperPos = false;
    Rec().SpeacialSeaweedQuest = "success";
    if (GameManager* gm = GM()) {
        // The manager is moved only when both he and the target position exist. The scale of -4 on
        // x against 4 on y mirrors him horizontally without changing his size.
        if (GameObject* manager = gm->warehouseManager.Get(); manager && warehouseMangerNextPos) {
            manager->transform().SetPosition(warehouseMangerNextPos->position());
            manager->transform().localScale = {-4, 4, 4};
        }
        gm->SetSeaworkAnim(true, false);
        // Must stay after the steps above: they go through Stages(2, 0, 2) and leave BagTutorial
        // at 0, which this raises to 2.
        gm->DroneTutorial = 2;
        gm->BagTutorial = 2;
        gm->MemoryCardTutorial = 2;
    }
}

void TestCodeManager::SetPart3() {
    Record("SetPart3");
    Rooms({11, 15, 16, 12, 13, 5, 17, 18, 54});
    // Has to run before the Accesscard line below, because it sets the card to 1 unconditionally.
    mainAccesscardGet(false);
    VeskData& v = Rec();
    GameManager::Data& d = DataRecord();
    v.fruitQuest = "success";
    v.fruitCount = 5;
    v.fullTimeFamerQuest = "success";
    d.wateringCan = 1;
    // Decides whether the card is still in the bag. If deliveryManQuest is "grantable" or
    // "success" the card has been handed over, so the 1 just set becomes 0; with any other state,
    // such as "active", it stays 1.
    d.Accesscard = (v.deliveryManQuest == "grantable" || v.deliveryManQuest == "success") ? 0 : 1;
    d.FarmPass = 1;
    v.AccesscardQuest = "success";
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->StopSoundsFx(SoundsManager::SoundsType::cctv);
    }
    d.Map = 1;
    v.FireQuest = "success";
    if (GameManager* gm = GM()) {
        gm->DroneTutorial = 2;
        gm->BagTutorial = 2;
    }
}

void TestCodeManager::SetPart4() {
    Record("SetPart4");
    Rooms({19, 22, 20, 24, 26, 27});
    // Gives the factory brooch quietly. The engineer brooch is set by hand below, in both the
    // record and the dialogue variable, instead of through GetEngineerBrooch, which would mark
    // other rooms.
    factorybrooch(false);
    GameManager::Data& d = DataRecord();
    VeskData& v = Rec();
    d.engineerBrooch = 1;
    SetVar(*this, "engineerBrooch", 1);
    d.isEscapeShip = -1;
    d.RingerGameSuccess = false;
    // Pointers are listed so that the loop assigns to the record's own strings; a list of plain
    // strings would only change copies.
    for (std::string* q :
         {&v.deliveryManQuest, &v.FactoryManagerQuest, &v.FactorydoctorQuest, &v.EngineerComputerQuest,
          &v.FactoryEscapeQuest, &v.FactoryGetPill, &v.FactorySelectMemeber}) {
        *q = "success";
    }
    // The card went to the guard with the delivery, as the chapter-3 preset has it for a delivered
    // quest; without this a preset run over a fresh record would leave the card in the bag.
    d.Accesscard = 0;
    v.EscapeNumber = 0;
    d.sleepingpill = 0;
    v.Part5_1EventCount = 0;
    if (GameManager* gm = GM()) {
        gm->DroneTutorial = 2;
        gm->BagTutorial = 2;
    }
}

// ---------------------------------------------------------------- Part 1 and Part 2 steps

void TestCodeManager::CompleteSeaWeedGet_5() {
    Rooms({2, 3, 4});
    SetVar(*this, "seaweedCount", 5);
}

// The same three items are recorded twice: as dialogue variables for conversations and as spoon,
// stringline and Brokenparts in the saved data. The bool is ignored.
void TestCodeManager::Part1GetItem(bool) {
    Rooms({2, 3, 4});
    Stages(2, 0, 2);
    for (const char* item : {"leverQuestItem_1", "leverQuestItem_2", "leverQuestItem_3"}) {
        SetVar(*this, item, 1);
    }
    GameManager::Data& d = DataRecord();
    d.spoon = d.stringline = d.Brokenparts = 1;
    SaveAll();
}

// Puts the warehouse manager's quest in progress, where SetManagerQuestComplete ends it. The
// record is changed and saved before CheckDialogueData is called.
void TestCodeManager::WarehouseManagerGetQuestSaver() {
    Record("WarehouseManagerGetQuestSaver");
    Part2Marks();
    GM()->GameIndex = 13;
    SetVar(*this, "warehouseManagerIndex", 2);
    Rec().strManagerQuset = "active";
    SaveAll();
    CheckDialogueData();
}

// Here a false bUI means no popup and no notice, whereas in the item steps false replaces the
// popup with a notice. The popup does not pause the conversation, so no close handler is needed.
void TestCodeManager::DeliveryQuestComplete_NPC1(bool bUI) {
    Part2Marks();
    Rec().delivery_NPC1 = 1;
    SaveVesk();
    if (bUI) {
        Popup(Item::drinkMake);
        Notice();
    }
    CheckDialogueData();
}

void TestCodeManager::DeliveryQuestComplete_NPCVarietyStore(bool bUI) {
    Part2Marks();
    Rec().delivery_varietystore = 1;
    SaveVesk();
    CheckDialogueData();
    if (bUI) {
        Popup(Item::drinkMake);
        Notice();
    }
}

void TestCodeManager::GetSeaweedJuice() {
    Record("GetSeaweedJuice");
    Part2Marks();
    Rec().ManagerQuestItem_SeeweedJuice = 1;
    SaveVesk();
    CheckDialogueData();
    Notice();
}

// Jumps to the end of the chess quest in one go: the quest state, the seaweed and the chess index
// are all set, so neither StartChessQuest nor GetChess has to run first.
void TestCodeManager::getSpeacialSeaweed() {
    Part2Marks();
    VeskData& v = Rec();
    v.strEnableChessQuest = "success";
    v.PopOwnerQuest_SpeacialSeaweed = 1;
    v.ChessQuestIndex = 1;
    SaveVesk();
    CheckDialogueData();
    Guide();
    Notice();
}

void TestCodeManager::getBolt() {
    Rooms({9, 2, 3, 4, 6, 5, 7});
    Stages(2, 0, 2);
    Rec().ManagerQuestItem_Bolt = 1;
    SaveVesk();
    CheckDialogueData();
    Notice();
}

void TestCodeManager::GetRaido() {
    Part2Marks();
    Rec().ManagerQuestItem_Radio = 1;
    SaveVesk();
    CheckDialogueData();
    Notice();
}

// Grants all three items the manager asked for together with the success state, so a jump straight
// here does not leave a finished quest with missing items.
void TestCodeManager::SetManagerQuestComplete() {
    Part2MarksWithChapel();
    VeskData& v = Rec();
    v.ManagerQuestItem_Radio = v.ManagerQuestItem_Bolt = v.ManagerQuestItem_SeeweedJuice = 1;
    v.strManagerQuset = "success";
    SaveVesk();
    CheckDialogueData();
    Guide();
    Notice();
}

void TestCodeManager::StartChessQuest() {
    Part2MarksWithChapel();
    // The reset has to precede the writes below, or it could wipe them. The manager's quest is set
    // back to "active" afterwards, since the chess quest is played while it is in progress.
    if (isResetQuestData) {
        GM()->ResetQuestData();
        Rec().strManagerQuset = "active";
    }
    Rec().strEnableChessQuest = "active";
    // Reuses the whole step, including its save and notice, so the juice is in hand when the chess
    // quest starts.
    GetSeaweedJuice();
    Rec().SpeacialSeaweedQuest = "active";
    CheckDialogueData();
    SaveVesk();
    Guide();
    Notice();
}

void TestCodeManager::GetChess() {
    Part2MarksWithChapel();
    Rec().ChessQuestIndex = 1;
    SaveVesk();
    CheckDialogueData();
    Notice();
}

void TestCodeManager::StartCopperWire() {
    Part2MarksWithChapel();
    Rec().strEnableCopperwire = "active";
    SaveVesk();
    CheckDialogueData();
    Guide();
    if (UIManager* ui = UIManager::Instance()) {
        ui->disableUI();
    }
    LampTownLights(*this, false);
    // Set after the first save, hence the second save below, which stores the index of 0 along
    // with the active quest.
    Rec().CopperWireIndex = 0;
    SaveVesk();
    Notice();
}

void TestCodeManager::GetCopper() {
    Part2MarksWithChapel();
    Rec().CopperWireIndex = 1;
    SaveVesk();
    CheckDialogueData();
    Notice();
}

// Undoes what StartCopperWire set up: the town lights come back on and the flashlight goes off. It
// also sets CopperWireIndex to 1, so GetCopper need not have run.
void TestCodeManager::EndCopperWire() {
    Part2MarksWithChapel();
    Rec().strEnableCopperwire = "success";
    UIManager* ui = UIManager::Instance();
    if (ui && ui->flashLightUI) {
        ui->flashLightUI->SetActive(false);
    }
    Rec().CopperWireIndex = 1;
    SaveVesk();
    CheckDialogueData();
    Guide();
    if (ui) {
        ui->disableUI();
    }
    LampTownLights(*this, true);
    // The flashlight's state is held in several places: the UI object, the player, the toggle's
    // bTurn and the saved bTurn. All are switched off together, as one left on would disagree with
    // the rest.
    if (PlayerController* player = GM()->playerController.Get()) {
        player->SetFlashLight(false);
    }
    if (FlashLIghtOnOff* toggle = ui ? ui->FlashLIghtOnOff.Get() : nullptr) {
        toggle->bTurn = false;
    }
    PlatformServices::Of(world()).Save().SetBool("bTurn", false);
    Notice();
}

void TestCodeManager::GetSkyvinegar() {
    Part2MarksWithChapel();
    Rec().PopOwnerQuest_SKyV = 1;
    Pause(*this);
    // Attached before the popup is asked for, so the handler is in place whenever it closes. The
    // notice is shown now and again after the close.
    Attach(*this, &TestCodeManager::CloseResumeNotice);
    SaveVesk();
    CheckDialogueData();
    Popup(Item::skyvinegar);
    Notice();
}

void TestCodeManager::GetSugar() {
    Part2MarksWithChapel();
    Rec().PopOwnerQuest_Sugar = 1;
    SaveVesk();
    CheckDialogueData();
    Popup(Item::sugar);
    Notice();
}

// Records all three drinks at once. Without bInit it ends at the notice; with it, the notice is
// left to the saveInit flag and the conversation waits for the popup.
void TestCodeManager::MakeDrinkComplete(bool bInit) {
    Rooms({2, 3, 4, 5, 6, 7, 8, 9, 10});
    Stages(2, 0, 2);
    Rec().steelManDrinkCount = 3;
    SaveVesk();
    CheckDialogueData();
    if (!bInit) {
        Notice();
        return;
    }
    Pause(*this);
    Attach(*this, &TestCodeManager::CloseResume);
    Popup(Item::drinkMake);
    SaveInit();
}

void TestCodeManager::getChurchPass(bool bInit) {
    DataRecord().ChurchPass = 1;
    SetVar(*this, "ChurchPass", 1);
    CheckDialogueData();
    if (bInit) {
        Pause(*this);
        SaveVesk();
        // Uses the bag handler where the other passes use CloseResume, because this item leads
        // into the bag tutorial.
        Attach(*this, &TestCodeManager::CloseBagTutorial);
        SaveInit();
        Popup(Item::ChurchPass);
        // Tells CloseBagTutorial to open the bag instead of resuming. Without it the popup would
        // close like that of any other item.
        bagTutorial = true;
    } else {
        Notice();
        SaveVesk();
    }
}

void TestCodeManager::getFarmPass(bool bInit) {
    DataRecord().FarmPass = 1;
    SetVar(*this, "FarmPass", 1);
    CheckDialogueData();
    AnnounceItemThenSave(*this, Item::FarmPass, bInit);
}

// Saves before choosing between popup and notice, so the saving does not depend on bInit.
void TestCodeManager::getLetter(bool bInit) {
    DataRecord().Letter = 1;
    SetVar(*this, "Letter", 1);
    SaveVesk();
    CheckDialogueData();
    if (bInit) {
        Pause(*this);
        Popup(Item::Letter);
        Attach(*this, &TestCodeManager::CloseResume);
        SaveInit();
    } else {
        Notice();
    }
}

void TestCodeManager::GetRedBrooch(bool bInit) {
    DataRecord().Lamptownbrooch = 1;
    SetVar(*this, "Lamptownbrooch", 1);
    CheckDialogueData();
    AnnounceItemThenSave(*this, Item::LampTownBrooch, bInit);
}

// ---------------------------------------------------------------- Part 3 steps

void TestCodeManager::FullTiemFarmerQuestItemGet(bool) {
    // The four counts, 8 for the first item and 3 for each other, go to the dialogue system alone.
    // No record is written and nothing is saved here.
    SetVar(*this, "fullTimeFamerQuestItme_1", 8);
    for (const char* item :
         {"fullTimeFamerQuestItme_2", "fullTimeFamerQuestItme_3", "fullTimeFamerQuestItme_4"}) {
        SetVar(*this, item, 3);
    }
    world().log().Info("Analytics: Part_3_FullTimeFamer");
}

void TestCodeManager::CompleteWagonQuest(bool) {
    SetVar(*this, "bCompleteOldFamer", true);
}

// The one item step with bInit that closes through CloseResumeNotice and also sets saveInit.
void TestCodeManager::GetLighter(bool bInit) {
    Rec().LighterCount = 1;
    SetVar(*this, "LighterCount", 1);
    CheckDialogueData();
    if (bInit) {
        Popup(Item::lighter);
        Attach(*this, &TestCodeManager::CloseResumeNotice);
        Pause(*this);
        SaveVesk();
        SaveInit();
    } else {
        Notice();
        SaveVesk();
    }
}

// The popup opens without pausing the conversation, so no close handler is attached. GetSteellever
// follows the same pattern.
void TestCodeManager::GetWarehouseKey(bool bInit) {
    Rec().WarehouseKeyCount = 1;
    SetVar(*this, "WarehouseKeyCount", 1);
    CheckDialogueData();
    if (bInit) {
        SaveVesk();
        Popup(Item::warehouseKey);
        SaveInit();
    } else {
        Notice();
        SaveVesk();
    }
}

void TestCodeManager::GetSteellever(bool bInit) {
    Rooms({11, 15, 16, 12, 18, 17, 13});
    Rec().SteelLeverCount = 1;
    SetVar(*this, "SteelLeverCount", 1);
    CheckDialogueData();
    if (bInit) {
        SaveVesk();
        Popup(Item::steellever);
        SaveInit();
    } else {
        Notice();
        SaveVesk();
    }
}

// Sets two separate values: Part3_MainAccessCard, which records that the card was obtained, and
// Accesscard, which says whether it is held now and can return to 0. The bool is ignored.
void TestCodeManager::mainAccesscardGet(bool) {
    Rooms({11, 15, 16, 12, 13, 5, 54, 18, 17});
    Rec().Part3_MainAccessCard = 1;
    DataRecord().Accesscard = 1;
    SetVar(*this, "Part3_MainAccessCard", 1);
    CheckDialogueData();
    SaveVesk();
    Notice();
}

// ---------------------------------------------------------------- Part 4 and escape steps

void TestCodeManager::factorybrooch(bool bInit) {
    DataRecord().FactoryBrooch = 1;
    SetVar(*this, "FactoryBrooch", 1);
    CheckDialogueData();
    SaveVesk();
    if (bInit) {
        Popup(Item::factoryBrooch);
        SaveInit();
    } else {
        Notice();
    }
}

// Writes the same brooch and isEscapeShip values as the chapter 4 preset, but can be used alone
// because it marks its own rooms and saves.
void TestCodeManager::GetEngineerBrooch(bool bInit) {
    Rooms({21, 22, 20});
    DataRecord().engineerBrooch = 1;
    DataRecord().isEscapeShip = -1;
    SetVar(*this, "engineerBrooch", 1);
    CheckDialogueData();
    SaveVesk();
    if (bInit) {
        SaveInit();
        Popup(Item::engineerBrooch);
    } else {
        Notice();
    }
}

void TestCodeManager::EscapeQuest_StartSub1(bool bInit) {
    // The sub-steps form a chain from 0 to 5. Sub-step 1 starts only from 0, so a repeated call
    // cannot throw a later stage back to 1.
    if (Rec().EscapeSubQuestNumber != 0) {
        return;
    }
    if (bInit) {
        Banner(QuestCheckerController::CheckerType::EscapeSub1);
        Notice();
    }
    Rec().EscapeSubQuestNumber = 1;
    DataRecord().RingerGameSuccess = false;
    SaveVesk();
    SetVar(*this, "EscapeSubQuestNumber", 1);
    EscapeRooms();
}

// Escape sub-steps 2 and 3: each follows only the one before it and hands over one item.
static void AdvanceEscapeSub(TestCodeManager& tcm, int from, QuestCheckerController::CheckerType banner,
                             int GameManager::Data::*item, bool bInit) {
    // Running out of turn changes nothing, not even the UI. With from at 1, a stored number of 1
    // becomes 2 and the item is granted; a stored 0, 2 or 3 returns here.
    if (Rec().EscapeSubQuestNumber != from) {
        return;
    }
    if (bInit) {
        Banner(banner);
        Notice();
    }
    EscapeRooms();
    Rec().EscapeSubQuestNumber = from + 1;
    SaveVesk();
    // The member pointer selects which count to raise, sleepingpill for sub-step 2 and Juice for
    // sub-step 3. The number and the item are in different records, so each write is followed by
    // its own save.
    DataRecord().*item = 1;
    SaveAll();
    SetVar(tcm, "EscapeSubQuestNumber", from + 1);
}

void TestCodeManager::EscapeQuest_StartSub2(bool bInit) {
    AdvanceEscapeSub(*this, 1, QuestCheckerController::CheckerType::EscapeSub1,
                     &GameManager::Data::sleepingpill, bInit);
}

void TestCodeManager::EscapeQuest_StartSub3(bool bInit) {
    AdvanceEscapeSub(*this, 2, QuestCheckerController::CheckerType::EscapeSub2, &GameManager::Data::Juice,
                     bInit);
}

void TestCodeManager::EscapeQuest_StartSub4(bool bInit) {
    if (Rec().EscapeSubQuestNumber != 3) {
        return;
    }
    DataRecord().SubmarinKey = 0;
    if (bInit) {
        Notice();
    }
    Rec().EscapeSubQuestNumber = 4;
    SaveVesk();
    // Order matters: ClearPills zeroes slpeepingJuice too, so the mixed drink is granted after it.
    // The pill and the juice are gone by then, and only the mixture remains.
    ClearPills();
    DataRecord().slpeepingJuice = 1;
    SaveAll();
    SetVar(*this, "EscapeSubQuestNumber", 4);
}

void TestCodeManager::EscapeQuest_StartSub5(bool bInit) {
    if (Rec().EscapeSubQuestNumber != 4) {
        return;
    }
    EscapeRooms();
    DataRecord().SubmarinKey = 0;
    Rec().EscapeSubQuestNumber = 5;
    SaveVesk();
    // Takes away the mixed drink that sub-step 4 granted, along with any leftover ingredients.
    ClearPills();
    SaveAll();
    SetVar(*this, "EscapeSubQuestNumber", 5);
    if (bInit) {
        Popup(Item::EscapeSub3);
        Notice();
    }
}

// Has no check on the current sub-step: it sets the number to 5 from any stage and supplies the
// engineer brooch, so it works as a direct jump. Escape ingredients are removed as in sub-step 5.
void TestCodeManager::GetSubmarinKey(bool bInit) {
    EscapeRooms();
    Rec().EscapeSubQuestNumber = 5;
    SaveVesk();
    DataRecord().engineerBrooch = 1;
    SetVar(*this, "engineerBrooch", 1);
    DataRecord().SubmarinKey = 1;
    ClearPills();
    SaveAll();
    SetVar(*this, "SubmarinKey", 1);
    if (bInit) {
        Popup(Item::submarinkey);
        Notice();
    }
}

// Another unguarded jump to stage 5, this time with the emergency flag set. It leaves SubmarinKey
// as it is.
void TestCodeManager::SetEmergencyLever(bool bInit) {
    EscapeRooms();
    Rec().EscapeSubQuestNumber = 5;
    Rec().isEnableEmergency = true;
    SaveVesk();
    DataRecord().engineerBrooch = 1;
    SetVar(*this, "engineerBrooch", 1);
    ClearPills();
    SaveAll();
    SetVar(*this, "isEnableEmergency", true);
    if (bInit) {
        Popup(Item::EmergencyLever);
        Notice();
    }
}

void TestCodeManager::StartDroneBookQuest(bool) {
    Rec().DroneCheck = "active";
    CheckDialogueData();
    Guide();
}

// The quest is completed in either case, but the book itself is handed over only with bInit,
// together with the popup.
void TestCodeManager::StartDroneBookQuestComplete(bool bInit) {
    Rec().DroneCheck = "success";
    CheckDialogueData();
    Guide();
    if (bInit) {
        DataRecord().DroneBook = 1;
        Popup(Item::DroneCheck);
    }
}

// ---------------------------------------------------------------- time travel and test buttons

void TestCodeManager::ResetQuest(bool) {
    // The dialogue database and the quest record are reset together, as clearing one alone would
    // leave conversations and saved progress telling different stories.
    Dialogue(*this).ResetDatabase();
    if (GameManager* gm = GM()) {
        gm->ResetQuestData();
    }
}

void TestCodeManager::LoadNewScene(bool) {
    world().LoadScene("Vesk");
}

// Despite the name nothing is paused; it plays the camera controller's light effect.
void TestCodeManager::PauseTest() {
    if (CameraEffectController* fx = Effects()) {
        fx->LightEffect();
    }
}

void TestCodeManager::TestEnding() {
    if (UIManager* ui = UIManager::Instance()) {
        // Sent by name to the UI manager's object instead of being called directly, so the string
        // has to match the receiving method's name.
        world().SendMessage(ui->gameObject(), "TestEnding");
    }
}

// ---------------------------------------------------------------- binding

void TestCodeManager::BindMilestones(ClassBuilder& b) {
    using T = TestCodeManager;
    // The strings are the public names of these methods and keep their unusual spellings.
    // Correcting one here would break any caller that still asks for the old name, so the C++ name
    // can change but the string should not.
    b.Method("CheckDialogueData", &T::CheckDialogueData);
    b.Method("SetPart1", &T::SetPart1);
    b.Method("SetPart2", &T::SetPart2);
    b.Method("SetPart3", &T::SetPart3);
    b.Method("SetPart4", &T::SetPart4);
    b.Method("CompleteSeaWeedGet_5", &T::CompleteSeaWeedGet_5);
    b.Method("Part1GetItem", &T::Part1GetItem);
    b.Method("WarehouseManagerGetQuestSaver", &T::WarehouseManagerGetQuestSaver);
    b.Method("DeliveryQuestComplete_NPC1", &T::DeliveryQuestComplete_NPC1);
    b.Method("DeliveryQuestComplete_NPCVarietyStore", &T::DeliveryQuestComplete_NPCVarietyStore);
    b.Method("GetSeaweedJuice", &T::GetSeaweedJuice);
    b.Method("getSpeacialSeaweed", &T::getSpeacialSeaweed);
    b.Method("getBolt", &T::getBolt);
    b.Method("GetRaido", &T::GetRaido);
    b.Method("SetManagerQuestComplete", &T::SetManagerQuestComplete);
    b.Method("StartChessQuest", &T::StartChessQuest);
    b.Method("GetChess", &T::GetChess);
    b.Method("StartCopperWire", &T::StartCopperWire);
    b.Method("GetCopper", &T::GetCopper);
    b.Method("EndCopperWire", &T::EndCopperWire);
    b.Method("GetSkyvinegar", &T::GetSkyvinegar);
    b.Method("GetSugar", &T::GetSugar);
    b.Method("MakeDrinkComplete", &T::MakeDrinkComplete);
    b.Method("getChurchPass", &T::getChurchPass);
    b.Method("getFarmPass", &T::getFarmPass);
    b.Method("getLetter", &T::getLetter);
    b.Method("GetRedBrooch", &T::GetRedBrooch);
    b.Method("FullTiemFarmerQuestItemGet", &T::FullTiemFarmerQuestItemGet);
    b.Method("CompleteWagonQuest", &T::CompleteWagonQuest);
    b.Method("GetLighter", &T::GetLighter);
    b.Method("GetWarehouseKey", &T::GetWarehouseKey);
    b.Method("GetSteellever", &T::GetSteellever);
    b.Method("mainAccesscardGet", &T::mainAccesscardGet);
    b.Method("factorybrooch", &T::factorybrooch);
    b.Method("GetEngineerBrooch", &T::GetEngineerBrooch);
    b.Method("EscapeQuest_StartSub1", &T::EscapeQuest_StartSub1);
    b.Method("EscapeQuest_StartSub2", &T::EscapeQuest_StartSub2);
    b.Method("EscapeQuest_StartSub3", &T::EscapeQuest_StartSub3);
    b.Method("EscapeQuest_StartSub4", &T::EscapeQuest_StartSub4);
    b.Method("EscapeQuest_StartSub5", &T::EscapeQuest_StartSub5);
    b.Method("GetSubmarinKey", &T::GetSubmarinKey);
    b.Method("SetEmergencyLever", &T::SetEmergencyLever);
    b.Method("StartDroneBookQuest", &T::StartDroneBookQuest);
    b.Method("StartDroneBookQuestComplete", &T::StartDroneBookQuestComplete);
    b.Method("ResetQuest", &T::ResetQuest);
    b.Method("LoadNewScene", &T::LoadNewScene);
    b.Method("PauseTest", &T::PauseTest);
    b.Method("TestEnding", &T::TestEnding);
}

} // namespace vesk
