#pragma once

#include "core/CheckpointTestScene.h"
#include "core/Serializer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vesk::testing {

// What a checkpoint leaves behind, in the game and in the save file, for comparing an entered
// checkpoint with the one the next start restores from the file alone.
struct SavedCheckpoint {
    GameManager::RoomPosition room;
    int index;
    std::string questRecord;
    std::string dataRecord;
    std::vector<int> visited;
    int drone;
    int bag;
    std::map<std::string, std::string> file;
};

inline SavedCheckpoint CaptureSaved(CheckpointGame& run) {
    GameManager& gm = run.gm();
    SavedCheckpoint s{gm.roomPosition,
                      gm.GameIndex,
                      Serializer::ObjectToStringSerialize(gm.veskData),
                      Serializer::ObjectToStringSerialize(gm.data),
                      gm.RoomCome,
                      gm.DroneTutorial,
                      gm.BagTutorial,
                      {}};
    SaveStore& file = run.Store();
    for (const char* key : {"veskData", "MemoryData"}) {
        s.file[key] = file.GetString(key);
    }
    for (const char* key : {"GameIndex", "RoomPos", "DroneTutorial", "BagTutorial", "QuestTutorial"}) {
        s.file[key] = std::to_string(file.GetInt(key, -100));
    }
    std::string rooms;
    for (int r : file.GetIntList("RoomCome")) {
        rooms += std::to_string(r);
    }
    s.file["RoomCome"] = rooms;
    return s;
}

// Field by field, so a failure names what differs.
inline void ExpectSameSaved(const SavedCheckpoint& restored, const SavedCheckpoint& entered) {
    EXPECT_EQ(restored.room, entered.room);
    EXPECT_EQ(restored.index, entered.index);
    EXPECT_EQ(restored.questRecord, entered.questRecord);
    EXPECT_EQ(restored.dataRecord, entered.dataRecord);
    EXPECT_EQ(restored.visited, entered.visited);
    EXPECT_EQ(restored.drone, entered.drone);
    EXPECT_EQ(restored.bag, entered.bag);
    EXPECT_EQ(restored.file, entered.file);
}

} // namespace vesk::testing
