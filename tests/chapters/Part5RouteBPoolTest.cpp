#include "chapters/Part5Scene.h"

#include "chapters/late/Part5Pool.h"
#include "world/FollowObject.h"

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;

// The pool of route B at checkpoint 903: the guard at 3 whose talk starts the moving quest, the
// hardware man's talk collider that it opens, the guard's body at 5 and the side door at -2.
struct PoolB {
    TestWorld w;
    Part5Scene s{w, 903};
    PoolGuard* guard = nullptr;
    BoxCollider2D* hardwareTalk = nullptr;
    DeadMan* body = nullptr;
    DeadManDoor* door = nullptr;

    PoolB() {
        s.gm->veskData.MoveGuard = "unassigned";
        guard = s.Character<PoolGuard>("PoolGuard5_2", {3, 0, 0});
        guard->isPart5_1 = false;
        hardwareTalk = w.CreateObject("HardwareTalk")->AddComponent<BoxCollider2D>();
        hardwareTalk->SetEnabled(false);
        guard->HardwareColider = hardwareTalk;
        guard->EndPoint = &s.Marker("EndPoint", {6, 0, 0})->transform();

        GameObject* doorObject = w.CreateObject("DeadManDoor5_2");
        doorObject->transform().SetPosition({-2, 0, 0});
        auto* doorBox = doorObject->AddComponent<BoxCollider2D>();
        doorBox->isTrigger = true;
        door = doorObject->AddComponent<DeadManDoor>();
        door->uiElement = s.talkButton.Get();

        GameObject* bodyObject = w.CreateObject("PoolGuardFallen");
        bodyObject->transform().SetPosition({5, 0, 0});
        bodyObject->transform().localScale = {4, 4, 4};
        bodyObject->AddComponent<BoxCollider2D>()->isTrigger = true;
        bodyObject->AddComponent<SpriteRenderer>();
        bodyObject->AddComponent<Animator>()->controller = "Npc";
        bodyObject->AddComponent<FollowObject>();
        body = bodyObject->AddComponent<DeadMan>();
        body->isPart5_1 = false;
        body->uiElement = s.talkButton.Get();
        body->PlayerEventPos = &s.Marker("PlayerEventPos", {4.2f, 0, 0})->transform();
        body->DeadManDoor_ = doorBox;
        body->manDoor = door;
        guard->Guard2 = bodyObject;
        s.Step(1);
    }
};

TEST(Part5RouteBPool, TheGuardsTalkStartsTheMovingQuestAndGivesInputBackAfterOnePointTwoSeconds) {
    PoolB p;
    ASSERT_TRUE(p.guard->gameObject().ActiveSelf()); // the quest has not started: he stands
    p.guard->StartMoveGuardQuest();
    p.s.gm->gameStatus = Status::CONVERSATION;
    p.guard->endConversation();
    EXPECT_EQ(p.s.gm->veskData.MoveGuard, "active");
    EXPECT_EQ(p.s.dialogue().GetQuestState("MoveGuard"), "active");
    EXPECT_TRUE(p.hardwareTalk->Enabled());
    p.s.Advance(1.18);
    EXPECT_NE(p.s.Status(), Status::NOTING);
    p.s.Advance(0.04);
    EXPECT_EQ(p.s.Status(), Status::NOTING);
}

TEST(Part5RouteBPool, TheDoorOpensOnlyForAGrabbedBodyAndTheBodyThroughItEndsTheMovingQuest) {
    PoolB p;
    p.s.gm->veskData.MoveGuard = "active";
    auto* doorBox = p.door->gameObject().GetComponent<BoxCollider2D>();
    EXPECT_FALSE(doorBox->Enabled()); // the body's start closes the door until it is grabbed

    p.s.gm->gameStatus = Status::NOTING; // the prompt is tapped with input free
    p.body->Click();
    EXPECT_EQ(p.s.Status(), Status::DO_FORCE);
    p.s.Advance(0.95);
    EXPECT_FALSE(doorBox->Enabled()); // still stepping to the body, for one second
    p.s.Advance(0.1);
    EXPECT_TRUE(doorBox->Enabled());
    EXPECT_FLOAT_EQ(p.s.pc->speed, 0.7f);
    EXPECT_TRUE(p.body->GetComponent<FollowObject>()->isFollow);

    p.door->Click();
    EXPECT_FALSE(doorBox->Enabled());
    EXPECT_EQ(p.s.gm->veskData.MoveGuard, "success");
    EXPECT_EQ(p.s.dialogue().GetQuestState("MoveGuard"), "success");
    EXPECT_TRUE(p.s.ResultShownFor(languageController::ObjectName::MoveGuard));
    EXPECT_FLOAT_EQ(p.s.pc->speed, 2.5f);
    EXPECT_FALSE(p.body->GetComponent<FollowObject>()->isFollow);
    EXPECT_EQ(p.s.gm->veskData.DeadManMoveQuest, "unassigned"); // route A's quest is not touched
}

} // namespace
} // namespace vesk
