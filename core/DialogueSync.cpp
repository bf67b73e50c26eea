/*
 * Copies story state one way, from the game manager's quest and data records into the dialogue
 * system, so that conversations can test it. A constant table pairs each dialogue name with a
 * small reader function and says whether the value goes in as a variable or as a quest state.
 * CheckDialogueData walks that table from top to bottom. The dialogue side holds copies, so a
 * later change to a record stays unseen there until the next call.
 */
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/World.h"

namespace vesk {

namespace {

// Chooses the setter CheckDialogueData uses for a row: a variable takes the value as it is, a
// quest state must be text.
enum class Slot { Variable, Quest };

using Read = ScriptValue (*)(const GameManager&);

// The member pointer is a template argument, so each use yields an ordinary function whose address
// fits Read and can sit in a constexpr table. The result takes its kind from the member: a string
// member gives a ScriptValue holding a string.
template <auto Member>
ScriptValue Quest(const GameManager& gm) {
    return gm.veskData.*Member;
}

// Same scheme for members of the data record, such as Letter or Drug, which live outside the quest
// record.
template <auto Member>
ScriptValue Data(const GameManager& gm) {
    return gm.data.*Member;
}

// A row marked Quest must read a std::string member. The compiler does not check this pairing; a
// number there would make std::get throw when the row is copied.
struct SyncEntry {
    Slot slot;
    const char* name;
    Read read;
};

using V = VeskData;
using D = GameManagerData;
constexpr Slot Var = Slot::Variable;
constexpr Slot Qst = Slot::Quest;

// The copy, in the order it is written.
constexpr SyncEntry kSync[] = {
    {Var, "delivery_NPC1", &Quest<&V::delivery_NPC1>},
    {Var, "delivery_varietystore", &Quest<&V::delivery_varietystore>},
    {Var, "ManagerQuestItem_Radio", &Quest<&V::ManagerQuestItem_Radio>},
    {Var, "ManagerQuestItem_Bolt", &Quest<&V::ManagerQuestItem_Bolt>},
    {Var, "ManagerQuestItem_SeeweedJuice", &Quest<&V::ManagerQuestItem_SeeweedJuice>},
    {Var, "PopOwnerQuest_SKyV", &Quest<&V::PopOwnerQuest_SKyV>},
    {Var, "PopOwnerQuest_SpeacialSeaweed", &Quest<&V::PopOwnerQuest_SpeacialSeaweed>},
    {Var, "PopOwnerQuest_Sugar", &Quest<&V::PopOwnerQuest_Sugar>},
    {Qst, "Oldmanchess", &Quest<&V::strEnableChessQuest>},
    {Var, "ChessItem", &Quest<&V::ChessQuestIndex>},
    {Qst, "warehouseManagerQuest", &Quest<&V::strManagerQuset>},
    {Qst, "SpeacialSeaweedQuest", &Quest<&V::SpeacialSeaweedQuest>},
    {Qst, "Copperwire", &Quest<&V::strEnableCopperwire>},
    {Var, "CopperWireIndex", &Quest<&V::CopperWireIndex>},
    {Qst, "steeldoorPasswordQuest", &Quest<&V::strSteeldoorPasswordQuest>},
    {Var, "steeldoorQuestCoin", &Quest<&V::steeldoorQuestCoin>},
    {Var, "steelManDrinkCount", &Quest<&V::steelManDrinkCount>},
    {Var, "steelKeeperPos", &Quest<&V::steelKeeperPos>},
    {Qst, "CoinQuest", &Quest<&V::strCoinQuest>},
    {Qst, "Part2PasswordQuest", &Quest<&V::Part2PasswordQuest>},
    {Var, "Letter", &Data<&D::Letter>},
    {Var, "ChurchPass", &Data<&D::ChurchPass>},
    {Var, "FarmPass", &Data<&D::FarmPass>},
    {Qst, "part2_subQuest", &Quest<&V::part2_subQuest>},
    {Var, "Lamptownbrooch", &Data<&D::Lamptownbrooch>},
    {Qst, "fruitQuest", &Quest<&V::fruitQuest>},
    {Var, "fruitCount", &Quest<&V::fruitCount>},
    {Qst, "fullTimeFamerQuest", &Quest<&V::fullTimeFamerQuest>},
    {Qst, "AccesscardQuest", &Quest<&V::AccesscardQuest>},
    {Qst, "FireQuest", &Quest<&V::FireQuest>},
    {Var, "LighterCount", &Quest<&V::LighterCount>},
    {Var, "SteelLeverCount", &Quest<&V::SteelLeverCount>},
    {Var, "WarehouseKeyCount", &Quest<&V::WarehouseKeyCount>},
    {Var, "Part3_MainAccessCard", &Quest<&V::Part3_MainAccessCard>},
    {Qst, "deliveryManQuest", &Quest<&V::deliveryManQuest>},
    {Qst, "FactoryManagerQuest", &Quest<&V::FactoryManagerQuest>},
    {Qst, "FactorydoctorQuest", &Quest<&V::FactorydoctorQuest>},
    {Qst, "EngineerComputerQuest", &Quest<&V::EngineerComputerQuest>},
    {Qst, "StartEscapeQuest", &Quest<&V::StartEscapeQuest>},
    {Var, "EscapeNumber", &Quest<&V::EscapeNumber>},
    {Var, "Drug", &Data<&D::Drug>},
    {Var, "EscapeSubQuestNumber", &Quest<&V::EscapeSubQuestNumber>},
    {Var, "isEnableEmergency", &Quest<&V::isEnableEmergency>},
    {Var, "SubmarinKey", &Data<&D::SubmarinKey>},
    {Qst, "FactoryEscapeQuest", &Quest<&V::FactoryEscapeQuest>},
    {Qst, "FactoryGetPill", &Quest<&V::FactoryGetPill>},
    {Qst, "FactorySelectMemeber", &Quest<&V::FactorySelectMemeber>},
    {Qst, "FactoryDrug", &Quest<&V::FactoryDrug>},
    {Var, "Part5_1EventCount", &Quest<&V::Part5_1EventCount>},
    {Qst, "PartyroomQuest", &Quest<&V::PartyroomQuest>},
    {Qst, "DeadManMoveQuest", &Quest<&V::DeadManMoveQuest>},
    {Qst, "CCTVQuest", &Quest<&V::CCTVQuest>},
    {Qst, "DroneCheck", &Quest<&V::DroneCheck>},
    {Qst, "MoveDoor", &Quest<&V::MoveDoor>},
    {Var, "Part5_2EventCount", &Quest<&V::Part5_2EventCount>},
    {Qst, "PartyroomQuest5_2", &Quest<&V::PartyroomQuest5_2>},
    {Qst, "MoveGuard", &Quest<&V::MoveGuard>},
    {Qst, "CCTV_Part5_2", &Quest<&V::CCTV_Part5_2>},
};

} // namespace

// The call is recorded and counted before the early return, so the count includes calls that
// copied nothing because the manager or the database was absent.
void TestCodeManager::CheckDialogueData() {
    Record("CheckDialogueData");
    checkDialogueDataCalls++;
    GameManager* gm = GameManager::Instance();
    DialogueSystem& dialogue = world().Context<DialogueSystem>();
    if (!gm || !dialogue.HasDatabase()) {
        return;
    }
    // The dialogue name and the member name are independent: the "Copperwire" row reads
    // veskData.strEnableCopperwire and sets the quest state of that name. Renaming a quest in the
    // database therefore means changing the string in its row.
    for (const SyncEntry& e : kSync) {
        ScriptValue value = e.read(*gm);
        if (e.slot == Slot::Quest) {
            dialogue.SetQuestState(e.name, std::get<std::string>(value));
        } else {
            dialogue.SetVariable(e.name, value);
        }
    }
}

} // namespace vesk
