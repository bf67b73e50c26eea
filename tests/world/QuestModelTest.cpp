/*
 * Checks the quest list entry: which rows a key shows, which of them carry a mark, and when both
 * are brought up to date. Each run adds one hidden entry to the shared quest scene; a test then
 * changes the record or the dialogue variables and activates the entry, because activation is what
 * fills its rows. Results are mostly read back from the scene objects under the entry, found by
 * child name. Two tables drive the broad tests, one from key and state to rows and marks, the
 * other from setter name to key.
 */
#include "QuestScene.h"

#include "world/QuestModel.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vesk::testing {
namespace {

using Name = languageController::ObjectName;

// The base constructor has already run one frame and filled the language rows, so the entry joins
// a scene that is under way and needs a build bracket of its own. It stays hidden until Show(),
// which leaves a test room to prepare the state that the first fill will read.
struct EntryRun : QuestRun {
    QuestButtonChecker* entry = nullptr;
    explicit EntryRun(const std::string& key = "oldman") {
        world.BeginBuild();
        entry = scene.MakeEntry(world, key);
        world.EndBuild();
    }
    // Numbers start at 1 and the scene builds rows up to 7. Callers use the result without a null
    // check, so i has to stay in that range.
    GameObject* Row(int i) const { return entry->gameObject().FindChild("Info" + std::to_string(i)); }
    // Looks at rows 1 to 4 alone. Rows 5 to 7 also exist under the entry, but they are bound to
    // the Escape fields and do not count here.
    int RowsShown() const {
        int n = 0;
        for (int i = 1; i <= 4; ++i) {
            n += Row(i)->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    // Collects the rows whose "Complete" child is on without asking whether the row itself shows.
    // A mark left behind on a hidden row therefore turns up in the set: {1, 3} in place of an
    // expected {1}, for example.
    std::set<int> Marks() const {
        std::set<int> marked;
        for (int i = 1; i <= 4; ++i) {
            if (QuestScene::Shown(Row(i), "Complete")) {
                marked.insert(i);
            }
        }
        return marked;
    }
    void Show() { entry->gameObject().SetActive(true); }
    // ASSERT_TRUE needs a void function and returns from this helper alone. A failed set is
    // recorded under the variable's name, but the calling test carries on.
    void Var(const char* name, int value) { ASSERT_TRUE(Dialogue().SetVariable(name, value)) << name; }
};

// `set` runs once the entry is built and before it is shown, so it describes what the first fill
// finds. `marks` holds row numbers counted from 1, and `rows` is a count among the first four.
struct KeyCase {
    const char* key;
    std::function<void(EntryRun&)> set;
    int rows;
    std::set<int> marks;
};

// Keys are written exactly as the entry matches them, odd spellings and mixed case included.
// Several appear twice to hold both sides of a rule: "fruit" has no mark at 4 and has one at 5,
// while "Factory_GetPill" is marked at 1 and not at 2.
std::vector<KeyCase> KeyCases() {
    auto nothing = [](EntryRun&) {};
    return {
        {"part0", nothing, 1, {}},
        {"part0", [](EntryRun& r) { r.Dialogue().SetQuestState("Part0Quest", "success"); }, 1, {1}},
        {"oldman", [](EntryRun& r) { r.Var("leverQuestItem_2", 1); }, 3, {2}},
        {"lamptownmanager", [](EntryRun& r) { r.gm().veskData.ManagerQuestItem_SeeweedJuice = 1; }, 3, {3}},
        {"popowner", [](EntryRun& r) { r.gm().veskData.delivery_varietystore = 1; }, 2, {2}},
        {"speacialseaweed",
         [](EntryRun& r) {
             // A value above one marks a row just as one does: 1 and 2 are set here, two rows are
             // marked, and the third row, whose state is left alone, is not.
             r.gm().veskData.PopOwnerQuest_Sugar = 1;
             r.gm().veskData.PopOwnerQuest_SKyV = 2;
         },
         3,
         {1, 2}},
        {"chess", [](EntryRun& r) { r.gm().veskData.ChessQuestIndex = 1; }, 1, {1}},
        {"copperwire", [](EntryRun& r) { r.gm().veskData.CopperWireIndex = 1; }, 1, {1}},
        {"steeldoorpassword",
         [](EntryRun& r) { r.gm().veskData.strSteeldoorPasswordQuest = "success"; },
         1,
         {1}},
        {"coinquest", [](EntryRun& r) { r.gm().veskData.strCoinQuest = "returnToNPC"; }, 1, {}},
        {"coinquest", [](EntryRun& r) { r.gm().veskData.strCoinQuest = "success"; }, 1, {1}},
        {"fruit", [](EntryRun& r) { r.gm().veskData.fruitCount = 4; }, 1, {}},
        {"fruit", [](EntryRun& r) { r.gm().veskData.fruitCount = 5; }, 1, {1}},
        {"fulltimeFamer",
         [](EntryRun& r) {
             // The rows have separate amounts. 8 is enough for row 1 and 3 for rows 3 and 4, while
             // 2 leaves row 2 open. The next case gives the first variable 7 and expects no mark,
             // which puts that limit between 7 and 8.
             r.Var("fullTimeFamerQuestItme_1", 8);
             r.Var("fullTimeFamerQuestItme_2", 2);
             r.Var("fullTimeFamerQuestItme_3", 3);
             r.Var("fullTimeFamerQuestItme_4", 3);
         },
         4,
         {1, 3, 4}},
        {"fulltimeFamer", [](EntryRun& r) { r.Var("fullTimeFamerQuestItme_1", 7); }, 4, {}},
        {"accesscard",
         [](EntryRun& r) {
             // Rows are judged one by one, not as a sequence: with the middle count at zero, rows
             // 1 and 3 are marked and row 2 stays open between them.
             r.gm().veskData.LighterCount = 1;
             r.gm().veskData.WarehouseKeyCount = 0;
             r.gm().veskData.SteelLeverCount = 1;
         },
         3,
         {1, 3}},
        {"seaweed", [](EntryRun& r) { r.Var("seaweedCount", 4); }, 1, {}},
        {"seaweed", [](EntryRun& r) { r.Var("seaweedCount", 5); }, 1, {1}},
        // The fire quest has no rule: a finished record marks nothing.
        {"fire", [](EntryRun& r) { r.gm().veskData.FireQuest = "success"; }, 1, {}},
        {"part3_MainAccessCard", [](EntryRun& r) { r.gm().veskData.Part3_MainAccessCard = 1; }, 1, {1}},
        {"deliveryman", [](EntryRun& r) { r.gm().veskData.deliveryManQuest = "grantable"; }, 1, {1}},
        {"deliveryman", [](EntryRun& r) { r.gm().veskData.deliveryManQuest = "success"; }, 1, {}},
        {"factorymanager", [](EntryRun& r) { r.gm().veskData.FactoryManagerQuest = "returnToNPC"; }, 1, {1}},
        {"FactoryDoctor", [](EntryRun& r) { r.gm().veskData.FactorydoctorQuest = "success"; }, 1, {}},
        {"ComputerQuest", [](EntryRun& r) { r.gm().veskData.EngineerComputerQuest = "returnToNPC"; }, 1, {1}},
        {"OldFamer", nothing, 1, {}},
        {"Factory_Escape", nothing, 1, {}},
        {"Factory_GetPill", [](EntryRun& r) { r.gm().data.FactoryPill = 2; }, 1, {}},
        {"Factory_GetPill", [](EntryRun& r) { r.gm().data.FactoryPill = 1; }, 1, {1}},
        {"Factory_SelectMember", nothing, 2, {}},
        {"Factory_Drug", nothing, 1, {}},
        {"PartyroomQuest", [](EntryRun& r) { r.gm().veskData.PartyroomQuest = "success"; }, 1, {1}},
        {"DeadManMove", [](EntryRun& r) { r.gm().veskData.DeadManMoveQuest = "success"; }, 1, {1}},
        {"ccvtQuest", [](EntryRun& r) { r.gm().veskData.CCTVQuest = "success"; }, 1, {1}},
        // The second route's CCTV entry follows its own record field, not the first route's.
        {"ccvtQuest5_2", [](EntryRun& r) { r.gm().veskData.CCTV_Part5_2 = "success"; }, 1, {1}},
        {"ccvtQuest5_2", [](EntryRun& r) { r.gm().veskData.CCTVQuest = "success"; }, 1, {}},
        {"DroneCheck", [](EntryRun& r) { r.gm().veskData.DroneCheck = "success"; }, 1, {1}},
        {"MoveDoor", [](EntryRun& r) { r.gm().veskData.MoveDoor = "success"; }, 1, {1}},
        {"Sleeping", [](EntryRun& r) { r.gm().veskData.PartyroomQuest5_2 = "success"; }, 1, {1}},
        {"MoveGuard", [](EntryRun& r) { r.gm().veskData.MoveGuard = "active"; }, 1, {}},
        {"MoveGuard", [](EntryRun& r) { r.gm().veskData.MoveGuard = "success"; }, 1, {1}},
    };
}

// Each case gets a world of its own, so nothing set for one key reaches the next. The state has to
// be in place before Show(); a change made afterwards would wait for the periodic refresh.
TEST(QuestListEntry, EachKeyShowsItsRowsAndMarksTheDoneOnes) {
    for (const KeyCase& c : KeyCases()) {
        // Some keys occur more than once in the table, so the trace narrows a failure down to a
        // key, and the expected values printed with it tell the cases apart.
        SCOPED_TRACE(c.key);
        EntryRun run(c.key);
        c.set(run);
        run.Show();
        EXPECT_EQ(run.RowsShown(), c.rows);
        EXPECT_EQ(run.Marks(), c.marks);
    }
}

TEST(QuestListEntry, RowsCarryTheLocalisedNameAndTheItemIcon) {
    EntryRun run("oldman");
    // The icons belong to the UI manager and must be set before Show(), since the fill takes them
    // from there.
    run.scene.ui->spriteSpoon = "spoon.png";
    run.scene.ui->spriteStringLIne = "string.png";
    run.scene.ui->spriteBrokenPart = "parts.png";
    run.Show();
    const Name names[] = {Name::Spoon, Name::stringLine, Name::Brokenparts};
    const char* icons[] = {"spoon.png", "string.png", "parts.png"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(QuestScene::TextOf(run.Row(i + 1))->text, run.scene.lang->GetItme(names[i]));
        EXPECT_EQ(run.Row(i + 1)->GetComponent<Image>()->sprite, icons[i]);
    }
    // Guards the loop above: if different names gave the same text, a row filled with the wrong
    // name could still pass.
    EXPECT_NE(QuestScene::TextOf(run.Row(1))->text, QuestScene::TextOf(run.Row(2))->text);
}

TEST(QuestListEntry, ShowingBindsTheRowsAndSizesTheirTexts) {
    EntryRun run("part0");
    run.Show();
    // The row fields are bound by showing the entry. Row 5 goes to Escape1 and row 7 to Escape3,
    // so the numbering of the objects runs on where that of the fields starts again.
    ASSERT_EQ(run.entry->Item1.Get(), run.Row(1));
    EXPECT_EQ(run.entry->Item4.Get(), run.Row(4));
    EXPECT_EQ(run.entry->Escape1.Get(), run.Row(5));
    EXPECT_EQ(run.entry->Escape3.Get(), run.Row(7));
    // The text size applies to all seven rows, although "part0" shows just one of them.
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QuestScene::TextOf(run.Row(i))->fontSize, 15);
        EXPECT_EQ(QuestScene::TextOf(run.Row(i))->resizeTextMaxSize, 15);
    }
}

TEST(QuestListEntry, ASmallerQuestHidesTheRowsAndMarksOfTheLastOne) {
    EntryRun run("oldman");
    run.Var("leverQuestItem_3", 1);
    run.Show();
    ASSERT_EQ(run.RowsShown(), 3);
    ASSERT_EQ(run.Marks(), std::set<int>{3});
    // SetItem on a visible entry must also clear what the previous key left. "chess" has no third
    // row of its own, yet row 3 and its mark have to go.
    run.entry->SetItem("chess");
    EXPECT_EQ(run.RowsShown(), 1);
    EXPECT_TRUE(run.Marks().empty());
    EXPECT_FALSE(QuestScene::Shown(run.Row(3), "Complete"));
}

TEST(QuestListEntry, AnUnknownKeyLeavesTheEntryAsItWas) {
    EntryRun run("popowner");
    run.gm().veskData.delivery_NPC1 = 1;
    run.Show();
    const std::string first = QuestScene::TextOf(run.Row(1))->text;
    // "Oldman" and "ccvtquest" differ from real keys by case alone, so this also fixes the match
    // as case-sensitive. The tries run on the same entry, and each has to leave both rows, the
    // mark and the text in place.
    for (const char* key : {"nosuchquest", "", "Oldman", "ccvtquest"}) {
        SCOPED_TRACE(key);
        run.entry->SetItem(key);
        EXPECT_EQ(run.RowsShown(), 2);
        EXPECT_EQ(run.Marks(), std::set<int>{1});
        EXPECT_EQ(QuestScene::TextOf(run.Row(1))->text, first);
    }
}

TEST(QuestListEntry, ThePasswordNoteShowsNoRowsAndHidesTheDummies) {
    EntryRun run("oldman");
    run.Show();
    ASSERT_EQ(run.RowsShown(), 3);
    // A known key with zero rows is not the same as an unknown one, which would leave the three
    // rows of "oldman" standing.
    run.entry->SetItem("steeldoorpassword_info");
    EXPECT_EQ(run.RowsShown(), 0);
    EXPECT_FALSE(QuestScene::Shown(&run.entry->gameObject(), "Dummy"));
    EXPECT_FALSE(QuestScene::Shown(&run.entry->gameObject(), "Dummy (1)"));
}

// In the table `submarineKey` goes with the mark on row 1, `emergency` with row 2 and `sub` with
// row 3. `firstRow` is compared when there is at least one row; the case without rows fills it
// with Name::non.
struct EscapeCase {
    int escapeNumber;
    int sub;
    int submarineKey;
    bool emergency;
    int rows;
    std::set<int> marks;
    Name firstRow;
};

// While `sub` is 0 the step chooses the rows: one at steps 0 and 1, two at step 2, none at step 3.
// In {2, 3, 1, true} the sub-step takes over: three rows, the key marks row 1, the emergency flag
// row 2, and row 3 stays open because `sub` is 3. At step 2 with `sub` 6 the entry is back to two
// rows.
TEST(QuestListEntry, TheEscapeQuestFollowsItsStepAndSubStep) {
    const EscapeCase cases[] = {
        {0, 0, 0, false, 1, {}, Name::factoryManager_Escape},
        {1, 0, 0, false, 1, {}, Name::AnchorConversation},
        {2, 0, 1, false, 2, {1}, Name::EmergencyQuest},
        {2, 0, 0, true, 2, {2}, Name::EmergencyQuest},
        {3, 0, 1, true, 0, {}, Name::non},
        // Once the sub-steps run the plan's three rows show whatever the step; row 3 waits for 5.
        {0, 1, 0, false, 3, {}, Name::EmergencyQuest},
        {2, 3, 1, true, 3, {1, 2}, Name::EmergencyQuest},
        {1, 5, 0, false, 3, {3}, Name::EmergencyQuest},
        {3, 5, 1, true, 3, {1, 2, 3}, Name::EmergencyQuest},
        {2, 6, 0, false, 2, {}, Name::EmergencyQuest},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.escapeNumber) + " sub " + std::to_string(c.sub));
        EntryRun run("Escape");
        run.gm().veskData.EscapeNumber = c.escapeNumber;
        run.gm().veskData.EscapeSubQuestNumber = c.sub;
        run.gm().data.SubmarinKey = c.submarineKey;
        run.gm().veskData.isEnableEmergency = c.emergency;
        run.Show();
        EXPECT_EQ(run.RowsShown(), c.rows);
        EXPECT_EQ(run.Marks(), c.marks);
        if (c.rows > 0) {
            EXPECT_EQ(QuestScene::TextOf(run.Row(1))->text, run.scene.lang->GetItme(c.firstRow));
        }
        // In this table the third row appears with the sub-steps alone, so its name is compared
        // just there.
        if (c.rows == 3) {
            EXPECT_EQ(QuestScene::TextOf(run.Row(3))->text, run.scene.lang->GetItme(Name::PuttoSleep));
        }
    }
}

TEST(QuestListEntry, AVisibleEntryRefreshesEveryFiftyPhysicsSteps) {
    EntryRun run("oldman");
    run.Show();
    ASSERT_TRUE(run.Marks().empty());
    run.Var("leverQuestItem_1", 1);
    // Taken right after Show(), so the fifty steps are counted from the activation and not from
    // the start of the world.
    const uint64_t shownAt = run.world.time().fixedStepCount;
    auto stepsSince = [&] { return run.world.time().fixedStepCount - shownAt; };
    // Moves by single frames because a frame need not equal a physics step. The assert below then
    // proves that no frame jumped past 49, so the old marks are checked at the last step before
    // the refresh.
    while (stepsSince() < 49) {
        run.world.Frames(1);
    }
    ASSERT_EQ(stepsSince(), 49u);
    EXPECT_TRUE(run.Marks().empty());
    while (stepsSince() < 50) {
        run.world.Frames(1);
    }
    EXPECT_EQ(run.Marks(), std::set<int>{1});
    // The refresh leaves the entry's timer at zero.
    EXPECT_FLOAT_EQ(run.entry->time, 0);

    // Hidden, it does not follow the state; shown again, it refreshes at once.
    run.entry->gameObject().SetActive(false);
    run.Var("leverQuestItem_2", 1);
    run.world.Advance(2);
    EXPECT_FALSE(QuestScene::Shown(run.Row(2), "Complete"));
    run.Show();
    // Row 1 keeps the mark from the refresh and row 2 gains the one set while hidden, with no
    // frame run between Show() and this check.
    EXPECT_EQ(run.Marks(), (std::set<int>{1, 2}));
}

// The setters by name, as buttons and conversations call them, with the key each one shows.
constexpr std::pair<const char*, const char*> kSetters[] = {
    {"setpart0", "part0"},
    {"setOldMan", "oldman"},
    {"setLampTownManager", "lamptownmanager"},
    {"setPopOwner", "popowner"},
    {"setPopOwnerMain", "speacialseaweed"},
    {"setOldmanChess", "chess"},
    {"setCopperWIre", "copperwire"},
    {"setSteelDoorPassword", "steeldoorpassword"},
    {"setCoinQuest", "coinquest"},
    {"setsteeldoorpassword_info", "steeldoorpassword_info"},
    {"setfruit", "fruit"},
    {"setfulltimeFamer", "fulltimeFamer"},
    {"setaccesscard", "accesscard"},
    {"setSeaweed", "seaweed"},
    {"setFire", "fire"},
    {"setpart3_MainAccessCard", "part3_MainAccessCard"},
    {"setDeliveryMan", "deliveryman"},
    {"setfactorymanager", "factorymanager"},
    {"setFactoryDoctor", "FactoryDoctor"},
    {"setComputerQuest", "ComputerQuest"},
    {"setEscape", "Escape"},
    {"setOldFamer", "OldFamer"},
    {"setFactoryEscape", "Factory_Escape"},
    {"Factory_GetPill", "Factory_GetPill"},
    {"Factory_SelectMember", "Factory_SelectMember"},
    {"Factory_Drug", "Factory_Drug"},
    {"SetPartyroomQuest", "PartyroomQuest"},
    {"setDeadManMove", "DeadManMove"},
    {"setccvtQuest", "ccvtQuest"},
    {"setccvtQuest5_2", "ccvtQuest5_2"},
    {"setDroneCheck", "DroneCheck"},
    {"setMoveDoor", "MoveDoor"},
    {"setSleeping", "Sleeping"},
    {"setMoveGuard", "MoveGuard"},
};

TEST(QuestListEntry, EachSetterIsCallableByNameAndShowsItsKey) {
    // Ties the table to the list of keys: a key added to one without the other fails here, before
    // any setter is tried.
    ASSERT_EQ(std::size(kSetters), quests::AllKeys().size());
    // Two worlds in the same starting state, one driven by key and the other by method name. A
    // difference between them can then come only from the setter.
    EntryRun byKey("part0");
    EntryRun bySetter("part0");
    byKey.Show();
    bySetter.Show();
    for (auto [setter, key] : kSetters) {
        SCOPED_TRACE(setter);
        // Start each from a different quest, so a setter that shows nothing is caught.
        byKey.entry->SetItem("fulltimeFamer");
        bySetter.entry->SetItem("fulltimeFamer");
        // Catches a misspelt key in the table. SetItem ignores an unknown key, so the reference
        // entry would otherwise keep the four rows of "fulltimeFamer".
        ASSERT_NE(quests::FindKey(key), nullptr);
        byKey.entry->SetItem(key);
        ASSERT_TRUE(bySetter.world.CallMethod(*bySetter.entry, setter));
        EXPECT_EQ(bySetter.RowsShown(), byKey.RowsShown());
        // Hidden rows are compared as well. Both entries come from the same quest, so even texts
        // left over from it have to agree.
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(QuestScene::TextOf(bySetter.Row(i))->text, QuestScene::TextOf(byKey.Row(i))->text) << i;
        }
    }
}

} // namespace
} // namespace vesk::testing
