#include "chapters/PrisonScene.h"
#include "minigames/ScratchCardGameManager.h"

#include "platform/engine/ClassBuilder.h"

#include <vector>

namespace vesk {

// Counts the openings of the panel it sits on.
class OpenCounter : public Component {
    VESK_COMPONENT(OpenCounter, Component)
public:
    static void Bind(ClassBuilder&) {}
    void OnEnable() override { opens++; }
    int opens = 0;
};

VESK_DEFINE_COMPONENT(OpenCounter, "OpenCounter")

namespace {

using namespace testing;
using Status = GameManager::GameStatus;
using Label = languageController::ObjectType;

using Card = ScratchCardGameManager::CardObject;

class PrisonPropsTest : public ::testing::Test {
protected:
    TestWorld w;
    PrisonScene s{w};

    void SetPartFound(int found) { s.dialogue().SetVariable("leverQuestItem_3", ScriptValue(found)); }
    std::string AlertOf(languageController::ObjectName name) const { return s.language->setAlert(name); }
};

TEST_F(PrisonPropsTest, ContentCanNameEveryClassFieldAndMethodItUses) {
    struct Need {
        const char* type;
        std::vector<const char*> fields;
        std::vector<const char*> methods;
    };
    const Need needs[] = {
        {"Shelf",
         {"uiElement", "systemTrigger", "isBottomSetting"},
         {"Click", "SetShelfItem", "SetBook", "endConversation"}},
        {"PensObject", {"uiElement", "isBottomSetting"}, {"Click"}},
        {"VentObject", {"uiElement", "movePosition", "isBottomSetting"}, {"Click", "SetIsVent"}},
        {"seaWorkManager", {}, {"StartConversation", "OnEndConversataion"}},
    };
    for (const Need& need : needs) {
        SCOPED_TRACE(need.type);
        const ClassInfo* info = w.classes().Find(need.type);
        ASSERT_NE(info, nullptr);
        for (const char* field : need.fields) {
            EXPECT_NE(info->FindField(field), nullptr) << field;
        }
        for (const char* method : need.methods) {
            EXPECT_NE(info->FindMethod(method), nullptr) << method;
        }
    }
}

// ---------------------------------------------------------------- shelf

// The shelf's talk arms the block puzzle when the shelf still hides it, else the grandfather's
// book; the talk's end opens what was armed, once.
TEST(PrisonShelf, TheShelfTalkOpensTheBlockPuzzleOrTheBook) {
    struct Case {
        bool isShelf;
        bool slide;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.isShelf);
        TestWorld world;
        PrisonScene scene{world};
        Shelf* shelf = scene.Place<Shelf>("Shelf");
        shelf->systemTrigger = shelf->gameObject().AddComponent<ConversationTrigger>();
        shelf->systemTrigger->conversation = "Shelf";
        scene.dialogue().SetVariable("isShelf", ScriptValue(c.isShelf));
        scene.WalkTo(shelf->transform().position());
        ASSERT_TRUE(scene.PromptShown());
        EXPECT_EQ(scene.PromptLabel(), scene.language->GetText(Label::bed));
        EXPECT_EQ(scene.PromptY(), 75);
        scene.Tap();
        ASSERT_EQ(scene.dialogue().CurrentConversation(), "Shelf");
        EXPECT_EQ(scene.dialogue().CurrentActor(), &shelf->transform());
        scene.FinishConversation();
        EXPECT_EQ(scene.ui->SlideGeGamePanel->ActiveSelf(), c.slide);
        EXPECT_EQ(scene.ui->GrandfatherBook->ActiveSelf(), !c.slide);
        EXPECT_FALSE(shelf->isShelfItem);
        EXPECT_FALSE(shelf->isBook);

        scene.ui->SlideGeGamePanel->SetActive(false);
        scene.ui->GrandfatherBook->SetActive(false);
        shelf->endConversation();
        EXPECT_FALSE(scene.ui->SlideGeGamePanel->ActiveSelf()) << "once per arming";
        EXPECT_FALSE(scene.ui->GrandfatherBook->ActiveSelf());
    }
}

// ---------------------------------------------------------------- lever machine

// Only a main quest waiting to be handed in offers the machine; a quest that moves on while the
// player stands there takes the prompt along.
TEST_F(PrisonPropsTest, TheLeverMachinePromptsOnlyWhileTheMainQuestIsGrantable) {
    PensObject* pens = s.Place<PensObject>("Pens");
    s.WalkTo(pens->transform().position());
    for (const char* state : {"unassigned", "active", "success", "returnToNPC", "grantable", "success"}) {
        SCOPED_TRACE(state);
        s.SetMainQuest(state);
        s.Step(2);
        const bool grantable = std::string(state) == "grantable";
        EXPECT_EQ(s.PromptShown(), grantable);
        EXPECT_EQ(s.prompt->GetComponent<Button>()->onClick->RuntimeCount(), grantable ? 1u : 0u);
        if (grantable) {
            EXPECT_EQ(s.PromptLabel(), s.language->GetText(Label::bed));
            EXPECT_EQ(s.PromptY(), 75);
        }
    }
}

TEST_F(PrisonPropsTest, TheLeverMachineTapOpensThePuzzleAndPutsThePlayerToWork) {
    s.SetMainQuest("grantable");
    PensObject* pens = s.Place<PensObject>("Pens");
    s.WalkTo(pens->transform().position());
    ASSERT_TRUE(s.PromptShown());
    s.Tap();
    EXPECT_TRUE(s.ui->leverGamePanel->ActiveSelf());
    EXPECT_FALSE(s.PromptShown());
    EXPECT_TRUE(s.PlayerWorking());
}

// ---------------------------------------------------------------- vent

// The vent is offered before checkpoint 11 while the part is missing, or once the main quest is
// done; between finding the part and handing in the quest it is shut, collider and all.
TEST_F(PrisonPropsTest, TheVentPromptAndColliderFollowThePartAndTheMainQuest) {
    struct Case {
        int gameIndex;
        int partFound;
        const char* quest;
        bool prompt;
        bool colliderOn;
    };
    const Case cases[] = {
        {7, 0, "unassigned", true, true},  {8, 0, "active", true, true},    {9, 1, "active", false, false},
        {9, 1, "grantable", false, false}, {10, 1, "success", true, true},  {10, 0, "success", true, true},
        {11, 0, "active", false, true},    {11, 1, "success", false, true},
    };
    VentObject* vent = s.Place<VentObject>("Vent");
    Collider2D* area = vent->GetComponent<Collider2D>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameIndex) + " / " + std::to_string(c.partFound) + " / " + c.quest);
        area->SetEnabled(true);
        s.gm->GameIndex = c.gameIndex;
        SetPartFound(c.partFound);
        s.SetMainQuest(c.quest);
        s.WalkTo(vent->transform().position());
        EXPECT_EQ(s.PromptShown(), c.prompt);
        EXPECT_EQ(area->Enabled(), c.colliderOn);
        if (c.prompt) {
            EXPECT_EQ(s.PromptLabel(), s.language->GetText(Label::vent));
            EXPECT_EQ(s.PromptY(), 70);
        }
        s.WalkTo({-20, 0, 0});
    }

    // A closed vent opens again when the quest is done; other states leave it as it is.
    s.gm->GameIndex = 9;
    SetPartFound(0);
    s.SetMainQuest("active");
    area->SetEnabled(false);
    s.Step(2);
    EXPECT_FALSE(area->Enabled());
    s.SetMainQuest("success");
    s.Step(2);
    EXPECT_TRUE(area->Enabled());
}

// Before the main quest runs the vent only says it is not the time; while it runs it starts the
// search talk; once the quest is done it is the escape, checkpoint 10.
TEST_F(PrisonPropsTest, TheVentTapFollowsThePartAndTheMainQuest) {
    VentObject* vent = s.Place<VentObject>("Vent");
    s.gm->GameIndex = 7;
    s.WalkTo(vent->transform().position());
    s.Tap();
    EXPECT_EQ(s.Alert(), AlertOf(languageController::ObjectName::NotSuccess));
    EXPECT_FALSE(s.dialogue().IsConversationActive());
    EXPECT_FALSE(s.ui->FadeRunning());
    EXPECT_FALSE(vent->ListensToResponses());
    s.ui->GetQuestUI->SetActive(false);

    s.SetMainQuest("active");
    s.Tap();
    EXPECT_EQ(s.dialogue().CurrentConversation(), "brokenPart");
    EXPECT_TRUE(vent->ListensToResponses());
    EXPECT_EQ(s.Alert(), "");
    s.FinishConversation();

    SetPartFound(1);
    s.SetMainQuest("success");
    s.Step(2);
    ASSERT_TRUE(s.PromptShown());
    s.Tap();
    EXPECT_FALSE(s.dialogue().IsConversationActive());
    EXPECT_TRUE(s.Playing(s.sounds->RunStep));
    EXPECT_TRUE(s.Entered(10));
    EXPECT_TRUE(s.ui->FadeRunning());
}

// Any answer in the search talk opens the broken-part scratch card once the talk has marked the
// vent; answers in other talks do not, and tapping twice does not open it twice.
TEST_F(PrisonPropsTest, TheSearchTalkOpensTheScratchCardOnlyOnceTheVentIsMarked) {
    auto* card = s.ui->ScratchBrokenPartGamePanel->AddComponent<ScratchCardGameManager>();
    auto* opened = s.ui->ScratchBrokenPartGamePanel->AddComponent<OpenCounter>();
    VentObject* vent = s.Place<VentObject>("Vent");
    s.gm->GameIndex = 8;
    s.SetMainQuest("active");
    s.WalkTo(vent->transform().position());

    s.Tap(); // unmarked: the answer only ends the talk
    s.FinishConversation();
    EXPECT_FALSE(s.ui->ScratchBrokenPartGamePanel->ActiveSelf());
    EXPECT_FALSE(vent->isVent);

    s.dialogue().SetVariable("ventMarked", ScriptValue(true));
    s.Step(2);
    s.Tap();
    ASSERT_TRUE(s.view->Choose(std::string_view("look")));
    EXPECT_TRUE(vent->isVent);
    EXPECT_TRUE(s.ui->ScratchBrokenPartGamePanel->ActiveSelf());
    EXPECT_EQ(card->cardObject, Card::BrokenPart);
    EXPECT_EQ(opened->opens, 1);
    EXPECT_FALSE(s.PromptShown());
    s.FinishConversation();

    // Marked for good: the next answer opens it again, once.
    s.ui->ScratchBrokenPartGamePanel->SetActive(false);
    card->cardObject = Card::Spoons;
    s.dialogue().SetVariable("ventMarked", ScriptValue(false));
    s.Step(2);
    s.Tap();
    s.Tap();
    s.FinishConversation();
    EXPECT_EQ(card->cardObject, Card::BrokenPart);
    EXPECT_EQ(opened->opens, 2);

    s.ui->ScratchBrokenPartGamePanel->SetActive(false);
    card->cardObject = Card::Spoons;
    ASSERT_TRUE(s.dialogue().StartConversation("checkBed"));
    s.FinishConversation();
    EXPECT_FALSE(s.ui->ScratchBrokenPartGamePanel->ActiveSelf()) << "the bed's answer is not the vent's";
    EXPECT_EQ(card->cardObject, Card::Spoons);
    EXPECT_EQ(opened->opens, 2);
}

// ---------------------------------------------------------------- sea-work manager

// On the first work day the camera pan to him ends in his talk; its end sends the camera back,
// takes him away and hands input back.
TEST_F(PrisonPropsTest, TheSeaWorkManagerTalksWhenThePanReachesHimAndLeavesAfter) {
    s.gm->GameIndex = 5;
    s.SetIndex(4);
    s.gm->ChangeCamera(&s.worker->gameObject(), false);
    EXPECT_EQ(s.Status(), Status::DO_FORCE);
    s.Advance(0.5);
    ASSERT_EQ(s.dialogue().CurrentConversation(), "SeaWorkManager");
    EXPECT_EQ(s.dialogue().CurrentActor(), &s.worker->transform());

    s.FinishConversation();
    EXPECT_FALSE(s.worker->gameObject().ActiveSelf());
    EXPECT_EQ(s.Status(), Status::NOTING);
    s.Advance(0.5);
    EXPECT_EQ(s.rig->follow.Get(), &s.player->transform());
}

} // namespace
} // namespace vesk
