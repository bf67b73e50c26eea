/*
 * Checks that the quest list follows the story state. CheckQuestGuide() reads quest states from
 * the dialogue system and the save data, shows or hides the rows, writes their titles and sets
 * bEnableQuest when a row has newly appeared. A new row starts the alert routine, which holds
 * bCompleteRoutine false until it ends, so that refreshes in between start no second one. The old
 * farmer's row and the escape banner are driven by calls of their own.
 */
#include "UiManagerScene.h"
#include "world/QuestUpdate.h"

#include <algorithm>
#include <functional>

namespace vesk::testing {
namespace {

using U = UIManager;

// One story state and the rows it has to show; rows missing from the list must be hidden. The rows
// are pointers to members because the table is built before the manager they are read from.
struct QuestCase {
    const char* what;
    std::function<void(DialogueSystem&, VeskData&)> set;
    std::vector<Ref<GameObject> U::*> shown;
    bool Shows(Ref<GameObject> U::*entry) const {
        return std::find(shown.begin(), shown.end(), entry) != shown.end();
    }
};

// ASSERT_TRUE needs a function returning void. On failure it leaves this helper but not the
// calling test, which carries on with the state unset.
void Quest(DialogueSystem& d, const char* quest, const char* state) {
    ASSERT_TRUE(d.SetQuestState(quest, state)) << quest;
}

std::vector<QuestCase> QuestCases() {
    // Captures the pointers and not the text: names passed here must be string literals, which
    // outlive the returned table.
    auto quest = [](const char* q, const char* state = "active") {
        return [q, state](DialogueSystem& d, VeskData&) { Quest(d, q, state); };
    };
    auto record = [](std::string VeskData::*field, const char* state) {
        return [field, state](DialogueSystem&, VeskData& v) { v.*field = state; };
    };
    // The later stages differ by row: returnToNPC keeps the doctor's row but drops the coin's, and
    // grantable shows the delivery row just as active does.
    return {
        {"nothing started", [](DialogueSystem&, VeskData&) {}, {}},
        {"CCTV_Part5_2", quest("CCTV_Part5_2"), {&U::QuestCCTV_5_2}},
        {"MoveGuard", quest("MoveGuard"), {&U::QuestMoveGuard}},
        {"PartyroomQuest5_2", quest("PartyroomQuest5_2"), {&U::QuestSleeping}},
        {"MoveDoor", quest("MoveDoor"), {&U::QusetMoveDoor}},
        {"DroneCheck", quest("DroneCheck"), {&U::QuestDroneCheck}},
        {"CCTVQuest", quest("CCTVQuest"), {&U::QuestCCTV}},
        {"DeadManMoveQuest", quest("DeadManMoveQuest"), {&U::QuestDeadMan}},
        {"PartyroomQuest", quest("PartyroomQuest"), {&U::QuestPartyRoomDrug}},
        {"FactoryGetPill", quest("FactoryGetPill"), {&U::QuestGetPill}},
        {"FactorySelectMemeber", quest("FactorySelectMemeber"), {&U::QuestSelectMember}},
        {"FactoryDrug", quest("FactoryDrug"), {&U::QuestFactoryDrug}},
        {"FactoryEscapeQuest", quest("FactoryEscapeQuest"), {&U::QuestFactoryEscape}},
        {"Part0Quest", quest("Part0Quest"), {&U::QuestGuidePart0}},
        {"FireQuest active", quest("FireQuest"), {&U::QuestGuideFire}},
        {"FireQuest done, no main card", quest("FireQuest", "success"), {&U::QuestGuidePart3AccessCard}},
        {"FireQuest done, main card found",
         [](DialogueSystem& d, VeskData& v) {
             // The card row needs both a finished FireQuest and no main card. The case above
             // leaves Part3_MainAccessCard alone and gets the row; with 1 no row is left.
             Quest(d, "FireQuest", "success");
             v.Part3_MainAccessCard = 1;
         },
         {}},
        {"doctor active", record(&VeskData::FactorydoctorQuest, "active"), {&U::QuestGuildeDoctor}},
        {"doctor back to NPC", record(&VeskData::FactorydoctorQuest, "returnToNPC"), {&U::QuestGuildeDoctor}},
        {"doctor done", record(&VeskData::FactorydoctorQuest, "success"), {}},
        {"computer", record(&VeskData::EngineerComputerQuest, "returnToNPC"), {&U::QuestGuideComputer}},
        {"ship escape", record(&VeskData::StartEscapeQuest, "active"), {&U::QuestGuideEspcae_Ship}},
        {"factory manager",
         record(&VeskData::FactoryManagerQuest, "returnToNPC"),
         {&U::QuestGuideFactoryManager}},
        {"seaweed", quest("seaweed"), {&U::QuestGuideSeaweed}},
        {"part1MainQuest", quest("part1MainQuest"), {&U::QuestGuideOldman}},
        {"warehouseManagerQuest", quest("warehouseManagerQuest"), {&U::QuestGuideLampTownManager}},
        {"PupOwnerQuest", quest("PupOwnerQuest"), {&U::QuestGuidePopOwner}},
        {"SpeacialSeaweedQuest", quest("SpeacialSeaweedQuest"), {&U::QuestGuidePopOwnerSeaWeed}},
        {"Oldmanchess", quest("Oldmanchess"), {&U::QuestGuideOldmanchess}},
        {"Copperwire", quest("Copperwire"), {&U::QuestGuideCopperWIre}},
        {"steeldoorPasswordQuest", quest("steeldoorPasswordQuest"), {&U::QuestGuideSteelDoorPassword}},
        {"coin", record(&VeskData::strCoinQuest, "active"), {&U::QuestBuideCoinQuest}},
        {"coin back to NPC", record(&VeskData::strCoinQuest, "returnToNPC"), {}},
        {"password", record(&VeskData::Part2PasswordQuest, "active"), {&U::QuestGuidePassword}},
        {"fruit", record(&VeskData::fruitQuest, "active"), {&U::QuestGuideFurit}},
        {"full-time farmer", record(&VeskData::fullTimeFamerQuest, "active"), {&U::QuestGuideFullTimeFamer}},
        {"delivery active", record(&VeskData::deliveryManQuest, "active"), {&U::QuestGuideDeliveryMan}},
        {"delivery grantable", record(&VeskData::deliveryManQuest, "grantable"), {&U::QuestGuideDeliveryMan}},
        {"access card", record(&VeskData::AccesscardQuest, "active"), {&U::QuestGuideAccessCard}},
        {"two at once",
         [](DialogueSystem& d, VeskData& v) {
             // One state from each source, to show that a match in one does not keep the other's
             // row from showing.
             Quest(d, "MoveGuard", "active");
             v.fruitQuest = "active";
         },
         {&U::QuestMoveGuard, &U::QuestGuideFurit}},
    };
}

TEST(UiManagerQuestList, EachQuestStateShowsItsRows) {
    for (const QuestCase& c : QuestCases()) {
        SCOPED_TRACE(c.what);
        // A new run per case starts with the rows hidden, so a row that shows counts as newly
        // appeared, which is what bEnableQuest reports.
        UiRun run;
        c.set(run.scene.Dialogue(run.world), run.scene.gm->veskData);
        run.scene.ui->CheckQuestGuide();
        // Goes over the full row list, so a row that shows without being named in the case fails
        // too.
        for (auto [entry, name] : UiManagerScene::QuestEntries()) {
            EXPECT_EQ((run.scene.ui->*entry)->ActiveSelf(), c.Shows(entry)) << name;
        }
        EXPECT_EQ(run.scene.ui->bEnableQuest, !c.shown.empty());
        EXPECT_EQ(run.scene.ui->TimerObject->ActiveSelf(), c.Shows(&U::QuestGuideLampTownManager));
        EXPECT_FALSE(run.scene.ui->QuestOldFamer->ActiveSelf());
    }
}

TEST(UiManagerQuestList, RowsHideAgainAndTheTimerFollowsTheWarehouseQuest) {
    UiRun run;
    UIManager& ui = *run.scene.ui;
    DialogueSystem& d = run.scene.Dialogue(run.world);
    Quest(d, "warehouseManagerQuest", "active");
    ui.CheckQuestGuide();
    ASSERT_TRUE(ui.TimerObject->ActiveSelf());
    // Unchanged states: nothing new to announce.
    ui.CheckQuestGuide();
    // The flag speaks of the last refresh alone: the row is still visible, but it did not appear
    // just now.
    EXPECT_FALSE(ui.bEnableQuest);
    EXPECT_TRUE(ui.TimerObject->ActiveSelf());
    Quest(d, "warehouseManagerQuest", "success");
    ui.CheckQuestGuide();
    EXPECT_FALSE(ui.QuestGuideLampTownManager->ActiveSelf());
    EXPECT_FALSE(ui.TimerObject->ActiveSelf());
}

// Makes one more entry appear at each call.
struct NewQuests {
    UiRun& run;
    int next = 0;
    // The array has six quests, so one instance allows six calls; a seventh would read past its
    // end.
    void Refresh() {
        static const char* kQuests[] = {"MoveGuard", "MoveDoor", "DroneCheck",
                                        "CCTVQuest", "seaweed",  "FireQuest"};
        Quest(run.scene.Dialogue(run.world), kQuests[next++], "active");
        run.scene.ui->CheckQuestGuide();
        ASSERT_TRUE(run.scene.ui->bEnableQuest);
    }
    // Counts alerts by the line logged when one is shown, so a silenced alert adds nothing.
    size_t Alerts() const { return run.world.log().Count("퀘스트 획득"); }
};

TEST(UiManagerQuestList, TheNewQuestAlertStartsAtMostOncePerFivePointThreeSeconds) {
    UiRun run;
    NewQuests q{run};
    UIManager& ui = *run.scene.ui;
    // At 60 frames a second the alert comes 18 frames after this refresh, and the routine ends 300
    // frames after that, at frame 318.
    q.Refresh();
    EXPECT_FALSE(ui.bCompleteRoutine);
    run.world.Advance(0.3 - TestWorld::kFrame);
    EXPECT_EQ(q.Alerts(), 0u);
    EXPECT_FALSE(ui.GetQuestUI->ActiveSelf());
    run.world.Frames(1);
    EXPECT_EQ(q.Alerts(), 1u);
    EXPECT_TRUE(ui.GetQuestUI->ActiveSelf());
    EXPECT_EQ(run.scene.QuestText(), run.scene.lang->setAlert(languageController::ObjectName::quest));
    EXPECT_EQ(run.scene.Plays(run.world, "GetQuest"), 1u);

    // New entries while the alert runs start nothing, then or later.
    q.Refresh();
    run.world.Advance(5 - TestWorld::kFrame);
    // One frame before the end is still too early: the row appears, but its alert is dropped and
    // not postponed.
    q.Refresh();
    EXPECT_FALSE(ui.bCompleteRoutine);
    run.world.Frames(1);
    EXPECT_TRUE(ui.bCompleteRoutine);
    run.world.Advance(1);
    EXPECT_EQ(q.Alerts(), 1u);

    q.Refresh();
    run.world.Advance(0.3);
    EXPECT_EQ(q.Alerts(), 2u);
    EXPECT_EQ(run.scene.Plays(run.world, "GetQuest"), 2u);
}

TEST(UiManagerQuestList, AFadeSuppressesTheAlert) {
    UiRun run;
    NewQuests q{run};
    UIManager& ui = *run.scene.ui;
    GameObject& fade = *ui.ScenesChangeView;

    // A refresh during the fade finds the new entry and starts no alert.
    fade.SetActive(true);
    q.Refresh();
    EXPECT_TRUE(ui.bCompleteRoutine);
    run.world.Advance(1);
    EXPECT_EQ(q.Alerts(), 0u);
    fade.SetActive(false);

    // A fade that starts before the alert fires silences it, and the pause still runs its 5.3 s.
    q.Refresh();
    // The fade starts at 0.2 s, before the alert is due at 0.3 s, and the next step ends past it
    // at 0.4 s. With 5 s more the clock reads 5.4 s, so the routine has ended.
    run.world.Advance(0.2);
    fade.SetActive(true);
    run.world.Advance(0.2);
    EXPECT_EQ(q.Alerts(), 0u);
    EXPECT_FALSE(ui.GetQuestUI->ActiveSelf());
    EXPECT_FALSE(ui.bCompleteRoutine);
    run.world.Advance(5);
    EXPECT_TRUE(ui.bCompleteRoutine);
    EXPECT_EQ(run.scene.Plays(run.world, "GetQuest"), 0u);
}

TEST(UiManagerQuestList, OldFarmerRowAndEscapeBanner) {
    UiRun run;
    UIManager& ui = *run.scene.ui;
    // Writes the alert text within the call, without the 0.3 s wait that a refresh has.
    ui.SetOldFamerQuest(true);
    EXPECT_TRUE(ui.QuestOldFamer->ActiveSelf());
    EXPECT_EQ(run.scene.QuestText(), run.scene.lang->setAlert(languageController::ObjectName::quest));
    ui.CheckQuestGuide(); // not part of the refresh
    EXPECT_TRUE(ui.QuestOldFamer->ActiveSelf());
    ui.SetOldFamerQuest(false);
    EXPECT_FALSE(ui.QuestOldFamer->ActiveSelf());

    GameObject* bannerObject = run.world.CreateObject("QuestUpdate");
    bannerObject->SetActive(false);
    auto* banner = bannerObject->AddComponent<QuestUpdate>();
    banner->Title = run.world.CreateObject("Title", bannerObject)->AddComponent<Text>();
    ui.questUpdate = banner;
    // The stage number has to agree in the save data and in the dialogue variable, and the save
    // data is stored within the call.
    ui.EscapeSubQuestStart();
    EXPECT_TRUE(bannerObject->ActiveSelf());
    EXPECT_EQ(banner->Title->text, run.scene.lang->GetItme(languageController::ObjectName::EscapeSub1));
    EXPECT_EQ(run.scene.gm->veskData.EscapeSubQuestNumber, 1);
    EXPECT_EQ(run.scene.Dialogue(run.world).GetVariableInt("EscapeSubQuestNumber"), 1);
    EXPECT_TRUE(run.Store().KeyExists("veskData"));
    // Only the first time.
    banner->Title->text.clear();
    ui.EscapeSubQuestStart();
    EXPECT_EQ(banner->Title->text, "");
}

// Each entry shows its quest's title row, never its object's name; the sea escape's title follows
// its stage; the language switch rewrites the titles through SetQuestTitles.
TEST(UiManagerQuestList, EntriesShowTheirQuestsTitle) {
    UiRun run;
    UIManager& ui = *run.scene.ui;
    // Returns a text that matches no title when the child is missing, so the comparison fails
    // readably instead of going through a null pointer.
    auto label = [&](Ref<GameObject> U::*entry) {
        GameObject* text = (ui.*entry)->FindChild("Text");
        return text ? text->GetComponent<Text>()->text : std::string("<no text>");
    };
    // The labels start with the entry's name, so that a title left unwritten is noticed.
    for (auto [entry, name] : UiManagerScene::QuestEntries()) {
        run.world.CreateObject("Text", (ui.*entry).Get())->AddComponent<Text>()->text = name;
    }
    // No quest has been started here, so the titles must be written for hidden rows too.
    ui.CheckQuestGuide();
    // Pairs a row of the list with the number of its title, so the first label must read "row 54".
    // The two CCTV rows share that title, and 49 is the escape row's title before EscapeNumber is
    // touched.
    const std::pair<Ref<GameObject> U::*, int> titles[] = {
        {&U::QuestCCTV_5_2, 54},
        {&U::QuestMoveGuard, 58},
        {&U::QuestSleeping, 57},
        {&U::QusetMoveDoor, 56},
        {&U::QuestDroneCheck, 55},
        {&U::QuestCCTV, 54},
        {&U::QuestDeadMan, 53},
        {&U::QuestPartyRoomDrug, 52},
        {&U::QuestGetPill, 25},
        {&U::QuestSelectMember, 26},
        {&U::QuestFactoryDrug, 27},
        {&U::QuestFactoryEscape, 24},
        {&U::QuestGuidePart0, 28},
        {&U::QuestGuideFire, 42},
        {&U::QuestGuidePart3AccessCard, 43},
        {&U::QuestGuildeDoctor, 46},
        {&U::QuestGuideComputer, 47},
        {&U::QuestGuideEspcae_Ship, 49},
        {&U::QuestGuideFactoryManager, 45},
        {&U::QuestGuideSeaweed, 41},
        {&U::QuestGuideOldman, 29},
        {&U::QuestGuideLampTownManager, 30},
        {&U::QuestGuidePopOwner, 31},
        {&U::QuestGuidePopOwnerSeaWeed, 32},
        {&U::QuestGuideOldmanchess, 33},
        {&U::QuestGuideCopperWIre, 34},
        {&U::QuestGuideSteelDoorPassword, 35},
        {&U::QuestBuideCoinQuest, 36},
        {&U::QuestGuidePassword, 37},
        {&U::QuestGuideFurit, 38},
        {&U::QuestGuideFullTimeFamer, 39},
        {&U::QuestGuideDeliveryMan, 44},
        {&U::QuestGuideAccessCard, 40},
    };
    // An entry added to the list without a title here fails at this point instead of going
    // unchecked.
    ASSERT_EQ(std::size(titles), UiManagerScene::QuestEntries().size());
    for (auto [entry, row] : titles) {
        EXPECT_EQ(label(entry), "row " + std::to_string(row));
    }
    // Stage 1 gives row 48 and stage 2 gives row 50. Ending on 0 shows that the title goes back to
    // 49, so it has to be worked out again at each refresh.
    for (auto [number, row] : {std::pair{1, 48}, std::pair{2, 50}, std::pair{0, 49}}) {
        run.scene.gm->veskData.EscapeNumber = number;
        ui.CheckQuestGuide();
        EXPECT_EQ(label(&U::QuestGuideEspcae_Ship), "row " + std::to_string(row));
    }
    // Replaces the whole list with one text, long enough for the rows used above. SetQuestTitles()
    // then has to rewrite the labels without a refresh.
    run.scene.lang->LanguageList.assign(470, "other");
    ui.SetQuestTitles();
    EXPECT_EQ(label(&U::QuestGuidePopOwner), "other");
}

} // namespace
} // namespace vesk::testing
