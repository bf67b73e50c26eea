/*
 * Plays a lock of six number tiles, in which two overlapping blocks turn their four tiles
 * clockwise, and checks movement, completion and reset. RouletteRun lays out the tiles and gives
 * each block four corner sensors, from which the block learns the tiles it holds and so the
 * numbers to compare. Start opens the panel and runs two frames for the first reading; Turn taps a
 * block, waits for the move and lets the sensors read again. The blocks share the controller's
 * bMove, so while one turns the other is blocked too.
 */
#include "minigames/FactoryPuzzleScene.h"
#include "minigames/MinigameClasses.h"
#include "minigames/NumberController.h"
#include "minigames/NumberRouletteGameController.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Sensor2D.h"

#include <array>

namespace vesk::testing {
namespace {

constexpr int kTileLayer = 8;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The emergency lock as a 3 x 2 grid of tiles (x 0, 100, 200; y 100 on top, 0 below) with two
// blocks that share the middle column: block A on the left two columns, block B on the right two.
// A's targets are 1 2 / 4 5, B's 2 3 / 5 6, so the lock is solved when the grid reads 1 2 3 / 4 5 6.
struct RouletteRun : FactoryPuzzleScene {
    GameObject* panel = nullptr;
    NumberRouletteGameController* game = nullptr;
    Animator* panelAnim = nullptr;
    GameObject* tutorial = nullptr;
    std::array<GameObject*, 6> tiles{}; // as laid out: top row left to right, then the bottom row
    NumberController* blockA = nullptr;
    NumberController* blockB = nullptr;
    int finds = 0;
    // Goes up when B becomes complete and also when it is broken again.
    int changesB = 0;

    // `numbers` in the order of `tiles`.
    explicit RouletteRun(std::array<int, 6> numbers) {
        EXPECT_TRUE(world.Context<AnimatorControllers>()
                        .LoadControllers(nlohmann::json::parse(R"({"controllers": [{"name": "Lock",
                            "defaultState": "idle", "states": [{"name": "idle", "length": 1, "loop": true},
                            {"name": "EmergencyLockGameOff", "length": 1}]}]})"),
                                         "lock")
                        .empty());
        panel = CreateUiObject(world, "EmergencyLockGame");
        // Kept inactive until a test opens it, so tiles, sensors and targets are in place by then.
        panel->SetActive(false);
        panelAnim = panel->AddComponent<Animator>();
        panelAnim->controller = "Lock";
        game = panel->AddComponent<NumberRouletteGameController>();
        tutorial = world.CreateObject("Hand", panel);
        game->TutorialList.emplace_back(tutorial);
        GameObject* board = CreateUiObject(world, "Board", panel);
        for (size_t i = 0; i < tiles.size(); ++i) {
            GameObject* tile = CreateUiObject(world, "Tile" + std::to_string(i), board);
            Place(tile, Spot(i));
            tile->SetLayer(kTileLayer);
            auto* box = tile->AddComponent<BoxCollider2D>();
            // Tiles are 80 wide on spots 100 apart, so a 10-wide sensor centred on a spot touches
            // only the tile resting there: the neighbour's edge is 60 away.
            box->size = {80, 80};
            box->space = ColliderSpace::UI;
            tile->AddComponent<Image>();
            world.CreateObject("text_Number", tile)->AddComponent<Text>()->text = std::to_string(numbers[i]);
            tiles[i] = tile;
            game->NumberList.emplace_back(tile);
        }
        // The middle column, spots 1 and 4, appears in both lists, which is why a turn of one
        // block can complete or break the other.
        blockA = Block("A", {0, 1, 3, 4});
        blockB = Block("B", {1, 2, 4, 5});
        // A is given no targets here and keeps the component's own values; B's have to be set
        // because it covers other columns.
        blockB->CompleteNumber_leftTop = 2;
        blockB->CompleteNumber_RightTop = 3;
        blockB->CompleteNumber_LeftBottom = 5;
        blockB->CompleteNumber_RightBottom = 6;
        // The emergency lock listens for good.
        game->OnFindEventHandler.Add([this] { ++finds; });
        // The handlers keep a pointer to this fixture, so a run must stay where it was built.
        blockB->OnNumberCompleteEventHandler.Add([this] { ++changesB; });
    }

    static void Place(GameObject* o, Vector3 at) {
        o->GetComponent<RectTransform>()->SetAnchoredPosition({at.x, at.y});
    }
    static Vector3 Spot(size_t i) {
        // Spot 4, for example, is the middle of the bottom row: x = 100, y = 0.
        return Vector3{100.f * static_cast<float>(i % 3), i < 3 ? 100.f : 0.f, 0};
    }

    // A block whose corner sensors sit on the spots `corners` (left-top, right-top, left-bottom,
    // right-bottom).
    NumberController* Block(const std::string& name, std::array<size_t, 4> corners) {
        GameObject* o = world.CreateObject("Block" + name, panel);
        auto* block = o->AddComponent<NumberController>();
        block->gameController = game;
        // Tiles hang from the board and sensors from the panel, both placed with the same spots,
        // so they line up only while the board stays at the panel's origin.
        auto sensor = [&](size_t spot) {
            GameObject* s = CreateUiObject(world, "Point", panel);
            Place(s, Spot(spot));
            auto* area = s->AddComponent<AreaSensor2D>();
            area->size = {10, 10};
            // The mask has just bit 8 set, so colliders on other layers are not taken for tiles.
            area->layers = 1 << kTileLayer;
            area->space = ColliderSpace::UI;
            return area;
        };
        block->Point_LeftTop = sensor(corners[0]);
        block->Point_RightTop = sensor(corners[1]);
        block->Point_LeftBottom = sensor(corners[2]);
        block->Point_RightBottom = sensor(corners[3]);
        game->numberControllers.emplace_back(block);
        return block;
    }

    void Start() {
        Open(panel);
        // Gives the sensors physics steps to find their tiles, so the blocks have compared their
        // numbers before the test goes on.
        world.Frames(2);
    }
    // Calls by name. Success means that the call was delivered, not that the block turned: taps
    // that the lock ignores pass here too. A failure ends only this helper, not the calling test.
    void Tap(NumberController* block) { ASSERT_TRUE(world.CallMethod(*block, "MoveObject")); }
    // A tap, the 0.5 s turn and a physics step to read the corners.
    void Turn(NumberController* block) {
        Tap(block);
        world.Advance(NumberController::kTurnTime);
        world.Frames(2);
    }
    // The number shown on each spot of the grid.
    std::array<std::string, 6> Grid() const {
        // A spot with no tile within 0.01 of it stays an empty string, so a grid read in the
        // middle of a turn has gaps where tiles have left.
        std::array<std::string, 6> out;
        for (GameObject* tile : tiles) {
            const Vector3 p = tile->transform().localPosition;
            for (size_t i = 0; i < out.size(); ++i) {
                const Vector3 s = Spot(i);
                if (std::abs(p.x - s.x) < 0.01f && std::abs(p.y - s.y) < 0.01f) {
                    out[i] = tile->FindChild("text_Number")->GetComponent<Text>()->text;
                }
            }
        }
        return out;
    }
    // The index is the tile's place in the starting layout, not where it is now: after A turns
    // once, tile 0 sits on spot 1.
    Color Tint(size_t tile) const { return tiles[tile]->GetComponent<Image>()->color; }
    size_t Solves() { return Events("Part_5_EmergencyLockKey"); }
};

using Grid = std::array<std::string, 6>;

TEST(NumberRoulette, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"NumberRouletteGameController", "NumberController"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    EXPECT_NE(NumberController::StaticClass().FindMethod("MoveObject"), nullptr);
    for (const char* field : {"Point_LeftTop", "Point_LeftBottom", "Point_RightTop", "Point_RightBottom",
                              "CompleteNumber_leftTop", "CompleteNumber_RightTop",
                              "CompleteNumber_LeftBottom", "CompleteNumber_RightBottom", "gameController"}) {
        EXPECT_NE(NumberController::StaticClass().FindField(field), nullptr) << field;
    }
}

TEST(NumberRoulette, ATurnMovesTheFourTilesClockwiseInHalfASecond) {
    // Clockwise, the 2 goes right, the 5 down, the 4 left and the 1 up, so block A changes from 2
    // 5 / 1 4 to 1 2 / 4 5 and the whole grid is in order.
    RouletteRun run({2, 5, 3, 1, 4, 6});
    run.Start();
    run.Tap(run.blockA);
    EXPECT_TRUE(run.game->bMove);
    // 29 frames are 0.483 s; the thirtieth reaches 0.5 s.
    run.world.Frames(29);
    EXPECT_TRUE(run.game->bMove);
    run.world.Frames(1);
    EXPECT_FALSE(run.game->bMove);
    EXPECT_EQ(run.Grid(), (Grid{"1", "2", "3", "4", "5", "6"}));
}

TEST(NumberRoulette, SolvingEveryBlockOpensTheLockOnce) {
    RouletteRun run({2, 5, 3, 1, 4, 6});
    run.Start();
    EXPECT_TRUE(run.tutorial->ActiveSelf());
    EXPECT_EQ(run.Tint(0), kWhite);
    // This one turn completes both blocks, since it also brings 2 and 5 into the column that B
    // shares.
    run.Turn(run.blockA);
    EXPECT_FALSE(run.tutorial->ActiveSelf());
    EXPECT_TRUE(run.blockA->bComplete);
    EXPECT_TRUE(run.blockB->bComplete);
    for (size_t t = 0; t < 6; ++t) {
        EXPECT_EQ(run.Tint(t), kRed) << t;
    }
    // Two blocks became complete, but the lock reports once.
    EXPECT_EQ(run.finds, 1);
    EXPECT_EQ(run.Solves(), 1u);
    EXPECT_TRUE(run.panelAnim->IsInState(NumberRouletteGameController::kCloseState));

    // The closing animation plays; the lock takes no more turns in this opening.
    run.Turn(run.blockB);
    run.Turn(run.blockB);
    EXPECT_EQ(run.Grid(), (Grid{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(run.finds, 1);
    EXPECT_EQ(run.Solves(), 1u);

    run.panel->SetActive(false);
    EXPECT_FALSE(run.Working());
}

TEST(NumberRoulette, FourTurnsRestoreABlockAndABrokenBlockReportsAgain) {
    // B is complete from the start, A is not.
    RouletteRun run({4, 2, 3, 1, 5, 6});
    run.Start();
    EXPECT_TRUE(run.blockB->bComplete);
    // Being complete at the first reading counts as a change too.
    EXPECT_EQ(run.changesB, 1);
    EXPECT_FALSE(run.tutorial->ActiveSelf()) << "hidden at the first state change";

    // The grid becomes 1 4 3 / 5 2 6, so B now reads 4 3 / 2 6.
    run.Turn(run.blockA);
    EXPECT_FALSE(run.blockB->bComplete) << "A's turn took B's shared tiles";
    EXPECT_EQ(run.changesB, 2);
    EXPECT_FALSE(run.game->bMove);
    EXPECT_EQ(run.Tint(2), kRed) << "B's own right column still matches";
    // With the turn above, these bring the tiles home. Block A matches its targets in none of the
    // four positions, so the lock does not open on the way.
    run.Turn(run.blockA);
    run.Turn(run.blockA);
    run.Turn(run.blockA);
    EXPECT_EQ(run.Grid(), (Grid{"4", "2", "3", "1", "5", "6"}));
    EXPECT_TRUE(run.blockB->bComplete);
    EXPECT_EQ(run.changesB, 3);
    EXPECT_EQ(run.finds, 0);
}

TEST(NumberRoulette, TapsDuringATurnAreIgnoredForEveryBlock) {
    RouletteRun run({4, 2, 3, 1, 5, 6});
    run.Start();
    run.Tap(run.blockA);
    run.world.Frames(1);
    run.Tap(run.blockA);
    run.Tap(run.blockB);
    // B breaks while A's tiles pass its sensors; that must not open the lock halfway through.
    run.world.Advance(0.4);
    // The first reading gave one change and the break the second; the turn is at 25 of its 30
    // frames.
    EXPECT_EQ(run.changesB, 2);
    EXPECT_TRUE(run.game->bMove);
    run.Tap(run.blockB);
    // This passes the end of the turn, where a tap that had been stored would start another one.
    run.world.Advance(0.2);
    EXPECT_FALSE(run.game->bMove);
    EXPECT_EQ(run.Grid(), (Grid{"1", "4", "3", "5", "2", "6"})) << "one turn of A and nothing else";
}

TEST(NumberRoulette, TilesCountByTheirNumberAndAnEmptyCornerBlocksTheTurn) {
    // Two tiles reading "2": either one completes the corner.
    RouletteRun run({2, 5, 3, 1, 4, 2});
    // After A's turn the grid is 1 2 3 / 4 5 2, so B reads 2 3 / 5 2 and both of its corners that
    // want a 2 have one.
    run.blockB->CompleteNumber_RightBottom = 2;
    run.Start();
    run.Turn(run.blockA);
    EXPECT_TRUE(run.blockB->bComplete);
    EXPECT_EQ(run.finds, 1);

    RouletteRun gap({2, 5, 3, 1, 4, 6});
    gap.tiles[5]->SetActive(false); // B's right-bottom corner is empty
    gap.Start();
    gap.Tap(gap.blockB);
    EXPECT_FALSE(gap.game->bMove);
    // A's own corners are filled, so it still turns, to 1 2 / 4 5.
    gap.Turn(gap.blockA);
    EXPECT_TRUE(gap.blockA->bComplete);
    EXPECT_FALSE(gap.blockB->bComplete) << "not checked while a corner is empty";
    EXPECT_EQ(gap.finds, 0);
}

TEST(NumberRoulette, EveryOpeningRestoresTheStartingLayout) {
    RouletteRun run({4, 2, 3, 1, 5, 6});
    run.Start();
    run.Turn(run.blockA);
    run.Tap(run.blockB);
    // Ten frames are a third of the turn, so the tiles of B lie between the spots when the panel
    // closes.
    run.world.Frames(10); // closed mid-turn
    run.panel->SetActive(false);
    run.Open(run.panel);
    // Checked before another frame runs: B is complete in this layout, so the first reading will
    // hide the hand again.
    EXPECT_TRUE(run.tutorial->ActiveSelf());
    run.world.Frames(2);
    EXPECT_EQ(run.Grid(), (Grid{"4", "2", "3", "1", "5", "6"}));
    EXPECT_FALSE(run.game->bMove);
    // Longer than the 20 frames that the cut turn still had to go.
    run.world.Advance(1);
    EXPECT_EQ(run.Grid(), (Grid{"4", "2", "3", "1", "5", "6"})) << "the cut turn does not come back";
    EXPECT_TRUE(run.blockB->bComplete);
}

} // namespace
} // namespace vesk::testing
