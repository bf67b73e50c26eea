#include "chapters/PrologueScene.h"
#include "core/checkpoints/CheckpointMethods.h"
#include "publisher/framework/FrameworkContext.h"

namespace vesk::testing {
namespace {

using Status = GameManager::GameStatus;

struct PrologueGame {
    TestWorld world;
    PrologueScene scene{world};
    // The start-up restore of checkpoint 0 plays its fade first.
    PrologueGame() {
        world.Frames(1);
        EXPECT_TRUE(RunUntil([&] { return !scene.ui->FadeRunning(); }, 10));
    }

    DialogueSystem& Dialogue() { return world.Context<DialogueSystem>(); }
    // Steps frame by frame until `done` holds; false when `seconds` pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
            if (done()) {
                return true;
            }
            world.Frames(1);
        }
        return done();
    }
    void Call(Component& target, const char* method) {
        ASSERT_TRUE(world.CallMethod(target, method, ArgValue{}));
    }
    size_t AnalyticsCount(const std::string& name) {
        return FrameworkContext::Of(world).device().Analytics().Count(name);
    }
};

TEST(Prologue, PlaysFromThePortThroughTheWeldAndTheLadderToTheOpeningTitle) {
    PrologueGame game;
    PrologueScene& s = game.scene;
    s.lang->LanguageList[385] = "line zero";
    s.lang->LanguageList[386] = "hands up now";
    s.lang->LanguageList[387] = "bye";
    const checkpoints::CheckpointMethod* port = checkpoints::FindCheckpointMethod(0);
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(game.world.CallMethod(*s.tcm, std::string(port->name), ArgValue{}));
    ASSERT_TRUE(game.RunUntil([&] { return !s.ui->FadeRunning(); }, 10));

    // The anchor drop: the crew walk makes the prologue quest active and hands input back.
    s.crew->BrokenEventStart();
    s.crew->OnEndConversation();
    EXPECT_EQ(s.gm->gameStatus, Status::DO_FORCE);
    game.world.Advance(5.5 + 0.2 + 2 + 0.1);
    EXPECT_EQ(game.Dialogue().GetQuestState("Part0Quest"), "active");
    EXPECT_EQ(s.gm->gameStatus, Status::NOTING);

    // Before the hit the deck ladder refuses.
    game.Call(*s.deckLadder, "Click");
    EXPECT_EQ(game.Dialogue().CurrentConversation(), "emptyConversation_No");
    s.FinishConversation(game.world);

    s.crew->BrokenEvent();
    EXPECT_TRUE(s.gm->isPart0Event);
    game.world.Advance(3.1);
    game.Call(*s.deckLadder, "Click");
    EXPECT_EQ(s.gm->roomPosition, GameManager::RoomPosition::underWater);
    ASSERT_TRUE(game.RunUntil([&] { return !s.ui->FadeRunning(); }, 10));

    // The sea ladder refuses until the weld is done.
    game.Call(*s.seaLadder, "Click");
    EXPECT_EQ(game.Dialogue().CurrentConversation(), "emptyConversation_Welding");
    s.FinishConversation(game.world);
    EXPECT_FALSE(s.ui->FadeRunning());

    s.MovePlayerTo(s.weld->transform().position());
    ASSERT_TRUE(game.RunUntil([&] { return s.weld->SetSuccess; }, welding::kWeldSeconds + 0.5));
    EXPECT_EQ(game.Dialogue().GetQuestState("Part0Quest"), "success");
    EXPECT_EQ(s.progress->text, "100 %");
    s.MovePlayerTo({600, 50, 0});
    game.world.Frames(2);

    game.Call(*s.seaLadder, "Click");
    EXPECT_EQ(s.gm->gameStatus, Status::DO_FORCE);
    ASSERT_TRUE(game.RunUntil([&] { return s.enemy->ActiveSelf(); }, 10)); // the black midpoint
    EXPECT_EQ(s.sounds->m_bgm, SoundsManager::BGMType::Gun);
    ASSERT_TRUE(game.RunUntil([&] { return game.Dialogue().CurrentConversation() == "shipMono"; }, 10));
    s.FinishConversation(game.world);

    ASSERT_TRUE(game.RunUntil([&] { return s.ui->OpeningPanel->ActiveSelf(); }, 30));
    EXPECT_TRUE(s.crew->Blood->ActiveSelf());
    EXPECT_FALSE(s.ui->MenuPanel->ActiveSelf());
    EXPECT_FALSE(s.ui->MemoryUI->ActiveSelf());
    EXPECT_EQ(game.AnalyticsCount("Opening"), 1u);
    EXPECT_EQ(s.sounds->m_bgm, SoundsManager::BGMType::Opening);
    EXPECT_FALSE(s.effects->wideScreenH->Enabled());
    EXPECT_FLOAT_EQ(s.lens->lensOrthographicSize, 5);
}

// The gunman draws 0.1 s after the fourth character of his second line (as the fifth shows), or at
// the end of a shorter line; the scene then always reaches the shot. Characters are code points.
TEST(Prologue, TheGunmanDrawsAfterTheFourthCharacterOrAtTheEndOfAShortLine) {
    struct Case {
        std::string line;
        std::string shownAtDraw;
    };
    for (const Case& c : {Case{"hands up", "hands"},
                          Case{"\xEC\x86\x90\xEB\x93\xA4\xEC\x96\xB4\xEB\x9D\xBC",
                               "\xEC\x86\x90\xEB\x93\xA4\xEC\x96\xB4\xEB\x9D\xBC"},
                          Case{"go", "go"}, Case{"!", "!"}}) {
        SCOPED_TRACE(c.line);
        PrologueGame game;
        PrologueScene& s = game.scene;
        s.lang->LanguageList[386] = c.line;
        s.crew->isConversationStart = true; // the monologue is over
        Text* text = s.bubble->FindChild("Text")->GetComponent<Text>();
        Animator* gunman = s.enemy->GetComponent<Animator>();
        s.enemy->SetActive(true);
        ASSERT_TRUE(game.RunUntil([&] { return gunman->CurrentState() == "gun"; }, 10));
        EXPECT_EQ(s.bubble->GetComponent<UiTargetManager>()->WorldObject.Get(), &s.crew->gameObject());
        EXPECT_EQ(text->text, c.shownAtDraw);
        EXPECT_TRUE(s.enemy->FindChild("effect")->ActiveSelf());
        ASSERT_TRUE(game.RunUntil([&] { return s.crew->Blood->ActiveSelf(); }, 2));
    }
}

} // namespace
} // namespace vesk::testing

namespace vesk::testing {
namespace {

// Leaving the spot keeps the weld's progress; the success is reported once, however long one stays.
TEST(PrologueWeld, KeepsProgressWhenLeftAndReportsSuccessOnce) {
    PrologueGame game;
    PrologueScene& s = game.scene;
    s.MovePlayerTo(s.weld->transform().position());
    game.world.Advance(4);
    s.MovePlayerTo({600, 50, 0});
    game.world.Frames(2);
    EXPECT_NEAR(s.hull->amount, 0.6f, 0.01f);
    EXPECT_FALSE(s.progress->gameObject().ActiveSelf());
    game.world.Advance(2);
    EXPECT_NEAR(s.hull->amount, 0.6f, 0.01f);

    // Back at the spot the read-out shows again, from where the weld was left.
    s.MovePlayerTo(s.weld->transform().position());
    game.world.Frames(2);
    EXPECT_TRUE(s.progress->gameObject().ActiveSelf());
    EXPECT_EQ(s.progress->text, "40 %");
    ASSERT_TRUE(game.RunUntil([&] { return s.weld->SetSuccess; }, 6.5));
    game.Dialogue().SetQuestState("Part0Quest", "active");
    game.world.Advance(2);
    EXPECT_EQ(game.Dialogue().GetQuestState("Part0Quest"), "active") << "reported once only";
    EXPECT_EQ(s.hull->amount, 0);

    s.weld->gameObject().SetActive(false);
    s.weld->gameObject().SetActive(true);
    EXPECT_EQ(s.hull->amount, 1);
    EXPECT_FALSE(s.weld->SetSuccess);
}

} // namespace
} // namespace vesk::testing
