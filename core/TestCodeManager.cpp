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
    b.Field("Part6_2LightHouseLadder", &TestCodeManager::Part6_2LightHouseLadder);
    b.Field("Part6_2LightHouse", &TestCodeManager::Part6_2LightHouse);
    b.Field("SewerPosition", &TestCodeManager::SewerPosition);
    b.Field("residentialarea_start6_2", &TestCodeManager::residentialarea_start6_2);
    b.Field("residentialarea_start_cult6_2", &TestCodeManager::residentialarea_start_cult6_2);
    b.Field("sewer6_2", &TestCodeManager::sewer6_2);
    b.Field("emergencyLadder_Start6_2", &TestCodeManager::emergencyLadder_Start6_2);
    b.Field("emergencyLadder_End6_2", &TestCodeManager::emergencyLadder_End6_2);
    b.Field("hallway_1_Start6_2", &TestCodeManager::hallway_1_Start6_2);
    b.Field("recodingroom_Start6_2", &TestCodeManager::recodingroom_Start6_2);
    b.Field("hallway_2_Start6_2", &TestCodeManager::hallway_2_Start6_2);
    b.Field("wheelhouse_Start6_2", &TestCodeManager::wheelhouse_Start6_2);
    b.Field("hallway_3_Start6_2", &TestCodeManager::hallway_3_Start6_2);
    b.Field("part6Steeldoor_Start6_2", &TestCodeManager::part6Steeldoor_Start6_2);
    b.Field("hallway_4_Start6_2", &TestCodeManager::hallway_4_Start6_2);
    b.Field("leaderroom_Start6_2", &TestCodeManager::leaderroom_Start6_2);
    b.Field("SearchRoomPos5_2", &TestCodeManager::SearchRoomPos5_2);
    b.Field("PartyRoomPos5_2", &TestCodeManager::PartyRoomPos5_2);
    b.Field("PoolRoomPos5_2", &TestCodeManager::PoolRoomPos5_2);
    b.Field("PrisonRoomPos5_2", &TestCodeManager::PrisonRoomPos5_2);
    b.Field("CliffRoomPos5_2", &TestCodeManager::CliffRoomPos5_2);
    b.Field("CliffRoomPos_end5_2", &TestCodeManager::CliffRoomPos_end5_2);
    b.Field("PassageRoomPos5_2", &TestCodeManager::PassageRoomPos5_2);
    b.Field("KitchenRoomPos5_2", &TestCodeManager::KitchenRoomPos5_2);
    b.Field("KitchenRoomPos_end5_2", &TestCodeManager::KitchenRoomPos_end5_2);
    b.Field("LeaderRoomToSky", &TestCodeManager::LeaderRoomToSky);
    b.Field("residentialarea_start", &TestCodeManager::residentialarea_start);
    b.Field("residentialarea_start_cult", &TestCodeManager::residentialarea_start_cult);
    b.Field("school_start", &TestCodeManager::school_start);
    b.Field("fountain_start", &TestCodeManager::fountain_start);
    b.Field("fountain_headmasterPos", &TestCodeManager::fountain_headmasterPos);
    b.Field("emergencyLadder_Start", &TestCodeManager::emergencyLadder_Start);
    b.Field("emergencyLadder_End", &TestCodeManager::emergencyLadder_End);
    b.Field("hallway_1_Start", &TestCodeManager::hallway_1_Start);
    b.Field("recodingroom_Start", &TestCodeManager::recodingroom_Start);
    b.Field("hallway_2_Start", &TestCodeManager::hallway_2_Start);
    b.Field("wheelhouse_Start", &TestCodeManager::wheelhouse_Start);
    b.Field("hallway_3_Start", &TestCodeManager::hallway_3_Start);
    b.Field("part6Steeldoor_Start", &TestCodeManager::part6Steeldoor_Start);
    b.Field("hallway_4_Start", &TestCodeManager::hallway_4_Start);
    b.Field("leaderroom_Start", &TestCodeManager::leaderroom_Start);
    b.Field("SearchRoomPos", &TestCodeManager::SearchRoomPos);
    b.Field("PartyRoomPos", &TestCodeManager::PartyRoomPos);
    b.Field("PoolRoomPos", &TestCodeManager::PoolRoomPos);
    b.Field("PrisonRoomPos", &TestCodeManager::PrisonRoomPos);
    b.Field("CliffRoomPos", &TestCodeManager::CliffRoomPos);
    b.Field("CliffRoomPos_end", &TestCodeManager::CliffRoomPos_end);
    b.Field("PassageRoomPos", &TestCodeManager::PassageRoomPos);
    b.Field("KitchenRoomPos", &TestCodeManager::KitchenRoomPos);
    b.Field("KitchenRoomPos_end", &TestCodeManager::KitchenRoomPos_end);
    b.Field("RestroomPos", &TestCodeManager::RestroomPos);
    b.Field("SubMarinePos", &TestCodeManager::SubMarinePos);
    b.Field("SkyTownNormalNPC", &TestCodeManager::SkyTownNormalNPC);
    b.Field("SkyTownNormalFireNPC", &TestCodeManager::SkyTownNormalFireNPC);
    b.Field("FactoryPos", &TestCodeManager::FactoryPos);
    b.Field("MachinePos", &TestCodeManager::MachinePos);
    b.Field("EngineerRoomPos", &TestCodeManager::EngineerRoomPos);
    b.Field("SkytownWareHousePos", &TestCodeManager::SkytownWareHousePos);
    b.Field("DomitoryPosition", &TestCodeManager::DomitoryPosition);
    b.Field("FruitInitPos", &TestCodeManager::FruitInitPos);
    b.Field("Part3InitObjects", &TestCodeManager::Part3InitObjects);
    b.Field("SkyTownInitPos", &TestCodeManager::SkyTownInitPos);
    b.Field("ChapelPos", &TestCodeManager::ChapelPos);
    b.Field("RoomOldMan", &TestCodeManager::RoomOldMan);
    b.Field("SeaWorkManager", &TestCodeManager::SeaWorkManager);
    b.Field("LampTownInitPos", &TestCodeManager::LampTownInitPos);
    b.Field("warehousePosition", &TestCodeManager::warehousePosition);
    b.Field("warehouseManagerPosition", &TestCodeManager::warehouseManagerPosition);
    b.Field("warehouseMangerStorePosition", &TestCodeManager::warehouseMangerStorePosition);
    b.Field("warehouseMangerNextPos", &TestCodeManager::warehouseMangerNextPos);
    b.Field("VentPosition", &TestCodeManager::VentPosition);
    b.Field("marinaPosition", &TestCodeManager::marinaPosition);
    b.Field("ShipPosition", &TestCodeManager::ShipPosition);
    b.Field("RoomPosition", &TestCodeManager::RoomPosition);
    b.Field("seaworkPosition", &TestCodeManager::seaworkPosition);
    b.Field("DringEventPlayerPos", &TestCodeManager::DringEventPlayerPos);

    for (const checkpoints::CheckpointMethod& m : checkpoints::CheckpointMethods()) {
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
    if (!instance_) {
        instance_ = this;
    }
}

void TestCodeManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void TestCodeManager::SetInit() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    const checkpoints::CheckpointMethod* method = checkpoints::FindCheckpointMethod(gm->GameIndex);
    if (!method) {
        world().log().Info("로딩 데이터 부족!!");
        return;
    }
    // The milestones a restored checkpoint re-applies announce nothing: the player saved nothing.
    restoring = true;
    method->Invoke(*this, true);
    restoring = false;
}

void TestCodeManager::RunCheckpoint(int id, bool bInit) {
    const checkpoints::CheckpointRow* row = checkpoints::FindCheckpointRow(id);
    if (!row) {
        world().log().Warning("Checkpoint " + std::to_string(id) + " has no row yet");
        return;
    }
    checkpoints::RunCheckpointRow(*row, *this, bInit);
}

} // namespace vesk
