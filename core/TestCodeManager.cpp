/*
 * Registers the scene references and checkpoint methods by name, holds the shared instance pointer
 * and starts checkpoints. There are two ways in: SetInit finds a method by the game manager's
 * current index and invokes it, while RunCheckpoint finds a table row by id and passes it to the
 * recipe code together with this component, whose reference fields supply the places and objects.
 * Both lookups can come back empty, in which case they log and leave the world as it is.
 */
#include "core/TestCodeManager.h"

#include "core/GameManager.h"
#include "core/checkpoints/CheckpointMethods.h"
#include "core/checkpoints/CheckpointRecipe.h"
#include "core/checkpoints/CheckpointTables.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(TestCodeManager, "TestCodeManager")

void TestCodeManager::Bind(ClassBuilder& b) {
    // The points and objects the checkpoints, room set-ups and after-fade events use, each needed
    // from the first checkpoint that uses it.
    b.RequiredFrom("Part6_2LightHouseLadder", &TestCodeManager::Part6_2LightHouseLadder, 921);
    b.RequiredFrom("Part6_2LightHouse", &TestCodeManager::Part6_2LightHouse, 921);
    b.RequiredFrom("SewerPosition", &TestCodeManager::SewerPosition, 911);
    b.RequiredFrom("residentialarea_start6_2", &TestCodeManager::residentialarea_start6_2, 910);
    b.RequiredFrom("residentialarea_start_cult6_2", &TestCodeManager::residentialarea_start_cult6_2, 910);
    b.RequiredFrom("sewer6_2", &TestCodeManager::sewer6_2, 911);
    b.RequiredFrom("emergencyLadder_Start6_2", &TestCodeManager::emergencyLadder_Start6_2, 912);
    b.RequiredFrom("emergencyLadder_End6_2", &TestCodeManager::emergencyLadder_End6_2, 912);
    b.RequiredFrom("hallway_1_Start6_2", &TestCodeManager::hallway_1_Start6_2, 914);
    b.RequiredFrom("recodingroom_Start6_2", &TestCodeManager::recodingroom_Start6_2, 915);
    b.RequiredFrom("hallway_2_Start6_2", &TestCodeManager::hallway_2_Start6_2, 916);
    b.RequiredFrom("wheelhouse_Start6_2", &TestCodeManager::wheelhouse_Start6_2, 917);
    b.RequiredFrom("hallway_3_Start6_2", &TestCodeManager::hallway_3_Start6_2, 918);
    b.RequiredFrom("part6Steeldoor_Start6_2", &TestCodeManager::part6Steeldoor_Start6_2, 919);
    b.RequiredFrom("hallway_4_Start6_2", &TestCodeManager::hallway_4_Start6_2, 919);
    b.RequiredFrom("leaderroom_Start6_2", &TestCodeManager::leaderroom_Start6_2, 920);
    b.RequiredFrom("SearchRoomPos5_2", &TestCodeManager::SearchRoomPos5_2, 900);
    b.RequiredFrom("PartyRoomPos5_2", &TestCodeManager::PartyRoomPos5_2, 901);
    b.RequiredFrom("PoolRoomPos5_2", &TestCodeManager::PoolRoomPos5_2, 903);
    b.RequiredFrom("PrisonRoomPos5_2", &TestCodeManager::PrisonRoomPos5_2, 904);
    b.RequiredFrom("CliffRoomPos5_2", &TestCodeManager::CliffRoomPos5_2, 907);
    b.RequiredFrom("CliffRoomPos_end5_2", &TestCodeManager::CliffRoomPos_end5_2, 907);
    b.RequiredFrom("PassageRoomPos5_2", &TestCodeManager::PassageRoomPos5_2, 908);
    b.RequiredFrom("KitchenRoomPos5_2", &TestCodeManager::KitchenRoomPos5_2, 909);
    b.RequiredFrom("KitchenRoomPos_end5_2", &TestCodeManager::KitchenRoomPos_end5_2, 909);
    // An object reference among transforms; RequiredFrom is called the same way for both, and for
    // the object lists further down.
    b.RequiredFrom("LeaderRoomToSky", &TestCodeManager::LeaderRoomToSky, 721);
    b.RequiredFrom("residentialarea_start", &TestCodeManager::residentialarea_start, 712);
    b.RequiredFrom("residentialarea_start_cult", &TestCodeManager::residentialarea_start_cult, 712);
    b.RequiredFrom("school_start", &TestCodeManager::school_start, 713);
    b.RequiredFrom("fountain_start", &TestCodeManager::fountain_start, 714);
    // Required from 713, one checkpoint before fountain_start at 714, though the names look like a
    // pair. The number follows first use, so it cannot be inferred from a neighbouring row.
    b.RequiredFrom("fountain_headmasterPos", &TestCodeManager::fountain_headmasterPos, 713);
    b.RequiredFrom("emergencyLadder_Start", &TestCodeManager::emergencyLadder_Start, 715);
    b.RequiredFrom("emergencyLadder_End", &TestCodeManager::emergencyLadder_End, 715);
    b.RequiredFrom("hallway_1_Start", &TestCodeManager::hallway_1_Start, 716);
    // Shares 716 with hallway_1_Start, whereas the matching 6_2 fields are split over 914 and 915.
    // Numbers from one set cannot be carried over to the other by a fixed offset.
    b.RequiredFrom("recodingroom_Start", &TestCodeManager::recodingroom_Start, 716);
    b.RequiredFrom("hallway_2_Start", &TestCodeManager::hallway_2_Start, 717);
    b.RequiredFrom("wheelhouse_Start", &TestCodeManager::wheelhouse_Start, 718);
    b.RequiredFrom("hallway_3_Start", &TestCodeManager::hallway_3_Start, 719);
    b.RequiredFrom("part6Steeldoor_Start", &TestCodeManager::part6Steeldoor_Start, 720);
    b.RequiredFrom("hallway_4_Start", &TestCodeManager::hallway_4_Start, 720);
    b.RequiredFrom("leaderroom_Start", &TestCodeManager::leaderroom_Start, 721);
    b.RequiredFrom("SearchRoomPos", &TestCodeManager::SearchRoomPos, 701);
    b.RequiredFrom("PartyRoomPos", &TestCodeManager::PartyRoomPos, 702);
    b.RequiredFrom("PoolRoomPos", &TestCodeManager::PoolRoomPos, 704);
    b.RequiredFrom("PrisonRoomPos", &TestCodeManager::PrisonRoomPos, 706);
    b.RequiredFrom("CliffRoomPos", &TestCodeManager::CliffRoomPos, 709);
    b.RequiredFrom("CliffRoomPos_end", &TestCodeManager::CliffRoomPos_end, 709);
    b.RequiredFrom("PassageRoomPos", &TestCodeManager::PassageRoomPos, 710);
    b.RequiredFrom("KitchenRoomPos", &TestCodeManager::KitchenRoomPos, 711);
    b.RequiredFrom("KitchenRoomPos_end", &TestCodeManager::KitchenRoomPos_end, 711);
    b.RequiredFrom("RestroomPos", &TestCodeManager::RestroomPos, 404);
    b.RequiredFrom("SubMarinePos", &TestCodeManager::SubMarinePos, 504);
    b.RequiredFrom("SkyTownNormalNPC", &TestCodeManager::SkyTownNormalNPC, 25);
    b.RequiredFrom("SkyTownNormalFireNPC", &TestCodeManager::SkyTownNormalFireNPC, 25);
    b.RequiredFrom("FactoryPos", &TestCodeManager::FactoryPos, 34);
    b.RequiredFrom("MachinePos", &TestCodeManager::MachinePos, 39);
    b.RequiredFrom("EngineerRoomPos", &TestCodeManager::EngineerRoomPos, 44);
    b.RequiredFrom("SkytownWareHousePos", &TestCodeManager::SkytownWareHousePos, 33);
    b.RequiredFrom("DomitoryPosition", &TestCodeManager::DomitoryPosition, 28);
    b.RequiredFrom("FruitInitPos", &TestCodeManager::FruitInitPos, 26);
    // In the header, isResetQuestData and restoring sit just before this field. They are plain
    // run-time flags, not scene references, so they have no row here.
    b.RequiredFrom("Part3InitObjects", &TestCodeManager::Part3InitObjects, 25);
    b.RequiredFrom("SkyTownInitPos", &TestCodeManager::SkyTownInitPos, 25);
    b.RequiredFrom("ChapelPos", &TestCodeManager::ChapelPos, 19);
    // Zero is the lowest threshold in this list, shared with marinaPosition, so the reference is
    // needed from checkpoint 0 onwards.
    b.RequiredFrom("RoomOldMan", &TestCodeManager::RoomOldMan, 0);
    b.RequiredFrom("SeaWorkManager", &TestCodeManager::SeaWorkManager, 5);
    b.RequiredFrom("LampTownInitPos", &TestCodeManager::LampTownInitPos, 13);
    b.RequiredFrom("warehousePosition", &TestCodeManager::warehousePosition, 11);
    b.RequiredFrom("warehouseManagerPosition", &TestCodeManager::warehouseManagerPosition, 11);
    b.RequiredFrom("warehouseMangerStorePosition", &TestCodeManager::warehouseMangerStorePosition, 12);
    b.RequiredFrom("warehouseMangerNextPos", &TestCodeManager::warehouseMangerNextPos, 16);
    b.RequiredFrom("VentPosition", &TestCodeManager::VentPosition, 10);
    b.RequiredFrom("marinaPosition", &TestCodeManager::marinaPosition, 0);
    b.RequiredFrom("ShipPosition", &TestCodeManager::ShipPosition, 1);
    b.RequiredFrom("RoomPosition", &TestCodeManager::RoomPosition, 2);
    b.RequiredFrom("seaworkPosition", &TestCodeManager::seaworkPosition, 5);
    b.RequiredFrom("DringEventPlayerPos", &TestCodeManager::DringEventPlayerPos, 17);

    // Registers whatever the checkpoint table lists, so a new checkpoint method becomes reachable
    // by name through its table entry, with no line added here.
    for (const checkpoints::CheckpointMethod& m : checkpoints::CheckpointMethods()) {
        // An entry carries a method taking bInit or one without parameters, such as WareHouse. The
        // flagged form is tested first, so it wins if both are set; plain is used only when
        // withFlag is empty.
        if (m.withFlag) {
            b.Method(std::string(m.name), m.withFlag);
        } else {
            b.Method(std::string(m.name), m.plain);
        }
    }
    BindMilestones(b);
    BindTimeTravel(b);
}

void TestCodeManager::Awake() {
    // The first component to wake keeps the pointer; a later one still works but is not what
    // Instance() returns.
    if (!instance_) {
        instance_ = this;
    }
}

void TestCodeManager::OnDestroy() {
    // Without this test, destroying a duplicate would make Instance() return null while the
    // registered component is still alive.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void TestCodeManager::SetInit() {
    GameManager* gm = GameManager::Instance();
    // Without a game manager there is no index to look up, so nothing is restored and nothing is
    // logged.
    if (!gm) {
        return;
    }
    const checkpoints::CheckpointMethod* method = checkpoints::FindCheckpointMethod(gm->GameIndex);
    if (!method) {
        // The Korean message says that loading data is lacking. This return comes before restoring
        // is raised, so the flag stays false.
        world().log().Info("로딩 데이터 부족!!");
        return;
    }
    // The milestones a restored checkpoint re-applies announce nothing: the player saved nothing.
    restoring = true;
    // The flag covers exactly this call. Anything the method puts off to a later frame runs after
    // restoring is false again, and so is treated as ordinary play.
    method->Invoke(*this, true);
    restoring = false;
}

// Leaves restoring as it finds it: still true when reached from within SetInit's call, so the same
// row can run quietly at start-up and with its notices during play. The bInit value goes to the
// recipe unchanged.
void TestCodeManager::RunCheckpoint(int id, bool bInit) {
    const checkpoints::CheckpointRow* row = checkpoints::FindCheckpointRow(id);
    // Rows and methods are looked up separately, so an id can have a method and still lack a row;
    // that case ends here with a warning.
    if (!row) {
        world().log().Warning("Checkpoint " + std::to_string(id) + " has no row yet");
        return;
    }
    checkpoints::RunCheckpointRow(*row, *this, bInit);
}

} // namespace vesk
