// Time travel: the jump to one of the story points offered once an ending has been seen.

#include "core/TestCodeManager.h"

#include "core/GameManager.h"
#include "core/checkpoints/CheckpointMethods.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <string>

namespace vesk {

namespace {

using Item = int GameManagerData::*;
using D = GameManagerData;

// Story point -> checkpoint id. The sea escape and the ship game are not offered.
constexpr int kPointCheckpoints[TestCodeManager::kTimeTravelPoints] = {
    3,   7,   10,  16,  19,  23,  26,  29,  32,  34,  39,  45,  401,
    404, 701, 900, 706, 904, 712, 910, 717, 916, 720, 919, 721, 920};
// The warehouse manager's quest is done before the Part 2 point that follows it.
constexpr int kManagerQuestDonePoint = 3;

constexpr Item kCarriedItems[] = {
    &D::spoon,          &D::stringline,    &D::Brokenparts,  &D::ChurchPass,    &D::FarmPass,
    &D::wateringCan,    &D::Map,           &D::Accesscard,   &D::FactoryBrooch, &D::engineerBrooch,
    &D::slpeepingJuice, &D::Juice,         &D::sleepingpill, &D::FactoryPill,   &D::isChoiceMember,
    &D::SubmarinKey,    &D::FulltimeFamer, &D::Drug,         &D::isEscapeShip,  &D::Lamptownbrooch,
    &D::PillRecipe};

} // namespace

void TestCodeManager::BindTimeTravel(ClassBuilder& b) {
    b.Method("TimeTravel", &TestCodeManager::TimeTravel);
}

int TestCodeManager::TimeTravelCheckpoint(int point) {
    return IsTimeTravelPoint(point) ? kPointCheckpoints[point] : -1;
}

void TestCodeManager::TimeTravel(int point) {
    GameManager* gm = GameManager::Instance();
    if (!IsTimeTravelPoint(point) || !gm) {
        world().log().Warning("No time-travel point " + std::to_string(point));
        return;
    }
    // A fresh quest record stands in for the reset mode, which stays off.
    ResetQuest(true);
    for (Item item : kCarriedItems) {
        gm->data.*item = 0;
    }
    gm->SetLua();
    if (point == kManagerQuestDonePoint) {
        SetManagerQuestComplete();
    }
    if (const checkpoints::CheckpointMethod* method =
            checkpoints::FindCheckpointMethod(kPointCheckpoints[point])) {
        method->Invoke(*this, true);
    }
}

} // namespace vesk
