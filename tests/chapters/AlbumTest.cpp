/*
 * Builds a complete album in a small card game and checks what it shows for a given save.
 * AlbumGame wires the slots, their art and the large view while the panel is off; Open and Close
 * then just switch the panel, and the album reacts by filling its slots or moving the tutorial on.
 * The tests therefore set the GameManager's cards, endings and flags before opening, and open
 * again after a later change. Shown reads one slot back for comparison, the Click methods are
 * called directly, and the last test runs two games on one data directory.
 */
#include "chapters/CardScene.h"
#include "chapters/late/cards/MemoryCardListPanelController.h"
#include "presentation/GameResources.h"

#include <array>

namespace vesk::testing {
namespace {

using Album = MemoryCardListPanelController;
using Row = Album::Row;
using Slot = Album::SlotState;

// The album has a separately named field for each slot; these tables of member pointers let a loop
// reach them by number. Entry i must name the field ending in i + 1, since the fixture puts slot i
// there.
constexpr Ref<Image> Album::*kSlots_Memory[] = {&Album::MemroyCard1, &Album::MemroyCard2, &Album::MemroyCard3,
                                                &Album::MemroyCard4, &Album::MemroyCard5, &Album::MemroyCard6,
                                                &Album::MemroyCard7, &Album::MemroyCard8};
constexpr Ref<Image> Album::*kSlots_Ending[] = {&Album::EndingCard1, &Album::EndingCard2, &Album::EndingCard3,
                                                &Album::EndingCard4, &Album::EndingCard5, &Album::EndingCard6,
                                                &Album::EndingCard7, &Album::EndingCard8};
constexpr Ref<Image> Album::*kSlots_Image[] = {&Album::Ending_ImageCard1, &Album::Ending_ImageCard2,
                                               &Album::Ending_ImageCard3, &Album::Ending_ImageCard4,
                                               &Album::Ending_ImageCard5, &Album::Ending_ImageCard6,
                                               &Album::Ending_ImageCard7, &Album::Ending_ImageCard8};
constexpr std::string Album::*kArt_Memory[] = {&Album::MemorySpriteCard1, &Album::MemorySpriteCard2,
                                               &Album::MemorySpriteCard3, &Album::MemorySpriteCard4,
                                               &Album::MemorySpriteCard5, &Album::MemorySpriteCard6,
                                               &Album::MemorySpriteCard7, &Album::MemorySpriteCard8};
constexpr std::string Album::*kArt_Ending[] = {&Album::EndingSpriteCard1, &Album::EndingSpriteCard2,
                                               &Album::EndingSpriteCard3, &Album::EndingSpriteCard4,
                                               &Album::EndingSpriteCard5, &Album::EndingSpriteCard6,
                                               &Album::EndingSpriteCard7, &Album::EndingSpriteCard8};
constexpr std::string Album::*kArt_Image[] = {
    &Album::Ending_ImageSpriteCard1, &Album::Ending_ImageSpriteCard2, &Album::Ending_ImageSpriteCard3,
    &Album::Ending_ImageSpriteCard4, &Album::Ending_ImageSpriteCard5, &Album::Ending_ImageSpriteCard6,
    &Album::Ending_ImageSpriteCard7, &Album::Ending_ImageSpriteCard8};

// A card game with the album: three rows of eight slots, each an image with a button, the two
// special slots with their "Show" markers, and the large view with its captions.
struct AlbumGame : CardGame {
    Album* album = nullptr;
    std::array<std::array<Image*, 8>, 3> slots{};

    explicit AlbumGame(const std::filesystem::path* dir = nullptr) : CardGame(dir) {
        Localization& terms = world.Context<GameResources>().localization();
        std::string table = R"({"languages": [{"name": "English", "code": "en"}], "terms": {)";
        for (const char* term : {"Ending_1", "Ending_2", "Ending_3", "Ending_4", "Ending_5", "Ending_6",
                                 "Ending_Specail", "Ending_Specail_Card"}) {
            // A comma goes before each term but the first, which is recognised by the open brace
            // still ending the table. Ending_1 becomes "Ending_1": {"en": "text of Ending_1"}.
            table += std::string(table.back() == '{' ? "" : ",") + "\"" + term + "\": {\"en\": \"text of " +
                     term + "\"}";
        }
        EXPECT_TRUE(terms.Load(table + "}}"));
        terms.SetLanguage("English");
        GameObject* canvas = world.FindObject("Canvas");
        GameObject* panel = CreateUiObject(world, "MemoryCardPanel", canvas);
        // Off until the fields below are set, since the album fills its slots when it is switched
        // on.
        panel->SetActive(false);
        album = panel->AddComponent<Album>();
        GameObject* view = CreateUiObject(world, "View", panel);
        view->SetActive(false);
        album->ViewObject = view;
        album->EventObject = CreateUiObject(world, "EventObject", view);
        album->Card = CreateUiObject(world, "Card", view)->AddComponent<Image>();
        album->CardText = CreateUiObject(world, "CardText", view)->AddComponent<Text>();
        album->EndingText = CreateUiObject(world, "EndingText", view)->AddComponent<Text>();
        album->DefaultMemoryCard = "blank memory";
        album->DefaultEndingCard = "blank ending";
        const char* names[] = {"MemroyCard", "EndingCard", "Ending_ImageCard"};
        // Both lists follow the order of Row, because Shown turns a Row into the first index of
        // slots.
        Ref<Image> Album::*const* slotFields[] = {kSlots_Memory, kSlots_Ending, kSlots_Image};
        std::string Album::*const* artFields[] = {kArt_Memory, kArt_Ending, kArt_Image};
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < 8; ++i) {
                const std::string n = std::to_string(i + 1);
                GameObject* o = CreateUiObject(world, names[row] + n, panel);
                // Distinct places, 100 apart along a row, let a test tell which slot a card starts
                // from: memory card 3 lies at x 200.
                o->transform().localPosition = {100.f * static_cast<float>(i),
                                                -200.f * static_cast<float>(row), 0};
                o->AddComponent<Button>();
                // Just the eighth slots of the two ending rows get a marker, switched off at
                // first.
                if (row > 0 && i == 7) {
                    CreateUiObject(world, "Show", o)->SetActive(false);
                }
                Image* image = o->AddComponent<Image>();
                slots[static_cast<size_t>(row)][static_cast<size_t>(i)] = image;
                album->*slotFields[row][i] = image;
                album->*artFields[row][i] = std::string(names[row]) + " art " + n;
            }
        }
        world.Frames(1);
    }

    // Bundles what a player could notice of a slot: its picture, whether its button works and
    // whether its marker is on. A slot without a marker reads as false.
    Slot Shown(Row row, int i) {
        Image* image = slots[static_cast<size_t>(row)][static_cast<size_t>(i)];
        GameObject* marker = image->gameObject().FindChild("Show");
        return {image->sprite, image->gameObject().GetComponent<Button>()->Enabled(),
                marker && marker->ActiveSelf()};
    }
    void Open() { album->gameObject().SetActive(true); }
    void Close() { album->gameObject().SetActive(false); }
};

TEST(Album, EverySlotFollowsTheSavedCardsAndEndings) {
    struct Case {
        const char* what;
        std::vector<int> cards;   // memory cards collected (1..8)
        std::vector<int> endings; // the saved EndingList
        bool special;
        // Slots in these two lists count from 1, whereas endings is the raw saved list, in which
        // index 0 belongs to pair 1.
        std::vector<int> memoryArt; // memory slots (1..8) showing their art
        std::vector<int> endingArt; // ending pairs (1..8) showing their art
        bool waiting;               // the special pair blank, marked and tappable
    };
    // A stored list shorter than seven counts the rest as not reached, so {0, 1} shows just pair
    // 2. Index 6 is the hidden ending: with it and no special flag, pair 8 waits; with both, it
    // shows its art; with the flag alone, it stays blank and cannot be tapped.
    const std::vector<Case> cases = {
        {"nothing yet", {}, {}, false, {}, {}, false},
        {"some cards, two endings", {1, 4, 8}, {1, 0, 0, 0, 0, 1, 0}, false, {1, 4, 8}, {1, 6}, false},
        {"a short stored list", {2}, {0, 1}, false, {2}, {2}, false},
        {"hidden seen, special waits", {6}, {0, 0, 0, 0, 0, 0, 1}, false, {6}, {7}, true},
        {"special played", {6}, {0, 0, 0, 0, 0, 0, 1}, true, {6}, {7, 8}, false},
        {"special flag without the hidden ending",
         {},
         {1, 1, 1, 1, 1, 1, 0},
         true,
         {},
         {1, 2, 3, 4, 5, 6},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlbumGame run;
        GameManager& gm = run.gm();
        for (int card : c.cards) {
            *MemoryCard::CardFlag(gm, card) = 1;
        }
        gm.data.EndingList = c.endings;
        gm.isSpeacialEnding = c.special;
        run.Open();
        auto has = [](const std::vector<int>& list, int n) {
            return std::find(list.begin(), list.end(), n) != list.end();
        };
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i + 1);
            const std::string n = std::to_string(i + 1);
            const bool memory = has(c.memoryArt, i + 1);
            EXPECT_EQ(run.Shown(Row::Memory, i),
                      (Slot{memory ? "MemroyCard art " + n : "blank memory", memory, false}));
            const bool art = has(c.endingArt, i + 1);
            // Only the last pair can wait, and then it is tappable despite being blank.
            const bool waits = i == 7 && c.waiting;
            EXPECT_EQ(run.Shown(Row::EndingCard, i),
                      (Slot{art ? "EndingCard art " + n : "blank ending", art || waits, waits}));
            EXPECT_EQ(run.Shown(Row::EndingImage, i),
                      (Slot{art ? "Ending_ImageCard art " + n : "blank ending", art || waits, waits}));
        }
    }
}

TEST(Album, EachEntryOpensLargeWithItsOwnCaption) {
    AlbumGame run;
    GameManager& gm = run.gm();
    gm.data.memoryCard_3 = 1;
    gm.data.EndingList = {1, 1, 1, 1, 1, 1, 1};
    run.Open();

    // Memory cards are clicked by number from 1, the endings below by index from 0:
    // ClickMemroyCard(3) and ClickEndingCard(2) both open art 3.
    run.album->ClickMemroyCard(3);
    EXPECT_TRUE(run.album->ViewObject->ActiveSelf());
    EXPECT_EQ(run.album->Card->sprite, "MemroyCard art 3");
    EXPECT_EQ(run.album->CardText->text, "row 2");
    EXPECT_TRUE(run.album->CardText->gameObject().ActiveSelf());
    EXPECT_FALSE(run.album->EndingText->gameObject().ActiveSelf());
    // It flies out of its slot to the middle of the view.
    EXPECT_EQ(run.album->Card->transform().position(), run.slots[0][2]->transform().position());
    EXPECT_EQ(run.album->Card->transform().localScale, (Vector3{0, 0, 0}));
    // The flight takes 0.7 seconds; the extra 0.05 makes sure that it has ended.
    run.world.Advance(0.7 + 0.05);
    EXPECT_EQ(run.album->Card->transform().localPosition, (Vector3{0, 140, 0}));
    EXPECT_EQ(run.album->Card->transform().localScale, (Vector3{1, 1, 1}));

    run.album->ClickEndingCard(2);
    EXPECT_EQ(run.album->Card->sprite, "EndingCard art 3");
    // Two captions joined by a blank line. The first is 444 plus the index, 444 + 2 = 446, as in
    // the picture loop below.
    EXPECT_EQ(run.album->EndingText->text, "row 446\n\nrow 453");
    EXPECT_FALSE(run.album->CardText->gameObject().ActiveSelf());
    EXPECT_TRUE(run.album->EndingText->gameObject().ActiveSelf());
    EXPECT_FALSE(run.album->EventObject->ActiveSelf());

    // The pictures' stories; both headmaster endings share one.
    const std::vector<std::pair<int, std::string>> pictures = {
        {0, "Ending_2"}, {1, "Ending_1"}, {2, "Ending_4"}, {3, "Ending_5"},
        {4, "Ending_3"}, {5, "Ending_3"}, {6, "Ending_6"}};
    // The stories do not follow the order of the pictures: index 4 gives "row 448" and then the
    // text of Ending_3.
    for (const auto& [index, term] : pictures) {
        SCOPED_TRACE(index);
        run.album->ClickEndingCard_Image(index);
        EXPECT_EQ(run.album->Card->sprite, "Ending_ImageCard art " + std::to_string(index + 1));
        EXPECT_EQ(run.album->EndingText->text, "row " + std::to_string(444 + index) + "\n\ntext of " + term);
    }
}

TEST(Album, TheSpecialPairOffersTheSpecialEndingBeforeAndAfterItIsPlayed) {
    AlbumGame run;
    GameManager& gm = run.gm();
    gm.data.EndingList = {0, 0, 0, 0, 0, 0, 1};
    run.Open();
    // A sprite of the test's own, so that the blank one checked below must have been put there by
    // the click.
    run.album->Card->SetSprite("before");
    run.album->ClickEndingCard(7);
    EXPECT_TRUE(run.album->EventObject->ActiveSelf());
    EXPECT_EQ(run.album->Card->sprite, "blank ending");
    // While the pair waits, the card has dashes for both parts and the picture just for the first.
    EXPECT_EQ(run.album->EndingText->text, "--\n\n--");
    run.album->ClickEndingCard_Image(7);
    EXPECT_TRUE(run.album->EventObject->ActiveSelf());
    EXPECT_EQ(run.album->EndingText->text, "--\n\n");
    // Any other entry takes the offer away again.
    run.album->ClickEndingCard(6);
    EXPECT_FALSE(run.album->EventObject->ActiveSelf());

    // Changed while the album is open, so it is closed and opened again for the slots to take it
    // up.
    gm.isSpeacialEnding = true;
    run.Close();
    run.Open();
    run.album->ClickEndingCard(7);
    EXPECT_TRUE(run.album->EventObject->ActiveSelf());
    EXPECT_EQ(run.album->Card->sprite, "EndingCard art 8");
    // Once played, the pair drops the row captions and shows just its own term's text; the offer
    // stays.
    EXPECT_EQ(run.album->EndingText->text, "text of Ending_Specail_Card");
    run.album->ClickEndingCard_Image(7);
    EXPECT_EQ(run.album->Card->sprite, "Ending_ImageCard art 8");
    EXPECT_EQ(run.album->EndingText->text, "text of Ending_Specail");
    // Opening the album never locks the game: the special ending can start from it.
    EXPECT_EQ(gm.gameStatus, GameManager::GameStatus::NOTING);
}

TEST(Album, TheFirstCloseAfterCardOneKeepsTheAlbumButtonForGood) {
    // Declared outside the block so that the directory outlives the first game and serves the
    // second.
    TempDataDir dir;
    {
        AlbumGame run(&dir.path);
        run.card->SetMemonryCard(1);
        run.world.Advance(CardGame::kReveal);
        run.view->TapClose();
        EXPECT_TRUE(run.albumButton->ActiveSelf());
        EXPECT_TRUE(run.albumMarker->ActiveSelf());
        run.Open();
        EXPECT_FALSE(run.albumMarker->ActiveSelf());
        // Opening clears the marker but leaves the stage alone; it is the close that moves it to
        // 2.
        EXPECT_EQ(run.gm().MemoryCardTutorial, 0);
        run.Close();
        EXPECT_EQ(run.gm().MemoryCardTutorial, 2);
        // The fallback of -1 would show that nothing was written, so a 2 here proves that the
        // stage reached the store.
        EXPECT_EQ(run.Store().GetInt("MemoryCardTutorial", -1), 2);
        EXPECT_TRUE(run.albumButton->ActiveSelf());
        run.gm().MemoryCardTutorial = 1; // later closes leave other stages alone
        run.Open();
        run.Close();
        EXPECT_EQ(run.gm().MemoryCardTutorial, 1);
        // Put back to 2 so that the save below carries the finished stage into the second game.
        run.gm().MemoryCardTutorial = 2;
        run.gm().GameIndex = 10; // the start-up resets the stage on the first checkpoints
        run.gm().SaveData();
    }
    AlbumGame again(&dir.path);
    EXPECT_EQ(again.gm().MemoryCardTutorial, 2);
    again.scene->ui->CheckUI(); // the HUD's refresh, now that the fixture's button is wired
    EXPECT_TRUE(again.albumButton->ActiveSelf());
}

} // namespace
} // namespace vesk::testing
