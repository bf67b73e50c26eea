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
    TestWorld world;
    std::optional<PresentationScene> scene;
    LC* lc = nullptr;

    void SetUp() override {
        world.Context<GameResources>().SetDataRoot(VESK_DATA_DIR);
        scene.emplace(world);
        world.Frames(1);
        lc = scene->lang;
    }
    bool Contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(LanguageData, TheTableLoadsWithEveryRowInEveryLanguage) {
    for (const LogLine& line : world.log().Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    ASSERT_GE(lc->Languagedata.size(), static_cast<size_t>(LC::kLastRow + 1));
    for (size_t row = 0; row <= LC::kLastRow; ++row) {
        for (const auto& language : LC::kLanguages) {
            auto cell = lc->Languagedata[row].find(language.code);
            ASSERT_NE(cell, lc->Languagedata[row].end()) << row << " " << language.code;
            EXPECT_FALSE(csvReader::ToText(cell->second).empty()) << row << " " << language.code;
        }
    }
}

TEST_F(LanguageData, RoomNamesAndCaptionsInTwoLanguages) {
    struct Language {
        int index;
        std::string row, room, caption;
    };
    for (const Language& l :
         {Language{1, "row", "room", "caption"}, Language{0, "행", "장소", "장면 자막"}}) {
        scene->gm->ChageLanguage(l.index);
        for (size_t i = 0; i < EnumCount<Room>(); ++i) {
            const Room room = static_cast<Room>(i);
            const std::string name(room == Room::FarmManagerRoom_H ? "FarmManagerRoom" : EnumName(room));
            const std::string text = lc->sePosition(room);
            EXPECT_TRUE(text.starts_with("[" + l.row + " ") &&
                        text.ends_with(": " + l.room + " " + name + "]"))
                << text;
        }
        for (size_t i = 0; i < EnumCount<Scene>(); ++i) {
            const Scene caption = static_cast<Scene>(i);
            const std::string text = lc->GetSecenChangeText(caption);
            EXPECT_TRUE(text.ends_with(": " + l.caption + " " + std::string(EnumName(caption)) + "]"))
                << text;
        }
    }
    EXPECT_EQ(lc->sePosition(Room::ship), "[행 62: 장소 ship]");
    EXPECT_EQ(lc->GetSecenChangeText(Scene::shipEvent), "[행 278: 장면 자막 shipEvent]");
}

// The texts name the key they were asked for, so a getter that reads the wrong row shows.
TEST_F(LanguageData, KeyedTextsNameTheirKey) {
    scene->gm->ChageLanguage(1);
    using O = LC::ObjectName;
    for (size_t i = 0; i < EnumCount<O>(); ++i) {
        const O o = static_cast<O>(i);
        const std::string name(EnumName(o));
        const std::string alert = lc->setAlert(o);
        EXPECT_TRUE(alert == "!!" || alert.ends_with(": alert " + name + "]")) << name << ": " << alert;
        const std::string line = lc->GetItme(o);
        const std::string shown = o == O::fruit_10 ? "fruit" : o == O::Part5_cctv ? "CCTV" : name;
        if (o != O::PuttoSleep && o != O::non && line != "!!") {
            EXPECT_TRUE(Contains(line, ": objective " + shown + "]")) << name << ": " << line;
        }
    }
    using CT = LC::CheckerType;
    for (size_t i = 0; i < EnumCount<CT>(); ++i) {
        const CT t = static_cast<CT>(i);
        const std::string name(EnumName(t));
        const std::string title = lc->GetQuestTitle(t);
        const std::string info = lc->GetQuestChekcerInfoText(t);
        EXPECT_TRUE(title.empty() || title.ends_with(": quest " + name + "]")) << title;
        EXPECT_TRUE(info.empty() || info.ends_with(": quest info " + name + "]")) << info;
        EXPECT_EQ(title.empty(), info.empty()) << name;
    }
    using IT = LC::ItemType;
    for (size_t i = 0; i < EnumCount<IT>(); ++i) {
        const IT t = static_cast<IT>(i);
        const std::string name(EnumName(t));
        EXPECT_TRUE(lc->GetInventoryItemName(t).ends_with(": item " + name + "]")) << name;
        const std::string info = lc->GetInventoryItemInfo(t);
        EXPECT_TRUE(info == "!!" || info.ends_with(": item info " + name + "]")) << name;
    }
    using OT = LC::ObjectType;
    for (size_t i = 0; i < EnumCount<OT>(); ++i) {
        const OT t = static_cast<OT>(i);
        const bool followsQuest = t == OT::door || t == OT::vent;
        const std::string shown = followsQuest ? "bed" : std::string(EnumName(t));
        EXPECT_TRUE(lc->GetText(t).ends_with(": button " + shown + "]")) << EnumName(t);
    }
    for (size_t i = 0; i < 8; ++i) {
        const auto card = static_cast<LC::CardType>(i);
        EXPECT_TRUE(lc->GetCardText(card).ends_with(": memory card " + std::string(EnumName(card)) + "]"));
    }
}

TEST_F(LanguageData, EveryRowTheGettersReadExistsInEveryLanguage) {
    for (int language = 0; language < 7; ++language) {
        scene->gm->ChageLanguage(language);
        std::vector<std::string> texts;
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
        for (int i = 0; i < 10; ++i) {
            texts.push_back(lc->GetAutoConversation(i));
            texts.push_back(lc->GetOutLoudFammer());
            texts.push_back(lc->GetFireEventRandom());
        }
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
            EXPECT_NE(text, "--") << LC::kLanguages[language].code;
        }
    }
}

} // namespace
} // namespace vesk::testing
