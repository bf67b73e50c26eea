/*
 * Checks how room setup and the end of a talk start the anchor man's walk to the submarine, and
 * how entering the sea starts the submarine game. The rig links both men, the player and the game
 * through the scene's managers. The room tests set roomPosition and GameIndex before they call
 * BeforeRelease, which acts on them, and then read the colliders, flags and handler count back.
 */
#include "minigames/MiniGameScene.h"

#include "chapters/early/FactoryManagerController.h"
#include "chapters/early/anchorManagerController.h"
#include "minigames/ShipGame.h"
#include "platform/physics/Collider2D.h"
#include "presentation/RoomSetup.h"
#include "support/TestWorld.h"
#include "world/PlayerController.h"

namespace vesk::testing {
namespace {

using Room = GameManager::RoomPosition;
using Status = GameManager::GameStatus;

// The submarine room and the sea: the anchor man with his talk collider, the factory manager
// with his, the player, and the submarine game.
struct AnchorRun {
    TestWorld world;
    MiniGameScene scene{world};
    anchorManagerController* anchor = nullptr;
    FactoryManagerController* manager = nullptr;
    PlayerController* player = nullptr;
    ShipGame* game = nullptr;

    AnchorRun() {
        GameObject* man = world.CreateObject("AnchorMan");
        world.CreateObject("NPCController", man)->AddComponent<BoxCollider2D>()->isTrigger = true;
        anchor = man->AddComponent<anchorManagerController>();
        GameObject* fm = world.CreateObject("FactoryManager");
        fm->AddComponent<BoxCollider2D>();
        manager = fm->AddComponent<FactoryManagerController>();
        anchor->FactoryManager = fm;
        anchor->submarinPos = world.CreateObject("SubmarinPos");
        anchor->submarinPos->transform().SetPosition({3, 0, 0});
        scene.gm->FactoryManager = fm;
        player = scene.gm->Player->AddComponent<PlayerController>();
        scene.gm->playerController = player;
        scene.ui->anchorObject = man;
        GameObject* root = world.CreateObject("ShipGame");
        // The game's root starts inactive, so the sea test can tell that room setup switched it
        // on.
        root->SetActive(false);
        game = root->AddComponent<ShipGame>();
        game->ShipObject = world.CreateObject("Submarine", root);
        scene.gm->ShipGame = root;
        scene.Step(1);
    }
    // Returns false for a missing talk child as well as for a disabled collider.
    bool TalkOn(GameObject& o) const {
        GameObject* talk = o.FindChild("NPCController");
        return talk && talk->GetComponent<BoxCollider2D>()->Enabled();
    }
};

TEST(AnchorMan, TheSubmarineRoomWithoutASpawnPointStillStartsTheWalkOfTheAnchorMan) {
    AnchorRun run;
    run.scene.gm->roomPosition = Room::submarineroom;
    run.scene.gm->GameIndex = 504;
    // Clearing nextPos takes the spawn point away; setup must still go on to the anchor man's
    // part.
    run.scene.ui->nextPos.Reset();
    RoomSetup::BeforeRelease(*run.scene.ui);
    EXPECT_TRUE(run.anchor->isMoveSubmarin);
    EXPECT_FALSE(run.TalkOn(run.anchor->gameObject()));
    EXPECT_FALSE(run.manager->GetComponent<BoxCollider2D>()->Enabled());
    EXPECT_TRUE(run.player->isFollowAnchor);
    EXPECT_EQ(run.player->anchor.Get(), &run.anchor->gameObject());
    EXPECT_TRUE(run.manager->isStartMove);
    // He walks to the submarine at one unit a second and stops within 0.1 of it.
    run.scene.Step(60);
    EXPECT_NEAR(run.anchor->transform().position().x, 1, 0.05);
    // The target is at x 3 and he stops at a distance of 0.1, so he needs about 2.9 s. The 60 and
    // 150 steps together give 3.5 s.
    run.scene.Step(150);
    EXPECT_FALSE(run.anchor->isMoveSubmarin);
    EXPECT_TRUE(run.anchor->CheckPlayer ||
                (run.anchor->isPlayerSprite && run.anchor->isFactoryManagerSprite));
}

TEST(AnchorMan, OneTalkEndCanRunTheEmergencyStepAndThenTheWalk) {
    AnchorRun run;
    // Both flags are armed before one EndConversation. An either-or choice there would leave one
    // of them set: the emergency step moves GameIndex to 504, and the walk switches his talk
    // collider off.
    run.anchor->SetEmergencyRoomQuest();
    run.anchor->MoveMove();
    run.anchor->EndConversation();
    EXPECT_EQ(run.scene.gm->GameIndex, 504);
    EXPECT_EQ(run.scene.gm->veskData.EscapeNumber, 5);
    EXPECT_FALSE(run.anchor->isEmergencyRoom);
    EXPECT_FALSE(run.anchor->isMoveOnConversation);
    EXPECT_FALSE(run.TalkOn(run.anchor->gameObject()));
    EXPECT_EQ(run.scene.gm->gameStatus, Status::DO_FORCE);
}

TEST(AnchorMan, TheSeaSubscribesTheEndingHandlerOnceAndStartsTheGame) {
    AnchorRun run;
    run.scene.gm->roomPosition = Room::sea;
    run.scene.gm->GameIndex = 505;
    RoomSetup::BeforeRelease(*run.scene.ui);
    // The second call repeats the room entry. The ending handler must still be subscribed once, or
    // one finished game would be answered twice.
    RoomSetup::BeforeRelease(*run.scene.ui);
    EXPECT_TRUE(run.game->gameObject().ActiveSelf());
    EXPECT_TRUE(run.game->isStart);
    EXPECT_EQ(run.game->CompleteGameEventHandler.Count(), 1u);
    EXPECT_EQ(run.scene.gm->gameStatus, Status::NOTING);
}

} // namespace
} // namespace vesk::testing
