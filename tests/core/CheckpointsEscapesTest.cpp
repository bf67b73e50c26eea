/*
 * Runs the escape checkpoints, ids 401 to 699, and checks where they land, what they store and
 * what they leave alone. An EscapeGame adds a larger dialogue database, numbered captions and a
 * recording factory manager to the common scene, after the start-up restore has run. Two story
 * branches leave checkpoint 45: 401, 402, 403, 404 and 501, 502, 699, 504, so the second does not
 * follow the order of the ids. Tests plant recognisable old values, enter a checkpoint and compare
 * the records, the conversation variables and the save store. The ship game, 505, has its own test
 * because it neither fades nor saves.
 */
#include "core/CheckpointTestScene.h"
#include "core/MirroredNames.h"
#include "core/Serializer.h"
#include "core/VisitedRooms.h"
#include "core/checkpoints/CheckpointTables.h"
#include "platform/engine/ClassBuilder.h"
#include "presentation/languageController.h"

#include <map>
#include <set>

namespace vesk {
namespace {

using namespace testing;
using checkpoints::CheckpointRow;
using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;
using Status = GameManager::GameStatus;
using Point = Ref<Transform> TestCodeManager::*;
using TCM = TestCodeManager;

// Stands in for the factory manager's controller: records where the rows send him.
class FactoryManagerStandIn : public Component {
    VESK_COMPONENT(FactoryManagerStandIn, Component)
public:
    // Registers the method under the name "SetPosition", so that a call made by name can reach
    // this component in place of the real controller.
    static void Bind(ClassBuilder& b) { b.Method("SetPosition", &FactoryManagerStandIn::SetPosition); }
    void SetPosition(bool isOn) { calls.push_back(isOn); }
    // One entry per call, in order, so a test can tell no call, one call and a repeated call
    // apart, as well as the value passed.
    std::vector<bool> calls;
};
VESK_DEFINE_COMPONENT(FactoryManagerStandIn, "FactoryManagerStandIn")

// The mirrored names plus the variables the escape rows write; "probe" shows a database reset.
std::string Database() {
    std::string quests, vars;
    // Puts a comma before an item unless the list is still empty, so two items become "a,b" with
    // no comma at either end, which JSON would reject.
    auto add = [](std::string& list, const std::string& item) { list += (list.empty() ? "" : ",") + item; };
    for (const std::string& q : kMirroredQuests) {
        // The raw string ends at the first parenthesis followed by a quote, so the quote just
        // before that parenthesis belongs to the JSON and opens the name. The next piece begins
        // with the quote that closes it.
        add(quests, R"({"name": ")" + q + R"(", "State": "unassigned"})");
    }
    // A copy, because three names are appended that the shared list should not gain. A name
    // already in that list would be declared twice.
    std::vector<std::string> ints = kMirroredInts;
    for (const char* v : {"probe", "engineerBrooch", "FactoryBrooch"}) {
        ints.emplace_back(v);
    }
    for (const std::string& v : ints) {
        add(vars, R"({"name": ")" + v + R"(", "type": "int", "initial": 0})");
    }
    for (const std::string& v : kMirroredBools) {
        add(vars, R"({"name": ")" + v + R"(", "type": "bool", "initial": false})");
    }
    return R"({"settings": {"defaultLanguage": "ko", "languages": ["ko"]}, "quests": [)" + quests +
           R"(], "variables": [)" + vars + "]}";
}

struct EscapeGame : CheckpointGame {
    explicit EscapeGame(const std::filesystem::path* dir = nullptr,
                        std::optional<int> savedIndex = kNoCheckpoint)
        : CheckpointGame(dir, savedIndex) {
        // Replaces the base scene's database only after the start-up frame, so what a restore
        // wrote into conversation variables belongs to the earlier one. The tests that look at
        // such variables enter their checkpoint after this point.
        EXPECT_TRUE(Dialogue().LoadDatabase({{"escapes.json", Database()}}, {false}).ok);
        language = world.CreateObject("Language")->AddComponent<languageController>();
        language->LanguageList.clear();
        for (int r = 0; r < 500; ++r) {
            language->LanguageList.push_back("row " + std::to_string(r));
        }
        GameObject* manager = world.CreateObject("FactoryManager");
        factoryManager = manager->AddComponent<FactoryManagerStandIn>();
        // Set after the start-up frame, so a restore at start-up runs without a factory manager
        // and the recorded calls come only from checkpoints the test enters itself.
        gm().FactoryManager = manager;
    }
    std::string Caption() const {
        GameObject* text = scene->ui->ScenesChangeView->FindChild("Image/Text");
        return text ? text->GetComponent<Text>()->text : std::string();
    }
    // Tells whether the save notice is showing at this moment, which is separate from saveInit,
    // the flag for a notice still waiting for the fade to end.
    bool Notice() const { return scene->ui->SaveUI->ActiveSelf(); }

    languageController* language = nullptr;
    FactoryManagerStandIn* factoryManager = nullptr;
};

std::vector<int> WithPart3(const std::vector<int>& more) {
    // The set removes duplicates and sorts, so callers may list rooms in any order: adding 21, 22,
    // 20, 24 gives 20, 21, 22, 24 between 18 and 54. The result can then be compared directly with
    // rooms collected in ascending order.
    std::set<int> s = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 54};
    s.insert(more.begin(), more.end());
    // The braces choose the vector's iterator-range constructor, since a set iterator cannot be
    // converted to an int element.
    return {s.begin(), s.end()};
}

struct Landing {
    int id;
    // Used by the restore test to build up a plausible earlier state. 401 and 501 share 45 because
    // the branches part there, and 504 names 699, although its id is lower.
    int before; // the checkpoint before it in the story
    Room room;
    Caption caption;
    Point spawn;
    std::vector<int> visited;
    // The landing test reads this without checking it, so a new row must give a value even though
    // the type allows none.
    std::optional<bool> managerAtStart; // where the fade puts the factory manager
};

const std::vector<Landing>& Landings() {
    static const std::vector<Landing> table = {
        {401, 45, Room::mainfactoryroom, Caption::mainfactoryroom, &TCM::EngineerRoomPos,
         WithPart3({21, 22, 20, 24}), true},
        {402, 401, Room::mainfactoryroom, Caption::mainfactoryroom, &TCM::EngineerRoomPos, WithPart3({}),
         true},
        {403, 402, Room::mainfactoryroom, Caption::mainfactoryroom, &TCM::EngineerRoomPos, WithPart3({}),
         true},
        {404, 403, Room::restroom, Caption::restroom, &TCM::RestroomPos, WithPart3({}), true},
        {501, 45, Room::mainfactoryroom, Caption::mainfactoryroom, &TCM::EngineerRoomPos,
         WithPart3({21, 22, 20, 24}), true},
        {502, 501, Room::mainfactoryroom, Caption::mainfactoryroom, &TCM::EngineerRoomPos,
         WithPart3({21, 22, 20, 24, 26}), false},
        {504, 699, Room::submarineroom, Caption::submarineroom, &TCM::SubMarinePos, WithPart3({}), false},
        {699, 502, Room::mainfactoryroom, Caption::mainfactoryroom, &TCM::EngineerRoomPos,
         WithPart3({21, 22, 20, 24, 26}), false},
    };
    return table;
}

TEST(CheckpointsEscapes, EveryRowIsThereAndLandsWhereItsIdSays) {
    const auto& rows = checkpoints::EscapeCheckpoints();
    std::vector<int> ids;
    for (const CheckpointRow& row : rows) {
        ids.push_back(row.id);
    }
    // Compares the complete list in its order, so a missing, additional or moved row fails here.
    // It includes 505, which the landing table leaves out.
    EXPECT_EQ(ids, (std::vector<int>{401, 402, 403, 404, 501, 502, 504, 505, 699}));
    for (const Landing& c : Landings()) {
        SCOPED_TRACE(c.id);
        EscapeGame run;
        run.gm().roomPosition = Room::underWater;
        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(run.gm().GameIndex, c.id);
        EXPECT_EQ(run.gm().roomPosition, c.room);
        EXPECT_TRUE(run.scene->Fading());
        EXPECT_EQ(run.Caption(), run.language->GetSecenChangeText(c.caption));
        EXPECT_EQ(run.scene->ui->nextPos.Get(), (run.tcm().*c.spawn).Get());
        EXPECT_EQ(run.scene->ui->m_PartPosition, 4);
        EXPECT_EQ(Visited(run.gm()), c.visited);
        // Expects exactly one call with the fade's value. An extra call would fail even if it
        // carried the same value.
        EXPECT_EQ(run.factoryManager->calls, std::vector<bool>{*c.managerAtStart});
        EXPECT_EQ(run.Store().GetInt("GameIndex", -1), c.id);

        // Where the scene goes on in place, the factory manager stays where he is.
        EscapeGame inPlace;
        EnterCheckpoint(inPlace, c.id, false);
        EXPECT_TRUE(inPlace.factoryManager->calls.empty());
    }
}

// Puts the state in memory and the state in the save file side by side under readable keys, so a
// mismatch names the field. The conversation database is not part of it.
std::map<std::string, std::string> Capture(CheckpointGame& run) {
    GameManager& gm = run.gm();
    std::map<std::string, std::string> s = {
        {"room", std::to_string(static_cast<int>(gm.roomPosition))},
        {"index", std::to_string(gm.GameIndex)},
        {"quests", Serializer::ObjectToStringSerialize(gm.veskData)},
        {"data", Serializer::ObjectToStringSerialize(gm.data)},
    };
    SaveStore& file = run.Store();
    for (const char* key : {"veskData", "MemoryData"}) {
        s[std::string("file ") + key] = file.GetString(key);
    }
    for (const char* key : {"GameIndex", "RoomPos", "DroneTutorial", "BagTutorial", "QuestTutorial"}) {
        // The default of -100 marks a key that was never written, so that it cannot be confused
        // with a stored 0.
        s[std::string("file ") + key] = std::to_string(file.GetInt(key, -100));
    }
    std::string rooms;
    for (int r : file.GetIntList("RoomCome")) {
        rooms += std::to_string(r);
    }
    s["file RoomCome"] = rooms;
    return s;
}

// Reached from the checkpoint before it in the story, saved, restored at the next start: the
// same state.
TEST(CheckpointsEscapes, RestoringACheckpointFromItsSaveGivesBackTheSameState) {
    for (const Landing& c : Landings()) {
        SCOPED_TRACE(c.id);
        TempDataDir dir;
        std::map<std::string, std::string> entered;
        {
            // Starts from an empty directory, so the start-up restore first runs checkpoint 0. The
            // preceding checkpoint and the tested one are then entered on top, which gives values
            // that the tested row merely keeps a chance to be compared as well.
            EscapeGame first(&dir.path, std::nullopt);
            EnterCheckpoint(first, c.before, true);
            EnterCheckpoint(first, c.id, true);
            first.world.Frames(1);
            entered = Capture(first);
        }
        // Guards against an empty comparison: if the checkpoint had not been entered, both runs
        // could agree on the wrong state.
        EXPECT_EQ(entered["index"], std::to_string(c.id));
        EscapeGame second(&dir.path, std::nullopt);
        second.world.Frames(1);
        std::map<std::string, std::string> restored = Capture(second);
        for (const auto& [key, value] : entered) {
            EXPECT_EQ(restored[key], value) << key;
        }
    }
}

TEST(CheckpointsEscapes, EachRowStoresItsBranchAndProgress) {
    struct Case {
        int id;
        int branch; // Data::isEscapeShip
        int escapeNumber;
        const char* factoryEscape;
        const char* getPill;
        const char* selectMember;
        const char* drug;
        const char* seaEscape;
        int factoryPill, member, recipe, sleepingPill, submarineKey;
    };
    // This text and the number 9 mark old values. Where a case below repeats them, the row must
    // not touch the field; any other value must have been written. For 402 the branch stays 9,
    // while the escape number goes from 9 to 0.
    const char* kept = "kept";
    const Case cases[] = {
        {401, 1, 9, "active", kept, kept, kept, kept, 0, 0, 0, 0, 0},
        {402, 9, 0, "success", "active", kept, kept, kept, 0, 0, 0, 0, 9},
        {403, 1, 0, "success", "success", "active", kept, kept, 1, 0, 1, 0, 9},
        {404, 1, 0, "success", "success", "success", "active", kept, 1, 2, 1, 0, 9},
        {501, 2, 0, kept, kept, kept, kept, "active", 9, 9, 9, 9, 0},
        {502, 9, 1, kept, kept, kept, kept, "active", 9, 9, 9, 9, 0},
        {699, 9, 2, kept, kept, kept, kept, "active", 9, 9, 9, 9, 9},
        {504, 9, 5, kept, kept, kept, kept, "success", 9, 9, 9, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EscapeGame run;
        VeskData& v = run.gm().veskData;
        GameManagerData& d = run.gm().data;
        // The assignments run from right to left, so all five quests receive the marker before the
        // checkpoint is entered.
        v.FactoryEscapeQuest = v.FactoryGetPill = v.FactorySelectMemeber = v.FactoryDrug =
            v.StartEscapeQuest = kept;
        v.deliveryManQuest = v.FactoryManagerQuest = v.FactorydoctorQuest = v.EngineerComputerQuest = kept;
        v.EscapeNumber = 9;
        d.isEscapeShip = d.FactoryPill = d.isChoiceMember = d.PillRecipe = d.sleepingpill = d.SubmarinKey = 9;
        d.engineerBrooch = 0;
        // Planted as the opposite of what is expected afterwards, like the engineer's brooch set
        // to 0 above, so that leaving either unchanged would fail.
        d.RingerGameSuccess = true;
        run.Dialogue().SetVariable("probe", 7);
        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(d.isEscapeShip, c.branch);
        EXPECT_EQ(v.EscapeNumber, c.escapeNumber);
        EXPECT_EQ(v.FactoryEscapeQuest, c.factoryEscape);
        EXPECT_EQ(v.FactoryGetPill, c.getPill);
        EXPECT_EQ(v.FactorySelectMemeber, c.selectMember);
        EXPECT_EQ(v.FactoryDrug, c.drug);
        EXPECT_EQ(v.StartEscapeQuest, c.seaEscape);
        EXPECT_EQ(d.FactoryPill, c.factoryPill);
        EXPECT_EQ(d.isChoiceMember, c.member);
        EXPECT_EQ(d.PillRecipe, c.recipe);
        EXPECT_EQ(d.sleepingpill, c.sleepingPill);
        EXPECT_EQ(d.SubmarinKey, c.submarineKey);
        // What every escape re-applies.
        for (const std::string* q :
             {&v.deliveryManQuest, &v.FactoryManagerQuest, &v.FactorydoctorQuest, &v.EngineerComputerQuest}) {
            EXPECT_EQ(*q, "success");
        }
        EXPECT_FALSE(d.RingerGameSuccess);
        EXPECT_EQ(d.FactoryBrooch, 1);
        EXPECT_EQ(d.engineerBrooch, 1);
        // Written after the database reset, so it survives it.
        EXPECT_EQ(run.Dialogue().GetVariableInt("probe"), 0);
        EXPECT_EQ(run.Dialogue().GetVariableInt("engineerBrooch"), 1);
        // The reset put this variable back to 0, so the 9 expected for 401 must have been copied
        // again from the kept record.
        EXPECT_EQ(run.Dialogue().GetVariableInt("EscapeNumber"), c.escapeNumber);
    }
}

// The farm friend's setter stores the opposite coding; the checkpoint the talk leads to corrects it.
TEST(CheckpointsEscapes, TheFarmFriendsAnswerEndsStoredTheWayTheRestOfTheGameReadsIt) {
    struct Case {
        int setterValue;
        int id; // what the end of the talk enters
        int stored;
    };
    // The talk's 1 leads to 501, which must store 2, and its 2 leads to 401, which must store 1.
    // The planted value is thus always the wrong one for the branch entered.
    for (Case c : {Case{1, 501, 2}, Case{2, 401, 1}}) {
        SCOPED_TRACE(c.id);
        TempDataDir dir;
        EscapeGame run(&dir.path, kNoCheckpoint);
        run.gm().data.isEscapeShip = c.setterValue;
        // Saves the opposite value first, so the file check at the end proves that the checkpoint
        // replaced it on disk and not only in memory.
        run.gm().SaveNormalData();
        EnterCheckpoint(run, c.id, false);
        EXPECT_EQ(run.gm().data.isEscapeShip, c.stored);
        EXPECT_TRUE(run.Notice());
        run.world.Frames(1);
        std::optional<GameManagerData> saved =
            Serializer::DeserializeData(run.Store().GetString("MemoryData"));
        // Stops here if the stored text could not be read back, because the next line uses the
        // result without checking it.
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->isEscapeShip, c.stored);
    }
}

// Outside reset mode the carried things and the sub-quest step stay; a fresh record starts the
// anchor room with nothing and the submarine room with the key and the emergency lever found.
TEST(CheckpointsEscapes, TheAnchorAndSubmarineRowsSeedOnlyAFreshRecord) {
    struct Case {
        int id;
        bool resetMode;
        int subQuest, juice, pill, submarineKey;
        bool emergency;
    };
    // In the rows without reset mode the planted 3 and 4 come back unchanged. In reset mode 699
    // starts from zeros, while 504 gets sub-quest step 5 and one key.
    const Case cases[] = {
        {699, false, 3, 4, 4, 4, true},
        {699, true, 0, 0, 0, 0, false},
        {504, false, 3, 4, 4, 4, false},
        {504, true, 5, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.resetMode ? " in reset mode" : ""));
        EscapeGame run;
        VeskData& v = run.gm().veskData;
        GameManagerData& d = run.gm().data;
        v.EscapeSubQuestNumber = 3;
        // Planted as the opposite of what reset mode gives: true for 699, which a fresh record
        // turns off, and false for 504, which a fresh record turns on. Both keeping and writing
        // are therefore visible.
        v.isEnableEmergency = c.id == 699;
        d.Juice = d.FactoryPill = d.sleepingpill = d.slpeepingJuice = d.PillRecipe = d.isChoiceMember = 4;
        d.SubmarinKey = 4;
        run.tcm().isResetQuestData = c.resetMode;
        EnterCheckpoint(run, c.id, false);
        EXPECT_EQ(v.EscapeSubQuestNumber, c.subQuest);
        EXPECT_EQ(run.Dialogue().GetVariableInt("EscapeSubQuestNumber"), c.subQuest);
        EXPECT_EQ(v.isEnableEmergency, c.emergency);
        EXPECT_EQ(d.Juice, c.juice);
        EXPECT_EQ(d.slpeepingJuice, c.juice);
        // One column covers four fields, since the two pill counts, the recipe and the chosen
        // member are kept or cleared together.
        EXPECT_EQ(d.FactoryPill, c.pill);
        EXPECT_EQ(d.sleepingpill, c.pill);
        EXPECT_EQ(d.PillRecipe, c.pill);
        EXPECT_EQ(d.isChoiceMember, c.pill);
        EXPECT_EQ(d.SubmarinKey, c.submarineKey);
    }
}

TEST(CheckpointsEscapes, TheSubmarineRoomLocksInputAfterItsSaveAndMovesOnlyWithAFade) {
    for (bool bInit : {true, false}) {
        SCOPED_TRACE(bInit ? "with a fade" : "from the anchor room's talk");
        EscapeGame run;
        // With a fade the room must change from this one to the submarine room. Without it, both
        // the memory and the save must still name the anchor room.
        run.gm().roomPosition = Room::anchoroom;
        run.gm().gameStatus = Status::CONVERSATION;
        Transform& player = run.gm().Player->transform();
        player.localPosition = {-7, 0, 0};
        run.tcm().EscapeQuestComplete(bInit);
        EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
        const Room room = bInit ? Room::submarineroom : Room::anchoroom;
        EXPECT_EQ(run.gm().roomPosition, room);
        EXPECT_EQ(run.Store().GetInt("RoomPos", -1), static_cast<int>(room));
        EXPECT_EQ(run.scene->Fading(), bInit);
        EXPECT_EQ(run.gm().saveInit, bInit);
        if (!bInit) {
            run.world.Advance(4);
            // The player has no parent, so the world position equals the local one set above.
            // Checking after the advance also catches a move that a late fade would make.
            EXPECT_EQ(player.position(), (Vector3{-7, 0, 0}));
        }
    }
}

// The milestone every escape re-applies announces itself at once, before the fade's own notice.
TEST(CheckpointsEscapes, TheReappliedBroochShowsTheNoticeAtOnceAndTheFadeKeepsItsOwn) {
    for (int id : {401, 404, 501, 699}) {
        SCOPED_TRACE(id);
        EscapeGame run;
        run.scene->ui->bInitload = true; // not the start-up's fade
        EnterCheckpoint(run, id, true);
        EXPECT_TRUE(run.Notice());
        EXPECT_TRUE(run.gm().saveInit);
        // Hides the first notice so that the next check can only be met by a second one, shown
        // when the fade ends. saveInit being still true above means that the first had not used it
        // up.
        run.scene->ui->SaveUI->SetActive(false);
        run.world.Advance(4);
        EXPECT_TRUE(run.Notice());
    }
}

TEST(CheckpointsEscapes, TheShipGameSetsThePresetsTheSeaAndTheIdOnly) {
    {
        // Entered by the anchor room's view change, with its own fade already running.
        EscapeGame run;
        run.tcm().isResetQuestData = true;
        run.gm().veskData.StartEscapeQuest = "success";
        run.gm().gameStatus = Status::DO_FORCE;
        run.Dialogue().SetVariable("probe", 7);
        // Puts 504 in the save file, so that the index in memory moving to 505 while the stored
        // one stays shows that ShipGameStart did not save.
        run.gm().GameIndex = 504;
        run.gm().SaveData();
        // Drops what was recorded before, so that the list read below holds only the calls made by
        // ShipGameStart.
        run.tcm().placeholderCalls.clear();
        run.tcm().ShipGameStart();
        EXPECT_EQ(run.gm().GameIndex, 505);
        EXPECT_EQ(run.gm().roomPosition, Room::sea);
        std::vector<std::string> presets;
        for (const std::string& call : run.tcm().placeholderCalls) {
            // Other recorded calls are ignored, but the order of the presets is kept and matters:
            // Part 1, then 2, then 3.
            if (call.starts_with("SetPart")) {
                presets.push_back(call);
            }
        }
        EXPECT_EQ(presets, (std::vector<std::string>{"SetPart1", "SetPart2", "SetPart3"}));
        EXPECT_EQ(run.gm().veskData.StartEscapeQuest, "success") << "no fresh record, even in reset mode";
        EXPECT_EQ(run.Dialogue().GetVariableInt("probe"), 7) << "no database reset";
        EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
        EXPECT_FALSE(run.scene->Fading());
        EXPECT_EQ(run.Store().GetInt("GameIndex", -1), 504) << "no save of its own";
    }
    {
        // A game saved at the ship game restores without a fade and without writing its keys.
        TempDataDir dir;
        {
            EscapeGame saver(&dir.path, kNoCheckpoint);
            saver.gm().GameIndex = 505;
            // Deliberately not the room the ship game sets. After the restore the memory must say
            // sea while the file still says submarine room, which shows that the restore wrote
            // nothing back.
            saver.gm().roomPosition = Room::submarineroom;
            saver.gm().SaveData();
            saver.world.Frames(1);
        }
        // Needs nullopt so that the saved 505 is what the start-up restore finds; the scope above
        // has already closed the game that wrote it.
        EscapeGame run(&dir.path, std::nullopt);
        EXPECT_EQ(run.gm().GameIndex, 505);
        EXPECT_EQ(run.gm().roomPosition, Room::sea);
        EXPECT_FALSE(run.scene->Fading());
        EXPECT_FALSE(run.gm().saveInit);
        EXPECT_EQ(run.Store().GetInt("RoomPos", -1), static_cast<int>(Room::submarineroom));
        EXPECT_EQ(run.gm().data.FarmPass, 1) << "the Part 3 preset ran";
    }
}

} // namespace
} // namespace vesk
