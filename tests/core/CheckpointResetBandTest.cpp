/*
 * Checks which records a checkpoint clears on entry: its id places it in a band, and the band
 * together with reset mode decides separately about the conversation database and the quest
 * record. The tests that enter checkpoints mark the records first and then look for the marks,
 * with a new game for each case because entering changes them.
 */
#include "core/CheckpointTestScene.h"
#include "core/checkpoints/CheckpointRecipe.h"

namespace vesk {
namespace {

using namespace testing;
using checkpoints::ResetBand;

// Ids 0 and 1 are Always, 2 to 7 Early, 8 to 11 Always again, and from 12 on Late; the cases sit
// on both sides of each change.
TEST(CheckpointResetBand, BandsByIdAtTheirEdges) {
    struct Case {
        int id;
        ResetBand band;
    };
    for (Case c : {Case{0, ResetBand::Always}, Case{1, ResetBand::Always}, Case{2, ResetBand::Early},
                   Case{7, ResetBand::Early}, Case{8, ResetBand::Always}, Case{11, ResetBand::Always},
                   Case{12, ResetBand::Late}, Case{45, ResetBand::Late}, Case{401, ResetBand::Late},
                   Case{699, ResetBand::Late}, Case{921, ResetBand::Late}}) {
        EXPECT_EQ(checkpoints::ResetBandOf(c.id), c.band) << c.id;
    }
}

TEST(CheckpointResetBand, WhichRecordsEachBandResetsInAndOutOfResetMode) {
    struct Case {
        int id;
        bool resetMode;
        bool databaseReset;
        bool questRecordReset;
    };
    // In reset mode both records go. Outside it Early keeps the database, Late keeps the quest
    // record and Always keeps neither: 3 leaves probe at 7, while 12 leaves fruitQuest active.
    const Case cases[] = {
        {3, false, false, true},  {3, true, true, true},  {5, false, false, true},  {5, true, true, true},
        {0, false, true, true},   {0, true, true, true},  {11, false, true, true},  {11, true, true, true},
        {12, false, true, false}, {12, true, true, true}, {16, false, true, false}, {16, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.resetMode ? " in reset mode" : ""));
        CheckpointGame run(nullptr, kNoCheckpoint);
        run.Dialogue().SetVariable("probe", 7);
        run.gm().veskData.fruitQuest = "active";
        run.tcm().isResetQuestData = c.resetMode;

        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(run.Dialogue().GetVariableInt("probe"), c.databaseReset ? 0 : 7);
        EXPECT_EQ(run.gm().veskData.fruitQuest, c.questRecordReset ? "unassigned" : "active");
        EXPECT_EQ(run.tcm().isResetQuestData, c.resetMode);
    }
}

TEST(CheckpointResetBand, SeedsFollowOnlyAFreshQuestRecord) {
    struct Case {
        bool resetMode;
        const char* managerQuest;
        int specialSeaweed;
    };
    for (Case c : {Case{false, "success", 1}, Case{true, "active", 0}}) {
        SCOPED_TRACE(c.resetMode ? "reset mode" : "kept record");
        CheckpointGame run(nullptr, kNoCheckpoint);
        // Values a fresh record would not have, so they survive only where the record is kept.
        run.gm().veskData.strManagerQuset = "success";
        run.gm().veskData.PopOwnerQuest_SpeacialSeaweed = 1;
        run.tcm().isResetQuestData = c.resetMode;
        run.tcm().SetSpeacialSeaweedQuest(false);
        EXPECT_EQ(run.gm().veskData.strManagerQuset, c.managerQuest);
        EXPECT_EQ(run.gm().veskData.PopOwnerQuest_SpeacialSeaweed, c.specialSeaweed);
        // Seeded "unassigned" in reset mode, then set by the checkpoint itself.
        EXPECT_EQ(run.gm().veskData.SpeacialSeaweedQuest, "active");
    }
}

} // namespace
} // namespace vesk
