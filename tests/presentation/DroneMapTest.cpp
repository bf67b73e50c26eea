/*
 * These tests open the drone map panel under different game states and read back what it drew.
 * Opening recomputes entry titles, fills and colours and the section percentages from the
 * GameManager's visited rooms, current room, GameIndex and quest records, and half a second later
 * turns the page list to the current room. It also starts the glitch and the appear animation.
 * Because the drawing happens on opening, a test must set the game state before Open, and must
 * close and open again to see a change.
 */
#include "UiManagerScene.h"
#include "chapters/early/OldmanPrision.h"
#include "platform/l10n/Localization.h"
#include "platform/render/CameraEffects.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/UiAppearGroup.h"
#include "presentation/DroneUIController.h"
#include "presentation/GameResources.h"

#include <cstring>

namespace vesk::testing {
namespace {

using Room = GameManager::RoomPosition;
using D = DroneUIController;

// The two colours differ, so a check on colour tells a current or unfinished entry from one on a
// finished page.
constexpr Color kMain{0.2f, 0.4f, 0.6f, 1};
constexpr Color kFull{0.1f, 0.9f, 0.1f, 1};
constexpr Color kWhite = Color::white();

// The drone map panel, hidden, with every entry (children "Title" and "Fill"), the section texts
// and bars, the arrows, the tutorial overlay, seven snap pages and the appear group.
struct DroneRun {
    // Declared before gm, which binds to an object inside it.
    UiRun run;
    GameManager& gm;
    D* map = nullptr;
    GameObject* panel = nullptr;
    ScrollSnap* snap = nullptr;

    DroneRun() : run(), gm(*run.scene.gm) {
        TestWorld& w = run.world;
        // Gives the sky town headings a term to look up: the key SkyTown becomes "Sky Town", with
        // a space, so a title showing the raw key would fail.
        w.Context<GameResources>().localization().Load(R"json({
          "languages": [{"name": "English", "code": "en"}],
          "terms": {"SkyTown": {"en": "Sky Town"}}})json");
        w.Context<GameResources>().localization().SetLanguage("English");
        panel = w.CreateObject("DroneMap");
        // Hidden before the component is added, so the game state can be set up first and Open is
        // the panel's first showing.
        panel->SetActive(false);
        map = panel->AddComponent<D>();
        map->MainColor = kMain;
        map->FullColor = kFull;
        // Walks the controller's fields by reflection and fills them by type, so a new entry, text
        // or bar is covered without a change here. Object references whose names do not start with
        // "Part", such as Left and tutorial, are skipped and set by hand below.
        for (const FieldInfo* f : D::StaticClass().AllFields()) {
            void* address = f->address(*map);
            if (f->type == typeid(Ref<GameObject>) && std::strncmp(f->name.c_str(), "Part", 4) == 0) {
                GameObject* entry = w.CreateObject(f->name, panel);
                w.CreateObject("Title", entry)->AddComponent<Text>();
                // A starting fill that is neither 0 nor 1, so either value in a check proves that
                // the refresh wrote it.
                w.CreateObject("Fill", entry)->AddComponent<Image>()->fillAmount = 0.3f;
                *static_cast<Ref<GameObject>*>(address) = entry;
            } else if (f->type == typeid(Ref<Text>)) {
                *static_cast<Ref<Text>*>(address) = w.CreateObject(f->name, panel)->AddComponent<Text>();
            } else if (f->type == typeid(Ref<Image>)) {
                *static_cast<Ref<Image>*>(address) = w.CreateObject(f->name, panel)->AddComponent<Image>();
            }
        }
        map->Left = w.CreateObject("Left", panel);
        map->Right = w.CreateObject("Right", panel);
        map->tutorial = w.CreateObject("tutorial", panel);
        // Starts hidden, so finding it visible after Open means the opening showed it.
        map->tutorial->SetActive(false);
        GameObject* list = w.CreateObject("Pages", panel);
        list->AddComponent<RectTransform>();
        GameObject* content = w.CreateObject("Content", list);
        auto* contentRect = content->AddComponent<RectTransform>();
        for (int i = 0; i < D::kPages; ++i) {
            w.CreateObject("Page" + std::to_string(i), content)->AddComponent<RectTransform>();
        }
        snap = list->AddComponent<ScrollSnap>();
        snap->content = contentRect;
        map->simpleScrollSnap = snap;
        map->animManager = w.CreateObject("Anim", panel)->AddComponent<UiAppearGroup>();
        // One slot per room value, none visited. Visit writes without a range check, so the rooms
        // it is given must have values below 100.
        gm.RoomCome.assign(100, 0);
        // Runs a frame with the panel still hidden, before any test opens it.
        w.Frames(1);
    }

    void Open() { panel->SetActive(true); }
    void Close() { panel->SetActive(false); }
    // Tests name an entry by member pointer, so a misspelt entry fails to compile instead of
    // failing a lookup.
    GameObject* Entry(Ref<GameObject> D::*member) const { return (map->*member).Get(); }
    std::string Title(Ref<GameObject> D::*member) const {
        return Entry(member)->FindChild("Title")->GetComponent<Text>()->text;
    }
    Image& Fill(Ref<GameObject> D::*member) const {
        return *Entry(member)->FindChild("Fill")->GetComponent<Image>();
    }
    // Expected names come from the scene's own language object, so rewording a place does not
    // break the tests.
    std::string Name(Room room) const { return run.scene.lang->sePosition(room); }
    void Visit(Room room, int value = 1) { gm.RoomCome[static_cast<size_t>(room)] = value; }
};

TEST(DroneMap, PlacesAreNamedOnlyOnceVisitedAndTheCurrentOneIsLit) {
    DroneRun r;
    r.Visit(Room::ship);
    r.Visit(Room::room, 2); // only exactly 1 counts
    r.gm.roomPosition = Room::seawork;
    r.Open();

    // The port was not visited: page headings are named from the start, unlike the places under
    // them.
    EXPECT_EQ(r.Title(&D::Part0_Main), r.Name(Room::port));
    EXPECT_EQ(r.Title(&D::Part0_Ship), r.Name(Room::ship));
    EXPECT_EQ(r.Title(&D::Part0_Lodging), "???");
    EXPECT_EQ(r.Title(&D::Part0_Seaweed), "???"); // stood in, never visited
    EXPECT_EQ(r.Title(&D::Part2_Main), r.Name(Room::lampTown));
    EXPECT_EQ(r.Title(&D::Part2_Lamptown), "???");
    EXPECT_EQ(r.Title(&D::Part5_Main), "Sky Town");
    EXPECT_EQ(r.Title(&D::Part6_2_Main), "Sky Town");
    EXPECT_NE(r.Name(Room::ship), "???");

    EXPECT_FLOAT_EQ(r.Fill(&D::Part0_Seaweed).fillAmount, 1);
    EXPECT_EQ(r.Fill(&D::Part0_Seaweed).color, kMain);
    // A visit names a place but does not fill it; the fill marks the room the player is in.
    EXPECT_FLOAT_EQ(r.Fill(&D::Part0_Ship).fillAmount, 0);
    EXPECT_FLOAT_EQ(r.Fill(&D::Part3_SteelDoor).fillAmount, 0);
}

TEST(DroneMap, OddPlacesLightTheirTableEntryOrNone) {
    struct Row {
        Room room;
        Ref<GameObject> D::*lit; // null: none
    };
    // The entry does not always follow the room's name: FarmRoom lights Part3_FarmManagerRoom
    // while FarmManagerRoom lights nothing, and schooIn and ProfessorRoom share one entry.
    for (Row row : {Row{Room::FarmRoom, &D::Part3_FarmManagerRoom}, Row{Room::FarmManagerRoom, nullptr},
                    Row{Room::schooIn, &D::Part6_1_School}, Row{Room::ProfessorRoom, &D::Part6_1_School},
                    Row{Room::LightHouseLadder, &D::Part6_2_LightHouse}, Row{Room::underWater, nullptr},
                    Row{Room::mainfactoryroom, &D::Part4_EngineerArea}}) {
        SCOPED_TRACE(static_cast<int>(row.room));
        DroneRun r;
        r.gm.roomPosition = row.room;
        r.Open();
        // Counting over all the Part entries catches a second one lit by mistake, which a check on
        // the expected entry alone would miss.
        int lit = 0;
        for (const FieldInfo* f : D::StaticClass().AllFields()) {
            if (f->type == typeid(Ref<GameObject>) && f->name.rfind("Part", 0) == 0) {
                auto& entry = *static_cast<Ref<GameObject>*>(f->address(*r.map));
                lit += entry->FindChild("Fill")->GetComponent<Image>()->fillAmount == 1 ? 1 : 0;
            }
        }
        EXPECT_EQ(lit, row.lit ? 1 : 0);
        if (row.lit) {
            EXPECT_FLOAT_EQ(r.Fill(row.lit).fillAmount, 1);
        }
    }
}

TEST(DroneMap, SectionsShowTheirShareOfTheStory) {
    struct Row {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // solely on the GameManager passed in.
        void (*setup)(GameManager&);
        Ref<Text> D::*text;
        Ref<Image> D::*bar;
        const char* percent;
        float fill;
    };
    const Row rows[] = {
        {"prologue at 5", [](GameManager& g) { g.GameIndex = 5; }, &D::FillText_0, &D::FillPart_0_1, "50%",
         0.5f},
        {"prologue at 1", [](GameManager& g) { g.GameIndex = 1; }, &D::FillText_0, &D::FillPart_0_1, "0%", 0},
        {"lamp town",
         [](GameManager& g) {
             g.GameIndex = 15;
             g.veskData.strManagerQuset = "success";
             g.veskData.SpeacialSeaweedQuest = "active";
         },
         &D::FillText_2, &D::FillPart_2, "50%", 0.5f},
        {"sky town card", [](GameManager& g) { g.veskData.Part3_MainAccessCard = 2; }, &D::FillText_3,
         &D::FillPart_3, "20%", 0.2f},
        {"last part, route A",
         [](GameManager& g) {
             g.data.isChoiceMember = 1;
             g.GameIndex = 720;
             g.veskData.MoveDoor = "success";
         },
         &D::FillText_6_2, &D::FillPart_6_2, "67%", 2.f / 3},
        {"last part, route B",
         [](GameManager& g) {
             g.data.isChoiceMember = 0;
             g.GameIndex = 919;
         },
         &D::FillText_6_2, &D::FillPart_6_2, "33%", 1.f / 3},
        {"route B GI counts not on route A",
         [](GameManager& g) {
             // The choice is the one difference from the row above, and it moves the share from
             // one third to two thirds: the same GameIndex counts differently on each route.
             g.data.isChoiceMember = 1;
             g.GameIndex = 919;
         },
         &D::FillText_6_2, &D::FillPart_6_2, "67%", 2.f / 3},
        {"part 6-1, route A",
         [](GameManager& g) {
             g.data.isChoiceMember = 1;
             g.GameIndex = 715;
         },
         &D::FillText_6, &D::FillPart_6, "100%", 1},
        {"part 6-1, route B below",
         [](GameManager& g) {
             // One step short of the end: at 912 on this route the same section's page is drawn
             // full, as the test of page five shows.
             g.data.isChoiceMember = 0;
             g.GameIndex = 911;
         },
         &D::FillText_6, &D::FillPart_6, "0%", 0},
        // Both routes' quests in one record (travelled back, took the other way): capped.
        {"part 5 both routes",
         [](GameManager& g) {
             g.data.isChoiceMember = 1;
             g.GameIndex = 712;
             for (std::string* q :
                  {&g.veskData.PartyroomQuest, &g.veskData.PartyroomQuest5_2, &g.veskData.MoveGuard,
                   &g.veskData.DeadManMoveQuest, &g.veskData.CCTVQuest, &g.veskData.CCTV_Part5_2}) {
                 *q = "success";
             }
         },
         &D::FillText_5, &D::FillPart_5, "100%", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new run for each row, so quests set by one row cannot add to the share of the next.
        DroneRun r;
        row.setup(r.gm);
        r.Open();
        EXPECT_EQ((r.map->*row.text)->text, row.percent);
        // The text is rounded but the bar is not: two thirds reads "67%" while the fill stays at
        // 0.6667, within the tolerance.
        EXPECT_NEAR((r.map->*row.bar)->fillAmount, row.fill, 1e-5);
    }
}

TEST(DroneMap, AFinishedPageIsDrawnFullAndAnUnfinishedOneInTheMainColour) {
    DroneRun r;
    // Far enough to finish the first page, while the second page keeps its main colour and empty
    // fills.
    r.gm.GameIndex = 9;
    r.gm.roomPosition = Room::ship;
    r.Open();
    // None of these places was visited, so the full look comes from the story point and not from
    // the visit list.
    for (auto e : {&D::Part0_Main, &D::Part0_Lodging, &D::Part0_Seaweed, &D::Part0_Vent}) {
        EXPECT_EQ(r.Fill(e).color, kFull);
        EXPECT_FLOAT_EQ(r.Fill(e).fillAmount, 1);
    }
    // The fill is 1 for a finished entry and for the current one alike, so the colour is what
    // tells them apart.
    EXPECT_EQ(r.Fill(&D::Part0_Ship).color, kMain); // the current place
    EXPECT_FLOAT_EQ(r.Fill(&D::Part0_Ship).fillAmount, 1);
    EXPECT_EQ(r.Fill(&D::Part2_Main).color, kMain);
    EXPECT_FLOAT_EQ(r.Fill(&D::Part2_Main).fillAmount, 0);

    // The next opening recomputes: an earlier story point leaves nothing full.
    r.Close();
    r.gm.GameIndex = 6;
    r.Open();
    EXPECT_EQ(r.Fill(&D::Part0_Vent).color, kMain);
    EXPECT_FLOAT_EQ(r.Fill(&D::Part0_Vent).fillAmount, 0);
}

TEST(DroneMap, PageTwoAndPageFiveFillTheirOwnEntries) {
    for (int choice : {1, 0}) {
        SCOPED_TRACE(choice);
        DroneRun r;
        r.gm.data.isChoiceMember = choice;
        // Each route finishes part 6-1 at its own story point, 715 on route A and 912 on route B.
        r.gm.GameIndex = choice == 1 ? 715 : 912;
        // This room lights no entry, so no current place replaces the full colour in the checks
        // below.
        r.gm.roomPosition = Room::underWater;
        for (std::string* q : {&r.gm.veskData.fruitQuest, &r.gm.veskData.fullTimeFamerQuest,
                               &r.gm.veskData.FireQuest, &r.gm.veskData.AccesscardQuest}) {
            *q = "success";
        }
        // The card alone is worth 20% of this section in the table of shares; with the four quests
        // above, the page counts as finished.
        r.gm.veskData.Part3_MainAccessCard = 1;
        r.Open();
        EXPECT_EQ(r.Fill(&D::Part3_SteelDoor).color, kFull);
        EXPECT_FLOAT_EQ(r.Fill(&D::Part3_SteelDoor).fillAmount, 1);
        // These entries are filled on both routes.
        for (auto e : {&D::Part6_1_Main, &D::Part6_1_ResidentialArea, &D::Part6_1_Park}) {
            EXPECT_EQ(r.Fill(e).color, kFull);
        }
        const bool a = choice == 1;
        // The school and the fountain are filled on route A and the sewer on route B. A finished
        // page therefore still leaves the other route's entries in the main colour.
        EXPECT_EQ(r.Fill(&D::Part6_1_School).color, a ? kFull : kMain);
        EXPECT_EQ(r.Fill(&D::Part6_1_fountain).color, a ? kFull : kMain);
        EXPECT_EQ(r.Fill(&D::Part6_1_Sewer).color, a ? kMain : kFull);
        EXPECT_FLOAT_EQ(r.Fill(&D::Part6_1_Sewer).fillAmount, a ? 0 : 1);
    }
}

TEST(DroneMap, TheListTurnsToTheCurrentPageHalfASecondAfterOpening) {
    DroneRun r;
    r.gm.roomPosition = Room::Kitchen;
    r.Open();
    r.run.world.Frames(1); // the first start
    EXPECT_TRUE(r.map->isStart);
    EXPECT_EQ(r.snap->CurrentPage(), 0);
    // The left arrow is hidden on the first page and the right one on the last; page 4 shows both.
    EXPECT_FALSE(r.map->Left->ActiveSelf());
    // 0.5 s after the first start.
    r.run.world.Advance(0.5 - TestWorld::kFrame);
    // One frame before the half second is up the list must still be on its first page, so a turn
    // made too early fails here.
    EXPECT_EQ(r.snap->CurrentPage(), 0);
    r.run.world.Frames(1);
    EXPECT_EQ(r.snap->CurrentPage(), 4);
    EXPECT_TRUE(r.map->Left->ActiveSelf());
    EXPECT_TRUE(r.map->Right->ActiveSelf());

    // Later openings turn from the refresh; a place on no page leaves the list where it is.
    r.Close();
    r.gm.roomPosition = Room::LightHouse;
    r.Open();
    // Counted from Open itself. The first opening above needed one frame for the start before its
    // half second began.
    r.run.world.Advance(0.5 - TestWorld::kFrame);
    EXPECT_EQ(r.snap->CurrentPage(), 4);
    r.run.world.Frames(1);
    EXPECT_EQ(r.snap->CurrentPage(), 6);
    // The page number changes with the turn, while the arrow gets two more frames before it is
    // checked.
    r.run.world.Frames(2);
    EXPECT_FALSE(r.map->Right->ActiveSelf());
    r.Close();
    r.gm.roomPosition = Room::sea;
    r.Open();
    // Twice the usual delay, so a turn that came late would still be seen.
    r.run.world.Advance(1);
    EXPECT_EQ(r.snap->CurrentPage(), 6);
}

TEST(DroneMap, OpeningGlitchesAndAppears) {
    DroneRun r;
    r.Open();
    auto* glitch = r.run.scene.camera->GetComponent<GlitchEffect>();
    // Stops the test here if the opening added no glitch, because the next lines dereference the
    // pointer.
    ASSERT_NE(glitch, nullptr);
    EXPECT_EQ(glitch->style, 2);
    EXPECT_FLOAT_EQ(glitch->duration, 1.5f);
    EXPECT_EQ(r.map->animManager->State(), AppearState::Appearing);
    r.run.world.Advance(0.5);
    r.map->DisableAnimStart();
    EXPECT_EQ(r.map->animManager->State(), AppearState::Disappearing);
}

TEST(DroneMap, TheTutorialOverlayShowsOnTheFirstOpeningOnly) {
    DroneRun r;
    SaveStore& store = r.run.Store();
    // A key already in the store would make this a later opening, and the overlay would stay
    // hidden.
    ASSERT_FALSE(store.KeyExists("D_tutorial"));
    r.Open();
    EXPECT_TRUE(r.map->tutorial->ActiveSelf());
    // The key is written on opening, not on closing, so the next opening already finds it.
    EXPECT_EQ(store.TryGetBool("D_tutorial"), true);
    r.Close();
    r.Open();
    EXPECT_FALSE(r.map->tutorial->ActiveSelf());
}

TEST(DroneMap, TheFirstCloseAtStageOneEndsTheTutorialAndStartsTheOldMansClock) {
    DroneRun r;
    UIManager& ui = *r.run.scene.ui;
    // The close at stage one works on the drone button and its marker, so this test supplies both.
    ui.DroneUI = r.run.world.CreateObject("DroneButton");
    ui.DroneTutorial = r.run.world.CreateObject("DroneMarker");
    GameObject* oldman = r.run.world.CreateObject("OldMan");
    r.map->oldmanPrision = oldman->AddComponent<OldmanPrision>();
    r.gm.DroneTutorial = 1;
    r.Open();
    // Lets the panel go through its first start before it is closed.
    r.run.world.Frames(1);
    r.Close();
    // Moving on to 2, in memory and in the store, makes this happen once: a close at stage 2
    // changes nothing, as the next test shows.
    EXPECT_EQ(r.gm.DroneTutorial, 2);
    EXPECT_EQ(r.run.Store().TryGetInt("DroneTutorial"), 2);
    EXPECT_TRUE(ui.DroneUI->ActiveSelf());
    EXPECT_FALSE(ui.DroneTutorial->ActiveSelf());
    // His clock shows the timer 0.1 s later.
    EXPECT_FALSE(ui.TimeUI->ActiveSelf());
    r.run.world.Advance(0.1);
    EXPECT_TRUE(ui.TimeUI->ActiveSelf());
}

TEST(DroneMap, ClosingAtAnyOtherStageChangesNothing) {
    // The stages on either side of 1, the one at which a close has an effect.
    for (int stage : {0, 2}) {
        SCOPED_TRACE(stage);
        DroneRun r;
        GameObject* oldman = r.run.world.CreateObject("OldMan");
        r.map->oldmanPrision = oldman->AddComponent<OldmanPrision>();
        r.gm.DroneTutorial = stage;
        SaveStore& store = r.run.Store();
        // Compared with itself later, so the check does not depend on what a new store holds for
        // this key.
        const auto saved = store.TryGetInt("DroneTutorial");
        r.Open();
        r.Close();
        EXPECT_EQ(r.gm.DroneTutorial, stage);
        EXPECT_EQ(store.TryGetInt("DroneTutorial"), saved);
        // Five times the 0.1 s after which the old man's clock shows the timer, so a clock started
        // by mistake would be visible by now.
        r.run.world.Advance(0.5);
        EXPECT_FALSE(r.run.scene.ui->TimeUI->ActiveSelf());
    }
}

} // namespace
} // namespace vesk::testing
