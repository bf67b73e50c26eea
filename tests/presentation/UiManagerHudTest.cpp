/*
 * Checks the parts of the UI manager around the play field: the countdown, tutorial buttons and
 * highlights, test menu, review prompt, bottom panels, icons, room music and the chapter-6 events.
 * The tests build a fresh scene, create the objects the call needs, assign them to the manager's
 * public fields, then call the method and read the objects back. Input comes from the game manager
 * as well, through its tutorial states, room position and save data. Timed steps are checked one
 * frame before they are due and again on the frame itself.
 */
#include "UiManagerScene.h"
#include "chapters/late/Part6Cult.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/UIEffects.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/UiTargetManager.h"
#include "world/FollowObject.h"
#include "world/PlayerController.h"

namespace vesk::testing {
namespace {

using Name = languageController::ObjectName;
using Room = GameManager::RoomPosition;
using BGM = SoundsManager::BGMType;

TEST(UiManagerHud, TheTimerClosesAfterItsTimeWithFiveTicks) {
    UiRun run;
    UIManager& ui = *run.scene.ui;
    // The closing event is raised as the timer opens, inside SetTimeUI(); the closed event comes
    // when the time is up.
    int closing = 0, closed = 0;
    ui.OnClosingTimeUIEventHandler.Add([&] { closing++; });
    ui.OnClosedTimeUIEventHandler.Add([&] { closed++; });
    // A status other than NOTING beforehand, so that the check after the call sees a real change.
    run.scene.gm->gameStatus = GameManager::GameStatus::CONVERSATION;

    ui.SetTimeUI(5);
    EXPECT_TRUE(ui.TimeUI->ActiveSelf());
    EXPECT_EQ(closing, 1);
    // The lock taken for the timer is given back at once.
    EXPECT_EQ(run.scene.gm->gameStatus, GameManager::GameStatus::NOTING);
    ui.SetTimeUI(5); // ignored while shown
    EXPECT_EQ(closing, 1);

    // One second is 60 frames: 59 pass in silence and the 60th plays the first tick.
    run.world.Advance(1 - TestWorld::kFrame);
    EXPECT_EQ(run.scene.Plays(run.world, "Part1_Watch"), 0u);
    run.world.Frames(1);
    EXPECT_EQ(run.scene.Plays(run.world, "Part1_Watch"), 1u);
    // Leads from frame 60 to frame 299, where the timer is still open. By frame 300, 5 s after the
    // call, the closed event has fired and five ticks have played.
    run.world.Advance(4 - TestWorld::kFrame);
    EXPECT_EQ(closed, 0);
    run.world.Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(run.scene.Plays(run.world, "Part1_Watch"), 5u);
    EXPECT_EQ(ui.TimeUI->GetComponent<Animator>()->CurrentState(), "TimerBackAnimation");
    EXPECT_TRUE(ui.TimeUI->ActiveSelf()); // its animation and the subscriber hide it
}

// State 2 shows the button, 1 adds the highlight, and 0 and 3 hide both. The memory card differs:
// its button needs state 2, and CheckUI() puts 1 and 3 back to 0.
TEST(UiManagerHud, HudButtonsFollowTheTutorialStates) {
    struct Row {
        int value;
        bool button, highlight;
    };
    for (Row r : {Row{2, true, false}, Row{1, true, true}, Row{0, false, false}, Row{3, false, false}}) {
        SCOPED_TRACE(r.value);
        // A new folder for every row, so a value stored by one row cannot be read by the next. It
        // is declared before the run so that it outlives it.
        UiTempDir dir;
        UiRun run(&dir.path);
        UIManager& ui = *run.scene.ui;
        // The objects start visible for state 0 and hidden for the other states, so that both
        // hiding and showing have to be done by CheckUI().
        for (auto field : {&UIManager::MemroyCardButton, &UIManager::DroneUI, &UIManager::DroneTutorial,
                           &UIManager::BagUI, &UIManager::BagTutorial}) {
            ui.*field = run.world.CreateObject("hud");
            (ui.*field)->SetActive(r.value == 0);
        }
        GameManager& gm = *run.scene.gm;
        gm.DroneTutorial = gm.BagTutorial = gm.MemoryCardTutorial = r.value;
        ui.CheckUI();
        EXPECT_EQ(ui.DroneUI->ActiveSelf(), r.button);
        EXPECT_EQ(ui.DroneTutorial->ActiveSelf(), r.highlight);
        EXPECT_EQ(ui.BagUI->ActiveSelf(), r.button);
        EXPECT_EQ(ui.BagTutorial->ActiveSelf(), r.highlight);
        EXPECT_EQ(ui.MemroyCardButton->ActiveSelf(), r.value == 2);
        EXPECT_EQ(gm.MemoryCardTutorial, r.value == 2 ? 2 : 0);
        EXPECT_EQ(run.Store().GetInt("MemoryCardTutorial", -1), 0); // also from the start-up
    }
}

TEST(UiManagerHud, TutorialHighlights) {
    UiRun run;
    UIManager& ui = *run.scene.ui;
    std::vector<ShinyReflectEffect*> lights;
    for (int i = 0; i < 6; ++i) {
        auto* light = run.world.CreateObject("arrow")->AddComponent<ShinyReflectEffect>();
        light->SetEnabled(false);
        lights.push_back(light);
        ui.TutorialArrowList.emplace_back(light);
    }
    auto lit = [&] {
        std::vector<bool> on;
        for (auto* l : lights) {
            on.push_back(l->Enabled());
        }
        return on;
    };
    // Index 3 lights a pair, 3 and 4, while index 1 lights itself alone and leaves the earlier
    // lights on.
    ui.SetWindowTutorial(3, 50);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false, true, true, false}));
    ui.SetWindowTutorial(1, 0);
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, false, true, true, false}));
    // After these three calls the lights are off, although 6, -1 and 100 have no entry in the list
    // of six: such a number has to be handled before the list is indexed.
    ui.SetWindowTutorial(6, 0); // past the list
    ui.SetWindowTutorial(-1, 0);
    ui.SetWindowTutorial(100, 0);
    EXPECT_EQ(lit(), std::vector<bool>(6, false));
}

TEST(UiManagerHud, TheTestMenuButtonCyclesInFourPresses) {
    // The tuple holds copies, so it can still be compared after the run it was read from is gone.
    auto state = [](UiRun& run) {
        UIManager& ui = *run.scene.ui;
        return std::tuple(ui.TestButton->ActiveSelf(), ui.TopMenuCanvas->alpha, ui.QuestGroup->alpha,
                          ui.clickCount);
    };
    // Starts from a new scene at each call, so press(5) and press(1) are independent runs; their
    // equality shows that the fifth press is the first of the next round.
    auto press = [&](int times) {
        auto run = std::make_unique<UiRun>();
        UIManager& ui = *run->scene.ui;
        ui.TestButton = run->world.CreateObject("TestButton");
        ui.TopMenuCanvas = run->world.CreateObject("Top")->AddComponent<CanvasGroup>();
        ui.QuestGroup = run->world.CreateObject("Quests")->AddComponent<CanvasGroup>();
        for (int i = 0; i < times; ++i) {
            ui.ClickMenuTest();
        }
        return state(*run);
    };
    EXPECT_EQ(press(5), press(1));
    auto [button, top, quests, count] = press(2);
    EXPECT_FALSE(button);
    EXPECT_FLOAT_EQ(top, 0);
    EXPECT_FLOAT_EQ(quests, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::get<0>(press(4)), true);
}

// ShowReview() sets a stored flag and stays shut once it finds it, while ShowReivewMenu() ignores
// the flag. The first run is closed by its own scope, so that the second has to read the flag from
// the shared folder and not from memory.
TEST(UiManagerHud, TheReviewPromptShowsOncePerSaveFile) {
    UiTempDir dir;
    {
        UiRun run(&dir.path);
        UIManager& ui = *run.scene.ui;
        ui.ReviewPanel = run.world.CreateObject("ReviewPanel");
        ui.ReviewPanel->SetActive(false);
        ui.ShowReview();
        EXPECT_TRUE(ui.ReviewPanel->ActiveSelf());
        EXPECT_TRUE(run.Store().GetBool("veskReview"));
        ui.ReviewPanel->SetActive(false);
        ui.ShowReview();
        EXPECT_FALSE(ui.ReviewPanel->ActiveSelf());
        ui.ShowReivewMenu(); // the menu button always opens it
        EXPECT_TRUE(ui.ReviewPanel->ActiveSelf());
        run.world.Frames(1);
    }
    UiRun run(&dir.path);
    UIManager& ui = *run.scene.ui;
    ui.ReviewPanel = run.world.CreateObject("ReviewPanel");
    ui.ReviewPanel->SetActive(false);
    ui.ShowReview();
    EXPECT_FALSE(ui.ReviewPanel->ActiveSelf());
}

TEST(UiManagerHud, RoomNameCoinAndBottomPanels) {
    UiRun run;
    UIManager& ui = *run.scene.ui;
    ui.SetPositionText(Room::lampTown);
    EXPECT_EQ(ui.PositionText->text, run.scene.lang->sePosition(Room::lampTown));
    EXPECT_EQ(ui.shownPosition, Room::lampTown);
    // The old number shows that SetCoin() clears the text when it turns InfinityUI on.
    ui.CoinText->text = "12";
    ui.SetCoin();
    EXPECT_TRUE(ui.InfinityUI->ActiveSelf());
    EXPECT_EQ(ui.CoinText->text, "");

    GameObject* panel = run.world.CreateObject("panel");
    GameObject* prompt = run.world.CreateObject("prompt");
    ui.BottomUIList = {panel};
    ui.ButtonCheckerList = {prompt};
    ui.flashLightUI = run.world.CreateObject("flash");
    ui.flashLightUI->SetActive(false);
    // The result is false while a panel of BottomUIList is visible and turns true after
    // disableUI().
    EXPECT_FALSE(ui.CheckBottomUI());
    // With this field active, disableUI() shows flashLightUI while it hides the prompt.
    run.scene.gm->veskData.strEnableCopperwire = "active";
    ui.disableUI();
    EXPECT_TRUE(ui.CheckBottomUI());
    EXPECT_FALSE(prompt->ActiveSelf());
    EXPECT_TRUE(ui.flashLightUI->ActiveSelf());

    ui.BottomRect = run.world.CreateObject("bottom");
    ui.SetBottomRect(false);
    EXPECT_FALSE(ui.BottomRect->ActiveSelf());
    EXPECT_FALSE(ui.isBottom);
}

TEST(UiManagerHud, ItemIconsWithTheirEdges) {
    UiRun run;
    UIManager& ui = *run.scene.ui;
    // The sprites have different texts so that a mix-up shows: the brooch has one for the quest
    // icon and another for the bag, while the pill uses one for both.
    ui.PensOn = "pens-on";
    ui.PensBroken = "pens-broken";
    ui.WagonSprite = "wagon";
    ui.SpriteCCTV = "cctv";
    ui.SpriteFactoryBrooch = "brooch-quest";
    ui.factoryBroochSprite = "brooch-bag";
    ui.sleepingpillSprite = "pill";
    ui.EscapeSub2Sprite = "sub2";
    ui.SpriteDrink = {"drink-0", "drink-1"};
    struct Row {
        Name name;
        int drink;
        const char* sprite;
    };
    // Names without a sprite, and the number 400, give an empty text. drinkMake picks from
    // SpriteDrink by DrinkIndex, so with two sprites 1 is the last good index, and 2 and -1 fall
    // back to empty.
    for (Row r :
         {Row{Name::Pens, 0, "pens-on"}, Row{Name::lever, 0, "pens-broken"}, Row{Name::OldFamer, 0, "wagon"},
          Row{Name::Part5_cctv, 0, "cctv"}, Row{Name::factoryBrooch, 0, "brooch-quest"},
          Row{Name::Sleeping, 0, "pill"}, Row{Name::codeGame, 0, ""}, Row{Name::quest, 0, ""},
          Row{Name::drinkMake, 1, "drink-1"}, Row{Name::drinkMake, 2, ""}, Row{Name::drinkMake, -1, ""},
          Row{static_cast<Name>(400), 0, ""}}) {
        ui.DrinkIndex = r.drink;
        EXPECT_EQ(ui.setItemIcon(r.name), r.sprite) << EnumName(r.name) << " " << r.drink;
    }
    using Item = InventoryController::ItemType;
    EXPECT_EQ(ui.GetInventorySprite(Item::factorybrooch), "brooch-bag");
    EXPECT_EQ(ui.GetInventorySprite(Item::factoryPill), "pill");
    EXPECT_EQ(ui.GetInventorySprite(static_cast<Item>(99)), "");
    using Checker = QuestCheckerController::CheckerType;
    EXPECT_EQ(ui.GetQuestSprite(Checker::EscapeSub2), "sub2");
    EXPECT_EQ(ui.GetQuestSprite(Checker::factoryManager_Escape), "");
}

TEST(UiManagerHud, GunIconsAreCopiesKeptOverTheirTarget) {
    UiRun run;
    UIManager& ui = *run.scene.ui;
    GameObject* panel = run.world.CreateObject("GunGameUI");
    GameObject* templ = run.world.CreateObject("GunIcon", panel);
    templ->transform().localScale = {2, 2, 1};
    templ->transform().localPosition = {5, 6, 0};
    templ->AddComponent<UiTargetManager>();
    ui.GunIconList = {templ};
    GameObject* guard = run.world.CreateObject("Guard");

    // The copy goes under the template's parent and keeps its scale and offset; the target and the
    // margin of 130 are set by the call.
    GameObject* icon = ui.GetGunIconUI(guard, 0);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, templ);
    EXPECT_EQ(icon->parent(), panel);
    EXPECT_EQ(icon->transform().localScale, (Vector3{2, 2, 1}));
    EXPECT_EQ(icon->transform().localPosition, (Vector3{5, 6, 0}));
    EXPECT_EQ(icon->GetComponent<UiTargetManager>()->WorldObject.Get(), guard);
    EXPECT_FLOAT_EQ(icon->GetComponent<UiTargetManager>()->y_Margin, 130);
    EXPECT_EQ(ui.GetGunIconUI(guard, 1), nullptr);
    EXPECT_EQ(ui.GetGunIconUI(guard, -1), nullptr);
    // GunIconList holds an entry 0, yet this variant returns null, so it does not draw on that
    // list.
    EXPECT_EQ(ui.GetGunIconUI_2(guard, 0), nullptr);
}

TEST(UiManagerHud, RoomMusic) {
    UiRun run;
    UIManager& ui = *run.scene.ui;
    GameManager& gm = *run.scene.gm;
    // A row without an effect expects neither sound to start. fireDone puts FireQuest at success,
    // the state in which FarmManagerRoom plays FireBGM.
    struct Row {
        Room room;
        BGM music;
        const char* effect = nullptr;
        bool fireDone = false;
    };
    for (Row r : {Row{Room::underWater, BGM::UnderWater},
                  Row{Room::ship, BGM::Ship},
                  Row{Room::seawork, BGM::Part1},
                  Row{Room::vent, BGM::Part1, "Part1_Mouse"},
                  Row{Room::Chapel, BGM::Normal},
                  Row{Room::wareHouse, BGM::Normal},
                  Row{Room::Domitory, BGM::Part3},
                  Row{Room::FarmManagerRoom, BGM::FireBGM, nullptr, true},
                  Row{Room::FarmManagerRoom_H, BGM::Part3},
                  Row{Room::factory, BGM::FountainBGM},
                  Row{Room::submarineroom, BGM::FountainBGM},
                  Row{Room::Fountain, BGM::FountainBGM},
                  Row{Room::sea, BGM::UnderWater, "SubmarineEngine"},
                  Row{Room::Prison, BGM::PrisonBGM},
                  Row{Room::School, BGM::Non},
                  Row{Room::Part6_steeldoor, BGM::Hallway_1BGM},
                  Row{Room::Hallway_2, BGM::Hallway_1BGM},
                  Row{Room::Recodingroom, BGM::MemoryRoom_BGM},
                  Row{Room::ProfessorRoom, BGM::InSchoolBGM},
                  Row{Room::LightHouseLadder, BGM::LightHouseBGM}}) {
        SCOPED_TRACE(EnumName(r.room));
        // The rows share one run, so the counts and the music are reset before each: a play
        // counted below then belongs to this room, and a room that sets no music would still read
        // Gun.
        run.world.Context<AudioSystem>().recorder().Clear();
        run.scene.sounds->m_bgm = BGM::Gun; // never chosen by a room
        gm.roomPosition = r.room;
        gm.veskData.FireQuest = r.fireDone ? "success" : "active";
        ui.SoundSetting();
        EXPECT_EQ(run.scene.sounds->m_bgm, r.music);
        for (const char* effect : {"Part1_Mouse", "SubmarineEngine"}) {
            // The null test comes first because building a std::string from a null pointer is
            // undefined.
            bool expected = r.effect && std::string(r.effect) == effect;
            EXPECT_EQ(run.scene.Plays(run.world, effect), expected ? 1u : 0u) << effect;
        }
    }
    // Leaving the vent stops the scratching.
    gm.roomPosition = Room::vent;
    ui.SoundSetting();
    ASSERT_TRUE(run.scene.sounds->Part1_Mouse->isPlaying());
    gm.roomPosition = Room::port;
    ui.SoundSetting();
    EXPECT_FALSE(run.scene.sounds->Part1_Mouse->isPlaying());
    // A room number without music of its own leaves m_bgm as it was.
    gm.roomPosition = static_cast<Room>(90);
    run.scene.sounds->m_bgm = BGM::Gun;
    ui.SoundSetting();
    EXPECT_EQ(run.scene.sounds->m_bgm, BGM::Gun);
}

// The chapter-6 companions with their talk child.
struct Chapter6 {
    UiRun run;
    GameObject* cult = nullptr;
    GameObject* hardware = nullptr;
    GameObject* lamp = nullptr;
    GameObject* villain = nullptr;

    // The companions follow from the start and the villain starts hidden, so that the events have
    // something to change.
    Chapter6() {
        UIManager& ui = *run.scene.ui;
        cult = Companion("Part6_Cult");
        cult->AddComponent<Part6Cult>();
        hardware = Companion("Part6_2Hardware");
        lamp = Companion("Part6_2LamptownManager");
        villain = run.world.CreateObject("Part6_2Enmey");
        villain->SetActive(false);
        ui.Part6_Cult = cult;
        ui.Part6_2Hardware = hardware;
        ui.Part6_2LamptownManager = lamp;
        ui.Part6_2Enmey = villain;
    }
    // Builds the shape the events work on: a following object whose child, found by the name
    // NPCController, carries the conversation and the collider.
    GameObject* Companion(const char* name) {
        GameObject* o = run.world.CreateObject(name);
        o->AddComponent<FollowObject>()->isFollow = true;
        GameObject* talk = run.world.CreateObject("NPCController", o);
        talk->AddComponent<ConversationTrigger>()->conversation = "Talk";
        talk->AddComponent<BoxCollider2D>();
        return o;
    }
};

TEST(UiManagerHud, ChapterSixEventsStartTheCompanionTalk) {
    Chapter6 c;
    UIManager& ui = *c.run.scene.ui;
    DialogueSystem& d = c.run.scene.Dialogue(c.run.world);
    ui.StartPart6Event();
    EXPECT_EQ(c.run.scene.sounds->m_bgm, BGM::CombatBGM);
    EXPECT_EQ(c.run.scene.gm->gameStatus, GameManager::GameStatus::DO_FORCE);
    ASSERT_TRUE(d.IsConversationActive());
    EXPECT_EQ(d.CurrentActor(), &c.cult->transform());
    d.StopConversation();

    ui.SavePlayer();
    EXPECT_TRUE(c.cult->GetComponent<Part6Cult>()->isSave);
    GameObject* hardware = c.run.world.CreateObject("Hardware");
    hardware->SetActive(false);
    c.cult->GetComponent<Part6Cult>()->Hardware = hardware;
    ui.StartSteelRoomEvent();
    EXPECT_TRUE(hardware->ActiveSelf()) << "the hardware man comes on for the second hallway";

    // The cult member waits at the fountain until the player really moves.
    auto* follow = c.cult->GetComponent<FollowObject>();
    follow->isFollow = false;
    // A movement of 0.2 either way is too small while -0.3 is enough, so a negative value has to
    // be judged by its size.
    ui.PlayerController_onMoveEventHandler(0.2f);
    ui.PlayerController_onMoveEventHandler(-0.2f);
    EXPECT_FALSE(follow->isFollow);
    ui.PlayerController_onMoveEventHandler(-0.3f);
    EXPECT_TRUE(follow->isFollow);
}

TEST(UiManagerHud, TheVillainEventStopsTheCompanionsAndTalksAfterOneSecond) {
    Chapter6 c;
    UIManager& ui = *c.run.scene.ui;
    DialogueSystem& d = c.run.scene.Dialogue(c.run.world);
    // Starts mirrored, so the event has to turn it round: x goes from -4 to 4 and the size stays.
    c.hardware->transform().localScale = {-4, 4, 4};
    ui.StartVillianEvent6_2();
    EXPECT_TRUE(c.villain->ActiveSelf());
    EXPECT_EQ(c.run.scene.sounds->m_bgm, BGM::VillianCombatBGM);
    EXPECT_FALSE(c.hardware->GetComponent<FollowObject>()->isFollow);
    EXPECT_FALSE(c.lamp->GetComponent<FollowObject>()->isFollow);
    EXPECT_EQ(c.hardware->transform().localScale, (Vector3{4, 4, 4}));
    EXPECT_EQ(c.run.scene.gm->Player->transform().localScale, (Vector3{4, 4, 4}));
    // The talk is delayed by 60 frames: 59 pass without a conversation and the next one starts it.
    c.run.world.Advance(1 - TestWorld::kFrame);
    EXPECT_FALSE(d.IsConversationActive());
    c.run.world.Frames(1);
    ASSERT_TRUE(d.IsConversationActive());
    EXPECT_EQ(d.CurrentActor(), &c.hardware->transform());
    EXPECT_FALSE(c.hardware->FindChild("NPCController")->GetComponent<BoxCollider2D>()->Enabled());
}

} // namespace
} // namespace vesk::testing
