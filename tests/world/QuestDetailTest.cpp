/*
 * Opens the quest detail window in a built scene and checks what it shows for a quest key: texts,
 * item rows, struck-out lines and the extra panels. A test puts progress into the game data or
 * dialogue variables, opens the window, then calls SetItem, which reads that progress. Expected
 * texts come from the language table by checker type, so no wording is fixed here. Separate tests
 * cover what opening itself does to the draw order and the quest tutorial.
 */
#include "QuestScene.h"

#include "platform/render/UIEffects.h"

#include <functional>
#include <set>
#include <string>

namespace vesk::testing {
namespace {

using Checker = QuestCheckerController::CheckerType;
using Name = languageController::ObjectName;
using Room = GameManager::RoomPosition;

// A scene with the window and one tutorial highlight added. Tables of cases build a new one per
// case, so progress set for one quest cannot leak into the next.
struct WindowRun : QuestRun {
    QuestCheckerController* window = nullptr;
    ShinyReflectEffect* highlight = nullptr;
    WindowRun() {
        world.BeginBuild();
        window = scene.MakeWindow(world);
        GameObject* arrow = world.CreateObject("TutorialArrow", scene.canvas);
        highlight = arrow->AddComponent<ShinyReflectEffect>();
        highlight->SetEnabled(false);
        scene.ui->TutorialArrowList = {highlight};
        world.EndBuild();
        // Past the tutorial unless a test says otherwise.
        gm().QuestTutorial = 2;
    }
    // Rows are numbered from 1 to 4 as in the window's fields; a number outside that range would
    // read past the array.
    GameObject* Row(int i) const {
        const Ref<GameObject>* rows[] = {&window->Item1, &window->Item2, &window->Item3, &window->Item4};
        return rows[i - 1]->Get();
    }
    int RowsShown() const {
        int n = 0;
        for (int i = 1; i <= 4; ++i) {
            n += Row(i)->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    // Collects the row numbers whose Line child is shown, so a failed comparison names the wrong
    // rows and not just their count.
    std::set<int> Struck() const {
        std::set<int> struck;
        for (int i = 1; i <= 4; ++i) {
            if (QuestScene::Shown(Row(i), "Line")) {
                struck.insert(i);
            }
        }
        return struck;
    }
    // Takes 1 to 3, with the same numbering from 1 as Row.
    GameObject* PlanLine(int i) const {
        const Ref<GameObject>* lines[] = {&window->Escape1, &window->Escape2, &window->Escape3};
        return lines[i - 1]->Get();
    }
    std::string Title() const { return window->TItleText->text; }
    std::string Info() const { return window->InfoText->text; }
    std::string TitleOf(Checker type) const { return scene.lang->GetQuestTitle(type); }
    std::string InfoOf(Checker type) const { return scene.lang->GetQuestChekcerInfoText(type); }
    void Open() { window->gameObject().SetActive(true); }
};

struct DetailCase {
    const char* key;
    // Runs before the window opens and SetItem is called, so the progress is in place when the
    // rows are filled.
    std::function<void(WindowRun&)> set;
    Checker type;
    int rows;
    std::set<int> struck;
    bool recipe;
};

TEST(QuestDetailWindow, AKeyShowsTitleDescriptionRowsAndStrikesTheDoneOnes) {
    auto nothing = [](WindowRun&) {};
    const DetailCase cases[] = {
        {"popowner",
         [](WindowRun& r) { r.gm().veskData.delivery_NPC1 = 1; },
         Checker::PopOwner,
         2,
         {1},
         true},
        {"speacialseaweed", nothing, Checker::PopOwnerMain, 3, {}, false},
        {"accesscard",
         [](WindowRun& r) {
             // Two of the three items are held, and the gap in the middle shows that rows are
             // struck separately and not simply from the top.
             r.gm().veskData.LighterCount = 1;
             r.gm().veskData.SteelLeverCount = 1;
         },
         Checker::accesscard,
         3,
         {1, 3},
         false},
        {"fulltimeFamer",
         [](WindowRun& r) {
             // Amounts count against a goal per row: 2 leaves the second row open, while 3 is
             // enough for the third and fourth.
             r.Dialogue().SetVariable("fullTimeFamerQuestItme_1", 8);
             r.Dialogue().SetVariable("fullTimeFamerQuestItme_2", 2);
             r.Dialogue().SetVariable("fullTimeFamerQuestItme_3", 3);
             r.Dialogue().SetVariable("fullTimeFamerQuestItme_4", 3);
         },
         Checker::fulltime,
         4,
         {1, 3, 4},
         false},
        {"ccvtQuest5_2",
         [](WindowRun& r) { r.gm().veskData.CCTV_Part5_2 = "success"; },
         Checker::ccvtQuest,
         1,
         {1},
         false},
        {"Factory_SelectMember", nothing, Checker::Factory_SelectMember, 2, {}, false},
        {"Factory_GetPill",
         [](WindowRun& r) { r.gm().data.FactoryPill = 1; },
         Checker::Factory_GetPill,
         1,
         {1},
         false},
    };
    for (const DetailCase& c : cases) {
        SCOPED_TRACE(c.key);
        WindowRun run;
        c.set(run);
        run.Open();
        run.window->SetItem(c.key);
        EXPECT_EQ(run.Title(), run.TitleOf(c.type));
        EXPECT_EQ(run.Info(), run.InfoOf(c.type));
        EXPECT_EQ(run.RowsShown(), c.rows);
        EXPECT_EQ(run.Struck(), c.struck);
        // Of the quests listed, popowner alone brings up the recipe; the password and escape
        // panels stay hidden for the whole table.
        EXPECT_EQ(run.window->JuiceRecipe->ActiveSelf(), c.recipe);
        EXPECT_FALSE(run.window->SteelDoorPassword->ActiveSelf());
        EXPECT_FALSE(run.window->EscapeQuest->ActiveSelf());
    }
}

TEST(QuestDetailWindow, RowsCarryNameAndIconAndTheNextQuestClearsTheLast) {
    WindowRun run;
    run.scene.ui->spriteDelivery1 = "delivery1.png";
    run.scene.ui->spriteDelivery2 = "delivery2.png";
    run.gm().veskData.delivery_NPC1 = 1;
    // Both deliveries are done so that two rows are struck, which gives the next quest something
    // to clear.
    run.gm().veskData.delivery_varietystore = 1;
    run.Open();
    run.window->SetItem("popowner");
    EXPECT_EQ(QuestScene::TextOf(run.Row(1))->text, run.scene.lang->GetItme(Name::delivery_1));
    EXPECT_EQ(QuestScene::TextOf(run.Row(2))->text, run.scene.lang->GetItme(Name::delivery_2));
    EXPECT_EQ(run.Row(1)->FindChild("Image")->GetComponent<Image>()->sprite, "delivery1.png");
    EXPECT_EQ(run.Row(2)->FindChild("Image")->GetComponent<Image>()->sprite, "delivery2.png");
    ASSERT_EQ(run.Struck(), (std::set<int>{1, 2}));

    // The struck state has to be reset on hidden rows too, or row 2 would reappear struck when a
    // later quest uses it.
    run.window->SetItem("chess");
    EXPECT_EQ(run.RowsShown(), 1);
    EXPECT_TRUE(run.Struck().empty());
    EXPECT_FALSE(QuestScene::Shown(run.Row(2), "Line"));
    EXPECT_FALSE(run.window->JuiceRecipe->ActiveSelf());
    EXPECT_EQ(run.Title(), run.TitleOf(Checker::OldManchess));

    // A key the table does not know changes nothing.
    run.window->SetItem("Chess");
    EXPECT_EQ(run.RowsShown(), 1);
    EXPECT_EQ(run.Title(), run.TitleOf(Checker::OldManchess));
}

TEST(QuestDetailWindow, ThePasswordNoteShowsItsPanelAndNoRows) {
    WindowRun run;
    run.Open();
    run.window->SetItem("oldman");
    // Rows must be showing first; otherwise finding none after the switch would prove nothing.
    ASSERT_EQ(run.RowsShown(), 3);
    run.window->SetItem("steeldoorpassword_info");
    EXPECT_EQ(run.RowsShown(), 0);
    EXPECT_TRUE(run.window->SteelDoorPassword->ActiveSelf());
    EXPECT_EQ(run.Title(), run.TitleOf(Checker::steeldoorpassword_Info));
    EXPECT_EQ(run.Info(), run.InfoOf(Checker::steeldoorpassword_Info));
    // The password panel must also go away when an ordinary quest follows it.
    run.window->SetItem("popowner");
    EXPECT_FALSE(run.window->SteelDoorPassword->ActiveSelf());
}

struct PlanCase {
    int sub;
    bool panel;
    std::set<int> shown;
    std::set<int> struck;
};

TEST(QuestDetailWindow, TheEscapePlanShowsAndStrikesItsLinesBySubStep) {
    const PlanCase cases[] = {
        {0, false, {}, {}},           {1, true, {1}, {}},           {2, true, {1, 2}, {1}},
        {3, true, {1, 2, 3}, {1, 2}}, {4, true, {1, 2, 3}, {1, 2}}, {5, true, {1, 2, 3}, {1, 2, 3}},
        {6, false, {}, {}},           {-1, false, {}, {}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.sub);
        WindowRun run;
        // Escape step 2 stays fixed while the sub-step varies, so the title and rows are expected
        // to be the same in every case.
        run.gm().veskData.EscapeNumber = 2;
        run.gm().veskData.EscapeSubQuestNumber = c.sub;
        run.gm().data.SubmarinKey = 1;
        run.Open();
        run.window->SetItem("Escape");
        // The step's own rows follow the emergency rule: the key is found, the lever not yet.
        EXPECT_EQ(run.Title(), run.TitleOf(Checker::EmergencyQuest));
        EXPECT_EQ(run.RowsShown(), 2);
        EXPECT_EQ(run.Struck(), std::set<int>{1});
        EXPECT_EQ(run.window->EscapeQuest->ActiveSelf(), c.panel);
        // Checks hidden lines as well, because a line that is not shown must not stay struck
        // either.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(run.PlanLine(i)->ActiveSelf(), c.shown.count(i) == 1) << "line " << i;
            EXPECT_EQ(QuestScene::Shown(run.PlanLine(i), "Line"), c.struck.count(i) == 1) << "line " << i;
        }
    }
}

TEST(QuestDetailWindow, EachEscapeStepHasItsOwnKindAndRows) {
    const struct {
        int step;
        Checker type;
        int rows;
    } steps[] = {{0, Checker::factoryManager_Escape, 1}, {1, Checker::AnchorConversation, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        WindowRun run;
        run.gm().veskData.EscapeNumber = s.step;
        run.Open();
        run.window->SetItem("Escape");
        EXPECT_EQ(run.Title(), run.TitleOf(s.type));
        EXPECT_EQ(run.Info(), run.InfoOf(s.type));
        EXPECT_EQ(run.RowsShown(), s.rows);
        EXPECT_FALSE(run.window->EscapeQuest->ActiveSelf());
    }
}

TEST(QuestDetailWindow, AnEscapeStepPastTheLastKeepsTheTextsShownBefore) {
    WindowRun run;
    run.Open();
    // Fills in texts that can be recognised afterwards. Step 3 has no checker type of its own, so
    // these stay while the rows are cleared.
    run.window->SetItem("coinquest");
    run.gm().veskData.EscapeNumber = 3;
    run.gm().veskData.EscapeSubQuestNumber = 2;
    run.window->SetItem("Escape");
    EXPECT_EQ(run.Title(), run.TitleOf(Checker::Coin));
    EXPECT_EQ(run.Info(), run.InfoOf(Checker::Coin));
    EXPECT_EQ(run.RowsShown(), 0);
    EXPECT_TRUE(run.window->EscapeQuest->ActiveSelf());
    EXPECT_TRUE(run.PlanLine(1)->ActiveSelf());
    EXPECT_TRUE(run.PlanLine(2)->ActiveSelf());
    EXPECT_FALSE(run.PlanLine(3)->ActiveSelf());
    EXPECT_TRUE(QuestScene::Shown(run.PlanLine(1), "Line"));
    EXPECT_FALSE(QuestScene::Shown(run.PlanLine(2), "Line"));
}

struct OpeningCase {
    const char* what;
    int tutorial;
    Room room;
    int tutorialAfter;
    bool markerAfter;
    bool highlight;
};

TEST(QuestDetailWindow, OpeningDrawsOnTopAndTheFirstOpeningEndsTheQuestTutorial) {
    // Step 0 alone is moved on to 2 and loses its marker; 1 and 2 are left as they are. The
    // highlight also needs the ship, so the second row ends the tutorial without it.
    const OpeningCase cases[] = {
        {"first time, on the ship", 0, Room::ship, 2, false, true},
        {"first time, elsewhere", 0, Room::room, 2, false, false},
        {"tutorial done", 2, Room::ship, 2, true, false},
        {"tutorial at another step", 1, Room::ship, 1, true, false},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.what);
        WindowRun run;
        run.gm().QuestTutorial = c.tutorial;
        run.gm().roomPosition = c.room;
        GameObject& window = run.window->gameObject();
        // The window has to begin at the bottom of its siblings, or ending up last would not show
        // that opening moved it.
        ASSERT_EQ(window.SiblingIndex(), 0);
        run.Open();
        EXPECT_EQ(window.SiblingIndex(), static_cast<int>(window.parent()->children().size()) - 1);
        EXPECT_EQ(run.gm().QuestTutorial, c.tutorialAfter);
        EXPECT_EQ(run.scene.ui->QuestTutorial->ActiveSelf(), c.markerAfter);
        EXPECT_EQ(run.highlight->Enabled(), c.highlight);
    }
}

TEST(QuestDetailWindow, TheTutorialStepIsSavedWithTheNextProgressSave) {
    WindowRun run;
    run.gm().QuestTutorial = 0;
    // Stores step 0 first, so the read after opening can tell a stored 0 from a changed one.
    // Opening changes the step in memory, and the store follows at the next SaveData.
    run.gm().SaveData();
    run.Open();
    EXPECT_EQ(run.Store().GetInt("QuestTutorial"), 0);
    run.gm().SaveData();
    EXPECT_EQ(run.Store().GetInt("QuestTutorial"), 2);
    // Opening again does not run the tutorial a second time.
    run.scene.ui->QuestTutorial->SetActive(true);
    run.window->gameObject().SetActive(false);
    run.Open();
    EXPECT_TRUE(run.scene.ui->QuestTutorial->ActiveSelf());
}

TEST(QuestDetailWindow, QuestButtonsReachTheWindowByName) {
    WindowRun run;
    run.Open();
    // Methods are looked up by these strings, so renaming one on the window still compiles and
    // fails here instead. The first call passes the quest key as an argument; the other two name
    // their quest in the method.
    ASSERT_TRUE(run.world.CallMethod(*run.window, "SetItem", ArgValue{std::string("lamptownmanager")}));
    EXPECT_EQ(run.Title(), run.TitleOf(Checker::LampTownManager));
    ASSERT_TRUE(run.world.CallMethod(*run.window, "setPopOwnerMain"));
    EXPECT_EQ(run.Title(), run.TitleOf(Checker::PopOwnerMain));
    EXPECT_EQ(run.RowsShown(), 3);
    ASSERT_TRUE(run.world.CallMethod(*run.window, "setsteeldoorpassword_info"));
    EXPECT_TRUE(run.window->SteelDoorPassword->ActiveSelf());
}

} // namespace
} // namespace vesk::testing
