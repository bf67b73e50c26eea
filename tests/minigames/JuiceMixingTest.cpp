/*
 * Plays the drink-mixing panel by sending it the same named messages its buttons do. Each opening
 * deals one of four orders, shuffles the ingredient row and clears the selection; SetItem toggles
 * an ingredient, and CompleteCheck compares the selection with the order. A match raises the juice
 * event and closes the panel, while a mismatch shakes the screen, shows an alert and keeps the
 * selection. Because the deal is random, tests that need a known recipe call Order after Open.
 */
#include "minigames/JuiceGameController.h"
#include "minigames/LampTownPuzzleScene.h"
#include "minigames/MinigameClasses.h"

#include <algorithm>
#include <set>

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;
using Name = languageController::ObjectName;

// Counts the raises of the juice event and remembers who heard it in which order.
struct Customer {
    // Optional, and shared between customers to record the order in which they hear the event.
    // When it is null only the counter is kept.
    std::vector<int>* log = nullptr;
    int id = 0;
    int heard = 0;
    void OnFindJuice() {
        heard++;
        if (log) {
            log->push_back(id);
        }
    }
};

// The drink panel as the scene lays it out: six ingredient buttons (a frame image with a child
// "Image"), the four order cards and the hint.
struct JuiceRun : LampTownPuzzleScene {
    GameObject* panel = nullptr;
    JuiceGameController* game = nullptr;
    GameObject* hint = nullptr;
    std::vector<GameObject*> buttons;
    std::vector<GameObject*> cards;

    // Builds the panel while it is inactive, so that Open is the first opening and finds the
    // button and card lists filled.
    JuiceRun() {
        panel = CreateUiObject(world, "JuiceGamePanel");
        panel->SetActive(false);
        hint = CreateUiObject(world, "HintObject", panel);
        GameObject* row = CreateUiObject(world, "Buttons", panel);
        game = panel->AddComponent<JuiceGameController>();
        game->HintObject = hint;
        for (int i = 1; i <= 6; ++i) {
            GameObject* b = CreateUiObject(world, "Item" + std::to_string(i), row);
            b->AddComponent<Image>();
            CreateUiObject(world, "Image", b)->AddComponent<Image>();
            // Kept in item order, item 1 at index 0. The shuffle moves the buttons within their
            // row, so the row's children can't be used to look an item up.
            buttons.push_back(b);
            game->buttonList.emplace_back(b);
        }
        for (int i = 0; i < 4; ++i) {
            cards.push_back(CreateUiObject(world, "Order" + std::to_string(i), panel));
            game->OrderList.emplace_back(cards.back());
        }
        scene.ui->JuiceGamePanel = panel;
    }

    // What the customers' openers do.
    void Open() {
        panel->SetActive(true);
        // Set by the opener and not by the panel, which is only expected to return the status to
        // NOTING when it closes.
        scene.gm->gameStatus = Status::DO_QUEST;
        world.Frames(1);
    }
    // Has to come after Open, since an opening deals a new order and would overwrite this one.
    void Order(int order) { game->orderCount = order; }
    // Items are numbered from 1. Picking one that is already selected takes it out again, so a
    // repeated number in the list is a toggle and not a duplicate.
    void Pick(const std::vector<int>& items) {
        for (int i : items) {
            ASSERT_TRUE(world.SendMessage(*panel, "SetItem", ArgValue{i}));
        }
    }
    void Confirm() { ASSERT_TRUE(world.SendMessage(*panel, "CompleteCheck")); }
    // The item must be 1 to 6, as the index isn't checked.
    Color Frame(int item) const {
        return buttons[static_cast<size_t>(item - 1)]->GetComponent<Image>()->color;
    }
    Color Picture(int item) const {
        return buttons[static_cast<size_t>(item - 1)]->FindChild("Image")->GetComponent<Image>()->color;
    }
    // Returns -1 when no card is shown, which can't equal a dealt order, so a missing card fails
    // the comparison as surely as a wrong one.
    int ShownCard() const {
        int shown = -1;
        for (size_t i = 0; i < cards.size(); ++i) {
            if (cards[i]->ActiveSelf()) {
                EXPECT_EQ(shown, -1) << "two order cards shown";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }
    // Asks the language controller for the text, so the expectation follows whatever wording is in
    // use.
    std::string JuiceAlert() const { return scene.language->setAlert(Name::juiceError); }
};

void ExpectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST(JuiceMixing, TheClassIsNamedForContentWithItsButtonsBindings) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    EXPECT_NE(registry.Find("JuiceGameController"), nullptr);
    const MethodInfo* set = JuiceGameController::StaticClass().FindMethod("SetItem");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->arg, ArgKind::Int);
    for (const char* method : {"CompleteCheck", "FailMake"}) {
        EXPECT_NE(JuiceGameController::StaticClass().FindMethod(method), nullptr) << method;
    }
}

TEST(JuiceMixing, EachOpeningDealsAFreshOrderAndButtonRowAndForgetsTheLastSelection) {
    JuiceRun run;
    std::set<int> orders;
    std::set<std::vector<std::string>> rows;
    // Enough rounds to meet all four orders: if they are equally likely, 30 openings miss one of
    // them in about 0.07 percent of runs.
    for (int opening = 0; opening < 30; ++opening) {
        SCOPED_TRACE(opening);
        run.Open();
        EXPECT_TRUE(run.hint->ActiveSelf());
        EXPECT_GE(run.game->orderCount, 0);
        EXPECT_LT(run.game->orderCount, 4);
        EXPECT_EQ(run.ShownCard(), run.game->orderCount);
        EXPECT_EQ(run.scene.ui->DrinkIndex, run.game->orderCount);
        EXPECT_TRUE(run.game->SelectItemList.empty());
        EXPECT_EQ(run.game->isSelectList, std::vector<bool>(6, false));
        for (int item = 1; item <= 6; ++item) {
            ExpectColor(run.Frame(item), JuiceGameController::kFrameIdle);
            ExpectColor(run.Picture(item), Color::white());
        }
        orders.insert(run.game->orderCount);
        std::vector<std::string> row;
        // Reads the names in their current order in the row, which is what the player sees after
        // the shuffle.
        for (GameObject* b : run.buttons.front()->parent()->children()) {
            row.push_back(b->name());
        }
        rows.insert(row);
        // Leave a selection behind: the next opening must not see it.
        run.Pick({1, 2});
        run.panel->SetActive(false);
    }
    EXPECT_EQ(orders, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GT(rows.size(), 1u) << "the buttons are moved about";
}

// Order 0 needs 1, 4, 5; order 1 needs 1, 2, 3; order 2 needs 2, 3, 6; order 3 needs 4, 5, 6. Most
// picks are listed out of order, and order 0 is tried twice, because the sequence of selection
// must not matter.
TEST(JuiceMixing, TheOrdersThreeIngredientsInAnySelectionOrderMixTheDrink) {
    struct Case {
        int order;
        std::vector<int> picks;
    };
    const Case cases[] = {
        {0, {5, 4, 1}}, {0, {1, 4, 5}}, {1, {3, 1, 2}}, {2, {6, 2, 3}}, {3, {4, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        JuiceRun run;
        std::vector<int> log;
        Customer customer{&log, 1};
        run.game->OnFindJuiceHandler.Add(&customer, &Customer::OnFindJuice);
        run.Open();
        run.Order(c.order);
        run.Pick(c.picks);
        run.Confirm();
        EXPECT_EQ(customer.heard, 1);
        EXPECT_FALSE(run.panel->ActiveSelf());
        EXPECT_FALSE(run.hint->ActiveSelf());
        EXPECT_EQ(run.Status(), Status::NOTING);
        EXPECT_EQ(run.Played("JuiceMake"), 1u);
        EXPECT_FALSE(run.quake->Enabled());
    }
}

TEST(JuiceMixing, AWrongMixShakesShowsTheJuiceAlertAndKeepsTheSelectionForACorrection) {
    struct Case {
        const char* what;
        std::vector<int> picks;
    };
    // Order 0 wants 1, 4 and 5.
    const Case cases[] = {
        {"nothing", {}},
        {"two of three", {1, 4}},
        {"the recipe and one more", {1, 4, 5, 6}},
        {"another order's recipe", {1, 2, 3}},
        {"one wrong", {1, 4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JuiceRun run;
        Customer customer;
        run.game->OnFindJuiceHandler.Add(&customer, &Customer::OnFindJuice);
        run.Open();
        run.Order(0);
        run.Pick(c.picks);
        std::vector<int> picked(c.picks);
        // The selection is compared in ascending order, which leaves the check free to sort its
        // list in place. What matters is that a failed mix neither drops nor adds an ingredient.
        std::sort(picked.begin(), picked.end());
        run.Confirm();
        EXPECT_EQ(customer.heard, 0);
        EXPECT_TRUE(run.panel->ActiveSelf());
        EXPECT_EQ(run.Status(), Status::DO_QUEST);
        EXPECT_EQ(run.scene.AlertText(), run.JuiceAlert());
        EXPECT_TRUE(run.quake->Enabled());
        EXPECT_EQ(run.game->SelectItemList, picked);
        EXPECT_EQ(run.Played("JuiceMake"), 0u);
        // The shake lasts 0.2 s, or 12 frames, so it must still be on at frame 11 and off at frame
        // 12.
        run.world.Frames(11);
        EXPECT_TRUE(run.quake->Enabled());
        run.world.Frames(1); // 0.2 s
        EXPECT_FALSE(run.quake->Enabled());
    }

    // Corrected one ingredient at a time, the same opening mixes the drink.
    JuiceRun run;
    Customer customer;
    run.game->OnFindJuiceHandler.Add(&customer, &Customer::OnFindJuice);
    run.Open();
    run.Order(0);
    run.Pick({1, 4, 6});
    run.Confirm();
    // Picking 6 again removes it. That leaves 1 and 4, which is still one short, so this second
    // try fails too.
    run.Pick({6});
    run.Confirm();
    EXPECT_EQ(customer.heard, 0);
    run.Pick({5});
    run.Confirm();
    EXPECT_EQ(customer.heard, 1);
}

TEST(JuiceMixing, SelectingTogglesTheButtonAndAReselectedIngredientCountsOnce) {
    JuiceRun run;
    run.Open();
    run.Order(3);
    run.Pick({4});
    ExpectColor(run.Frame(4), JuiceGameController::kFrameSelected);
    ExpectColor(run.Picture(4), JuiceGameController::kPictureSelected);
    // The flags are indexed from 0 while the items count from 1, so item 4 is at index 3.
    EXPECT_TRUE(run.game->isSelectList[3]);
    run.Pick({4});
    ExpectColor(run.Frame(4), JuiceGameController::kFrameIdle);
    ExpectColor(run.Picture(4), Color::white());
    EXPECT_FALSE(run.game->isSelectList[3]);
    EXPECT_TRUE(run.game->SelectItemList.empty());

    // The list goes 4; 4, 5; then 5 when 4 is toggled off; 5, 4 when it is toggled on again; and
    // finally 5, 4, 6. A reselected item moves to the end and appears once.
    run.Pick({4, 5, 4, 4, 6});
    EXPECT_EQ(run.game->SelectItemList, (std::vector<int>{5, 4, 6}));
    Customer customer;
    run.game->OnFindJuiceHandler.Add(&customer, &Customer::OnFindJuice);
    run.Confirm();
    EXPECT_EQ(customer.heard, 1);
}

TEST(JuiceMixing, AButtonNumberOutsideTheRowChangesNothing) {
    JuiceRun run;
    run.Open();
    run.Order(0);
    // One below the row, one above it and a negative number. They would map to indexes -1, 6 and
    // -2, so they have to be rejected before a list is touched. The message itself still counts as
    // delivered.
    run.Pick({0, 7, -1});
    EXPECT_TRUE(run.game->SelectItemList.empty());
    EXPECT_EQ(run.game->isSelectList, std::vector<bool>(6, false));
}

TEST(JuiceMixing, EveryCustomerListeningHearsTheMixInOrderAndARemovedOneDoesNot) {
    JuiceRun run;
    std::vector<int> log;
    Customer forGood{&log, 1};
    Customer onOpening{&log, 2};
    run.game->OnFindJuiceHandler.Add(&forGood, &Customer::OnFindJuice);
    run.game->OnFindJuiceHandler.Add(&onOpening, &Customer::OnFindJuice);
    run.Open();
    run.Order(1);
    run.Pick({1, 2, 3});
    run.Confirm();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));

    // Removal needs the same object and method that were added; the other customer stays
    // registered.
    run.game->OnFindJuiceHandler.Remove(&onOpening, &Customer::OnFindJuice);
    run.Open();
    run.Order(1);
    run.Pick({1, 2, 3});
    run.Confirm();
    // The log isn't cleared between the rounds, so the second mix adds a single 1 to the earlier
    // 1, 2.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));

    // Nobody listening: the mix still closes the panel.
    run.game->OnFindJuiceHandler.Remove(&forGood, &Customer::OnFindJuice);
    run.Open();
    run.Order(1);
    run.Pick({1, 2, 3});
    run.Confirm();
    EXPECT_FALSE(run.panel->ActiveSelf());
    // Three mixes were made in this run, and the last one played its sound although nobody was
    // listening.
    EXPECT_EQ(run.Played("JuiceMake"), 3u);
}

// The hint and the input status are restored by the closing itself, not by a successful mix, so
// leaving with an ingredient selected can't lock the player out.
TEST(JuiceMixing, ClosingWithoutAMixHidesTheHintAndGivesInputBack) {
    JuiceRun run;
    run.Open();
    run.Pick({2});
    EXPECT_EQ(run.Status(), Status::DO_QUEST);
    run.panel->SetActive(false);
    EXPECT_FALSE(run.hint->ActiveSelf());
    EXPECT_EQ(run.Status(), Status::NOTING);
}

} // namespace
} // namespace vesk
