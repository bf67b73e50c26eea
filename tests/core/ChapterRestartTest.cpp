/*
 * Drives the restart panel of a game and checks that choosing an entry takes the game back to that
 * entry's checkpoint, whatever was played before. RestartGame builds the world, PlayThrough
 * dirties it, and Restart shows the panel, picks an entry and confirms. ProgressOf reduces the
 * game to comparable values, which ExpectSame checks against a fresh game put through the same
 * restart. NewGameStart changes and saves the state at once, while the scene reload follows on the
 * next frame, so checks on the old managers must come before it.
 */
#include "chapters/early/FactoryManagerController.h"
#include "core/CheckpointTestScene.h"
#include "core/NewStoryPanel.h"
#include "core/Serializer.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/render/Renderers.h"
#include "presentation/languageController.h"
#include "world/PlayerController.h"

#include <algorithm>

namespace vesk::testing {
namespace {

using Status = GameManager::GameStatus;
using Room = GameManager::RoomPosition;

// Stands in for the journey-map node of an entry: counts its reveals.
class NodeProbe : public Component {
    VESK_COMPONENT(NodeProbe, Component)
public:
    static void Bind(ClassBuilder& b) { b.Method("SetView", &NodeProbe::SetView); }
    void SetView(bool isClear) {
        ++views;
        // Once true it stays true, so a single reveal with isClear set is still visible after
        // later ones with false.
        cleared = cleared || isClear;
    }
    int views = 0;
    bool cleared = false;
};
VESK_DEFINE_COMPONENT(NodeProbe, "NodeProbe")

// The checkpoint scene plus the restart panel with seven entries, a language table whose row r
// reads "row r", the player's sprite and controller and the factory manager. The main scene is
// registered so that the restart's reload rebuilds it from the save file.
struct RestartGame : CheckpointGame {
    NewStoryPanel* panel = nullptr;
    Text* heading = nullptr;
    Text* title = nullptr;
    GameObject* confirm = nullptr;
    GameObject* panelParent = nullptr;
    std::vector<NodeProbe*> nodes;

    explicit RestartGame(int entries = 7) : CheckpointGame(nullptr, kNoCheckpoint) {
        // The reload builds a new scene into the same `scene` member, so references taken from
        // gm() or tcm() before it must not be used afterwards.
        world.RegisterScene("Vesk", [this](World& w) { scene.emplace(w); });
        auto* language = world.CreateObject("Language")->AddComponent<languageController>();
        // Emptied first so that index r really holds "row r"; 500 rows reach past 402, the highest
        // title row in kEntries.
        language->LanguageList.clear();
        for (int r = 0; r < 500; ++r) {
            language->LanguageList.push_back("row " + std::to_string(r));
        }
        gm().Player->AddComponent<SpriteRenderer>()->color = Color{1, 0, 0, 0.2f};
        gm().playerController = gm().Player->AddComponent<PlayerController>();
        GameObject* factoryManager = world.CreateObject("FactoryManager");
        factoryManager->AddComponent<FactoryManagerController>();
        gm().FactoryManager = factoryManager;
        scene->ui->Block = world.CreateObject("Block");
        scene->ui->Block->SetActive(false);
        scene->ui->ReviewPanel = world.CreateObject("ReviewPanel");
        scene->ui->ReviewPanel->SetActive(false);

        panelParent = CreateUiObject(world, "Panels");
        GameObject* view = CreateUiObject(world, "NewStory", panelParent);
        // Created after the panel, so the panel is not the last child until showing it moves it
        // there.
        CreateUiObject(world, "Sibling", panelParent);
        // Hidden before the component is added: showing the panel starts its work, and that must
        // wait until the texts, the confirm object and the entries below are assigned.
        view->SetActive(false);
        panel = view->AddComponent<NewStoryPanel>();
        heading = CreateUiObject(world, "Heading", view)->AddComponent<Text>();
        heading->color = Color::white();
        title = CreateUiObject(world, "Title", view)->AddComponent<Text>();
        confirm = CreateUiObject(world, "Confirm", view);
        confirm->SetActive(false);
        panel->NewStoryText = heading;
        panel->NewStory_PanelText = title;
        panel->NewStoryConfrimPanel = confirm;
        for (int i = 0; i < entries; ++i) {
            GameObject* entry = CreateUiObject(world, "Entry" + std::to_string(i), view);
            nodes.push_back(entry->AddComponent<NodeProbe>());
            panel->NewStoryPart.emplace_back(entry);
        }
        world.Frames(1);
    }

    FactoryManagerController& factoryManager() {
        return *gm().FactoryManager->GetComponent<FactoryManagerController>();
    }

    // A late play-through: every item, room and first-time mark, an ending, cards, settings and a
    // hint unlocked, a dirty quest record and conversation database, mid-scene flags.
    void PlayThrough() {
        GameManager& g = gm();
        std::fill(g.QuestCoinList.begin(), g.QuestCoinList.end(), 1);
        std::fill(g.RoomCome.begin(), g.RoomCome.end(), 1);
        g.MemoryCardTutorial = g.DroneTutorial = g.BagTutorial = 1;
        g.veskData.Part5_1EventCount = 4;
        g.veskData.Part5_2EventCount = 3;
        g.veskData.strManagerQuset = "success";
        g.veskData.steelManDrinkCount = 3;
        GameManager::Data& d = g.data;
        for (int* item :
             {&d.spoon,         &d.stringline,     &d.Brokenparts,  &d.Letter,     &d.ChurchPass,
              &d.FarmPass,      &d.Lamptownbrooch, &d.wateringCan,  &d.Map,        &d.Accesscard,
              &d.FactoryBrooch, &d.engineerBrooch, &d.sleepingpill, &d.Juice,      &d.slpeepingJuice,
              &d.SubmarinKey,   &d.FulltimeFamer,  &d.FactoryPill,  &d.PillRecipe, &d.Drug,
              &d.isEscapeShip,  &d.isChoiceMember}) {
            *item = 1;
        }
        d.DroneBook = 2;
        d.isShootPoolGuard = d.isDeadGateKeeper = d.isBindGateKeeper = true;
        d.EndingList[3] = 1;
        d.memoryCard_2 = 1;
        d.EndingCard_4 = 1;
        d.BGM = false;
        d.language = 2;
        d.RingerGameSuccess = true;
        g.HintEnalbeList[5] = true;
        g.gameStatus = Status::CONVERSATION;
        // No entry leads to 720, so a later match with an entry's checkpoint can come only from
        // the restart.
        g.GameIndex = 720;
        g.roomPosition = Room::hallway_4;
        g.playerController->isFollowAnchor = true;
        factoryManager().isStartMove = true;
        // Reads 7 until the conversation database is reset, and 0 after that.
        Dialogue().SetVariable("probe", 7);
    }

    // The order matters: the panel must be shown, SetNewStory records the entry in SelectIndex,
    // and NewGameStart acts on that choice. No frame runs here, so the caller sees the state
    // before the scene reload.
    void Restart(int entry) {
        panel->gameObject().SetActive(true);
        panel->SetNewStory(entry);
        panel->NewGameStart();
    }
};

// The progress a restart must rebuild the same way whatever came before it.
struct Progress {
    std::string record;
    std::string data;
    std::vector<int> rooms;
    std::vector<int> marks;
    int memoryCardTutorial = 0, droneTutorial = 0, bagTutorial = 0, gameIndex = 0;
    Room room = Room::port;
    Status status = Status::NOTING;
    bool operator==(const Progress&) const = default;
};

// Items an entry leaves as they were: what the player holds by then in any play-through.
enum class Kept { Nothing, PartOneItems, PartTwoItems };

// What a restart keeps is copied over from `kept`, so that the rest can be compared.
Progress ProgressOf(const GameManager& g, const GameManager::Data& kept, Kept items) {
    // A copy, so the running game keeps its own values. Overwriting the kept fields with the same
    // `kept` in both games makes them equal: PlayThrough sets language to 2, yet both results
    // carry kept.language.
    GameManager::Data d = g.data;
    d.EndingList = kept.EndingList;
    d.memoryCard_2 = kept.memoryCard_2;
    d.EndingCard_4 = kept.EndingCard_4;
    d.BGM = kept.BGM;
    d.language = kept.language;
    d.RingerGameSuccess = kept.RingerGameSuccess;
    // The levels add up: PartTwoItems takes these three out of the comparison and also the letter
    // and brooch below, five items in all.
    if (items != Kept::Nothing) {
        d.spoon = kept.spoon;
        d.stringline = kept.stringline;
        d.Brokenparts = kept.Brokenparts;
    }
    if (items == Kept::PartTwoItems) {
        d.Letter = kept.Letter;
        d.Lamptownbrooch = kept.Lamptownbrooch;
    }
    // The values must follow the order in which Progress declares its members: the neighbouring
    // ints, lists and strings would swap without a compile error.
    return {Serializer::ObjectToStringSerialize(g.veskData),
            Serializer::ObjectToStringSerialize(d),
            g.RoomCome,
            g.QuestCoinList,
            g.MemoryCardTutorial,
            g.DroneTutorial,
            g.BagTutorial,
            g.GameIndex,
            g.roomPosition,
            g.gameStatus};
}

void ExpectSame(const Progress& got, const Progress& want) {
    EXPECT_EQ(got.record, want.record);
    EXPECT_EQ(got.data, want.data);
    EXPECT_EQ(got.rooms, want.rooms);
    EXPECT_EQ(got.marks, want.marks);
    EXPECT_EQ(got.memoryCardTutorial, want.memoryCardTutorial);
    EXPECT_EQ(got.droneTutorial, want.droneTutorial);
    EXPECT_EQ(got.bagTutorial, want.bagTutorial);
    EXPECT_EQ(got.gameIndex, want.gameIndex);
    EXPECT_EQ(got.room, want.room);
    EXPECT_EQ(got.status, want.status);
}

struct EntryCase {
    int entry;
    int checkpoint;
    int titleRow;
    Kept items;
};

// Titles run from row 397 by entry, so entry 4 shows 401; entries 5 and 6 share both row 402 and
// checkpoint 501.
constexpr EntryCase kEntries[] = {
    {0, 0, 397, Kept::Nothing},        {1, 2, 398, Kept::Nothing},       {2, 11, 399, Kept::PartOneItems},
    {3, 25, 400, Kept::PartTwoItems},  {4, 34, 401, Kept::PartTwoItems}, {5, 501, 402, Kept::PartTwoItems},
    {6, 501, 402, Kept::PartTwoItems},
};

// Restarts each entry twice, in a fresh game and after PlayThrough, and wants the same progress
// from both. Values earned earlier are checked apart, because ProgressOf hides them from the
// comparison.
TEST(ChapterRestartTest, EveryEntryRebuildsItsChapterFromAnyPlayThroughAndKeepsTheEarnedThings) {
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE("entry " + std::to_string(c.entry));
        // One game at a time: the managers are scene singletons.
        const GameManager::Data normal;
        Progress expected;
        {
            RestartGame fresh;
            fresh.Restart(c.entry);
            expected = ProgressOf(fresh.gm(), normal, c.items);
        }

        RestartGame played;
        played.PlayThrough();
        // A copy from before the restart; a reference would follow the restart's own changes and
        // the checks against it would prove nothing.
        const GameManager::Data before = played.gm().data;
        played.panel->gameObject().SetActive(true);
        played.panel->SetNewStory(c.entry);
        EXPECT_EQ(played.title->text, "row " + std::to_string(c.titleRow));
        EXPECT_TRUE(played.confirm->ActiveSelf());
        EXPECT_EQ(played.panel->SelectIndex, c.entry);
        played.panel->NewGameStart();

        GameManager& g = played.gm();
        EXPECT_EQ(g.GameIndex, c.checkpoint);
        EXPECT_TRUE(played.tcm().isResetQuestData);
        EXPECT_FALSE(played.panel->gameObject().ActiveSelf());
        ExpectSame(ProgressOf(g, normal, c.items), expected);
        // Kept across the restart.
        EXPECT_EQ(g.data.EndingList, before.EndingList);
        EXPECT_EQ(g.data.memoryCard_2, 1);
        EXPECT_EQ(g.data.EndingCard_4, 1);
        EXPECT_FALSE(g.data.BGM);
        EXPECT_EQ(g.data.language, 2);
        EXPECT_TRUE(g.HintEnalbeList[5]);
        // Reset.
        EXPECT_EQ(g.data.DroneBook, 0);
        EXPECT_FALSE(g.data.isShootPoolGuard || g.data.isDeadGateKeeper || g.data.isBindGateKeeper);
        EXPECT_FALSE(g.playerController->isFollowAnchor);
        EXPECT_FALSE(played.factoryManager().isStartMove);
        EXPECT_EQ(played.Dialogue().GetVariableInt("probe"), 0);
        EXPECT_EQ(g.RoomCome[static_cast<size_t>(Room::hallway_4)], 0);
        // Saved as it stands.
        SaveStore& store = played.Store();
        EXPECT_EQ(store.TryGetInt("GameIndex"), c.checkpoint);
        EXPECT_EQ(store.TryGetIntList("RoomCome"), g.RoomCome);
        EXPECT_EQ(store.TryGetIntList("QuestCoinList"), g.QuestCoinList);
        EXPECT_EQ(store.GetString("veskData"), Serializer::ObjectToStringSerialize(g.veskData));
        EXPECT_EQ(store.GetString("MemoryData"), Serializer::ObjectToStringSerialize(g.data));

        // The reload restores the chosen checkpoint through the start-up, outside reset mode.
        played.world.CreateObject("OldSceneMarker");
        played.world.Frames(1);
        ASSERT_EQ(played.world.FindObject("OldSceneMarker", true), nullptr);
        played.world.Frames(1);
        // Asks for the manager again, since g refers to the one from before the reload.
        EXPECT_EQ(played.gm().GameIndex, c.checkpoint);
        EXPECT_FALSE(played.tcm().isResetQuestData);
        EXPECT_EQ(played.gm().data.EndingList, before.EndingList);
        EXPECT_TRUE(played.scene->Fading());
    }
}

// Checks fixed values, because the comparison of two restarts above would also pass if an entry's
// table gave both games the same wrong item.
TEST(ChapterRestartTest, EntryTablesPrepareTutorialsRoomsAndItemsBeforeTheCheckpoint) {
    // The prologue takes back even the letter; Part 3 hands the passes back; Part 4 the map and card.
    {
        RestartGame prologue;
        prologue.PlayThrough();
        prologue.Restart(0);
        EXPECT_EQ(prologue.gm().data.Letter, 0);
        EXPECT_EQ(prologue.gm().data.Lamptownbrooch, 0);
        EXPECT_EQ(prologue.gm().data.isEscapeShip, 0);
    }
    {
        RestartGame part3;
        part3.PlayThrough();
        // PlayThrough had set both to 1, so they are cleared here to show that the restart hands
        // them out.
        part3.gm().data.ChurchPass = part3.gm().data.FarmPass = 0;
        part3.Restart(3);
        EXPECT_EQ(part3.gm().data.ChurchPass, 1);
        EXPECT_EQ(part3.gm().data.FarmPass, 1);
        EXPECT_EQ(part3.gm().data.SubmarinKey, 0);
        for (Room room : {Room::ship, Room::lampTown, Room::steeldoor, Room::Chapel}) {
            EXPECT_EQ(part3.gm().RoomCome[static_cast<size_t>(room)], 1) << static_cast<int>(room);
        }
    }
    RestartGame part4;
    part4.Restart(4);
    EXPECT_EQ(part4.gm().data.Accesscard, 1);
    EXPECT_EQ(part4.gm().data.Map, 1);
    EXPECT_EQ(part4.gm().RoomCome[static_cast<size_t>(Room::FarmManagerRoom_H)], 1);
}

TEST(ChapterRestartTest, UnknownEntryAndFirstShowingRestartNothing) {
    RestartGame run;
    run.PlayThrough();
    run.gm().GameIndex = 720;
    // Showing the panel for the first time makes no choice by itself.
    run.panel->gameObject().SetActive(true);
    run.world.Frames(2);
    EXPECT_EQ(run.gm().GameIndex, 720);
    EXPECT_EQ(run.Store().TryGetInt("GameIndex"), kNoCheckpoint);

    // One below the range, the first index past the seven entries, and one far past it. The rounds
    // share a game, so each also shows that the one before changed nothing.
    for (int entry : {-1, 7, 40}) {
        run.world.CreateObject("SceneMarker");
        run.panel->SetNewStory(entry);
        run.panel->NewGameStart();
        run.world.Frames(1);
        EXPECT_NE(run.world.FindObject("SceneMarker", true), nullptr) << entry;
        EXPECT_EQ(run.gm().GameIndex, 720) << entry;
        EXPECT_EQ(run.gm().data.DroneBook, 2) << entry;
        EXPECT_EQ(run.Store().TryGetInt("GameIndex"), kNoCheckpoint) << entry;
    }
}

// At 60 frames a second, entries appear at 1 s and then every 0.3 s, or 18 frames: the first four
// come at frames 60, 78, 96 and 114. Frames 60, 78 and 114 are checked one frame early and on
// time.
TEST(ChapterRestartTest, RevealShowsEntriesInTurnAndFadesTheHeadingInToItsLimit) {
    RestartGame run;
    run.panel->gameObject().SetActive(true);
    EXPECT_TRUE(run.scene->ui->Block->ActiveSelf());
    // The constructor made the heading white, so zeros here show that the panel clears its alpha
    // and red before the fade.
    EXPECT_EQ(run.heading->color.a, 0.f);
    EXPECT_EQ(run.heading->color.r, 0.f);
    EXPECT_EQ(run.panel->transform().GetSiblingIndex(), run.panelParent->transform().childCount() - 1);
    auto shown = [&run] {
        return std::count_if(run.panel->NewStoryPart.begin(), run.panel->NewStoryPart.end(),
                             [](const Ref<GameObject>& e) { return e->ActiveSelf(); });
    };
    EXPECT_EQ(shown(), 0);

    run.world.Frames(59);
    EXPECT_EQ(shown(), 0);
    run.world.Frames(1); // 1 s
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(run.nodes[0]->views, 1);
    EXPECT_FALSE(run.nodes[0]->cleared);
    run.world.Frames(17);
    EXPECT_EQ(shown(), 1);
    run.world.Frames(1); // 1.3 s
    EXPECT_EQ(shown(), 2);
    run.world.Frames(35);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(run.heading->color.a, 0.f);
    run.world.Frames(1); // 1.9 s: the heading starts with the fourth entry
    EXPECT_EQ(shown(), 4);
    EXPECT_NEAR(run.heading->color.a, 0.01f, 1e-6f);
    // The heading gained 0.01 on frame 114. It is still below its limit 76 frames later and
    // reaches it on the 77th, past it by less than one such step.
    run.world.Frames(76);
    EXPECT_LT(run.heading->color.a, NewStoryPanel::kHeadingAlpha);
    run.world.Frames(1);
    const float last = run.heading->color.a;
    EXPECT_GE(last, NewStoryPanel::kHeadingAlpha);
    EXPECT_LT(last, NewStoryPanel::kHeadingAlpha + 0.01f);
    run.world.Advance(2);
    EXPECT_EQ(run.heading->color.a, last);
    EXPECT_EQ(shown(), 7);
    EXPECT_EQ(run.heading->color.r, 0.f);
}

TEST(ChapterRestartTest, PanelWithFewerThanThreeEntriesNeverFadesItsHeading) {
    RestartGame run(2);
    run.panel->gameObject().SetActive(true);
    run.world.Advance(5);
    EXPECT_EQ(run.heading->color.a, 0.f);
}

// The offer needs both an ending and no earlier review; the second and third cases each take away
// one of the two.
TEST(ChapterRestartTest, ShowingThePanelOffersTheReviewOnlyOncePerInstallation) {
    struct Case {
        bool isEnding;
        bool reviewedBefore;
        bool offered;
    };
    for (Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        RestartGame run;
        run.gm().isReview = c.reviewedBefore;
        run.panel->isEnding = c.isEnding;
        run.panel->gameObject().SetActive(true);
        EXPECT_EQ(run.scene->ui->ReviewPanel->ActiveSelf(), c.offered);
        // The stored mark is written by the offer itself: in the second case isReview is set on
        // the manager alone, and the store stays without it. A missing key counts as false.
        EXPECT_EQ(run.Store().TryGetBool("veskReview").value_or(false), c.offered);
    }
    RestartGame again;
    again.panel->gameObject().SetActive(true);
    // Closed by hand, so a second offer on the next showing would make it active again and fail
    // the check.
    again.scene->ui->ReviewPanel->SetActive(false);
    again.panel->gameObject().SetActive(false);
    again.panel->gameObject().SetActive(true);
    EXPECT_FALSE(again.scene->ui->ReviewPanel->ActiveSelf());
}

} // namespace
} // namespace vesk::testing
