/*
 * Loads the real language table through the game's managers and checks that the getters find the
 * right texts in it. One group of tests looks a row up by its key and compares it with what the
 * getter returns; another calls the getters over their whole index ranges in the seven languages
 * and looks for the fallback of a missing row. Both sides of a key comparison read the current
 * language, so a language is chosen before the lookups start.
 */
#include "PresentationScene.h"
#include "presentation/csvReader.h"

#include <gtest/gtest.h>

#include <optional>

namespace vesk::testing {
namespace {

using LC = languageController;
using Room = GameManager::RoomPosition;
using Scene = LC::SceneTextType;

// The game's data/Language.csv, read by the real managers.
struct LanguageData : ::testing::Test {
    // Declared before the scene, so that the scene, which is built on this world, is destroyed
    // first.
    TestWorld world;
    // Optional because it can be built only after SetUp has set the data folder.
    std::optional<PresentationScene> scene;
    LC* lc = nullptr;

    void SetUp() override {
        // Must come before the scene is built, since the managers read the table from this folder
        // as they start.
        world.Context<GameResources>().SetDataRoot(VESK_DATA_DIR);
        scene.emplace(world);
        world.Frames(1);
        lc = scene->lang;
    }
    // The text, in the current language with its line breaks, of the row whose key is `key`.
    std::string Keyed(const std::string& key) {
        // Finds the first row with this key and hands its index to GetText, so record and text row
        // must share one numbering.
        for (size_t row = 0; row < lc->Languagedata.size(); ++row) {
            const auto k = lc->Languagedata[row].find("key");
            // A cell may hold a number instead of text, so it is turned into text before the
            // comparison.
            if (k != lc->Languagedata[row].end() && csvReader::ToText(k->second) == key) {
                return lc->GetText(static_cast<int>(row));
            }
        }
        // Marks the test as failed but lets it go on, so one run can report several missing keys.
        ADD_FAILURE() << "no row " << key;
        return {};
    }
};

TEST_F(LanguageData, TheTableLoadsWithEveryRowInEveryLanguage) {
    // A problem in loading shows up as a logged error, which the row checks below might not
    // explain.
    for (const LogLine& line : world.log().Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    // Stops the test here if the table is too short, because the loop below indexes rows up to
    // kLastRow without a check.
    ASSERT_GE(lc->Languagedata.size(), static_cast<size_t>(LC::kLastRow + 1));
    for (size_t row = 0; row <= LC::kLastRow; ++row) {
        for (const auto& language : LC::kLanguages) {
            auto cell = lc->Languagedata[row].find(language.code);
            // Ends the test on a missing column, as the next line dereferences the iterator.
            ASSERT_NE(cell, lc->Languagedata[row].end()) << row << " " << language.code;
            EXPECT_FALSE(csvReader::ToText(cell->second).empty()) << row << " " << language.code;
        }
    }
}

// Every row's first cell names what it is for ("room.ship"): a getter must give that row.
TEST_F(LanguageData, RoomNamesAndCaptionsInTwoLanguages) {
    // Korean comes last, so the fixed Korean texts after the loop are compared in the right
    // language.
    for (int language : {1, 0}) {
        scene->gm->ChageLanguage(language);
        for (size_t i = 0; i < EnumCount<Room>(); ++i) {
            const Room room = static_cast<Room>(i);
            // FarmManagerRoom_H has no key of its own and shares the row of FarmManagerRoom.
            const std::string name(room == Room::FarmManagerRoom_H ? "FarmManagerRoom" : EnumName(room));
            EXPECT_EQ(lc->sePosition(room), Keyed("room." + name)) << name;
        }
        for (size_t i = 0; i < EnumCount<Scene>(); ++i) {
            const Scene caption = static_cast<Scene>(i);
            EXPECT_EQ(lc->GetSecenChangeText(caption), Keyed("caption." + std::string(EnumName(caption))))
                << EnumName(caption);
        }
    }
    // Literal texts pin the words themselves; the key comparisons alone would also pass with a
    // wrong text in the row.
    EXPECT_EQ(lc->sePosition(Room::ship), "배 위");
    EXPECT_EQ(lc->GetSecenChangeText(Scene::shipEvent), "그날 밤, 바다 위에서");
    scene->gm->ChageLanguage(1);
    EXPECT_EQ(lc->sePosition(Room::lampTown), "Lamp Town");
    EXPECT_EQ(lc->GetSecenChangeText(Scene::oneYears), "One Year Later");
}

TEST_F(LanguageData, KeyedTextsComeFromTheirKeysRow) {
    scene->gm->ChageLanguage(1);
    using O = LC::ObjectName;
    for (size_t i = 0; i < EnumCount<O>(); ++i) {
        const O o = static_cast<O>(i);
        const std::string name(EnumName(o));
        const std::string alert = lc->setAlert(o);
        // "!!" is the answer for an object that has no alert.
        EXPECT_TRUE(alert == "!!" || alert == Keyed("alert." + name)) << name << ": " << alert;
        const std::string line = lc->GetItme(o);
        // Two objects borrow a key: fruit_10 reads the row of fruit, and Part5_cctv the one named
        // CCTV.
        const std::string shown = o == O::fruit_10 ? "fruit" : o == O::Part5_cctv ? "CCTV" : name;
        // PuttoSleep takes its text from the localization terms and non gives an empty line, so
        // neither has a row to compare with.
        if (o != O::PuttoSleep && o != O::non && line != "!!") {
            // Only the start is compared, because some lines end in a count, such as "Pick fruit
            // (0 / 5)".
            EXPECT_TRUE(line.starts_with(Keyed("objective." + shown))) << name << ": " << line;
        }
    }
    EXPECT_EQ(lc->GetItme(O::fruit), "Pick fruit (0 / 5)");
    EXPECT_EQ(lc->GetItme(O::PuttoSleep), "Put the guards to sleep");
    using CT = LC::CheckerType;
    for (size_t i = 0; i < EnumCount<CT>(); ++i) {
        const CT t = static_cast<CT>(i);
        const std::string name(EnumName(t));
        const std::string title = lc->GetQuestTitle(t);
        const std::string info = lc->GetQuestChekcerInfoText(t);
        EXPECT_TRUE(title.empty() || title == Keyed("quest." + name)) << title;
        EXPECT_TRUE(info.empty() || info == Keyed("questinfo." + name)) << info;
        // A quest has both a title and an info text or neither.
        EXPECT_EQ(title.empty(), info.empty()) << name;
    }
    using IT = LC::ItemType;
    for (size_t i = 0; i < EnumCount<IT>(); ++i) {
        const IT t = static_cast<IT>(i);
        const std::string name(EnumName(t));
        EXPECT_EQ(lc->GetInventoryItemName(t), Keyed("item." + name)) << name;
        const std::string info = lc->GetInventoryItemInfo(t);
        EXPECT_TRUE(info == "!!" || info == Keyed("iteminfo." + name)) << name;
    }
    using OT = LC::ObjectType;
    for (size_t i = 0; i < EnumCount<OT>(); ++i) {
        const OT t = static_cast<OT>(i);
        // These two labels change with the first main quest. No quest has been started here, so
        // both show the label of the bed.
        const bool followsQuest = t == OT::door || t == OT::vent;
        const std::string shown = followsQuest ? "bed" : std::string(EnumName(t));
        EXPECT_EQ(lc->GetText(t), Keyed("label." + shown)) << EnumName(t);
    }
    EXPECT_EQ(lc->getTextConversation(), "Talk");
    // Stops before the ninth card, which returns the first row with its line-break markers still
    // in it and so would not match a keyed text.
    for (size_t i = 0; i < 8; ++i) {
        const auto card = static_cast<LC::CardType>(i);
        EXPECT_EQ(lc->GetCardText(card), Keyed("card." + std::string(EnumName(card))));
    }
}

TEST_F(LanguageData, EveryRowTheGettersReadExistsInEveryLanguage) {
    for (int language = 0; language < 7; ++language) {
        scene->gm->ChageLanguage(language);
        std::vector<std::string> texts;
        // The bounds in this test are plain numbers, so a new enum value is covered only when its
        // bound is raised too.
        for (int i = 0; i < 85; ++i) {
            texts.push_back(lc->GetItme(static_cast<LC::ObjectName>(i)));
            texts.push_back(lc->setAlert(static_cast<LC::ObjectName>(i)));
        }
        for (int i = 0; i < 66; ++i) {
            texts.push_back(lc->GetSecenChangeText(static_cast<Scene>(i)));
        }
        for (int i = 0; i < 55; ++i) {
            texts.push_back(lc->sePosition(static_cast<Room>(i)));
        }
        for (int i = 0; i < 40; ++i) {
            texts.push_back(lc->GetQuestTitle(static_cast<LC::CheckerType>(i)));
            texts.push_back(lc->GetQuestChekcerInfoText(static_cast<LC::CheckerType>(i)));
        }
        for (int i = 0; i < 20; ++i) {
            texts.push_back(lc->GetInventoryItemName(static_cast<LC::ItemType>(i)));
            texts.push_back(lc->GetInventoryItemInfo(static_cast<LC::ItemType>(i)));
        }
        for (int i = 0; i < 17; ++i) {
            texts.push_back(lc->GetText(static_cast<LC::ObjectType>(i)));
        }
        for (int i = 0; i < 9; ++i) {
            texts.push_back(lc->GetCardText(static_cast<LC::CardType>(i)));
            texts.push_back(lc->CliffConversation(i));
        }
        // Two of these getters pick a random line; ten calls reach more of their rows, though not
        // surely all of them.
        for (int i = 0; i < 10; ++i) {
            texts.push_back(lc->GetAutoConversation(i));
            texts.push_back(lc->GetOutLoudFammer());
            texts.push_back(lc->GetFireEventRandom());
        }
        // Stops at 6, because index 7 gives "--" by design and would look like a missing row.
        for (int i = 0; i < 7; ++i) {
            texts.push_back(lc->GetEndingTitle(i));
            texts.push_back(lc->GetEndingTitle_story(i));
        }
        for (int i = 0; i < 5; ++i) {
            texts.push_back(lc->GetWheelHouseEvent(i));
            texts.push_back(lc->GetWheelHouseEvent2(i));
            texts.push_back(lc->GetGunEventConversation(i));
            texts.push_back(lc->GetFireEvent(i));
            texts.push_back(lc->GetNewPostionText(i + 1));
            texts.push_back(lc->GetSickMan(i % 4));
            texts.push_back(lc->DrunkManConversation(i % 4));
            texts.push_back(lc->DrunkManConversation_2(i % 4));
            texts.push_back(lc->DrunkManConversation_3(i % 3));
            texts.push_back(lc->DrunkManConversation_Police(i % 3));
            texts.push_back(lc->GetColleagueDieText(i % 2));
        }
        texts.push_back(lc->getTextConversation());
        texts.push_back(lc->getPartyroomVillain());
        for (const std::string& text : texts) {
            // "--" is what GetText gives for a row outside the table. Other fallbacks, such as
            // "!!" or an empty text, pass here.
            EXPECT_NE(text, "--") << LC::kLanguages[language].code;
        }
    }
}

} // namespace
} // namespace vesk::testing
