#include "minigames/BlockGameManager.h"
#include "minigames/BlockObject.h"
#include "minigames/MinigameClasses.h"
#include "minigames/PrisonPuzzleScene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Sensor2D.h"
#include "platform/ui/Selectable.h"

namespace vesk {
namespace {

using namespace testing;
using Box = BlockObject::BoxType;
using Name = languageController::ObjectName;

constexpr int kGoalLayer = 8;

// The shelf's board in board units. Horizontal blocks are two cells wide (130 x 60) and sit in
// the rows y 35 and -35, so a block at x -35 or 35 covers the key's column x 0 and one at -105 or
// 105 leaves it free. Vertical blocks are two cells high. Every sensor's ray reaches 15 past its
// block's edge, so it sees a neighbour one gap of 10 away and nothing a cell further off. The key starts at
// (0, 105) with its two finders looking down; the goal sits at (0, -105).
struct Board : PrisonPuzzleScene {
    GameObject* panel = nullptr;
    BlockGameManager* game = nullptr;
    GameObject* hint = nullptr;
    GameObject* key = nullptr;
    int uiLayer = 0;

    Board() {
        uiLayer = world.NameToLayer("UI");
        panel = CreateUiObject(world, "SlideGeGamePanel");
        panel->SetActive(false);
        hint = CreateUiObject(world, "Tutorial", panel);
        game = panel->AddComponent<BlockGameManager>();
        game->ItemType = BlockGameManager::BlockItemType::line;
        game->Tutorial = hint;
        game->isMove = false; // as the scene sets it

        key = CreateUiObject(world, "Key", panel);
        Place(key, {0, 105});
        Finder("BoxFinder", 1 << uiLayer);
        Finder("GoalFinder", 1 << kGoalLayer);
        game->Level1KeyObject = key;

        GameObject* goal = CreateUiObject(world, "Goal", panel);
        goal->SetLayer(kGoalLayer);
        Place(goal, {0, -105});
        auto* goalBox = goal->AddComponent<BoxCollider2D>();
        goalBox->size = {60, 60};
        goalBox->space = ColliderSpace::UI;
        scene.ui->SlideGeGamePanel = panel;
    }

    void Place(GameObject* o, Vector2 at) { o->GetComponent<RectTransform>()->SetAnchoredPosition(at); }

    void Finder(const char* name, int mask) {
        GameObject* o = CreateUiObject(world, name, key);
        auto* ray = o->AddComponent<RaySensor2D>();
        ray->direction = {0, -1};
        ray->length = 45;
        ray->layers = mask;
        ray->space = ColliderSpace::UI;
    }

    BlockObject* Block(const std::string& name, Box type, Vector2 at, bool left = false) {
        GameObject* o = CreateUiObject(world, name, panel);
        Place(o, at);
        const bool horizontal = type == Box::horizontalBox;
        o->AddComponent<BoxCollider2D>()->size = horizontal ? Vector2{130, 60} : Vector2{60, 130};
        o->AddComponent<Image>();
        o->AddComponent<Button>();
        auto ray = [&](Vector2 dir) {
            auto* s = o->AddComponent<RaySensor2D>();
            s->direction = dir;
            s->length = 80;
            s->layers = 1 << uiLayer;
            return s;
        };
        auto* block = o->AddComponent<BlockObject>();
        block->BlockGame = game;
        block->boxType = type;
        block->leftSensor = ray(horizontal ? Vector2{-1, 0} : Vector2{0, 1});
        block->rightSensor = ray(horizontal ? Vector2{1, 0} : Vector2{0, -1});
        block->bLeft = left;
        game->Level_1Blocks.emplace_back(block);
        return block;
    }

    // For slides alone: without a key in use a key check only hides the hint.
    void NoKey() { game->Level1KeyObject = Ref<GameObject>(); }
    void Open() {
        panel->SetActive(true);
        world.Frames(1); // the blocks start
    }
    // A tap through the block's button, as the player gives it.
    void Tap(BlockObject* block) { block->GetComponent<Button>()->onClick->Invoke(world); }
    static Vector2 At(const BlockObject* b) { return b->transform().localPosition.xy(); }
    float KeyY() const { return key->transform().localPosition.y; }
};

TEST(BlockSlide, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"BlockGameManager", "BlockObject"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    for (const char* method :
         {"moveClick", "moveLeftY", "moveRightY", "moveLeftX", "moveRightX", "CheckLeftRight"}) {
        EXPECT_NE(BlockObject::StaticClass().FindMethod(method), nullptr) << method;
    }
    for (const char* method : {"CheckKey", "CheckNext"}) {
        EXPECT_NE(BlockGameManager::StaticClass().FindMethod(method), nullptr) << method;
    }
    EXPECT_TRUE(BlockGameManager().isMove) << "a board the scene leaves alone starts locked";
    EXPECT_EQ(BlockObject().margin, 70);
}

TEST(BlockSlide, AFreeBlockSlidesStepByStepToTheEdgeAndTheNextSlideGoesBack) {
    Board board;
    board.NoKey();
    BlockObject* block = board.Block("H", Box::horizontalBox, {-35, -35});
    board.Open();

    board.Tap(block);
    EXPECT_TRUE(board.game->isMove);
    EXPECT_TRUE(block->isActiveObject);
    EXPECT_TRUE(block->bLeft) << "flipped as the slide starts";
    // One 0.1 s step, a 0.1 s pause, one more step: the edge at 105.
    board.world.Frames(5);
    EXPECT_LT(Board::At(block).x, 35);
    board.world.Frames(1);
    EXPECT_FLOAT_EQ(Board::At(block).x, 35);
    EXPECT_TRUE(board.game->isMove);
    board.Tap(block); // the board is locked
    board.world.Frames(6);
    EXPECT_FLOAT_EQ(Board::At(block).x, 35) << "paused between steps";
    board.world.Frames(5);
    EXPECT_LT(Board::At(block).x, 105);
    board.world.Frames(1);
    EXPECT_FLOAT_EQ(Board::At(block).x, 105);
    EXPECT_FALSE(board.game->isMove);
    EXPECT_FALSE(block->isActiveObject);
    EXPECT_FALSE(board.hint->ActiveSelf()) << "a slide that ends at the edge checks the key";

    // Left alone, the next slide goes back across the board.
    board.Tap(block);
    board.world.Advance(1);
    EXPECT_FLOAT_EQ(Board::At(block).x, -105);
    EXPECT_FALSE(block->bLeft);
    EXPECT_FLOAT_EQ(Board::At(block).y, -35);
}

TEST(BlockSlide, AVerticalBlockAtTheTopSlidesAllTheWayDown) {
    Board board;
    board.NoKey();
    BlockObject* block = board.Block("V", Box::verticalBox, {300, 70}, true);
    board.Open();
    board.Tap(block);
    EXPECT_TRUE(block->bLeft) << "at the top it goes down, then the flip points it up";
    board.world.Frames(6);
    EXPECT_FLOAT_EQ(Board::At(block).y, 0);
    board.world.Frames(12);
    EXPECT_FLOAT_EQ(Board::At(block).y, -70);
    EXPECT_FALSE(board.game->isMove);
    EXPECT_FLOAT_EQ(Board::At(block).x, 300);
}

TEST(BlockSlide, ASlideStoppedByABlockEndsBesideItAndLeavesTheKey) {
    Board board;
    BlockObject* a = board.Block("A", Box::horizontalBox, {-105, 35});
    BlockObject* b = board.Block("B", Box::horizontalBox, {105, 35});
    board.Open();

    board.Tap(a); // at the left edge: it goes right, and stops against B after one step
    board.world.Advance(1);
    EXPECT_FLOAT_EQ(Board::At(a).x, -35);
    EXPECT_FALSE(board.game->isMove);
    EXPECT_FALSE(a->isActiveObject);
    EXPECT_TRUE(board.hint->ActiveSelf()) << "no key check after a slide that meets a block";
    EXPECT_FLOAT_EQ(board.KeyY(), 105);

    // B, touching A on its left, can only go right; it is at the right edge, so nothing moves.
    board.Tap(b);
    board.world.Advance(0.5);
    EXPECT_FLOAT_EQ(Board::At(b).x, 105);
    EXPECT_FALSE(board.game->isMove);
}

TEST(BlockSlide, ABoxedInBlockIgnoresTheTap) {
    Board board;
    board.NoKey();
    board.Block("L", Box::horizontalBox, {-105, 35});
    BlockObject* middle = board.Block("M", Box::horizontalBox, {35, 35});
    board.Block("R", Box::horizontalBox, {175, 35});
    board.Open();
    // L ends at -40, M spans -30..100, R starts at 110: both of M's rays hit.
    board.Tap(middle);
    board.world.Advance(0.5);
    EXPECT_FLOAT_EQ(Board::At(middle).x, 35);
    EXPECT_FALSE(board.game->isMove);
    EXPECT_FALSE(middle->bMoveStart);
}

TEST(BlockSlide, TheKeyFallsThroughTheFreedColumnAndTheStringLineIsFound) {
    Board board;
    BlockObject* top = board.Block("Top", Box::horizontalBox, {35, 35});
    BlockObject* low = board.Block("Low", Box::horizontalBox, {-35, -35});
    board.Open();
    EXPECT_TRUE(board.hint->ActiveSelf());

    board.Tap(top); // one step to the right edge frees the column down to the low block
    board.world.Advance(1);
    EXPECT_FLOAT_EQ(Board::At(top).x, 105);
    EXPECT_FLOAT_EQ(board.KeyY(), 35) << "the key stops on the block below it";
    EXPECT_FALSE(board.game->bFindKey);

    board.Tap(low); // right twice: the column is free once it reaches the edge
    board.world.Frames(18);
    EXPECT_FLOAT_EQ(Board::At(low).x, 105);
    EXPECT_FLOAT_EQ(board.KeyY(), 35);
    // Two falls of 0.2 s; the goal is seen from -35, where the landing starts.
    board.world.Frames(12);
    EXPECT_FLOAT_EQ(board.KeyY(), -35);
    EXPECT_TRUE(board.game->bFindKey);
    EXPECT_FALSE(board.Bool("isShelf"));
    EXPECT_TRUE(board.world.log().Contains("열쇠획득!"));
    EXPECT_EQ(board.Int("leverQuestItem_2"), 0) << "the find is reported when the key lands";
    board.world.Frames(12);
    EXPECT_FLOAT_EQ(board.KeyY(), -105);
    EXPECT_EQ(board.Int("leverQuestItem_2"), 1);
    EXPECT_EQ(board.scene.gm->data.stringline, 1);
    EXPECT_TRUE(board.Shown(Name::stringLine));
    // The panel closes 0.4 s after the landing.
    board.world.Frames(23);
    EXPECT_TRUE(board.panel->ActiveSelf());
    board.world.Frames(1);
    EXPECT_FALSE(board.panel->ActiveSelf());

    // Reopened, the board is as it was laid out.
    board.Open();
    EXPECT_FLOAT_EQ(Board::At(top).x, 35);
    EXPECT_FLOAT_EQ(Board::At(low).x, -35);
    EXPECT_FLOAT_EQ(board.KeyY(), 105);
    EXPECT_FALSE(board.game->bFindKey);
    EXPECT_TRUE(board.hint->ActiveSelf());
}

TEST(BlockSlide, ASugarKeyIsOnlyLogged) {
    Board board;
    board.game->ItemType = BlockGameManager::BlockItemType::sugar;
    BlockObject* top = board.Block("Top", Box::horizontalBox, {35, 35});
    board.Open();
    board.Tap(top);
    board.world.Advance(2);
    EXPECT_TRUE(board.game->bFindKey);
    EXPECT_TRUE(board.world.log().Contains("설탕 획득"));
    EXPECT_TRUE(board.Bool("isShelf"));
    EXPECT_EQ(board.Int("leverQuestItem_2"), 0);
    EXPECT_TRUE(board.panel->ActiveSelf());
}

TEST(BlockSlide, ASecondKeyCheckDuringAFallDoesNotDropTheKeyTwice) {
    Board board;
    BlockObject* top = board.Block("Top", Box::horizontalBox, {35, 35});
    board.Block("Low", Box::horizontalBox, {-35, -35});
    BlockObject* side = board.Block("Side", Box::verticalBox, {300, 0});
    board.Open();
    board.Tap(top);
    board.world.Frames(6); // at the edge: the key starts to fall
    board.Tap(side);       // one step down to the edge, 0.1 s into the fall
    board.world.Advance(1);
    EXPECT_FLOAT_EQ(Board::At(side).y, -70);
    EXPECT_FLOAT_EQ(board.KeyY(), 35);
}

TEST(BlockSlide, AClosedBoardIsUnlockedAndLaidOutAgain) {
    Board board;
    board.NoKey();
    BlockObject* block = board.Block("H", Box::horizontalBox, {-35, -35});
    board.Open();
    board.Tap(block);
    board.world.Frames(3);
    board.panel->SetActive(false); // in the middle of a step
    board.world.Advance(1);
    EXPECT_FLOAT_EQ(Board::At(block).x, -35);

    board.Open();
    EXPECT_FALSE(board.game->isMove);
    EXPECT_FALSE(block->isActiveObject);
    board.Tap(block);
    board.world.Advance(1);
    EXPECT_FLOAT_EQ(Board::At(block).x, -105) << "bLeft flipped by the cut-short slide";
}

} // namespace
} // namespace vesk
