/*
 * Checks the settings panel: pausing and restoring the rain, the journey button, the language
 * marks, the sound switches and the links. MenuRun builds the panel hidden, and tests set up the
 * game data first and then call Open, because the menu takes its state from that data when it is
 * shown. Close calls CheckEffect(false) before hiding the panel, which is the step that may bring
 * the rain back. Another panel with an EffectChecker is held to the same pause and return of the
 * rain.
 */
#include "UiManagerScene.h"
#include "platform/render/CameraFilters.h"
#include "platform/ui/Selectable.h"
#include "presentation/EffectChecker.h"
#include "presentation/MenuController.h"
#include "publisher/framework/FrameworkContext.h"

namespace vesk::testing {
namespace {

using Room = GameManager::RoomPosition;

// The settings panel, hidden, with its texts, marks and journey button.
struct MenuRun {
    // Has to stay the first member: the two references below are bound to objects inside it, and
    // members are initialised in order of declaration.
    UiRun run;
    GameManager& gm;
    CameraEffectController& fx;
    MenuController* menu = nullptr;
    GameObject* panel = nullptr;

    MenuRun() : run(), gm(*run.scene.gm), fx(*run.scene.effects) {
        TestWorld& w = run.world;
        run.scene.camera->AddComponent<RainFilter>()->SetEnabled(false);
        panel = w.CreateObject("Menu");
        // Hidden before the menu component is added, so the menu is first shown by Open, when its
        // texts, marks and button are in place.
        panel->SetActive(false);
        menu = panel->AddComponent<MenuController>();
        auto text = [&](const char* name) {
            return Ref<Text>(w.CreateObject(name, panel)->AddComponent<Text>());
        };
        menu->VersionText = text("Version");
        menu->FXText = text("FX");
        menu->BGMText = text("BGM");
        for (Ref<Image>* mark : Marks()) {
            *mark = w.CreateObject("mark", panel)->AddComponent<Image>();
        }
        menu->Journey = w.CreateObject("Journey", panel);
        GameObject* background = w.CreateObject("Background", menu->Journey.Get());
        background->AddComponent<Image>();
        background->AddComponent<Button>();
        FrameworkContext::Of(w).device().SetAppVersion("2.4.1");
        w.Frames(1);
    }

    std::vector<Ref<Image>*> Marks() {
        // Listed by language number, from 0 for Ko to 6 for cn, which the language test relies on.
        // The entries are addresses of the menu's own fields, so the constructor can fill them
        // through this list; `menu` must be set before the call.
        return {&menu->Ko, &menu->En, &menu->Ja, &menu->es, &menu->it, &menu->tw, &menu->cn};
    }
    GameObject* JourneyBackground() const { return menu->Journey->FindChild("Background"); }
    void Open() { panel->SetActive(true); }
    // The scene binds the close of the panel to CheckEffect(false).
    void Close() {
        menu->CheckEffect(false);
        panel->SetActive(false);
    }
};

TEST(SettingsMenu, TheRainPausesWhileTheMenuIsOpenAndComesBackOnlyInThePortOrTheShip) {
    struct Row {
        Room room;
        bool rainBack;
    };
    for (Row row : {Row{Room::ship, true}, Row{Room::port, true}, Row{Room::room, false}}) {
        SCOPED_TRACE(static_cast<int>(row.room));
        MenuRun r;
        r.gm.roomPosition = row.room;
        // Must come before Open, because the menu notes at that moment whether there is rain to
        // pause.
        r.fx.SetRain(true);
        r.Open();
        EXPECT_FALSE(r.fx.isRain);
        EXPECT_TRUE(r.menu->setRain);
        r.Close();
        EXPECT_EQ(r.fx.isRain, row.rainBack);
        EXPECT_EQ(r.run.scene.camera->GetComponent<RainFilter>()->Enabled(), row.rainBack);
        // The note is cleared only when the rain is given back, so after closing in the room it is
        // still set.
        EXPECT_EQ(r.menu->setRain, !row.rainBack);
    }
}

TEST(SettingsMenu, AnOpeningWithoutRainForgetsAnEarlierPause) {
    MenuRun r;
    r.gm.roomPosition = Room::room;
    r.fx.SetRain(true);
    r.Open();
    r.Close(); // away from the rain: stays noted
    EXPECT_TRUE(r.menu->setRain);
    r.Open();
    EXPECT_FALSE(r.menu->setRain);
    // The ship would allow the rain to return, so its absence after closing shows that the old
    // note is really gone.
    r.gm.roomPosition = Room::ship;
    r.Close();
    EXPECT_FALSE(r.fx.isRain);
}

TEST(SettingsMenu, TheEffectCheckerPausesTheRainOfItsPanel) {
    MenuRun r;
    r.gm.roomPosition = Room::port;
    r.fx.SetRain(true);
    GameObject* other = r.run.world.CreateObject("ShipPanel");
    other->SetActive(false);
    auto* checker = other->AddComponent<EffectChecker>();
    // Shown only after the checker is attached and the rain is on, so this activation is what
    // pauses it. The menu stays closed and plays no part.
    other->SetActive(true);
    EXPECT_FALSE(r.fx.isRain);
    EXPECT_TRUE(checker->setRain);
    checker->CheckEffect(false);
    EXPECT_TRUE(r.fx.isRain);
    EXPECT_FALSE(checker->setRain);
}

TEST(SettingsMenu, TheJourneyButtonWorksOnlyOnceAnEndingWasSeen) {
    for (bool seen : {false, true}) {
        SCOPED_TRACE(seen);
        MenuRun r;
        // One entry other than zero among the seven is enough to unlock the button.
        r.gm.data.EndingList.assign(7, 0);
        if (seen) {
            r.gm.data.EndingList[4] = 1;
        }
        r.Open();
        GameObject* background = r.JourneyBackground();
        EXPECT_EQ(background->GetComponent<Image>()->color,
                  seen ? Color(0, 0, 0, 1) : Color(0.5f, 0.5f, 0.5f, 1));
        EXPECT_EQ(background->GetComponent<Button>()->Enabled(), seen);
    }
}

TEST(SettingsMenu, TheChosenLanguageIsMarkedBlack) {
    // -1 and 7 lie just outside the valid range 0 to 6 and leave all marks white. With 3, the mark
    // at index 3 is black and the other six are grey.
    for (int language : {-1, 0, 3, 6, 7}) {
        SCOPED_TRACE(language);
        MenuRun r;
        r.gm.data.language = language;
        r.Open();
        const auto marks = r.Marks();
        for (int i = 0; i < 7; ++i) {
            const Color expected = language < 0 || language > 6 ? Color::white()
                                   : i == language              ? Color(0, 0, 0, 1)
                                                                : Color(0.5f, 0.5f, 0.5f, 1);
            EXPECT_EQ((*marks[static_cast<size_t>(i)])->color, expected) << i;
        }
    }
}

TEST(SettingsMenu, TheSwitchesFlipMuteAndSave) {
    MenuRun r;
    SaveStore& store = r.run.Store();
    r.gm.data.FX = true;
    r.gm.data.BGM = true;
    r.Open();
    EXPECT_EQ(r.menu->FXText->text, "on");
    EXPECT_EQ(r.menu->BGMText->text, "on");
    EXPECT_EQ(r.menu->VersionText->text, "2.4.1");

    // Removed so that its return proves the point: switching the effects writes the music key as
    // well, not just its own.
    store.DeleteKey("VeskBGM");
    r.menu->TrunFX();
    EXPECT_FALSE(r.gm.data.FX);
    EXPECT_EQ(r.menu->FXText->text, "off");
    // Mute is the inverse of the setting, checked on one sound source.
    EXPECT_TRUE(r.run.scene.sounds->GetQuest->mute);
    EXPECT_EQ(store.TryGetBool("VeskBGM"), true); // every progress key saved

    r.menu->TrunBGM();
    EXPECT_FALSE(r.gm.data.BGM);
    EXPECT_EQ(r.menu->BGMText->text, "off");
    EXPECT_EQ(store.TryGetBool("VeskBGM"), false);
    r.menu->TrunFX();
    EXPECT_EQ(r.menu->FXText->text, "on");
    EXPECT_FALSE(r.run.scene.sounds->GetQuest->mute);
}

TEST(SettingsMenu, TheLinkButtonsOpenTheStudiosPages) {
    MenuRun r;
    r.menu->TwitterURL();
    r.menu->StudioURL();
    r.menu->InstagramURL();
    // The opened pages are compared in call order with the menu's own link fields, so the test
    // fixes which button opens which link and not the addresses themselves.
    EXPECT_EQ(FrameworkContext::Of(r.run.world).device().OpenedUrls(),
              (std::vector<std::string>{r.menu->TwitterLink, r.menu->StudioLink, r.menu->InstagramLink}));
}

} // namespace
} // namespace vesk::testing
