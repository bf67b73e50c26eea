/*
 * Checks what happens when a run reaches an ending: the ending is marked as seen, the run is reset
 * and saved, an event is reported, and the journey map is revealed node by node. The fixture
 * builds a map whose nodes, stars and paths are known by index, so a test can compare sets of node
 * numbers. One test takes each ending through marking, opening and a restart on the same data
 * directory. The other two use the map in menu mode, where a look at the map must leave the run
 * alone.
 */
#include "chapters/late/endings/EndingTail.h"
#include "chapters/late/endings/EndingCard.h"
#include "chapters/late/endings/EndingPart.h"
#include "chapters/late/endings/EndingScrollManager.h"
#include "core/CheckpointTestScene.h"
#include "platform/render/SpriteEffects.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/services/FirebaseNotificationContorller.h"

#include <algorithm>
#include <set>

namespace vesk::testing {
namespace {

using Status = GameManager::GameStatus;
using Room = GameManager::RoomPosition;
using Ending = GameManager::EndingType;
// The fixture numbers its nodes 0 to 13, and the paths use the same numbers.
constexpr int kNodes = 14;

// A checkpoint game with the ending panel: a journey map of 14 nodes, each with its star, and
// a distinct path per ending.
struct EndingPanelGame : CheckpointGame {
    EndingScrollManager* map = nullptr;
    // Index i here, PartList[i] and "Node" + i belong to the same node, and Cleared() relies on
    // that match.
    std::vector<GameObject*> stars;

    explicit EndingPanelGame(const std::filesystem::path* dir = nullptr,
                             std::optional<int> saved = kNoCheckpoint)
        : CheckpointGame(dir, saved) {
        world.CreateObject("Firebase")->AddComponent<FirebaseNotificationContorller>();
        GameObject* panel = world.CreateObject("EndingPanel");
        GameObject* scroll = world.CreateObject("EndingScroll", panel);
        map = scroll->AddComponent<EndingScrollManager>();
        map->content = world.CreateObject("Content", scroll);
        for (int i = 0; i < kNodes; ++i) {
            GameObject* node = world.CreateObject("Node" + std::to_string(i), map->content.Get());
            node->AddComponent<DissolveEffect>();
            world.CreateObject("NotClear", node)->AddComponent<DissolveEffect>();
            auto* part = node->AddComponent<EndingPart>();
            GameObject* star = world.CreateObject("Star", node);
            star->AddComponent<DissolveEffect>();
            // Stars start hidden, so an active star later means that the map cleared its node.
            star->SetActive(false);
            part->ClearStarObejct = star;
            stars.push_back(star);
            map->PartList.emplace_back(node);
        }
        // The paths share the stem 0 to 4 and then split: 5 leads to the two escape endings and 8
        // to the others. No two lists hold the same set of nodes, so the stars show which path was
        // used.
        map->List_EscapeFail = {0, 1, 2, 3, 4, 5, 6};
        map->List_EscapeSuccess = {0, 1, 2, 3, 4, 5, 7};
        map->List_revolutionary_army_Kill = {0, 1, 2, 3, 4, 8, 9, 10};
        map->List_revolutionary_army = {0, 1, 2, 3, 4, 8, 9, 11};
        map->List_headmaster_kill = {0, 1, 2, 3, 4, 8, 13, 12};
        map->List_headmaster = {0, 1, 2, 3, 4, 8, 13};
        map->List_hidden = {0, 1, 2, 3, 4, 8, 13, 12, 11, 99}; // 99: a node the map lacks
        // The panel is switched off once the paths are in place, so opening it later finds the map
        // complete.
        panel->SetActive(false);
        scene->ui->EndingPanel = panel;
        world.Frames(1);
    }

    size_t Events(std::string_view name) {
        return FrameworkContext::Of(world).device().Analytics().Count(name);
    }
    // Gives the numbers of the nodes whose star is active. A set makes the comparison independent
    // of the order in which the nodes were revealed.
    std::set<int> Cleared() const {
        std::set<int> out;
        for (int i = 0; i < kNodes; ++i) {
            if (stars[static_cast<size_t>(i)]->ActiveSelf()) {
                out.insert(i);
            }
        }
        return out;
    }
    int NodesShown() const {
        return static_cast<int>(std::count_if(map->PartList.begin(), map->PartList.end(),
                                              [](const Ref<GameObject>& n) { return n->ActiveSelf(); }));
    }
};

TEST(EndingTail, EveryEndingMarksItselfResetsTheRunSavesReportsAndRevealsTheMap) {
    // Each ending gets its own directory and game, so event counts and saved marks do not carry
    // over from the one before.
    for (int ending = 0; ending <= static_cast<int>(Ending::hidden); ++ending) {
        SCOPED_TRACE(ending);
        TempDataDir dir;
        {
            EndingPanelGame run(&dir.path);
            GameManager& gm = run.gm();
            // These values differ from the ones expected after the reset, so the checks below can
            // see each change: 505 must become 0, sea must become port and DO_FORCE must become
            // NOTING. The brooch is set for the opposite reason, to show that it stays.
            gm.GameIndex = 505;
            gm.roomPosition = Room::sea;
            gm.gameStatus = Status::DO_FORCE;
            gm.data.isEscapeShip = 1;
            gm.data.SubmarinKey = 1;
            gm.data.Lamptownbrooch = 1;
            gm.data.EndingList.resize(2); // a short stored list still takes the mark

            // The mark goes in before the panel opens. The checks that follow cover the two calls
            // together and do not tell which of them made a change.
            ending::MarkSeen(gm, static_cast<Ending>(ending));
            ending::OpenPanel(run.world, static_cast<Ending>(ending));

            EXPECT_EQ(gm.endingType, static_cast<Ending>(ending));
            // Guards the index on the next line. The list was cut to 2 entries, so ending 6 passes
            // only if it has grown to at least 7.
            ASSERT_GT(gm.data.EndingList.size(), static_cast<size_t>(ending));
            EXPECT_EQ(gm.data.EndingList[static_cast<size_t>(ending)], 1);
            EXPECT_EQ(gm.GameIndex, 0);
            EXPECT_EQ(gm.roomPosition, Room::port);
            EXPECT_EQ(gm.gameStatus, Status::NOTING);
            EXPECT_EQ(gm.data.SubmarinKey, 0);
            EXPECT_EQ(gm.data.isEscapeShip, 0);
            EXPECT_EQ(gm.data.Lamptownbrooch, 1); // kept across runs
            EXPECT_TRUE(run.tcm().isResetQuestData);
            EXPECT_EQ(run.Store().GetInt("GameIndex"), 0);
            EXPECT_EQ(run.Events(EndingScrollManager::EventName(ending)), 1u);

            // Nothing shows before the start delay; then one node every half second.
            EXPECT_EQ(run.NodesShown(), 0);
            // With 14 nodes this is 1.5 + 7 + 0.1 = 8.6 seconds; the last tenth is a margin past
            // the final node.
            run.world.Advance(1.5 + 0.5 * kNodes + 0.1);
            EXPECT_EQ(run.NodesShown(), kNodes);
            // Cleared: the factory run (with the ship route) and the ending's own path.
            std::set<int> want = {0, 1, 2, 3, 4, 5};
            // Adds the ending's path to the shared nodes and skips numbers that the map lacks.
            // Ending 0 gives 0 to 6; the hidden ending gives 0 to 5 with 8, 11, 12 and 13, because
            // 99 is left out.
            for (int node : *run.map->EndingNodes(ending)) {
                if (node < kNodes) {
                    want.insert(node);
                }
            }
            EXPECT_EQ(run.Cleared(), want);
        }
        // The next start finds the ending seen and a new run at the beginning.
        EndingPanelGame next(&dir.path, std::nullopt);
        // The first game has left its scope by now, so this one is built from what was stored in
        // the directory.
        ASSERT_GT(next.gm().data.EndingList.size(), static_cast<size_t>(ending));
        EXPECT_EQ(next.gm().data.EndingList[static_cast<size_t>(ending)], 1);
        EXPECT_EQ(next.gm().GameIndex, 0);
        EXPECT_EQ(next.gm().roomPosition, Room::port);
    }
}

TEST(EndingTail, MenuViewOnlyShowsAndSeenEndingsComeFirstUncleared) {
    EndingPanelGame run;
    GameManager& gm = run.gm();
    // Set while the panel is still inactive, so the map is in menu mode before it is first shown.
    run.map->isMenu = true;
    gm.GameIndex = 30;
    gm.roomPosition = Room::lampTown;
    // Ending 1 is the one valid mark. The ones at 7 and 8 must neither add a path nor break the
    // list.
    gm.data.EndingList = {0, 1, 0, 0, 0, 0, 0, 1, 1}; // entries past 6 are no endings
    run.map->gameObject().parent()->SetActive(true);
    run.map->SetNoneData();
    EXPECT_EQ(gm.GameIndex, 30);
    EXPECT_EQ(gm.roomPosition, Room::lampTown);
    // Stops the test here if the list is short, since the comparison below takes the first seven
    // elements of order.
    ASSERT_GE(run.map->TotalEndingList.size(), 7u);
    // Ending 1's path first, its nodes cleared only where the current run lies.
    std::vector<int> order;
    for (const auto& e : run.map->TotalEndingList) {
        order.push_back(e.postiion);
    }
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 7), (std::vector<int>{0, 1, 2, 3, 4, 5, 7}));
    // Seven entries come from ending 1's path and seven more follow, so the menu lists unvisited
    // nodes too.
    EXPECT_EQ(order.size(), static_cast<size_t>(kNodes));
    run.world.Advance(1.5 + 0.5 * kNodes + 0.1);
    // Nodes 3, 4, 5 and 7 are on the seen path but get no star: having seen an ending does not
    // clear its nodes, the current position in lamp town does.
    EXPECT_EQ(run.Cleared(), (std::set<int>{0, 1, 2}));
    for (int ending = 0; ending < 7; ++ending) {
        EXPECT_EQ(run.Events(EndingScrollManager::EventName(ending)), 0u);
    }
}

TEST(EndingTail, MergeKeepsClearedMarksAndAnOutOfRangeEndingIsNoEnding) {
    EndingPanelGame run;
    run.map->isMenu = true;
    run.gm().roomPosition = Room::schooIn; // a room that clears nothing
    run.map->gameObject().parent()->SetActive(true);
    // 42 matches no ending, so no entry may be marked, yet the list must still hold the 14 nodes.
    run.map->CheckData(42);
    for (const auto& e : run.map->TotalEndingList) {
        EXPECT_FALSE(e.isNow) << e.postiion;
    }
    EXPECT_EQ(run.map->TotalEndingList.size(), static_cast<size_t>(kNodes));
    // The hidden path names node 99, which the map does not hold: it is dropped, not revealed.
    run.map->CheckData(static_cast<int>(Ending::hidden));
    for (const auto& e : run.map->TotalEndingList) {
        EXPECT_LT(e.postiion, kNodes);
    }
    // Longer than the 8.6 seconds a full reveal needs. The result is the hidden path without 99;
    // node 5 is missing because it is not on that path and this room clears nothing.
    run.world.Advance(10);
    EXPECT_EQ(run.Cleared(), (std::set<int>{0, 1, 2, 3, 4, 8, 11, 12, 13}));
}

} // namespace
} // namespace vesk::testing
