/*
 * Drives the inventory bag in a simulated scene and checks what a player would see on opening and
 * closing it. A test sets item counters in the game manager's data, switches the panel on or off
 * through BagRun, then advances simulated time to the moment of interest. Counters have to be set
 * before Open, because the slots are filled as the panel becomes active, and time has to pass
 * afterwards, because the slots appear one after another from 0.2 s on. The later tests cover what
 * closing hands back: the rain, a paused conversation and the tutorial state.
 */
#include "QuestScene.h"

#include <optional>
#include <string>

namespace vesk::testing {
namespace {

using Item = InventoryController::ItemType;
using D = GameManager::Data;

const Color kClear{0, 0, 0, 0};
const Color kBackground{0, 0, 0, 1};
const Color kName{0.78f, 0.78f, 0.78f, 1};
const Color kIcon{1, 1, 1, 1};

// The fades end on computed floats, so each channel is compared within 1e-4 instead of exactly.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4);
    EXPECT_NEAR(actual.g, expected.g, 1e-4);
    EXPECT_NEAR(actual.b, expected.b, 1e-4);
    EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

struct BagRun : QuestRun {
    // Optional because the Bag has to be constructed between BeginBuild and EndBuild, which is
    // after the member initialisers have run.
    std::optional<Bag> bag;
    explicit BagRun(int slots = 20) {
        world.BeginBuild();
        bag.emplace(world, scene.canvas, slots);
        world.EndBuild();
        // Two recognisable sprite names, so a test can tell from a slot's image which item filled
        // it.
        scene.ui->letterSprite = "letter.png";
        scene.ui->SpriteDroneCheck = "dronebook.png";
    }
    InventoryController& controller() const { return *bag->bag; }
    // Switching the panel is the whole action: the controller reacts to the activation itself, and
    // no test calls a fill method.
    void Open() { bag->panel().SetActive(true); }
    void Close() { bag->panel().SetActive(false); }
    InventoryItem& Slot(int i) const { return *bag->slots[i]; }
    // Counts slots by their own active flag. A slot can already hold an item and still not count
    // here, because filling comes before showing.
    int SlotsShown() const {
        int n = 0;
        for (InventoryItem* s : bag->slots) {
            n += s->gameObject().ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    static bool Shown(Component* c) { return c->gameObject().ActiveSelf(); }
    // The background is the Image on the slot's own object; the item's icon is a separate one,
    // InventoryImage.
    static Color Background(const InventoryItem& s) { return s.GetComponent<Image>()->color; }
    GameObject& Empty() const { return *controller().InventoryNoting; }
};

TEST(InventoryBag, HeldItemsFillTheFirstSlotsInItemOrderAndFadeInOneByOne) {
    BagRun run;
    run.gm().data.DroneBook = 1;
    // Three letters still take one slot: the counter decides whether the item is shown, not how
    // many slots it gets. Letter also comes before DroneBook although it is set second.
    run.gm().data.Letter = 3;
    run.Open();
    // Filled at once, shown from 0.2 s.
    EXPECT_EQ(run.Slot(0).itemType(), Item::Letter);
    EXPECT_EQ(run.Slot(1).itemType(), Item::DroneBook);
    EXPECT_EQ(run.Slot(0).InventoryText->text, run.scene.lang->GetInventoryItemName(Item::Letter));
    EXPECT_EQ(run.Slot(1).InventoryText->text, run.scene.lang->GetInventoryItemName(Item::DroneBook));
    EXPECT_EQ(run.Slot(0).InventoryImage->sprite, "letter.png");
    EXPECT_EQ(run.Slot(1).InventoryImage->sprite, "dronebook.png");
    // The icon's own flag is already on while the slot object around it is still off, so the two
    // are checked separately.
    EXPECT_TRUE(BagRun::Shown(run.Slot(1).InventoryImage.Get()));
    EXPECT_FALSE(BagRun::Shown(run.Slot(2).InventoryImage.Get()));
    EXPECT_EQ(run.SlotsShown(), 0);
    ExpectColor(BagRun::Background(run.Slot(0)), kClear);

    // Stops one frame short of 0.2 s; the single frame after it must bring up the first slot and
    // no other.
    run.world.Advance(0.2 - TestWorld::kFrame);
    EXPECT_EQ(run.SlotsShown(), 0);
    run.world.Frames(1);
    EXPECT_EQ(run.SlotsShown(), 1);
    EXPECT_TRUE(run.Slot(0).gameObject().ActiveSelf());
    // The second slot follows 0.1 s after the first, at 0.3 s from opening.
    run.world.Advance(0.1);
    EXPECT_EQ(run.SlotsShown(), 2);
    EXPECT_TRUE(run.Slot(1).gameObject().ActiveSelf());
    EXPECT_FALSE(run.Empty().ActiveSelf());

    // Now 1.4 s after opening and 1.1 s after the second slot appeared, which is long enough for
    // both fades to have ended.
    run.world.Advance(1.1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ExpectColor(BagRun::Background(run.Slot(i)), kBackground);
        ExpectColor(run.Slot(i).InventoryText->color, kName);
        ExpectColor(run.Slot(i).InventoryImage->color, kIcon);
    }
    EXPECT_EQ(run.SlotsShown(), 2);
    ExpectColor(BagRun::Background(run.Slot(2)), kClear);
}

TEST(InventoryBag, EachCounterShowsItsItem) {
    // Every item alone: the counter it is read from, in the order of the item kinds.
    constexpr int D::*counters[] = {
        &D::spoon,         &D::stringline,     &D::Brokenparts,    &D::Letter,
        &D::ChurchPass,    &D::FarmPass,       &D::Lamptownbrooch, &D::wateringCan,
        &D::Map,           &D::Accesscard,     &D::FactoryBrooch,  &D::engineerBrooch,
        &D::sleepingpill,  &D::slpeepingJuice, &D::SubmarinKey,    &D::Juice,
        &D::FulltimeFamer, &D::FactoryPill,    &D::PillRecipe,     &D::DroneBook,
    };
    BagRun run;
    for (int type = 0; type < InventoryController::kItemTypes; ++type) {
        SCOPED_TRACE(type);
        // Clears the counter of the previous round, so exactly one item is held.
        run.gm().data = D{};
        run.gm().data.*counters[type] = 1;
        // Opening works through the change from inactive to active, so the panel has to be closed
        // before it can fill again.
        run.Close();
        run.Open();
        run.world.Advance(0.3);
        EXPECT_EQ(run.SlotsShown(), 1);
        EXPECT_EQ(run.Slot(0).itemType(), static_cast<Item>(type));
    }
    // All of them at once: one slot each, in kind order.
    for (auto counter : counters) {
        run.gm().data.*counter = 1;
    }
    run.Close();
    run.Open();
    // With 0.1 s between slots the twentieth appears at 0.2 + 19 * 0.1 = 2.1 s, so 2.5 s covers
    // them all.
    run.world.Advance(2.5);
    EXPECT_EQ(run.SlotsShown(), 20);
    EXPECT_EQ(run.Slot(19).itemType(), Item::DroneBook);
    EXPECT_EQ(run.Slot(8).itemType(), Item::Map);
}

TEST(InventoryBag, AnEmptyBagShowsTheEmptyViewAfterAFifthOfASecond) {
    BagRun run;
    run.Open();
    EXPECT_FALSE(run.Empty().ActiveSelf());
    run.world.Advance(0.2 - TestWorld::kFrame);
    EXPECT_FALSE(run.Empty().ActiveSelf());
    run.world.Frames(1);
    EXPECT_TRUE(run.Empty().ActiveSelf());
    EXPECT_EQ(run.SlotsShown(), 0);
    // The empty view fades in too; by 1.25 s after opening its text has the full name colour.
    run.world.Advance(1.05);
    ExpectColor(QuestScene::TextOf(&run.Empty())->color, kName);

    // An item found since: the next opening shows it and hides the empty view.
    run.Close();
    run.gm().data.Map = 1;
    run.Open();
    EXPECT_FALSE(run.Empty().ActiveSelf());
    run.world.Advance(0.3);
    EXPECT_FALSE(run.Empty().ActiveSelf());
    EXPECT_EQ(run.SlotsShown(), 1);
}

TEST(InventoryBag, MoreItemsThanSlotsFillEverySlotWithoutReadingPastThem) {
    // Five items for three slots. In kind order they are spoon, stringline, Letter, Map and
    // DroneBook, so Letter gets the last slot and the final two are left out, with one log entry
    // for the whole opening.
    BagRun run(3);
    run.gm().data.spoon = 1;
    run.gm().data.stringline = 1;
    run.gm().data.Letter = 1;
    run.gm().data.Map = 1;
    run.gm().data.DroneBook = 1;
    run.Open();
    run.world.Advance(1);
    EXPECT_EQ(run.SlotsShown(), 3);
    EXPECT_EQ(run.Slot(2).itemType(), Item::Letter);
    EXPECT_EQ(run.world.log().Count("slots are too few"), 1u);
}

TEST(InventoryBag, ReopeningDropsTheFadeOfTheLastOpening) {
    BagRun run;
    run.gm().data.Letter = 1;
    run.Open();
    run.world.Advance(0.7);
    // Confirms that a fade is well under way, since otherwise the clear colour checked after
    // reopening would prove nothing.
    ASSERT_GT(BagRun::Background(run.Slot(0)).a, 0.3f);
    run.Close();
    run.Open();
    // Still inside the 0.2 s wait of the new opening. A fade left over from the first one would
    // have tinted the slot by now.
    run.world.Advance(0.1);
    ExpectColor(BagRun::Background(run.Slot(0)), kClear);
    ExpectColor(run.Slot(0).InventoryImage->color, kClear);
    run.world.Advance(1.2);
    ExpectColor(BagRun::Background(run.Slot(0)), kBackground);
}

TEST(InventoryBag, OpeningDrawsOnTopAndHidesTheBagTutorialMarker) {
    BagRun run;
    GameObject& panel = run.bag->panel();
    // The panel has to start as the first sibling, so that ending up last, and thus drawn over the
    // others, is a real move.
    ASSERT_EQ(panel.SiblingIndex(), 0);
    run.Open();
    EXPECT_EQ(panel.SiblingIndex(), static_cast<int>(panel.parent()->children().size()) - 1);
    // This BagTutorial is the marker object in the UI, not the progress number of the same name in
    // the game manager.
    EXPECT_FALSE(run.scene.ui->BagTutorial->ActiveSelf());
}

TEST(InventoryBag, TheBagTakesTheRainAndGivesItBackWhenItCloses) {
    BagRun run;
    CameraEffectController& fx = *run.scene.effects;
    fx.SetRain(true);
    run.Open();
    EXPECT_FALSE(fx.isRain);
    EXPECT_TRUE(run.controller().owesRain());
    run.Close();
    EXPECT_TRUE(fx.isRain);
    EXPECT_FALSE(run.controller().owesRain());
    // Once only: the close control's own call gives nothing more.
    fx.SetRain(false);
    run.controller().CheckEffect(false);
    EXPECT_FALSE(fx.isRain);

    // Opened in dry weather the bag owes nothing and brings no rain.
    run.Open();
    EXPECT_FALSE(run.controller().owesRain());
    // Goes through the lookup by method name, so it also checks that CheckEffect can be reached
    // that way with a bool argument.
    ASSERT_TRUE(run.world.CallMethod(run.controller(), "CheckEffect", ArgValue{false}));
    EXPECT_FALSE(fx.isRain);
}

TEST(InventoryBag, TappingASlotOpensWhatItsItemShows) {
    const struct {
        int D::*counter;
        GameObject* Bag::*panel;
    } cases[] = {
        {&D::Map, &Bag::map},
        {&D::DroneBook, &Bag::droneBook},
        {&D::PillRecipe, &Bag::pillRecipe},
    };
    for (const auto& c : cases) {
        // A fresh scene for each case, so a panel opened by one item cannot still be open for the
        // next.
        BagRun run;
        run.gm().data.*c.counter = 1;
        run.Open();
        run.world.Advance(0.3);
        ASSERT_TRUE(run.world.CallMethod(run.Slot(0), "GetInfo"));
        // Reads as (*run.bag).*c.panel, the panel member this case names. The outer parentheses
        // are needed because the arrow binds tighter than the member pointer operator.
        EXPECT_TRUE((*run.bag.*c.panel)->ActiveSelf());
        EXPECT_FALSE(run.bag->info->gameObject().ActiveSelf());
        for (GameObject* other : {run.bag->map, run.bag->droneBook, run.bag->pillRecipe}) {
            if (other != *run.bag.*c.panel) {
                EXPECT_FALSE(other->ActiveSelf()) << other->name();
            }
        }
    }
}

TEST(InventoryBag, AnyOtherItemOpensItsDescriptionWhichHidesTheCloseButton) {
    BagRun run;
    run.gm().data.Letter = 1;
    run.Open();
    run.world.Advance(0.3);
    // An empty slot does nothing.
    run.Slot(1).GetInfo();
    EXPECT_FALSE(run.bag->info->gameObject().ActiveSelf());

    run.Slot(0).GetInfo();
    InventoryInfoPanel& info = *run.bag->info;
    ASSERT_TRUE(info.gameObject().ActiveSelf());
    EXPECT_EQ(info.TopText->text, run.scene.lang->GetInventoryItemName(Item::Letter));
    EXPECT_EQ(info.BottomText->text, run.scene.lang->GetInventoryItemInfo(Item::Letter));
    // The two checks above would also pass if both lookups returned the same string; this one
    // rules that out.
    EXPECT_NE(info.TopText->text, info.BottomText->text);
    EXPECT_FALSE(run.bag->close->ActiveSelf());
    EXPECT_FALSE(run.bag->map->ActiveSelf());
    // Hiding the description is enough to bring the close button back, with no further call.
    info.gameObject().SetActive(false);
    EXPECT_TRUE(run.bag->close->ActiveSelf());
}

TEST(InventoryBag, TheFirstClosingAfterTheStoryAskedForTheBagEndsTheTutorial) {
    const struct {
        int before;
        // Only state 1 moves on, to 2. State 0 means the story has not asked yet and 2 that the
        // tutorial is over, so closing leaves both alone.
        int after;
    } cases[] = {{0, 0}, {1, 2}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        BagRun run;
        run.gm().BagTutorial = c.before;
        ASSERT_TRUE(run.Dialogue().StartConversation("Talk"));
        // A paused conversation gives the end of the tutorial something to resume; in the other
        // two cases it has to stay paused.
        run.Dialogue().Pause();
        run.Open();
        run.Close();
        const bool ended = c.before == 1;
        EXPECT_EQ(run.gm().BagTutorial, c.after);
        // The new state is also written to the store. When nothing ended, the key must be absent,
        // not merely unchanged.
        EXPECT_EQ(run.Store().TryGetInt("BagTutorial"), ended ? std::optional<int>(2) : std::nullopt);
        EXPECT_EQ(run.Dialogue().IsPaused(), !ended);
        EXPECT_EQ(run.scene.ui->BlockEmpty->ActiveSelf(), !ended);
    }
}

TEST(InventoryBag, ClosingWithoutAGameManagerChangesNothing) {
    BagRun run;
    run.Open();
    run.gm().gameObject().SetActive(false);
    run.world.Destroy(&run.gm().gameObject());
    // The destroyed manager gets one frame to go before Instance() is required to be null.
    run.world.Frames(1);
    ASSERT_EQ(GameManager::Instance(), nullptr);
    run.Close();
    run.Open();
    // With no manager there are no counters to read, so the bag counts as empty and its empty view
    // comes up after the usual 0.2 s.
    run.world.Advance(0.3);
    EXPECT_TRUE(run.Empty().ActiveSelf());
}

} // namespace
} // namespace vesk::testing
