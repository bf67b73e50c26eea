/*
 * Holds the fixed quest tables and works out which rows of a quest are done. Views turn a key into
 * a table entry with FindKey, or a saved step number into one with EscapeStep, then pass a type
 * from the entry to DoneRows, which reads the dialogue variables and the GameManager records
 * afresh on each call. The tables are compile-time constants, so the pointers, references and
 * spans handed out stay valid for the whole run.
 */
#include "world/QuestModel.h"

#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace vesk::quests {

namespace {

using C = CheckerType;
using N = Name;
constexpr N kNone = N::non;

// Counts the names into rowCount and pads the rest with non: popowner gets 2 and {delivery_1,
// delivery_2, non, non}. A fifth name would index past the array, which is a compile error in a
// constant expression.
constexpr QuestKey Rows(std::string_view key, C type, std::initializer_list<N> names) {
    QuestKey k{key, KeyKind::Rows, type, static_cast<int>(names.size()), {kNone, kNone, kNone, kNone}};
    size_t i = 0;
    for (N n : names) {
        k.rows[i++] = n;
    }
    return k;
}

// Works on a copy, so the type keeps choosing the texts while doneBy chooses the case in DoneRows.
constexpr QuestKey WithMarksOf(QuestKey k, C doneBy) {
    k.doneBy = doneBy;
    return k;
}

constexpr QuestKey kKeys[] = {
    Rows("part0", C::part0, {N::part0}),
    Rows("oldman", C::OldMan, {N::Spoon, N::stringLine, N::Brokenparts}),
    Rows("lamptownmanager", C::LampTownManager, {N::Radio, N::bolt, N::seaweedjuice}),
    Rows("popowner", C::PopOwner, {N::delivery_1, N::delivery_2}),
    Rows("speacialseaweed", C::PopOwnerMain, {N::sugar, N::skyvinegar, N::speacialseaweed}),
    Rows("chess", C::OldManchess, {N::Chess}),
    Rows("copperwire", C::Copper, {N::Copper}),
    Rows("steeldoorpassword", C::steeldoorpassword, {N::steeldoorPassword}),
    Rows("coinquest", C::Coin, {N::Coin}),
    {"steeldoorpassword_info",
     KeyKind::PasswordInfo,
     C::steeldoorpassword_Info,
     0,
     {kNone, kNone, kNone, kNone}},
    Rows("fruit", C::fruit, {N::fruit}),
    Rows("fulltimeFamer", C::fulltime, {N::fruit_10, N::sowing, N::watering, N::harvest}),
    Rows("accesscard", C::accesscard, {N::lighter, N::warehouseKey, N::steellever}),
    Rows("seaweed", C::seaweed, {N::seaweed}),
    Rows("fire", C::fire, {N::fire}),
    Rows("part3_MainAccessCard", C::part3_MainAccessCard, {N::accesscard}),
    Rows("deliveryman", C::deliveryMan, {N::deliveryMan}),
    Rows("factorymanager", C::factoryManager, {N::factorymanager}),
    Rows("FactoryDoctor", C::factoryDoctor, {N::factoryDoctor}),
    Rows("ComputerQuest", C::engineerComputer, {N::engineerComputer}),
    {"Escape", KeyKind::Escape, C::factoryManager_Escape, 0, {kNone, kNone, kNone, kNone}},
    Rows("OldFamer", C::OldFamer, {N::OldFamer}),
    Rows("Factory_Escape", C::FactoryEscape, {N::FactoryEscape}),
    Rows("Factory_GetPill", C::Factory_GetPill, {N::FactoryGetPill}),
    Rows("Factory_SelectMember", C::Factory_SelectMember,
         {N::FactorySelectMemeber_Manager, N::FactorySelectMemeber_HeadMaster}),
    Rows("Factory_Drug", C::Factory_Drug, {N::FactoryDrug}),
    Rows("PartyroomQuest", C::PartyroomQuest, {N::PartyRoomDrug}),
    Rows("DeadManMove", C::DeadManMove, {N::DeadManmove}),
    Rows("ccvtQuest", C::ccvtQuest, {N::CCTV}),
    // The second route's CCTV quest shows the first one's texts but is done by its own quest.
    WithMarksOf(Rows("ccvtQuest5_2", C::ccvtQuest, {N::CCTV}), C::CCTV_5_2),
    Rows("DroneCheck", C::DroneCheck, {N::DroneCheck}),
    Rows("MoveDoor", C::moveDoor, {N::moveDoor}),
    Rows("Sleeping", C::Sleeping, {N::Sleeping}),
    Rows("MoveGuard", C::MoveGuard, {N::MoveGuard}),
};
// Ties the table's size to a number, so adding or dropping an entry has to be acknowledged here.
// It does not notice two equal keys, of which FindKey would return the first.
static_assert(std::size(kKeys) == 34);

// The position is the saved EscapeNumber, so reordering would change what existing progress shows.
// The repeated key is not searched; FindKey looks in kKeys alone.
constexpr QuestKey kEscapeSteps[] = {
    Rows("Escape", C::factoryManager_Escape, {N::factoryManager_Escape}),
    Rows("Escape", C::AnchorConversation, {N::AnchorConversation}),
    Rows("Escape", C::EmergencyQuest, {N::EmergencyQuest, N::EmergencyLever}),
};
constexpr QuestKey kEscapePlan =
    Rows("Escape", C::EmergencyQuest, {N::EmergencyQuest, N::EmergencyLever, N::PuttoSleep});

} // namespace

std::span<const QuestKey> AllKeys() {
    return kKeys;
}

// The match is exact: "oldman" is found, "OldMan" is not. "Escape" gives the kKeys entry without
// rows, whose kind sends the views on to EscapeStep.
const QuestKey* FindKey(std::string_view key) {
    auto it =
        std::find_if(std::begin(kKeys), std::end(kKeys), [&](const QuestKey& k) { return k.key == key; });
    return it == std::end(kKeys) ? nullptr : &*it;
}

// 0 to 2 give a step; a negative number or 3 and above gives null.
const QuestKey* EscapeStep(int escapeNumber) {
    if (escapeNumber < 0 || escapeNumber >= static_cast<int>(std::size(kEscapeSteps))) {
        return nullptr;
    }
    return &kEscapeSteps[escapeNumber];
}

const QuestKey& EscapePlan() {
    return kEscapePlan;
}

// Flags stand in row order, and a case may list fewer than four: members left out of the braces
// are false.
std::array<bool, 4> DoneRows(World& world, CheckerType type) {
    const DialogueSystem& dialogue = world.Context<DialogueSystem>();
    const GameManager* gm = GameManager::Instance();
    // Without a GameManager these default records are read instead. They are named locals because
    // v and d are references that need them alive until the return.
    const VeskData freshRecord{};
    const GameManager::Data freshData{};
    const VeskData& v = gm ? gm->veskData : freshRecord;
    const GameManager::Data& d = gm ? gm->data : freshData;
    auto var = [&](const char* name) { return dialogue.GetVariableInt(name); };
    auto success = [](const std::string& state) { return state == "success"; };

    switch (type) {
    case C::part0:
        return {success(dialogue.GetQuestState("Part0Quest"))};
    case C::OldMan:
        return {var("leverQuestItem_1") != 0, var("leverQuestItem_2") != 0, var("leverQuestItem_3") != 0};
    case C::LampTownManager:
        return {v.ManagerQuestItem_Radio != 0, v.ManagerQuestItem_Bolt != 0,
                v.ManagerQuestItem_SeeweedJuice != 0};
    case C::PopOwner:
        return {v.delivery_NPC1 != 0, v.delivery_varietystore != 0};
    case C::PopOwnerMain:
        return {v.PopOwnerQuest_Sugar != 0, v.PopOwnerQuest_SKyV != 0, v.PopOwnerQuest_SpeacialSeaweed != 0};
    case C::OldManchess:
        return {v.ChessQuestIndex != 0};
    case C::Copper:
        return {v.CopperWireIndex != 0};
    case C::steeldoorpassword:
        return {success(v.strSteeldoorPasswordQuest)};
    case C::Coin:
        return {success(v.strCoinQuest)};
    case C::steeldoorpassword_Info:
        return {success(v.Part2PasswordQuest)};
    case C::fruit:
        return {v.fruitCount >= 5};
    // Each row has its own threshold and fills independently: counts of 8, 2, 3 and 0 give {true,
    // false, true, false}.
    case C::fulltime:
        return {var("fullTimeFamerQuestItme_1") >= 8, var("fullTimeFamerQuestItme_2") >= 3,
                var("fullTimeFamerQuestItme_3") >= 3, var("fullTimeFamerQuestItme_4") >= 3};
    case C::accesscard:
        return {v.LighterCount > 0, v.WarehouseKeyCount > 0, v.SteelLeverCount >= 1};
    case C::seaweed:
        return {var("seaweedCount") >= 5};
    case C::part3_MainAccessCard:
        return {v.Part3_MainAccessCard >= 1};
    // Not every mark waits for "success": this row goes by "grantable", the factory manager and
    // engineer computer rows by "returnToNPC".
    case C::deliveryMan:
        return {v.deliveryManQuest == "grantable"};
    case C::factoryManager:
        return {v.FactoryManagerQuest == "returnToNPC"};
    case C::engineerComputer:
        return {v.EngineerComputerQuest == "returnToNPC"};
    // Two flags from two different records. The three-row escape plan uses this type too, so its
    // third row stays false here.
    case C::EmergencyQuest:
        return {d.SubmarinKey != 0, v.isEnableEmergency};
    case C::Factory_GetPill:
        return {d.FactoryPill == 1};
    case C::PartyroomQuest:
        return {success(v.PartyroomQuest)};
    case C::DeadManMove:
        return {success(v.DeadManMoveQuest)};
    case C::ccvtQuest:
        return {success(v.CCTVQuest)};
    case C::DroneCheck:
        return {success(v.DroneCheck)};
    case C::moveDoor:
        return {success(v.MoveDoor)};
    case C::Sleeping:
        return {success(v.PartyroomQuest5_2)};
    case C::MoveGuard:
        return {success(v.MoveGuard)};
    case C::CCTV_5_2:
        return {success(v.CCTV_Part5_2)};
    // Types without a case, fire and factoryDoctor among them, give four false flags, so their
    // rows get no mark from here.
    default:
        return {};
    }
}

} // namespace vesk::quests
