#include "chapters/LampTownScene.h"

#include "chapters/early/WarehouseManger.h"
#include "platform/physics/Sensor2D.h"

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;

constexpr float kStep = TestWorld::kFrame;

// The warehouse: the player at the origin, the manager 10 units to his right with his ray
// sensors (one unit long, towards the player and towards the door), the door at 14 and his
// standing place at 12.
class WarehouseManagerTest : public ::testing::Test {
protected:
    TestWorld w;
    LampTownScene s{w};
    WarehouseManger* man = nullptr;
    Ref<GameObject> door;
    Ref<GameObject> home;

    void SetUp() override {
        man = s.Character<WarehouseManger>("WarehouseManager", {10, 0, 0});
        man->RaySensorFindPlayer = Sensor("FindPlayer", {-1, 0});
        man->RaySensorFindDoor = Sensor("FindDoor", {1, 0});
        home = s.Marker("warehouseMangerStorePosition", {12, 0, 0});
        man->InitPos = home.Get();
        door = s.Marker("Door", {14, 0, 0});
        door->AddComponent<BoxCollider2D>();
        s.gm->warehouseManager = &man->gameObject();
        s.gm->GameIndex = 11;
        s.Step(1);
    }
    RaySensor2D* Sensor(const char* name, Vector2 direction) {
        GameObject* o = w.CreateObject(name, &man->gameObject());
        auto* ray = o->AddComponent<RaySensor2D>();
        ray->direction = direction;
        ray->worldSpace = true;
        ray->length = 1;
        ray->detectTriggers = false;
        return ray;
    }
    float X() const { return man->transform().position().x; }
    GameObject& Man() const { return man->gameObject(); }
    bool Talking() { return s.dialogue().IsConversationActive(); }
};

TEST_F(WarehouseManagerTest, WalksUpToThePlayerAfterOneSecondAndTalksWhereHisRaySeesHim) {
    // Reached the way the end of the fade calls it.
    ASSERT_TRUE(w.SendMessage(Man(), "MoveStart"));
    s.Advance(0.5);
    EXPECT_NEAR(s.CameraX(), 10, 1e-3); // the camera is on him after half a second
    const int start = s.FramesUntil([&] { return man->bMoveStart; });
    EXPECT_EQ(start, 30); // one second after the call
    EXPECT_EQ(s.State(Man()), "walking");
    EXPECT_FLOAT_EQ(X(), 10);
    s.Step(60);
    EXPECT_NEAR(X(), 9, 1e-4);           // one unit a second, towards the player
    EXPECT_NEAR(s.CameraX(), X(), 1e-3); // and the camera follows him

    ASSERT_GT(s.FramesUntil([&] { return Talking(); }), 0);
    EXPECT_FALSE(man->bMoveStart);
    EXPECT_EQ(s.State(Man()), "idle");
    // The player's box ends at 0.5 and the ray is one unit long; the sensor reads at the physics
    // steps, so he stops within a few frames' steps of that.
    EXPECT_NEAR(X(), 1.5f, 3 * kStep);
    const float stopped = X();
    s.Step(30);
    EXPECT_FLOAT_EQ(X(), stopped);
}

TEST_F(WarehouseManagerTest, APlayerAlreadyInSightIsTalkedToInTheFirstWalkingFrame) {
    s.player->transform().SetPosition({9, 0, 0});
    // A talk with no calls, so nothing but the stop acts in that frame.
    Man().FindChild("NPCController")->GetComponent<ConversationTrigger>()->conversation = "starWork_Good";
    s.Step(2);
    man->MoveStart();
    const int start = s.FramesUntil([&] { return man->bMoveStart; });
    EXPECT_FALSE(Talking());
    s.Step(1);
    EXPECT_TRUE(Talking());
    EXPECT_FALSE(man->bMoveStart);
    EXPECT_NEAR(X(), 10 - kStep, 1e-5);
    EXPECT_EQ(start, 60);
}

TEST_F(WarehouseManagerTest, WalksBackToTheDoorThenCheckpoint12AndTheCameraReturns) {
    s.tcm->warehouseMangerStorePosition = &s.Marker("StorePosition", {20, 0, 0})->transform();
    s.gm->gameStatus = Status::CONVERSATION;
    man->MoveBack();
    ASSERT_TRUE(w.SendMessage(Man(), "MoveBackStart"));
    EXPECT_EQ(Man().transform().localScale, (Vector3{-4, 4, 4}));
    EXPECT_EQ(s.FramesUntil([&] { return man->bMoveStart; }), 60);
    s.Step(30);
    EXPECT_NEAR(X(), 10.5f, 1e-4);
    float before = X();
    ASSERT_GT(s.FramesUntil([&] {
        if (!man->bMoveStart) {
            return true;
        }
        before = X();
        return false;
    }),
              0);
    // The door's box starts at 13.5, one ray length away.
    EXPECT_NEAR(before, 12.5f, 3 * kStep);
    // Checkpoint 12 puts him at his store place; the stopping frame still takes its step.
    EXPECT_NEAR(X(), 20 + kStep, 1e-4);
    EXPECT_EQ(s.State(Man()), "idle");
    EXPECT_EQ(s.Status(), Status::NOTING);
    EXPECT_TRUE(s.Entered(12));
    EXPECT_EQ(Man().transform().localScale, (Vector3{4, 4, 4}));
    s.Advance(0.5);
    EXPECT_NEAR(s.CameraX(), 0, 1e-3);
}

TEST_F(WarehouseManagerTest, OnTheWayToHisPlaceTheDoorOnlyLocksInput) {
    man->setMoveOrigin();
    man->MoveBack();
    man->MoveBackStart();
    ASSERT_GT(s.FramesUntil([&] { return s.Status() == Status::DO_SOMETHING; }), 0);
    EXPECT_TRUE(man->bMoveStart);
    const float at = X();
    s.Step(6);
    EXPECT_NEAR(X(), at + 6 * kStep, 1e-4);
    EXPECT_FALSE(s.Entered(12));
}

TEST_F(WarehouseManagerTest, ReturnWalkIgnoresHisSensorsAndEndsExactlyAtHisPlaceAfter4Point1Seconds) {
    s.player->transform().SetPosition({9, 0, 0}); // in sight the whole way
    s.Step(2);
    man->setMoveOrigin();
    man->EndMoveStart();
    EXPECT_TRUE(man->bMoveStart);
    EXPECT_FALSE(LampTownScene::Talkable(Man()));
    EXPECT_EQ(Man().transform().localScale, (Vector3{4, 4, 4}));
    EXPECT_EQ(s.FramesUntil([&] { return s.State(Man()) == "walking"; }), 6);
    const int end = s.FramesUntil([&] { return !man->bMoveStart; });
    EXPECT_EQ(6 + end, 246);
    EXPECT_FALSE(Talking());
    EXPECT_EQ(Man().transform().position(), home->transform().position());
    EXPECT_EQ(s.State(Man()), "idle");
    EXPECT_TRUE(LampTownScene::Talkable(Man()));
    EXPECT_EQ(Man().transform().localScale, (Vector3{-4, 4, 4}));
    EXPECT_FALSE(man->bMoveOrigin);
    s.Step(10);
    EXPECT_EQ(Man().transform().position(), home->transform().position());
}

// Walks that must not start, by what came before them.
TEST_F(WarehouseManagerTest, WalksThatAreNotArmedOrStoppedForGoodDoNothing) {
    struct Case {
        const char* name;
        std::function<void(WarehouseManger&)> before;
        std::function<void(WarehouseManger&)> walk;
    };
    const std::vector<Case> cases = {
        {"walk back without MoveBack", [](WarehouseManger&) {},
         [](WarehouseManger& m) { m.MoveBackStart(); }},
        {"return without setMoveOrigin", [](WarehouseManger&) {},
         [](WarehouseManger& m) { m.EndMoveStart(); }},
        {"walk back after SetMoveFalse",
         [](WarehouseManger& m) {
             m.MoveBack();
             m.SetMoveFalse();
         },
         [](WarehouseManger& m) { m.MoveBackStart(); }},
        {"return after SetMoveFalse",
         [](WarehouseManger& m) {
             m.setMoveOrigin();
             m.SetMoveFalse();
         },
         [](WarehouseManger& m) { m.EndMoveStart(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*man);
        c.walk(*man);
        s.Step(90);
        EXPECT_FALSE(man->bMoveStart);
        EXPECT_FLOAT_EQ(X(), 10);
        EXPECT_TRUE(LampTownScene::Talkable(Man()));
        man->bMoveBack = man->bMoveOrigin = man->bForceStop = false;
    }
}

TEST_F(WarehouseManagerTest, SetMoveFalseStopsAWalkInItsTracksAndHidingHimForgetsTheWalk) {
    man->MoveStart();
    s.Advance(1.5);
    man->SetMoveFalse();
    const float at = X();
    s.Step(30);
    EXPECT_FLOAT_EQ(X(), at);

    man->bForceStop = false;
    man->SugarGameStart();
    man->MoveBack();
    man->setMoveOrigin();
    man->bMoveStart = true;
    Man().SetActive(false);
    EXPECT_FALSE(man->bMoveStart || man->bMoveBack || man->bMoveOrigin);
    EXPECT_TRUE(man->bSugarGame); // kept for his next talk
}

TEST_F(WarehouseManagerTest, TheSugarTalkOpensTheSugarSearchOnlyWhenItArmedIt) {
    man->EndConverstaion_Sugar();
    EXPECT_FALSE(s.ui->SugarFindGame->ActiveSelf());

    ASSERT_TRUE(s.dialogue().StartConversation("warehouseSugar", &Man().transform()));
    s.Finish();
    EXPECT_TRUE(s.ui->SugarFindGame->ActiveSelf());
    EXPECT_FALSE(man->bSugarGame);
    EXPECT_FALSE(Man().GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_FALSE(LampTownScene::Talkable(Man()));
    EXPECT_FALSE(s.talkButton->ActiveSelf());
    EXPECT_TRUE(s.player->GetComponent<Animator>()->GetBool("isworking"));

    // A second end without a new arming opens nothing again.
    s.ui->SugarFindGame->SetActive(false);
    man->EndConverstaion_Sugar();
    EXPECT_FALSE(s.ui->SugarFindGame->ActiveSelf());
}

TEST_F(WarehouseManagerTest, HisFirstTalkArmsTheWalkBack) {
    man->MoveStart();
    s.player->transform().SetPosition({9, 0, 0});
    ASSERT_GT(s.FramesUntil([&] { return Talking(); }), 0);
    s.Finish();
    EXPECT_TRUE(man->bMoveBack);
}

} // namespace
} // namespace vesk
