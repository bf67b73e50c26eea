/*
 * Builds small factory scenes in code and steps their clock to check the delivery man, the
 * manager's walk-ins, the sick worker, the engineer, the alarm cut-in and the moving background
 * pieces. FactoryWork supplies the world, the GameManager and a talk database; the fixtures
 * derived from it place one character and run a frame so that its start-up has happened. Tests
 * then call the method that a talk or trigger would call, advance the time and read positions,
 * active flags and quest state. Many checks sit just before and just after a due moment, so
 * changing a wait or a speed means recomputing the times here.
 */
#include "minigames/FactoryPuzzleScene.h"

#include "chapters/early/DeliveryMan.h"
#include "chapters/early/EmergencyCameraController.h"
#include "chapters/early/EngineerQuestNPC_1.h"
#include "chapters/early/FactoryManagerEvent.h"
#include "chapters/early/Factorysickperson.h"
#include "chapters/early/MachineRoomBox.h"
#include "chapters/early/SickNPCController.h"
#include "chapters/early/WorkerController.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Sensor2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"

namespace vesk::testing {
namespace {

using Status = GameManager::GameStatus;
using Room = GameManager::RoomPosition;

// WalkIn is the talk the walk-in fixtures name in their trigger, so the two spellings must agree.
// Entry 0 is a bare root that links to the one spoken line.
const char* kFactoryTalks = R"({
  "settings": {"defaultLanguage": "en", "languages": ["en"]},
  "actors": [{"name": "Manager"}, {"name": "Player", "player": false}],
  "quests": [{"name": "FactorydoctorQuest", "State": "unassigned"}],
  "conversations": [
    {"title": "WalkIn", "actor": "Manager", "conversant": "Player", "entries": [
      {"id": 0, "links": [1]}, {"id": 1, "speaker": "Manager", "text": {"en": "My office."}}]}]
})";

struct FactoryWork : FactoryPuzzleScene {
    FactoryWork() {
        EXPECT_TRUE(world.Context<DialogueSystem>()
                        .LoadDatabase({{"factory.json", kFactoryTalks}}, DialogueSystem::LoadOptions{false})
                        .ok);
    }
    GameManager& gm() { return *scene.gm; }
    GameObject& player() { return *scene.gm->Player.Get(); }
    // Makes a trigger collider on a child of its own, so that it can be enabled and disabled apart
    // from the parent's colliders.
    BoxCollider2D* Zone(GameObject* parent, const char* name) {
        GameObject* o = world.CreateObject(name, parent);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        return box;
    }
};

// ---------------------------------------------------------------- the delivery man

struct Delivery : FactoryWork {
    GameObject* hall = nullptr;
    GameObject* figure = nullptr;
    DeliveryMan* man = nullptr;
    BoxCollider2D* first = nullptr;
    BoxCollider2D* second = nullptr;
    BoxCollider2D* door = nullptr;

    explicit Delivery(const char* quest = "active") {
        // Set before the component exists because he decides at start-up, from this string, which
        // talk to offer and whether to be there.
        gm().veskData.deliveryManQuest = quest;
        hall = world.CreateObject("Factory");
        // The hall is far from the origin on purpose. The figure's local x of 10 is 4010 in the
        // world, so mixing up local and world positions would give plainly wrong distances to the
        // player.
        hall->transform().localPosition = {4000, 0, 0};
        figure = world.CreateObject("DeliveryMan", hall);
        figure->transform().localPosition = {10, 0, 0};
        GameObject* talk = world.CreateObject("NPCController", figure);
        first = talk->AddComponent<BoxCollider2D>();
        second = Zone(talk, "DeliveryManEnd");
        door = Zone(hall, "PharmacyDoor");
        man = talk->AddComponent<DeliveryMan>();
        man->MoveObejct = figure;
        man->conversation1box = first;
        man->conversation2box = second;
        // Colliders in this list are off while he walks and come back in EndEvent.
        man->boxList.emplace_back(door);
        man->speed = 2;
        world.Frames(1);
    }
    // The x inside the hall, the same space as kDropOffX; the player is placed in world
    // coordinates instead.
    float FigureX() const { return figure->transform().localPosition.x; }
};

// Just "active" offers the first talk. With "unassigned" he is visible but silent, and with
// "grantable" or "success" he is gone. The second talk is closed in the four cases because only
// the walk can open it.
TEST(DeliveryMan, TheQuestStateSaysWhichTalkHeOffersAndWhetherHeIsThere) {
    struct Case {
        const char* quest;
        bool firstTalk;
        bool shown;
    };
    for (const Case& c : {Case{"unassigned", false, true}, Case{"active", true, true},
                          Case{"grantable", false, false}, Case{"success", false, false}}) {
        SCOPED_TRACE(c.quest);
        Delivery d(c.quest);
        EXPECT_EQ(d.first->Enabled(), c.firstTalk);
        EXPECT_FALSE(d.second->Enabled());
        EXPECT_EQ(d.figure->ActiveSelf(), c.shown);
    }
}

TEST(DeliveryMan, HeWaitsNearThePlayerAndOffersTheSecondTalkPastTheDropOff) {
    Delivery d;
    // World x 4009.5 is half a unit from his 4010, inside the 1 unit at which he waits.
    d.player().transform().SetPosition({4009.5f, 0, 0});
    d.man->SetMove();
    EXPECT_FALSE(d.first->Enabled());
    EXPECT_FALSE(d.door->Enabled()) << "the walk shuts the colliders in his way";
    d.world.Advance(1);
    EXPECT_FLOAT_EQ(d.FigureX(), 10) << "within 1 unit of the player he waits";

    d.player().transform().SetPosition({3990, 0, 0}); // the drop-off, far left
    d.world.Advance(1);
    EXPECT_NEAR(d.FigureX(), 8, 0.05f) << "2 units a second towards the player";
    EXPECT_FLOAT_EQ(d.figure->transform().localScale.x, 4) << "facing left, the way he walks";
    EXPECT_FALSE(d.second->Enabled());
    // At 2 units a second, 7.7 s more take him from 8 to about -7.4, which is world 3992.6. That
    // is past the drop-off yet still more than 1 unit from the player at 3990, so he has not
    // stopped for the player.
    d.world.Advance(7.7);
    ASSERT_LT(d.FigureX(), DeliveryMan::kDropOffX);
    EXPECT_TRUE(d.second->Enabled());

    d.man->EndEvent();
    EXPECT_FALSE(d.figure->ActiveSelf());
    EXPECT_FALSE(d.second->Enabled());
    EXPECT_TRUE(d.door->Enabled()) << "the colliders come back when he leaves";
}

// ---------------------------------------------------------------- the manager's walk-ins

template <typename Event>
struct WalkIn : FactoryWork {
    GameObject* figure = nullptr;
    Event* event = nullptr;
    GameObject* managerRoom = nullptr;

    explicit WalkIn(int index) {
        gm().GameIndex = index;
        // Rooms are used as indexes into this list, so it needs an entry for the manager's room
        // before the event marks a visit there.
        gm().RoomCome.assign(100, 0);
        managerRoom = world.CreateObject("FactoryManagerRoomPos");
        figure = world.CreateObject("ManagerWalkIn");
        figure->transform().localPosition = {5, 0, 0};
        GameObject* eye = world.CreateObject("FindPlayer", figure);
        auto* sensor = eye->AddComponent<RaySensor2D>();
        // The ray points left in world space, so it does not turn with the figure's scale. It
        // reaches 1 unit and skips trigger colliders, which leaves the player's solid box for it
        // to find.
        sensor->direction = {-1, 0};
        sensor->worldSpace = true;
        sensor->length = 1;
        sensor->detectTriggers = false;
        auto* talk = world.CreateObject("Talk", figure)->AddComponent<ConversationTrigger>();
        talk->conversation = "WalkIn";
        event = figure->AddComponent<Event>();
        event->dialogue = talk;
        event->RaySensorFindPlayer = sensor;
        event->movePos = &managerRoom->transform();
        // The box is 0.5 wide around x 0, so its right edge is at 0.25 and the 1-unit ray first
        // touches it when he is at about 1.25.
        player().AddComponent<BoxCollider2D>()->size = {0.5f, 1};
        // A kinematic body is not moved by forces, so the player stays at x 0 during the whole
        // walk.
        player().AddComponent<Rigidbody2D>()->SetKinematic(true);
        player().transform().SetPosition({0, 0, 0});
        world.Frames(1);
    }
    bool Talking() { return world.Context<DialogueSystem>().IsConversationActive(); }
};

TEST(FactoryManagerWalkIn, TheFirstWaitsOnlyAtTheCheckpointAfterTheDelivery) {
    for (int index : {37, 38, 39}) {
        SCOPED_TRACE(index);
        {
            // The inner block ends this fixture's life before the second one builds its own world.
            WalkIn<FactoryManagerEvent_1> first(index);
            EXPECT_EQ(first.figure->ActiveSelf(), index == FactoryManagerEvent_1::kShownIndex);
        }
        WalkIn<FactoryManagerEvent_2> second(index);
        EXPECT_TRUE(second.figure->ActiveSelf());
    }
}

// Event 1 waits 1.5 s and event 2 0.5 s before the camera turns; both then wait 1.5 s, walk left at
// 1 unit a second and talk in the frame their sensor finds the player.
TEST(FactoryManagerWalkIn, HeWalksInAfterHisWaitsAndTalksWhenHeSeesThePlayer) {
    WalkIn<FactoryManagerEvent_1> w(38);
    w.event->EventStart();
    EXPECT_EQ(w.gm().gameStatus, Status::DO_SOMETHING);
    // The two waits add up to 3 s. The checks at 2.9 s and 3.1 s lie on either side of that.
    w.world.Advance(2.9);
    EXPECT_FALSE(w.event->bMoveStart);
    w.world.Advance(0.2);
    EXPECT_TRUE(w.event->bMoveStart);
    w.world.Advance(1);
    // 1.1 s after the walk began, at 1 unit a second: 5 - 1.1 = 3.9.
    EXPECT_NEAR(w.figure->transform().localPosition.x, 3.9f, 0.05f);
    // Steps frame by frame to stop right when the talk opens. About 2.65 units remain, so roughly
    // 160 frames are needed; the limit of 600 keeps a missed sighting from looping forever.
    for (int i = 0; i < 600 && !w.Talking(); ++i) {
        w.world.Frames(1);
    }
    ASSERT_TRUE(w.Talking());
    EXPECT_FALSE(w.event->bMoveStart);
    // Contact is due at 1.25; the extra 0.05 covers the frame in which he is noticed.
    EXPECT_LE(w.figure->transform().localPosition.x, 1.3f) << "he sees one unit ahead";
}

// Both events move the player to the manager's room, but only the first sets the visited mark to
// 1; after the second it is still 0.
TEST(FactoryManagerWalkIn, OnlyTheFirstMarksTheManagersRoomVisited) {
    const auto room = static_cast<size_t>(Room::factorymanagerroom);
    {
        WalkIn<FactoryManagerEvent_1> first(38);
        first.event->MoveFactoryManagerRoom();
        EXPECT_EQ(first.gm().roomPosition, Room::factorymanagerroom);
        EXPECT_EQ(first.gm().RoomCome[room], 1);
        EXPECT_FALSE(first.figure->ActiveSelf());
        EXPECT_TRUE(first.scene.ui->ScenesChangeView->ActiveSelf()) << "the fade to the manager's room";
    }

    WalkIn<FactoryManagerEvent_2> second(42);
    second.event->MoveFactoryManagerRoom();
    EXPECT_EQ(second.gm().roomPosition, Room::factorymanagerroom);
    EXPECT_EQ(second.gm().RoomCome[room], 0);
}

// The end of the talk changes checkpoint and quest at once, while the walk is timed. From x 2 to
// -8 is 10 units at 1 unit a second, so with the 1.5 s wait he should vanish at about 11.5 s:
// still there at 11.3 s, gone at 11.8 s.
TEST(FactoryManagerEvent_Quest, TheForemansTalkGivesTheQuestAndHeWalksOffTheRoom) {
    FactoryWork f;
    f.gm().GameIndex = 38;
    GameObject* foreman = f.world.CreateObject("Foreman");
    foreman->transform().localPosition = {2, 0, 0};
    auto* quest = foreman->AddComponent<FactoryManagerEvent_Quest>();
    f.world.Frames(1);
    quest->EndConversationEvent();
    EXPECT_EQ(f.gm().GameIndex, 39);
    EXPECT_EQ(f.gm().veskData.FactoryManagerQuest, "active");
    f.world.Advance(1.4);
    EXPECT_FLOAT_EQ(foreman->transform().localPosition.x, 2) << "he waits 1.5 s";
    f.world.Advance(9.9);
    EXPECT_TRUE(foreman->ActiveSelf());
    f.world.Advance(0.5);
    EXPECT_FALSE(foreman->ActiveSelf()) << "gone once past x -8";
}

// ---------------------------------------------------------------- the sick worker

struct SickWorker : FactoryWork {
    GameObject* worker = nullptr;
    GameObject* colleague = nullptr;
    GameObject* talk = nullptr;
    Factorysickperson* sick = nullptr;
    SickWorker() {
        gm().veskData.FactorydoctorQuest = "unassigned";
        worker = world.CreateObject("SickWorker");
        colleague = world.CreateObject("Colleague");
        colleague->transform().localPosition = {-4, 0, 0};
        talk = world.CreateObject("NPCController", colleague);
        // Hidden at the start so that its appearance can only come from the event.
        talk->SetActive(false);
        sick = worker->AddComponent<Factorysickperson>();
        sick->MoveNPC = colleague;
        world.Frames(1);
    }
};

// He collapses 3 s in; the colleague runs 2 units a second to x -0.5 (1.75 s) and offers his talk
// 3 s after he arrives, when input comes back.
TEST(Factorysickperson, TheColleagueRunsToHimAndOffersHisTalkWhenInputComesBack) {
    SickWorker s;
    s.sick->StartSickEvent();
    EXPECT_EQ(s.gm().gameStatus, Status::DO_SOMETHING);
    // Just past the 3 s collapse: the run has begun, and the scale of -4 turns him to the right,
    // the way he has to go.
    s.world.Advance(3.05);
    EXPECT_TRUE(s.sick->bStartNPC);
    EXPECT_FLOAT_EQ(s.colleague->transform().localScale.x, -4);
    // Now at 4.85 s. The run covers 3.5 units from -4 to -0.5 in 1.75 s, so he arrived at about
    // 4.75 s.
    s.world.Advance(1.8);
    EXPECT_FALSE(s.sick->bStartNPC);
    EXPECT_GT(s.colleague->transform().localPosition.x, Factorysickperson::kColleagueStopX);
    EXPECT_FALSE(s.talk->ActiveSelf());
    // The clock stands at 7.75 s, about 3 s after his arrival, and the talk must not be there yet.
    // The next 0.2 s take it over the edge, and the talk and the free status come together.
    s.world.Advance(2.9);
    EXPECT_FALSE(s.talk->ActiveSelf());
    EXPECT_EQ(s.gm().gameStatus, Status::DO_SOMETHING);
    s.world.Advance(0.2);
    EXPECT_TRUE(s.talk->ActiveSelf());
    EXPECT_EQ(s.gm().gameStatus, Status::NOTING);

    // A second fade end before the doctor only offers the talk again.
    s.talk->SetActive(false);
    s.colleague->transform().localPosition = {-4, 0, 0};
    s.sick->StartSickEvent();
    EXPECT_TRUE(s.talk->ActiveSelf());
    EXPECT_EQ(s.gm().gameStatus, Status::NOTING);
    // A full replay would start the run after 3 s and have him near -2 by now; staying at -4
    // proves that none was started.
    s.world.Advance(4);
    EXPECT_FLOAT_EQ(s.colleague->transform().localPosition.x, -4);

    s.sick->SickEventEnd();
    EXPECT_FALSE(s.talk->ActiveSelf());
    EXPECT_TRUE(s.sick->isEvnet);
}

TEST(Factorysickperson, TheColleaguesTalkStartsTheDoctorQuestOnlyOnce) {
    for (const char* before : {"unassigned", "active", "success"}) {
        SCOPED_TRACE(before);
        SickWorker s;
        // Overwrites the value the fixture has set and already run a frame with, so the talk's end
        // must read the quest at the time of the call.
        s.gm().veskData.FactorydoctorQuest = before;
        s.sick->EndNPCConversation();
        // Wrapped in a string because comparing two character pointers would compare addresses
        // instead of text.
        const std::string after = std::string(before) == "unassigned" ? "active" : before;
        EXPECT_EQ(s.gm().veskData.FactorydoctorQuest, after);
    }
}

// ---------------------------------------------------------------- the engineer

TEST(EngineerQuestNPC_1, ATalkThatArmsBothFlagsGivesAndCompletesTheQuestInOneEnd) {
    struct Case {
        bool give;
        bool complete;
        int index;
        const char* quest;
    };
    for (const Case& c : {Case{true, false, 44, "active"}, Case{false, true, 45, "success"},
                          Case{true, true, 45, "success"}, Case{false, false, 43, "unassigned"}}) {
        SCOPED_TRACE(c.index);
        FactoryWork f;
        f.gm().GameIndex = 43;
        f.gm().veskData.EngineerComputerQuest = "unassigned";
        auto* engineer = f.world.CreateObject("Engineer")->AddComponent<EngineerQuestNPC_1>();
        f.world.Frames(1);
        if (c.give) {
            engineer->SetComputerQuest();
        }
        if (c.complete) {
            engineer->SetCompleteQuest();
        }
        engineer->EndConversationI();
        EXPECT_EQ(f.gm().GameIndex, c.index);
        EXPECT_EQ(f.gm().veskData.EngineerComputerQuest, c.quest);
        EXPECT_FALSE(engineer->isComputerQuest || engineer->isQuestComplete) << "both flags are used up";
    }
}

// ---------------------------------------------------------------- the alarm cut-in

TEST(EmergencyCameraController, TheCutInZoomsShakesAndClosesOnTheSteppedClock) {
    FactoryWork f;
    GameObject* cutIn = f.world.CreateObject("AlarmCutIn");
    // Kept inactive while it is being wired, because activation is what starts the sequence.
    cutIn->SetActive(false);
    GameObject* view = f.world.CreateObject("View");
    view->SetActive(false);
    GameObject* cameraObject = f.world.CreateObject("AlarmCamera", cutIn);
    cameraObject->SetActive(false);
    auto* camera = cameraObject->AddComponent<Camera>();
    // The filter is not handed to the controller through a field, so it has to sit on the camera's
    // object, where the controller gets hold of it.
    auto* quake = cameraObject->AddComponent<EarthquakeFilter>();
    quake->SetEnabled(false);
    auto* controller = cutIn->AddComponent<EmergencyCameraController>();
    controller->CameraObject = view;
    controller->subCamera = camera;
    f.world.Frames(1);

    // Activation alone must show the view and the camera and take the lock; no other method is
    // called to start the cut-in.
    cutIn->SetActive(true);
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_TRUE(cameraObject->ActiveSelf());
    EXPECT_EQ(f.gm().gameStatus, Status::DO_FORCE);
    f.world.Advance(1);
    EXPECT_LT(camera->orthographicSize, EmergencyCameraController::kStartSize) << "from 5 to 1 over 2 s";
    EXPECT_GT(camera->orthographicSize, EmergencyCameraController::kEndSize);
    EXPECT_FALSE(quake->Enabled());
    f.world.Advance(1.05);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1);
    EXPECT_TRUE(quake->Enabled());
    f.world.Advance(1);
    EXPECT_FALSE(quake->Enabled()) << "the shake lasts 1 s";
    f.world.Advance(1.9);
    EXPECT_TRUE(cutIn->ActiveSelf());
    // The lock lasts to the very end of the cut-in and is released together with the hiding.
    EXPECT_EQ(f.gm().gameStatus, Status::DO_FORCE);
    f.world.Advance(0.1);
    EXPECT_FALSE(cutIn->ActiveSelf());
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_EQ(f.gm().gameStatus, Status::NOTING);
}

// ---------------------------------------------------------------- the machine room's ambience

TEST(WorkerController, HeWalksToAndFroFacingTheWayHeWalks) {
    FactoryWork f;
    GameObject* worker = f.world.CreateObject("Worker");
    auto* sprite = worker->AddComponent<SpriteRenderer>();
    auto* w = worker->AddComponent<WorkerController>();
    w->InitPosition = {0, 0, 0};
    w->MoveEndPosition = {6, 0, 0};
    // Here speed is the seconds a leg takes, not units a second: 6 units in 2 s puts him at 3
    // after the first second.
    w->speed = 2;
    f.world.Advance(1);
    EXPECT_NEAR(worker->transform().localPosition.x, 3, 0.1f) << "linear, 2 s a leg";
    f.world.Advance(1.05);
    EXPECT_TRUE(sprite->flipX) << "turned back at the end";
    f.world.Advance(1);
    // At 3.05 s he has been coming back for 1.05 s at 3 units a second: 6 - 3.15 = 2.85.
    EXPECT_NEAR(worker->transform().localPosition.x, 2.85f, 0.05f) << "on the way back";
    f.world.Advance(1);
    EXPECT_FALSE(sprite->flipX) << "and out again";
    // At 4.05 s the third leg is 0.05 s old, so he is 0.15 from the start and faces forward again.
    EXPECT_NEAR(worker->transform().localPosition.x, 0.15f, 0.05f);
}

TEST(MachineRoomBoxController, ThirtyBoxesBuiltOnceAndSentEveryOneAndAHalfSeconds) {
    FactoryWork f;
    GameObject* belt = f.world.CreateObject("Belt");
    // The pool is built on activation, so the belt stays inactive until the template, the start
    // point and the sprites are set.
    belt->SetActive(false);
    GameObject* start = f.world.CreateObject("Start", belt);
    start->transform().localPosition = {16, 0, 0};
    GameObject* box = f.world.CreateObject("Box", belt);
    box->AddComponent<SpriteRenderer>();
    box->AddComponent<MachineRoomBox>();
    // The template is hidden, and the copies start hidden too: none of the 30 is shown right after
    // activation.
    box->SetActive(false);
    auto* conveyor = belt->AddComponent<MachineRoomBoxController>();
    conveyor->BoxObject = box;
    conveyor->InitPos = &start->transform();
    conveyor->BoxSpriteList = {"a", "b"};
    // Looks at each box's own active flag, so it counts the boxes that have been sent.
    auto shown = [&] {
        return std::count_if(conveyor->BoxPool.begin(), conveyor->BoxPool.end(),
                             [](const Ref<GameObject>& b) { return b->ActiveSelf(); });
    };
    belt->SetActive(true);
    ASSERT_EQ(conveyor->BoxPool.size(), 30u);
    EXPECT_EQ(shown(), 0);
    // The first box is due at 1.5 s, not on activation; 1.45 s and 1.55 s bracket it, and 3.05 s
    // is just past the second.
    f.world.Advance(1.45);
    EXPECT_EQ(shown(), 0);
    f.world.Advance(0.1);
    EXPECT_EQ(shown(), 1);
    f.world.Advance(1.5);
    EXPECT_EQ(shown(), 2);
    EXPECT_LT(conveyor->BoxPool[0]->transform().localPosition.x, 16) << "the first runs left";

    belt->SetActive(false);
    belt->SetActive(true);
    EXPECT_EQ(conveyor->BoxPool.size(), 30u) << "the pool is reused";
    f.world.Advance(1.55);
    // Box 0 had already run some way before the belt was switched off. Standing at 15.95, one step
    // of 0.05 from the start, shows that it was put back to 16 and sent as the first box again.
    EXPECT_FLOAT_EQ(conveyor->BoxPool[0]->transform().localPosition.x, 16 - 0.05f * 1)
        << "spawning starts again from the first box";
}

// A picture with isOn set appears once the quest is "success"; one without it appears while the
// quest is still "active". Two such pictures therefore replace each other and are never shown
// together.
TEST(SickNPCController, EachDripPictureBelongsBeforeOrAfterTheDoctorEvent) {
    struct Case {
        const char* quest;
        bool isOn;
        bool shown;
    };
    for (const Case& c : {Case{"active", false, true}, Case{"active", true, false},
                          Case{"success", false, false}, Case{"success", true, true}}) {
        SCOPED_TRACE(std::string(c.quest) + (c.isOn ? " on" : " off"));
        FactoryWork f;
        f.gm().veskData.FactorydoctorQuest = c.quest;
        GameObject* drip = f.world.CreateObject("Drip");
        auto* sprite = drip->AddComponent<SpriteRenderer>();
        auto* display = drip->AddComponent<SickNPCController>();
        display->isOn = c.isOn;
        f.world.Frames(2);
        EXPECT_EQ(sprite->Enabled(), c.shown);
    }
}

} // namespace
} // namespace vesk::testing
