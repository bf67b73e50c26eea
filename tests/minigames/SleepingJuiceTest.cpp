/*
 * Plays a stirring mini-game by hand: finger angles become points around a dial, the dial turns
 * them into a snapped whole-degree value, and each full turn fills a glass by a tenth. A drag
 * travels from Drag or Release through At to DragAt, and the dial then drives either the glass or,
 * in its other kind, a spy that records the calls. The glass answers through its counter, its
 * images and texts, and two handlers whose order the fixture writes down. A run has to be started
 * before it is dragged, since starting opens the panel and steps the first frame.
 */
#include "minigames/CircularRangeControl.h"
#include "minigames/FactoryPuzzleScene.h"
#include "minigames/MinigameClasses.h"
#include "minigames/SleepingJuiceController.h"
#include "platform/input/Input.h"

#include <cmath>
#include <numbers>

namespace vesk::testing {

// Stands in for the party-room drug game the dial drives in its other kind.
class DrugGameSpy : public Component {
    VESK_COMPONENT(DrugGameSpy, Component)
public:
    // Bound under the same two names that the first test looks up on SleepingJuiceController, so
    // the spy offers the dial the same calls as the glass.
    static void Bind(ClassBuilder& b) {
        b.Method("DragJuice", &DrugGameSpy::DragJuice);
        b.Method("SetJuice", &DrugGameSpy::SetJuice);
    }
    // Keeps every flag in order, so a test can tell that a drag began with true and ended with
    // false.
    void DragJuice(bool flag) { drags.push_back(flag); }
    void SetJuice() { ++juice; }
    std::vector<bool> drags;
    int juice = 0;
};

VESK_DEFINE_COMPONENT(DrugGameSpy, "DrugGameSpy")

namespace {

const Vector2 kCentre{500, 400};

// The finger at `degrees` clockwise from the top of the dial, nudged a little towards the top's
// far side so that the dial's whole-degree cut lands on `degrees` itself.
Vector2 At(float degrees) {
    // 60 becomes 60.3 and is cut to 60. 300 becomes 299.7, which lies 60.3 before the full circle,
    // so cutting that part to 60 gives 300 again. Without the nudge, float rounding could land a
    // degree off.
    const float nudged = degrees < 180 ? degrees + 0.3f : degrees - 0.3f;
    const float r = nudged * std::numbers::pi_v<float> / 180.f;
    // Sine goes to x and cosine to y, so 0 points up and angles grow clockwise: At(90) lies about
    // 100 to the right of the centre.
    return kCentre + Vector2{std::sin(r), std::cos(r)} * 100.f;
}

// The glass panel with its dial, as the scene sets them: Scale 10, backward jumps filtered.
struct JuiceRun : FactoryPuzzleScene {
    GameObject* panel = nullptr;
    SleepingJuiceController* glass = nullptr;
    CircularRangeControl* dial = nullptr;
    Image* juice = nullptr;
    Image* arc = nullptr;
    Text* percent = nullptr;
    Text* angle = nullptr;
    Animator* stirAnim = nullptr;
    std::vector<std::string> raised; // "complete" and "closed", in order

    JuiceRun() {
        panel = CreateUiObject(world, "SleepingJuiceController");
        // Switched off before any component is added; Start opens it when all references are in
        // place.
        panel->SetActive(false);
        glass = panel->AddComponent<SleepingJuiceController>();
        juice = CreateUiObject(world, "Juice", panel)->AddComponent<Image>();
        glass->JuiceImage = juice;
        percent = CreateUiObject(world, "Percent", panel)->AddComponent<Text>();
        glass->PercentText = percent;
        stirAnim = CreateUiObject(world, "Spoon", panel)->AddComponent<Animator>();
        // Off from the start, so the spoon test can tell that the drag switched it on.
        stirAnim->SetEnabled(false);
        glass->DragAnim = stirAnim;
        GameObject* dialObject = CreateUiObject(world, "Dial", panel);
        dial = dialObject->AddComponent<CircularRangeControl>();
        GameObject* origin = world.CreateObject("Origin");
        // The object has no parent, so its local position is its world position, the same point At
        // measures from.
        origin->transform().localPosition = Vector3{kCentre.x, kCentre.y, 0};
        dial->Origin = &origin->transform();
        arc = CreateUiObject(world, "Selected", dialObject)->AddComponent<Image>();
        dial->ImageSelected = arc;
        angle = CreateUiObject(world, "Angle", dialObject)->AddComponent<Text>();
        dial->Angle = angle;
        dial->juiceController = glass;
        dial->Scale = 10;
        dial->DeltaChanges = true;
        glass->OnCompleteEventHandler.Add([this] { raised.push_back("complete"); });
        glass->OnDisableEventHandler.Add([this] { raised.push_back("closed"); });
    }

    // The World outlives this fixture's members and closes the panel when it goes.
    ~JuiceRun() {
        // The handlers capture `this` and write to `raised`, which is destroyed before the World
        // in the base class.
        glass->OnCompleteEventHandler.Clear();
        glass->OnDisableEventHandler.Clear();
    }

    // Settings such as the dial's kind go in before this call; CurrentValue can be set after it.
    void Start() {
        Open(panel);
        world.Frames(1);
    }
    // The flag tells DragAt that the finger has lifted. After a drag that is a release; with no
    // drag before it, it is a tap.
    void Drag(float degrees) { dial->DragAt(At(degrees), false); }
    void Release(float degrees) { dial->DragAt(At(degrees), true); }
    // One clockwise turn from just past the top round to just past it again, and the release.
    void Stir() {
        // Twelve drags from 15 to 345. Steps of 30 stay well clear of the backward jumps the
        // filter refuses.
        for (float a = 15; a < 350; a += 30) {
            Drag(a);
        }
        // Close enough to the top to snap to 360, so the stir is counted here, before the release,
        // and the dial returns to 0.
        Drag(355);
        Drag(5);
        Release(5);
    }
    size_t Drinks() { return Events("Part_4_Drug_FamerFriend"); }
};

TEST(SleepingJuice, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"SleepingJuiceController", "CircularRangeControl"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    // The spoon test calls this one by its name too, so a rename would break the binding, not the
    // build.
    EXPECT_NE(CircularRangeControl::StaticClass().FindMethod("DragOnCircularArea"), nullptr);
    for (const char* method : {"DragJuice", "SetJuice"}) {
        EXPECT_NE(SleepingJuiceController::StaticClass().FindMethod(method), nullptr) << method;
    }
}

TEST(SleepingJuice, TenStirsFinishTheDrinkAndCloseThePanelAtOnce) {
    JuiceRun run;
    run.Start();
    EXPECT_EQ(run.percent->text, "0 %");
    for (int stir = 1; stir <= 9; ++stir) {
        run.Stir();
        EXPECT_EQ(run.glass->circleIndex, stir);
        // Lets the one-second fill finish, so nine stirs stand at exactly 9 * 0.1 = 0.9.
        run.world.Advance(1);
    }
    EXPECT_FLOAT_EQ(run.juice->fillAmount, 0.9f);
    EXPECT_EQ(run.percent->text, "90 %");
    EXPECT_TRUE(run.raised.empty());
    EXPECT_EQ(run.Drinks(), 0u);

    // No wait follows this stir: the event, the close and both handlers must have happened within
    // the call.
    run.Stir();
    EXPECT_EQ(run.Drinks(), 1u);
    EXPECT_TRUE(run.glass->bComplete);
    EXPECT_FALSE(run.panel->ActiveSelf()) << "closed in the same step, the glass still filling";
    EXPECT_EQ(run.raised, (std::vector<std::string>{"complete", "closed"}));
    run.Stir(); // the dial of a closed panel
    EXPECT_EQ(run.glass->circleIndex, 10);
    EXPECT_EQ(run.Drinks(), 1u);
}

TEST(SleepingJuice, AStirFillsTheGlassInASecondAndCountsThePercentUp) {
    JuiceRun run;
    run.Start();
    run.Stir();
    EXPECT_EQ(run.percent->text, "1 %");
    // Half a second at 60 frames a second. The text has already counted from 1 to 10 while the
    // glass is still short of its 0.1.
    run.world.Frames(30);
    EXPECT_GT(run.juice->fillAmount, 0.f);
    EXPECT_LT(run.juice->fillAmount, 0.1f);
    EXPECT_EQ(run.percent->text, "10 %");
    run.world.Frames(30);
    EXPECT_FLOAT_EQ(run.juice->fillAmount, 0.1f);
    EXPECT_EQ(run.angle->text, "0");
    EXPECT_FLOAT_EQ(run.arc->fillAmount, 0.f);
}

TEST(SleepingJuice, AStirCountsOnceUntilTheDialPassesTheTopAgain) {
    JuiceRun run;
    run.Start();
    for (float a = 15; a < 350; a += 30) {
        run.Drag(a);
    }
    // The last drag was at 345, and 345 / 360 of Scale 10 is 9.58, shown as 9.
    EXPECT_EQ(run.angle->text, "9");
    run.Drag(355);
    EXPECT_EQ(run.glass->circleIndex, 1);
    EXPECT_EQ(run.dial->CurrentValue, 0);
    // This flag arms the dial for the next stir. It drops when a stir is counted, so lingering at
    // the top cannot count twice.
    EXPECT_FALSE(run.dial->bSet);
    // Back and forth around the top: the dial stays at 0 and is armed again.
    run.Drag(358);
    run.Drag(352);
    EXPECT_EQ(run.dial->CurrentValue, 0);
    EXPECT_EQ(run.glass->circleIndex, 1);
    EXPECT_TRUE(run.dial->bSet);

    // Without the filter the dial follows the finger to 360 but still counts no second stir.
    JuiceRun loose;
    loose.dial->DeltaChanges = false;
    loose.Start();
    for (float a = 15; a < 350; a += 30) {
        loose.Drag(a);
    }
    loose.Drag(355);
    // The stir at 355 put the dial back to 0 and disarmed it, so this second arrival at 360 counts
    // nothing.
    loose.Drag(358);
    EXPECT_EQ(loose.dial->CurrentValue, 360);
    loose.Drag(5);
    EXPECT_EQ(loose.dial->CurrentValue, 360) << "a turn past the top holds at 360";
    EXPECT_EQ(loose.glass->circleIndex, 1);
    // At 20 the finger is clear of the top, which arms the dial for another turn.
    loose.Drag(20);
    EXPECT_TRUE(loose.dial->bSet);
}

TEST(SleepingJuice, TheDialSnapsAndRefusesBackwardJumps) {
    struct Case {
        const char* what;
        int current;
        float finger;
        bool deltaChanges;
        bool tap;
        int expected;
    };
    // From 300, a finger at 100 is 200 back and refused, while 150 is 150 back and followed. Near
    // the top the starting value decides: 5 keeps a dial at 360 there but brings one at 100 to 0.
    const Case cases[] = {
        {"backwards across the top from 0", 0, 300, true, false, 0},
        {"short of the backward limit", 0, 268, true, false, 268},
        {"a backward jump over 180", 300, 100, true, false, 300},
        {"a backward jump of 150", 300, 150, true, false, 150},
        {"near the top from 360", 360, 5, true, false, 360},
        {"near the top from elsewhere", 100, 5, true, false, 0},
        {"just short of the top", 100, 352, true, false, 360},
        {"no filter", 0, 300, false, false, 300},
        {"a tap is not filtered", 0, 300, true, true, 300},
        {"past the bottom", 90, 190, true, false, 190},
    };
    for (const Case& c : cases) {
        JuiceRun run;
        run.Start();
        run.dial->DeltaChanges = c.deltaChanges;
        // Sets the starting value without a drag, so a case with `tap` true really is a first
        // contact.
        run.dial->CurrentValue = c.current;
        run.dial->DragAt(At(c.finger), c.tap);
        EXPECT_EQ(run.dial->CurrentValue, c.expected) << c.what;
        EXPECT_FLOAT_EQ(run.arc->fillAmount, static_cast<float>(c.expected) / 360.f) << c.what;
    }
    EXPECT_EQ(CircularRangeControl::RawAngle(kCentre, kCentre), 360) << "no direction at the centre";
}

TEST(SleepingJuice, TheSpoonMovesOnlyWhileTheFingerDrags) {
    JuiceRun run;
    run.Start();
    // Through the dial's pointer binding, with a real touch.
    Input& input = run.world.Context<Input>();
    input.BeginTouch(0, At(60));
    // The touch needs a frame to reach the input state before the bound method reads it.
    run.world.Frames(1);
    ASSERT_TRUE(run.world.CallMethod(*run.dial, "DragOnCircularArea", false));
    EXPECT_TRUE(run.stirAnim->Enabled());
    EXPECT_EQ(run.dial->CurrentValue, 60);
    EXPECT_EQ(run.dial->CircularButtonState, CircularRangeControl::State::DRAGGING);
    input.EndTouch(0, At(120));
    run.world.Frames(1);
    ASSERT_TRUE(run.world.CallMethod(*run.dial, "DragOnCircularArea", true));
    EXPECT_FALSE(run.stirAnim->Enabled()) << "stopped at once";
    EXPECT_EQ(run.dial->CurrentValue, 60) << "the release of a drag moves nothing";
    EXPECT_EQ(run.dial->CircularButtonState, CircularRangeControl::State::NOT_DRAGGING);

    run.Drag(90);
    // No release comes in this case, so the close itself has to stop the spoon.
    run.panel->SetActive(false); // closed with the finger down
    EXPECT_FALSE(run.stirAnim->Enabled());
}

TEST(SleepingJuice, ClosingEarlyLosesTheStirsAndReportsOnlyTheClose) {
    JuiceRun run;
    run.Start();
    run.Stir();
    run.Stir();
    // Leaves the fill under way, so the close has to drop a running animation as well as the
    // count.
    run.world.Frames(5);
    run.panel->SetActive(false);
    EXPECT_EQ(run.raised, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(run.glass->bComplete);
    run.Open(run.panel);
    run.world.Frames(1);
    EXPECT_EQ(run.glass->circleIndex, 0);
    EXPECT_EQ(run.percent->text, "0 %");
    EXPECT_FLOAT_EQ(run.juice->fillAmount, 0.f);
    // Long enough for the interrupted fill to have ended, had it survived the reopening.
    run.world.Advance(1);
    EXPECT_FLOAT_EQ(run.juice->fillAmount, 0.f) << "the old fill does not come back";
    // The stirs follow each other without a wait: counting does not depend on the glass having
    // caught up.
    for (int i = 0; i < 10; ++i) {
        run.Stir();
    }
    EXPECT_EQ(run.Drinks(), 1u);
}

TEST(SleepingJuice, InItsDrugKindTheDialDrivesThePartyRoomGame) {
    JuiceRun run;
    auto* drug = run.world.CreateObject("PartyRoomDrugGame")->AddComponent<DrugGameSpy>();
    // juiceController is still set, so the glass staying at 0 stirs shows that the kind alone
    // picks the receiver.
    run.dial->circularType = CircularRangeControl::CircularType::drug;
    run.dial->drugGame = drug;
    run.Start();
    run.Stir();
    EXPECT_EQ(drug->juice, 1);
    ASSERT_FALSE(drug->drags.empty());
    EXPECT_TRUE(drug->drags.front());
    EXPECT_FALSE(drug->drags.back());
    EXPECT_EQ(run.glass->circleIndex, 0) << "the glass is not driven";
}

} // namespace
} // namespace vesk::testing
