/*
 * Places interactive objects in a door scene, walks the player up to them and checks the prompt,
 * then taps and checks the story index, room, fade, sounds and dialogue that result. The
 * DoorPassages fixture keeps one world with its scene and helps to place objects and spawn points,
 * while tests that compare several starting states build a new world for each. Gates are set
 * through the game manager and the dialogue variables before the tap that should meet them. Steps
 * within one test share the scene, so a later step starts from what the earlier ones left, and
 * some put a value back by hand for that reason.
 */
#include "presentation/CameraEffectController.h"
#include "world/Bed.h"
#include "world/CoinSafeGame.h"
#include "world/CopperObject.h"
#include "world/Door.h"
#include "world/DoorScene.h"
#include "world/ElavatorController.h"
#include "world/QuestMovePlayer.h"
#include "world/QuestMover.h"
#include "world/VentMover.h"
#include "world/WorldClasses.h"

namespace vesk {
namespace {

using namespace testing;
using Type = QuestMovePlayer::moveType;
using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;
using Label = languageController::ObjectType;
using Status = GameManager::GameStatus;

class DoorPassages : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so no story state carries over. The
    // world must stay above the scene, which is constructed from it.
    TestWorld w;
    DoorScene s{w};

    // Runs a step before returning, so the caller sets fields on an object that has already been
    // through a frame. Where a field has to be there on the first frame, use Place, set the field
    // and step afterwards, as the prison door test does.
    template <typename T>
    T* Make(const char* name = "Thing") {
        T* thing = s.Place<T>(name);
        s.Step(1);
        return thing;
    }
    GameObject* Spawn(Vector3 at = {30, 3, 0}) {
        GameObject* o = w.CreateObject("Spawn");
        o->transform().SetPosition(at);
        return o;
    }
};

TEST_F(DoorPassages, EveryClassOfThePartCanBeNamedByContent) {
    ClassRegistry registry;
    RegisterWorldClasses(registry);
    for (const char* name : {"QuestMovePlayer", "QuestMover", "VentMover", "Door", "ElavatorController",
                             "Bed", "CopperObject", "CoinSafeGame", "HintManager"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    const ClassInfo& door = QuestMovePlayer::StaticClass();
    for (const char* field : {"isDown", "isRoom", "movePosition", "type", "isBottomSetting"}) {
        EXPECT_NE(door.FindField(field), nullptr) << field;
    }
    EXPECT_NE(door.FindMethod("Click"), nullptr);
    EXPECT_NE(Bed::StaticClass().FindMethod("SetBedItem"), nullptr);
    // A Click registered with another argument kind would still be found by its name, so the name
    // check alone would miss the change.
    EXPECT_EQ(CoinSafeGame::StaticClass().FindMethod("Click")->arg, ArgKind::Int);
}

// The door prompt: label and margins by type, only from the warehouse on; the click listener is
// added in every case.
TEST_F(DoorPassages, TheDoorPromptFollowsItsTypeFromTheWarehouseOn) {
    // When shown is false, label and y are not looked at; the move and 0 in those rows only fill
    // the places.
    struct Case {
        int type;
        bool isDown;
        bool shown;
        Label label;
        float y;
    };
    // isDown picks the stair label: types 5 and 7 have it set and read "down", type 6 has it clear
    // and reads "up". Types 0 and 99 have no margin of their own here and get 110, as several
    // others do.
    const Case cases[] = {
        {1, false, true, Label::move, 75},   {2, false, true, Label::move, 75},
        {3, false, true, Label::move, 110},  {5, true, true, Label::down, 110},
        {6, false, true, Label::up, 110},    {7, true, true, Label::down, 110},
        {29, false, true, Label::move, 50},  {30, false, true, Label::move, 60},
        {36, false, true, Label::move, 95},  {46, false, true, Label::move, 95},
        {53, false, true, Label::move, 170}, {85, false, true, Label::move, 70},
        {0, false, true, Label::move, 110},  {99, false, true, Label::move, 110},
        {82, false, false, Label::move, 0},  {83, false, false, Label::move, 0},
        {94, false, false, Label::move, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        s.gm->GameIndex = 11;
        auto* door = Make<QuestMovePlayer>("Door");
        door->type = static_cast<Type>(c.type);
        door->isDown = c.isDown;
        s.WalkTo({2, 0, 0});
        EXPECT_EQ(s.PromptShown(), c.shown);
        // Exactly one listener: with two, a single tap would run the door twice, and a listener
        // left behind by the previous case's door would also show up in this count.
        EXPECT_EQ(s.PromptButton().onClick->RuntimeCount(), 1u);
        if (c.shown) {
            EXPECT_EQ(s.PromptLabel(), s.language->GetText(c.label));
            EXPECT_EQ(s.PromptTarget().y_Margin, c.y);
            EXPECT_EQ(s.PromptTarget().WorldObject.Get(), &door->gameObject());
            EXPECT_EQ(s.PromptTarget().x_Margin, 0) << "x margins count only before the story starts";
        }
        s.WalkTo({-20, 0, 0});
        EXPECT_FALSE(s.PromptShown());
        EXPECT_EQ(s.PromptButton().onClick->RuntimeCount(), 0u);
        // The next case places its door at the same spot, so this one has to be gone first or both
        // would answer the same walk.
        w.Destroy(&door->gameObject());
        s.Step(1);
    }

    // Before the warehouse no prompt shows, and a tap on the button does nothing.
    s.gm->GameIndex = 10;
    auto* door = Make<QuestMovePlayer>("Door");
    door->type = Type::warehouse_TO_Lamptown;
    s.WalkTo({2, 0, 0});
    EXPECT_FALSE(s.PromptShown());
    EXPECT_EQ(s.PromptButton().onClick->RuntimeCount(), 1u);
    // The listener is attached, as just checked, so it is the door that declines here and not a
    // missing handler.
    s.PromptButton().onClick->Invoke(w);
    EXPECT_FALSE(s.Fading());
}

TEST_F(DoorPassages, TappingTheDoorButtonRunsTheDoorAndASmoothMoveHidesEveryPrompt) {
    s.gm->GameIndex = 13;
    auto* door = Make<QuestMovePlayer>("Stairs");
    door->type = Type::Lamptown_TO_TOP;
    door->movePosition = &Spawn({2.5f, 6, 0})->transform();
    s.WalkTo({2, 0, 0});
    ASSERT_TRUE(s.PromptShown());
    // The tap goes through the event system instead of invoking onClick directly, so the test also
    // fails if the button is shown but cannot be clicked.
    ASSERT_TRUE(w.Context<EventSystem>().Click(s.PromptButton()));
    EXPECT_EQ(s.gm->gameStatus, Status::DO_FORCE);
    EXPECT_EQ(s.gm->roomPosition, Room::lampTown);
    s.Step(1);
    EXPECT_FALSE(s.PromptShown()) << "input locked for the whole move";
    // The move is still running after the step and 3.6 s, and over 0.2 s later, which places its
    // end at roughly 3.6 to 3.8 s. The forced status has to hold until then and be released
    // together with the arrival.
    w.Advance(3.6);
    EXPECT_EQ(s.gm->gameStatus, Status::DO_FORCE);
    w.Advance(0.2);
    EXPECT_EQ(s.gm->gameStatus, Status::NOTING);
    EXPECT_EQ(s.player->transform().position(), (Vector3{2.5f, 6, 0}));
    // Whatever the move did to the sprite on the way, it has to end fully opaque and untinted.
    EXPECT_EQ(s.player->GetComponent<SpriteRenderer>()->color, Color::white());
}

// One scene per case: the managers are singletons of their world.
TEST(DoorPassagesAlone, TheWayIntoPartTwoRunsTheWarehouseCheckpoint) {
    struct Case {
        const char* what;
        bool vent;
    };
    for (Case c : {Case{"quest mover", false}, Case{"vent mover", true}}) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        DoorScene scene(world);
        GameObject* prompt = scene.doorButton.Get();
        ObjectChekcer* mover = nullptr;
        if (c.vent) {
            // Both branches set uiElement before the first step and keep the component as its base
            // type, so the checks below can serve either kind.
            auto* vent = scene.Place<VentMover>("Vent");
            vent->uiElement = prompt;
            mover = vent;
        } else {
            auto* door = scene.Place<QuestMover>("Mover");
            door->uiElement = prompt;
            mover = door;
        }
        scene.Step(1);
        // Neither branch assigned this flag, so its value after the step is each class's own: true
        // for the quest mover, false for the vent.
        EXPECT_EQ(mover->isBottomSetting, !c.vent);
        scene.WalkTo({2, 0, 0});
        ASSERT_TRUE(scene.PromptShown());
        EXPECT_EQ(scene.PromptTarget().y_Margin, 110);
        EXPECT_EQ(scene.PromptLabel(), scene.language->GetText(Label::move));
        // The vent's prompt stays through a conversation; the door's does not.
        scene.dialogue().StartConversation("CanNotUsed");
        scene.Step(1);
        EXPECT_EQ(scene.PromptShown(), c.vent);
        // The conversation is closed and a step run before the tap, so both kinds are tapped with
        // no conversation in the way.
        scene.dialogue().StopConversation();
        scene.Step(1);
        scene.PromptButton().onClick->Invoke(world);
        // 11 is also the first index at which the door prompts above appear, while at 10 they do
        // not, so this passage is what brings the other doors to life.
        EXPECT_EQ(scene.gm->GameIndex, 11);
        EXPECT_EQ(scene.gm->roomPosition, Room::wareHouse);
        EXPECT_TRUE(scene.Fading());
        EXPECT_EQ(scene.Played("RunStep"), c.vent ? 1u : 0u);
    }
}

TEST(DoorPassagesAlone, ThePrisonDoorOpensOnlyWhileTheStorySaysSo) {
    struct Case {
        bool open;
        bool isRoom;
        Room room;
    };
    // isRoom picks the destination only while the variable is on: true leads to room, false to
    // seawork. The third case has isRoom true as well, but the variable is off, so the room stays
    // at the port set below.
    for (Case c :
         {Case{true, true, Room::room}, Case{true, false, Room::seawork}, Case{false, true, Room::port}}) {
        SCOPED_TRACE(std::to_string(c.open) + std::to_string(c.isRoom));
        TestWorld world;
        DoorScene scene(world);
        scene.gm->roomPosition = Room::port;
        scene.dialogue().SetVariable("isRoomDoor", c.open);
        auto* door = scene.Place<Door>("PrisonDoor");
        door->uiElement = scene.doorButton;
        door->isRoom = c.isRoom;
        GameObject* spawn = world.CreateObject("Spawn");
        door->movePosition = &spawn->transform();
        scene.Step(1);
        scene.WalkTo({2, 0, 0});
        // The label is the same in all three cases, so the player learns that the door is shut
        // only by tapping it.
        EXPECT_EQ(scene.PromptLabel(), scene.language->GetText(Label::door));
        door->Click();
        EXPECT_EQ(scene.gm->roomPosition, c.room);
        EXPECT_EQ(scene.Fading(), c.open);
        EXPECT_EQ(scene.Played("Door"), c.open ? 1u : 0u);
        if (c.open) {
            EXPECT_EQ(scene.Caption(), scene.CaptionOf(Caption::startGame_part1));
            EXPECT_EQ(scene.ui->nextPos.Get(), &spawn->transform());
            EXPECT_EQ(scene.ui->m_PartPosition, 1);
        } else {
            EXPECT_EQ(scene.dialogue().CurrentConversation(), "emptyConversation");
        }
    }
}

TEST_F(DoorPassages, TheElevatorPanelLeadsToTheMachineRoomOnly) {
    auto* lift = Make<ElavatorController>("Elevator");
    lift->uiElement = s.doorButton;
    GameObject* panel = w.CreateObject("ElevatorPanel");
    // The panel has to start hidden, because Click does nothing while it is shown.
    panel->SetActive(false);
    lift->ElavatorObejct = panel;
    lift->SkyTownButton = CreateUiObject(w, "SkyTown")->AddComponent<Button>();
    lift->SkyTownText = CreateUiObject(w, "SkyTownText")->AddComponent<Text>();
    lift->movePosition = &Spawn()->transform();
    s.WalkTo({2, 0, 0});
    EXPECT_EQ(s.PromptTarget().y_Margin, 95);

    lift->Click();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(s.gm->gameStatus, Status::DO_SOMETHING);
    EXPECT_FALSE(lift->SkyTownButton->interactable);
    EXPECT_EQ(lift->SkyTownText->color, (Color{0.58f, 0.58f, 0.58f, 0.58f}));
    // DO_QUEST serves as a marker: if the second Click opened the panel again, it would overwrite
    // the marker with DO_SOMETHING.
    s.gm->gameStatus = Status::DO_QUEST;
    lift->Click(); // nothing while the panel is shown
    EXPECT_EQ(s.gm->gameStatus, Status::DO_QUEST);

    // The button is not interactable, so the method is called directly. It closes the panel and
    // frees the status, but starts no fade.
    lift->ClickSkyTown();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(s.gm->gameStatus, Status::NOTING);
    EXPECT_FALSE(s.Fading());
    EXPECT_EQ(s.Played("Door"), 1u);

    // The first round already recorded one "Door", so without the clear the count at the end would
    // include it.
    w.Context<AudioSystem>().recorder().Clear();
    w.Advance(2.5); // the door sound has ended
    lift->Click();
    lift->ClickFactory();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(s.gm->gameStatus, Status::NOTING);
    EXPECT_EQ(s.gm->roomPosition, Room::machineroom);
    EXPECT_EQ(s.Caption(), s.CaptionOf(Caption::machineroom));
    EXPECT_EQ(s.ui->m_PartPosition, 4);
    EXPECT_EQ(s.Played("Door"), 1u);
}

// Mended: the handler is attached once however often the bed is tapped, and only the bed's own
// question counts.
TEST_F(DoorPassages, TheBedRunsTheNightOnceAndOnlyForItsOwnQuestion) {
    auto* bed = Make<Bed>("Bed");
    bed->uiElement = s.doorButton;
    s.WalkTo({2, 0, 0});
    EXPECT_EQ(s.PromptLabel(), s.language->GetText(Label::bed));
    EXPECT_EQ(s.PromptTarget().y_Margin, 75);
    DialogueSystem& d = s.dialogue();

    // Two taps, the first answered "no": still one handler.
    bed->Click();
    ASSERT_EQ(d.CurrentConversation(), "checkBed");
    // In these bed tests response 1 is staying awake and response 0 is sleeping.
    ASSERT_TRUE(d.ChooseResponse(1));
    EXPECT_NE(s.gm->GameIndex, 3);
    bed->Click();
    EXPECT_TRUE(bed->ListensToResponses());

    // Another conversation with the same answer changes nothing.
    d.StopConversation();
    ASSERT_TRUE(d.StartConversation("Elsewhere"));
    // This is the same index as sleeping, so only the conversation it belongs to can tell the
    // handler to ignore it.
    ASSERT_TRUE(d.ChooseResponse(0));
    EXPECT_FALSE(d.GetVariableBool("isBed"));
    EXPECT_NE(s.gm->GameIndex, 3);
    // The bed asks its question only while isBed is set; with it false a tap gets
    // "emptyConversation". It is false at this point, so it has to be set again before the next
    // tap.
    d.SetVariable("isBed", true);

    bed->Click();
    // Cleared right before the answer, so that a dropped request counted below can only come from
    // it. A second handler would ask for the night checkpoint twice and leave such an entry.
    w.log().Clear();
    ASSERT_TRUE(d.ChooseResponse(0));
    EXPECT_EQ(s.gm->GameIndex, 3) << "night falls";
    EXPECT_TRUE(s.Fading());
    EXPECT_EQ(w.log().Count("request dropped"), 0u) << "the night checkpoint ran once";
    EXPECT_FALSE(bed->ListensToResponses());

    // Once the day is over the bed has nothing to say.
    d.StopConversation();
    bed->Click();
    EXPECT_EQ(d.CurrentConversation(), "emptyConversation");
    EXPECT_FALSE(bed->ListensToResponses());
}

TEST_F(DoorPassages, OnceTheSpoonIsHiddenEveryAnswerInCheckBedOpensTheScratchCard) {
    auto* bed = Make<Bed>("Bed");
    bed->uiElement = s.doorButton;
    DialogueSystem& d = s.dialogue();
    // The call goes by name through the world, so it also fails if the method is no longer
    // registered for content.
    ASSERT_TRUE(w.CallMethod(*bed, "SetBedItem"));
    EXPECT_TRUE(bed->HasBedItem());

    bed->Click();
    ASSERT_TRUE(d.ChooseResponse(1)); // stay awake
    EXPECT_TRUE(s.ui->ScratchGamePanel->ActiveSelf());
    EXPECT_NE(s.gm->GameIndex, 3);

    // Shut by hand, because the panel is still open from the first answer and would make the check
    // after "Elsewhere" fail for the wrong reason.
    s.ui->ScratchGamePanel->SetActive(false);
    ASSERT_TRUE(d.StartConversation("Elsewhere"));
    ASSERT_TRUE(d.ChooseResponse(1));
    EXPECT_FALSE(s.ui->ScratchGamePanel->ActiveSelf()) << "not the bed's question";

    d.StopConversation();
    bed->Click();
    ASSERT_TRUE(d.ChooseResponse(0)); // sleep
    // Sleeping has both effects with the item hidden: night falls and the card opens. Staying
    // awake only opened the card.
    EXPECT_EQ(s.gm->GameIndex, 3);
    EXPECT_TRUE(s.ui->ScratchGamePanel->ActiveSelf());
}

TEST_F(DoorPassages, TheBedWithoutItsVariableOnlyTalks) {
    auto* bed = Make<Bed>("Bed");
    s.dialogue().SetVariable("isBed", false);
    bed->Click();
    EXPECT_EQ(s.dialogue().CurrentConversation(), "emptyConversation");
    EXPECT_FALSE(bed->ListensToResponses());
}

TEST_F(DoorPassages, TheCopperWireIsTakenOnceAndGoneForGood) {
    GameObject* camera = w.CreateObject("Effects");
    auto* effects = camera->AddComponent<CameraEffectController>();
    s.gm->cameraEffectController = effects;
    // The wire hangs under a holder because taking it switches off this parent, which is checked
    // after the click.
    GameObject* holder = w.CreateObject("CopperHolder");
    GameObject* wire = w.CreateObject("Copper", holder);
    wire->transform().SetPosition({2, 0, 0});
    auto* area = wire->AddComponent<BoxCollider2D>();
    area->isTrigger = true;
    area->size = {2, 2};
    auto* copper = wire->AddComponent<CopperObject>();
    copper->uiElement = s.doorButton;
    s.Step(1);

    // The quest string is not "active" yet, so Check turns the collider off. Once the string is
    // set, the same call turns it on again, so Check has to be repeated after a change.
    copper->Check();
    EXPECT_FALSE(area->Enabled());
    s.gm->veskData.strEnableCopperwire = "active";
    copper->Check();
    EXPECT_TRUE(area->Enabled());

    s.WalkTo({2, 0, 0});
    ASSERT_TRUE(s.PromptShown());
    EXPECT_EQ(s.PromptLabel(), s.language->GetText(Label::get));
    EXPECT_EQ(s.PromptTarget().y_Margin, 75);
    // Its own empty per-frame step: the prompt stays even under the lock.
    s.gm->gameStatus = Status::DO_QUEST;
    s.Step(1);
    EXPECT_TRUE(s.PromptShown());
    s.gm->gameStatus = Status::NOTING;

    copper->Click();
    // This count outlives the wire: the second wire below starts while it is 1 and hides itself.
    EXPECT_EQ(s.gm->veskData.CopperWireIndex, 1);
    EXPECT_FALSE(s.PromptShown());
    EXPECT_FALSE(holder->ActiveSelf());
    // The popup for the copper wire was asked for: its item counts as shown.
    const auto copperItem = static_cast<size_t>(languageController::ObjectName::Copper);
    // Guards the index in the next line: a list too short would be read past its end.
    ASSERT_GT(s.gm->QuestCoinList.size(), copperItem);
    EXPECT_EQ(s.gm->QuestCoinList[copperItem], 1);

    // A wire that starts taken hides itself and never prompts.
    GameObject* second = w.CreateObject("Copper2");
    second->transform().SetPosition({2, 0, 0});
    second->AddComponent<BoxCollider2D>()->isTrigger = true;
    second->AddComponent<CopperObject>()->uiElement = s.doorButton;
    s.Step(2);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_FALSE(s.PromptShown());
}

} // namespace
} // namespace vesk
