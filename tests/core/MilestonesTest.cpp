/*
 * Plays quest milestones, chapter presets and reset helpers against a small made-up dialogue
 * database, and checks that progress agrees in the manager's records, the database and the save
 * store. The records lead: CheckDialogueData copies the mirrored fields into the database over
 * what stands there, and leaves the names in the kOther lists alone. Popups follow a second path:
 * a milestone called with its flag pauses the talk and opens a popup, whose close handler resumes
 * the talk or passes on to a tutorial. Each test builds its own MilestoneGame, so no progress
 * carries over between tests.
 */
#include "core/GameManager.h"
#include "core/MirroredNames.h"
#include "core/SaveManager.h"
#include "core/Serializer.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "presentation/CameraEffectController.h"
#include "presentation/QuestGetConroller.h"
#include "presentation/UIManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk {
namespace {

using testing::TestWorld;

using testing::kMirroredBools;
using testing::kMirroredInts;
using testing::kMirroredQuests;
// Written by checkpoints and presets, never by the sync.
const std::vector<std::string> kOtherQuests = {"part1MainQuest", "PupOwnerQuest", "steeldoorPasswardQuest"};
// A sync must leave these alone too. probe is written by the tests themselves: the reset test
// needs a value that no record copies back.
const std::vector<std::string> kOtherInts = {"oldManIndex",      "warehouseManagerIndex", "leverQuestItem_1",
                                             "leverQuestItem_2", "leverQuestItem_3",      "probe",
                                             "engineerBrooch"};
const std::vector<std::string> kOtherBools = {"isBed", "isRoomDoor", "isShelf"};

// Every name above, quests "unassigned", integers 0, booleans false, and one conversation.
std::string Database() {
    std::string quests, vars;
    // The comma goes before each item but the first, since JSON allows none after the last: two
    // items give a,b.
    auto add = [](std::string& list, const std::string& item) { list += (list.empty() ? "" : ",") + item; };
    for (const auto* names : {&kMirroredQuests, &kOtherQuests}) {
        for (const std::string& q : *names) {
            add(quests, R"({"name": ")" + q + R"(", "State": "unassigned"})");
        }
    }
    for (const auto* names : {&kMirroredInts, &kOtherInts}) {
        for (const std::string& v : *names) {
            add(vars, R"({"name": ")" + v + R"(", "type": "int", "initial": 0})");
        }
    }
    for (const auto* names : {&kMirroredBools, &kOtherBools}) {
        for (const std::string& v : *names) {
            add(vars, R"({"name": ")" + v + R"(", "type": "bool", "initial": false})");
        }
    }
    return R"({"settings": {"defaultLanguage": "ko", "languages": ["ko"]},
      "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
      "conversations": [{"title": "Talk", "actor": "Npc", "conversant": "Player",
         "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]}],
      "quests": [)" +
           quests + R"(], "variables": [)" + vars + "]}";
}

// The managers the milestones use, with the item popup and the saved notice.
struct MilestoneGame {
    TestWorld world;
    GameManager* gm = nullptr;
    TestCodeManager* tcm = nullptr;
    UIManager* ui = nullptr;
    CameraEffectController* effects = nullptr;

    MilestoneGame() {
        // Loaded before the scene, whose first frame already syncs. EXPECT and not ASSERT, because
        // a fatal gtest assertion returns from its function and cannot be used in a constructor;
        // Reset returns void and may use one.
        EXPECT_TRUE(Dialogue().LoadDatabase({{"milestones.json", Database()}}, {false}).ok);
        world.BeginBuild();
        GameObject* managers = world.CreateObject("Managers");
        tcm = managers->AddComponent<TestCodeManager>();
        managers->AddComponent<SaveManager>();
        ui = world.CreateObject("UI")->AddComponent<UIManager>();
        ui->TempBG = world.CreateObject("TempBG");
        ui->SaveUI = world.CreateObject("SaveUI");
        ui->BlockEmpty = world.CreateObject("BlockEmpty");
        effects = world.CreateObject("CameraEffect")->AddComponent<CameraEffectController>();
        GameObject* popup = world.CreateObject("QuestGetConroller");
        effects->questGetConroller = popup->AddComponent<QuestGetConroller>();
        tcm->RoomOldMan = world.CreateObject("RoomOldMan");
        tcm->SeaWorkManager = world.CreateObject("SeaWorkManager");
        tcm->warehouseMangerNextPos = &world.CreateObject("NextPos")->transform();
        // Away from the origin, so the move that SetPart2 makes is visible.
        tcm->warehouseMangerNextPos->SetPosition({7, 2, 0});
        gm = managers->AddComponent<GameManager>();
        gm->cameraEffectController = effects;
        gm->Player = world.CreateObject("Player");
        gm->warehouseManager = world.CreateObject("WarehouseManager");
        world.EndBuild();
        world.Frames(1);
        Reset();
    }
    // A clean start: no notice, no popup, a conversation running.
    void Reset() {
        ui->SaveUI->SetActive(false);
        ui->BlockEmpty->SetActive(false);
        gm->saveInit = false;
        // Stopping first also ends a talk that a test left paused, so the new one starts running.
        Dialogue().StopConversation();
        ASSERT_TRUE(Dialogue().StartConversation("Talk"));
    }
    DialogueSystem& Dialogue() { return world.Context<DialogueSystem>(); }
    SaveStore& Store() { return SaveManager::Store(world); }
    bool Notice() const { return ui->SaveUI->ActiveSelf(); }
    // Reads back what was really stored, not the live record. A missing or unreadable text gives
    // the defaults, so the comparison fails instead of the test crashing.
    VeskData SavedQuests() {
        return Serializer::Deserialize(Store().GetString("veskData")).value_or(VeskData{});
    }
};

TEST(DialogueSync, EveryMirroredEntryIsWrittenWhateverItsValueAndTheOthersAreLeftAlone) {
    MilestoneGame run;
    DialogueSystem& d = run.Dialogue();
    // All entries are first moved off their defaults, since one that the sync skipped would
    // otherwise still read as expected.
    for (const auto* names : {&kMirroredQuests, &kOtherQuests}) {
        for (const std::string& q : *names) {
            d.SetQuestState(q, "success");
        }
    }
    for (const auto* names : {&kMirroredInts, &kOtherInts}) {
        for (const std::string& v : *names) {
            d.SetVariable(v, 9);
        }
    }
    for (const auto* names : {&kMirroredBools, &kOtherBools}) {
        for (const std::string& v : *names) {
            d.SetVariable(v, true);
        }
    }
    // The records hold their defaults: "unassigned", 0 and false must overwrite the database.
    run.tcm->CheckDialogueData();
    for (const std::string& q : kMirroredQuests) {
        EXPECT_EQ(d.GetQuestState(q), "unassigned") << q;
    }
    for (const std::string& v : kMirroredInts) {
        EXPECT_EQ(d.GetVariableInt(v), 0) << v;
    }
    for (const std::string& v : kMirroredBools) {
        EXPECT_FALSE(d.GetVariableBool(v)) << v;
    }
    // Still success, 9 and true: if the sync touched these, it would undo what checkpoints and
    // presets wrote.
    for (const std::string& q : kOtherQuests) {
        EXPECT_EQ(d.GetQuestState(q), "success") << q;
    }
    for (const std::string& v : kOtherInts) {
        EXPECT_EQ(d.GetVariableInt(v), 9) << v;
    }
    for (const std::string& v : kOtherBools) {
        EXPECT_TRUE(d.GetVariableBool(v)) << v;
    }
}

TEST(DialogueSync, RecordFieldsLandUnderTheirDatabaseNamesAndADatabaseWriteLastsUntilTheNextSync) {
    MilestoneGame run;
    DialogueSystem& d = run.Dialogue();
    VeskData& q = run.gm->veskData;
    GameManager::Data& data = run.gm->data;
    // Several fields have another name in the database, strEnableChessQuest being Oldmanchess
    // there and ChessQuestIndex being ChessItem. The values differ from one another, so two fields
    // landing swapped would be caught.
    q.strEnableChessQuest = "active";
    q.ChessQuestIndex = 3;
    q.strManagerQuset = "grantable";
    q.strSteeldoorPasswordQuest = "returnToNPC";
    q.isEnableEmergency = true;
    q.Part5_2EventCount = 14;
    data.Letter = 1;
    data.Drug = 4;
    data.SubmarinKey = 2;
    run.tcm->CheckDialogueData();
    EXPECT_EQ(d.GetQuestState("Oldmanchess"), "active");
    EXPECT_EQ(d.GetVariableInt("ChessItem"), 3);
    EXPECT_EQ(d.GetQuestState("warehouseManagerQuest"), "grantable");
    EXPECT_EQ(d.GetQuestState("steeldoorPasswordQuest"), "returnToNPC");
    // Two quests differ in one letter. The sync writes Password and must not touch Passward, which
    // SetPart2 sets.
    EXPECT_EQ(d.GetQuestState("steeldoorPasswardQuest"), "unassigned");
    EXPECT_TRUE(d.GetVariableBool("isEnableEmergency"));
    EXPECT_EQ(d.GetVariableInt("Part5_2EventCount"), 14);
    EXPECT_EQ(d.GetVariableInt("Letter"), 1);
    EXPECT_EQ(d.GetVariableInt("Drug"), 4);
    EXPECT_EQ(d.GetVariableInt("SubmarinKey"), 2);

    // A conversation's own write stands until the records are copied over again.
    d.SetVariable("ChessItem", 5);
    // Ten frames without a sync call show that nothing copies the records over in passing. The
    // next call does: 5 goes back to the record's 3.
    run.world.Frames(10);
    EXPECT_EQ(d.GetVariableInt("ChessItem"), 5);
    run.tcm->CheckDialogueData();
    EXPECT_EQ(d.GetVariableInt("ChessItem"), 3);
}

TEST(Milestones, WithTheFlagThePopupPausesTheTalkAndTheNoticeWaitsForTheFade) {
    MilestoneGame run;
    DialogueSystem& d = run.Dialogue();
    // Twice in a row: each close resumes once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        run.tcm->MakeDrinkComplete(true);
        EXPECT_TRUE(d.IsPaused());
        EXPECT_TRUE(run.effects->IsPopupOpen());
        // The notice is held back while the popup is up; saveInit marks that it is still owed.
        EXPECT_TRUE(run.gm->saveInit);
        EXPECT_FALSE(run.Notice());
        // Saving and syncing do not wait for the popup: store and database hold 3 while it is
        // still open.
        EXPECT_EQ(run.SavedQuests().steelManDrinkCount, 3);
        EXPECT_EQ(d.GetVariableInt("steelManDrinkCount"), 3);
        run.effects->CloseCompleteUI();
        EXPECT_FALSE(d.IsPaused());
        EXPECT_EQ(run.effects->OnCloseCompleteUIEventHandler.Count(), 0u);
        run.Reset();
    }
    // Without the flag there is no popup to wait for, so the talk goes on and the notice shows at
    // once.
    run.tcm->MakeDrinkComplete(false);
    EXPECT_FALSE(d.IsPaused());
    EXPECT_FALSE(run.effects->IsPopupOpen());
    EXPECT_TRUE(run.Notice());
    EXPECT_FALSE(run.gm->saveInit);
}

TEST(Milestones, PopupCloseHandlers) {
    {
        // R+: resumes and shows the notice.
        MilestoneGame run;
        run.tcm->GetSkyvinegar();
        EXPECT_TRUE(run.Dialogue().IsPaused());
        // Hides the notice by hand, so that seeing it after the close proves the close handler
        // showed it.
        run.ui->SaveUI->SetActive(false);
        run.effects->CloseCompleteUI();
        EXPECT_FALSE(run.Dialogue().IsPaused());
        EXPECT_TRUE(run.Notice());
    }
    {
        // B: the church pass sends the close into the bag tutorial; the talk stays paused.
        MilestoneGame run;
        run.tcm->getChurchPass(true);
        EXPECT_EQ(run.gm->data.ChurchPass, 1);
        EXPECT_EQ(run.Dialogue().GetVariableInt("ChurchPass"), 1);
        // This handler opens the tutorial instead of resuming, yet it must detach like the others,
        // or the letter's close below would open the tutorial again.
        run.effects->CloseCompleteUI();
        EXPECT_TRUE(run.Dialogue().IsPaused());
        EXPECT_TRUE(run.ui->BlockEmpty->ActiveSelf());
        EXPECT_EQ(run.effects->OnCloseCompleteUIEventHandler.Count(), 0u);
        // The next popup's close is an ordinary one.
        run.Reset();
        run.tcm->getLetter(true);
        run.effects->CloseCompleteUI();
        EXPECT_FALSE(run.Dialogue().IsPaused());
        EXPECT_FALSE(run.ui->BlockEmpty->ActiveSelf());
    }
    {
        // The delivery popup only with bUI.
        MilestoneGame run;
        // Without bUI the progress is still saved and just nothing is shown. With it, popup and
        // notice appear together, unlike the drink milestone, whose notice waits.
        run.tcm->DeliveryQuestComplete_NPC1(false);
        EXPECT_FALSE(run.effects->IsPopupOpen());
        EXPECT_FALSE(run.Notice());
        EXPECT_EQ(run.SavedQuests().delivery_NPC1, 1);
        run.tcm->DeliveryQuestComplete_NPCVarietyStore(true);
        EXPECT_TRUE(run.effects->IsPopupOpen());
        EXPECT_TRUE(run.Notice());
        EXPECT_EQ(run.Dialogue().GetVariableInt("delivery_varietystore"), 1);
    }
}

// Two milestone popups one after the other: each attaches its close handler once, the first
// close resumes nothing, the last close resumes the conversation once.
TEST(Milestones, TwoPopupsOneAfterTheOtherResumeOnceAfterTheLastCloses) {
    MilestoneGame run;
    DialogueSystem& d = run.Dialogue();
    run.tcm->MakeDrinkComplete(true);
    // Called while the first popup is open, so it is queued: one handler attached and one popup
    // pending, not two handlers.
    run.tcm->getLetter(true);
    EXPECT_TRUE(d.IsPaused());
    EXPECT_EQ(run.effects->OnCloseCompleteUIEventHandler.Count(), 1u);
    EXPECT_EQ(run.effects->PendingPopups(), 1u);

    run.effects->CloseCompleteUI();
    EXPECT_TRUE(d.IsPaused()) << "the second popup is still to come";
    EXPECT_EQ(run.effects->OnCloseCompleteUIEventHandler.Count(), 1u);
    // A frame passes to let the queued popup open; ASSERT, as the second close means something
    // only with a popup on screen.
    run.world.Frames(1);
    ASSERT_TRUE(run.effects->IsPopupOpen());

    run.effects->CloseCompleteUI();
    EXPECT_FALSE(d.IsPaused());
    EXPECT_EQ(run.effects->OnCloseCompleteUIEventHandler.Count(), 0u);
}

TEST(Milestones, EscapeStepsFollowOneAnotherAndTheKeyAndLeverJumpToFive) {
    MilestoneGame run;
    VeskData& q = run.gm->veskData;
    q.EscapeSubQuestNumber = 1;
    // Step 3 is refused at step 1: neither the number nor Juice changes. Step 2 is accepted at 1
    // and hands over the sleepingpill.
    run.tcm->EscapeQuest_StartSub3(true);
    EXPECT_EQ(q.EscapeSubQuestNumber, 1);
    EXPECT_EQ(run.gm->data.Juice, 0);
    run.tcm->EscapeQuest_StartSub2(false);
    EXPECT_EQ(q.EscapeSubQuestNumber, 2);
    EXPECT_EQ(run.gm->data.sleepingpill, 1);
    run.tcm->EscapeQuest_StartSub2(false); // a repeat does nothing
    EXPECT_EQ(q.EscapeSubQuestNumber, 2);
    // Starts below and beyond the target: 0, 3 and 7 all end at 5, so the jump also goes
    // backwards. Three calls still leave one key, as it is set and not counted up.
    for (int start : {0, 3, 7}) {
        q.EscapeSubQuestNumber = start;
        run.tcm->GetSubmarinKey(false);
        EXPECT_EQ(q.EscapeSubQuestNumber, 5);
        EXPECT_EQ(run.gm->data.SubmarinKey, 1);
        // Set again, since the key has already moved the number to 5 and the lever would prove
        // nothing.
        q.EscapeSubQuestNumber = start;
        run.tcm->SetEmergencyLever(false);
        EXPECT_EQ(q.EscapeSubQuestNumber, 5);
        EXPECT_TRUE(q.isEnableEmergency);
    }
}

TEST(ChapterPresets, EachWritesTheEndOfItsChapter) {
    MilestoneGame run;
    DialogueSystem& d = run.Dialogue();
    run.tcm->SetPart1();
    EXPECT_FALSE(run.tcm->RoomOldMan->ActiveSelf());
    EXPECT_FALSE(run.tcm->SeaWorkManager->ActiveSelf());
    // These lie outside the sync, so the preset has to write them into the database itself.
    EXPECT_EQ(d.GetVariableInt("oldManIndex"), 7);
    EXPECT_EQ(d.GetVariableInt("leverQuestItem_2"), 1);
    EXPECT_EQ(d.GetQuestState("part1MainQuest"), "success");
    EXPECT_EQ(run.gm->DroneTutorial, 2);
    EXPECT_EQ(run.gm->MemoryCardTutorial, 2);

    run.tcm->SetPart2();
    // Refers to the manager's member, so it keeps showing current values even when a preset
    // replaces the whole record.
    VeskData& q = run.gm->veskData;
    EXPECT_EQ(q.strManagerQuset, "success");
    EXPECT_EQ(q.strEnableCopperwire, "success");
    EXPECT_EQ(q.steelManDrinkCount, 3);
    // Both spellings must be done: the sync covers Password, the preset writes Passward itself.
    EXPECT_EQ(d.GetQuestState("steeldoorPasswardQuest"), "success");
    EXPECT_EQ(d.GetQuestState("steeldoorPasswordQuest"), "success");
    EXPECT_EQ(d.GetQuestState("part2_subQuest"), "active");
    EXPECT_EQ(run.gm->data.ChurchPass, 1);
    EXPECT_EQ(run.gm->data.FarmPass, 1);
    EXPECT_EQ(run.gm->warehouseManager->transform().position(), (Vector3{7, 2, 0}));
    EXPECT_EQ(run.gm->warehouseManager->transform().localScale, (Vector3{-4, 4, 4}));
    EXPECT_EQ(run.SavedQuests().strManagerQuset, "success");

    for (const char* delivery : {"unassigned", "grantable", "success"}) {
        SCOPED_TRACE(delivery);
        q.deliveryManQuest = delivery;
        run.tcm->SetPart3();
        // The card is given only while the delivery has not begun: unassigned gives 1, grantable
        // and success give 0, even though the first round left it at 1.
        EXPECT_EQ(run.gm->data.Accesscard, std::string(delivery) == "unassigned" ? 1 : 0);
        EXPECT_EQ(q.FireQuest, "success");
        EXPECT_EQ(run.gm->data.Map, 1);
    }

    q.deliveryManQuest = "unassigned";
    run.tcm->SetPart3(); // a fresh record: the card is still held...
    ASSERT_EQ(run.gm->data.Accesscard, 1);
    run.tcm->SetPart4(); // ...until the factory preset delivers it
    EXPECT_EQ(run.gm->data.Accesscard, 0);
    EXPECT_EQ(run.gm->data.isEscapeShip, -1);
    EXPECT_EQ(run.gm->data.engineerBrooch, 1);
    EXPECT_EQ(d.GetVariableInt("engineerBrooch"), 1);
    for (const std::string* quest : {&q.deliveryManQuest, &q.FactorySelectMemeber, &q.FactoryGetPill}) {
        EXPECT_EQ(*quest, "success");
    }
    EXPECT_EQ(q.EscapeNumber, 0);
}

TEST(TimeTravelHelpers, ResetQuestResetsDatabaseAndRecordAndLoadNewSceneLoadsTheMainScene) {
    MilestoneGame run;
    DialogueSystem& d = run.Dialogue();
    // probe has no record behind it, so its return to 0 shows that the database itself was reset;
    // fruitQuest covers the record and its copy in the database.
    d.SetVariable("probe", 4);
    run.gm->veskData.fruitQuest = "success";
    run.tcm->ResetQuest(true);
    EXPECT_EQ(d.GetVariableInt("probe"), 0);
    EXPECT_EQ(run.gm->veskData.fruitQuest, "unassigned");
    EXPECT_EQ(d.GetQuestState("fruitQuest"), "unassigned");

    int loads = 0;
    run.world.RegisterScene("Vesk", [&loads](World&) { loads++; });
    run.tcm->LoadNewScene(false);
    EXPECT_EQ(loads, 0); // at the end of the frame
    run.world.Frames(1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(run.world.ActiveScene(), "Vesk");
}

} // namespace
} // namespace vesk
