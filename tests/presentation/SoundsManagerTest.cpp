/*
 * Checks the sound manager through its visible effects on audio sources in a small test world:
 * which source starts, whether a repeated request restarts it, how music fades frame by frame, and
 * what the settings mute. Helper tables state the expected source and the restart and stop
 * behaviour per effect, and the tests compare them with the audio recorder and the sources' own
 * state. Random picks are predicted by copying the world's generator just before a call, so the
 * copy has to be taken before the manager draws. Fade tests count frames exactly, and the call
 * that starts a fade already makes its first step.
 */
#include "PresentationScene.h"
#include "platform/audio/SoundList.h"
#include "platform/engine/Random.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <optional>

namespace vesk::testing {
namespace {

using ST = SoundsManager::SoundsType;
using BGM = SoundsManager::BGMType;

// Effects whose source is not named like the type; the list, ladder and lever effects draw.
std::string_view SourceOf(ST type) {
    // The result is a full object name for a single source, but only a stem for the others: the
    // tests add "_0", "_1" and so on for a name found in the scene's lists, and 1 to 3 for the
    // ladder.
    switch (type) {
    case ST::gunInit:
        return "Gun_Init";
    case ST::gunShot:
        return "Gun_Shot";
    case ST::gunBig:
        return "Gun_Big";
    case ST::Anchor:
        return "ShipAnchor";
    case ST::DOOR:
        return "Door";
    case ST::TOUCH:
        return "Touch";
    case ST::COMPLETEQUEST:
        return "CompleteQuest";
    case ST::GETQUEST:
        return "GetQuest";
    case ST::HARVEST:
        return "Harvest";
    case ST::BOOKSCROLL:
        return "BookScroll";
    case ST::WATCH:
        return "Part1_Watch";
    case ST::CREEP:
        return "Part1_Creep";
    case ST::MOUSE:
        return "Part1_Mouse";
    case ST::VENTDOWN:
        return "Part1_VentDown";
    case ST::HAMMER:
        return "Part1_Hammer";
    case ST::LAVER:
        return "Part1_Laver";
    case ST::MACHINE_PART1:
        return "Part1_Machine";
    case ST::WIPING:
        return "Part1_Wiping";
    case ST::HiddenPupEffect:
        return "HiddenEffect_1";
    case ST::HiddenPupEffect_2:
        return "HiddenEffect_2";
    case ST::normalFoot:
        return "audioListeners";
    case ST::typing:
        return "typingAudios";
    case ST::knock:
        return "knocks";
    case ST::booms:
        return "sonicbooms";
    case ST::LeverEffect:
        return "LeverSounds";
    case ST::Ladder:
        return "Ladder";
    // An empty name marks an effect without a source: the play test then expects no new recording,
    // and the restart and stop tests skip it.
    case ST::Part3BGM:
        return "";
    default:
        // An effect with no case above is expected to have a source object spelled exactly like
        // its enumerator.
        return EnumName(type);
    }
}

// Effects that ignore a request while their source is still playing. They are not blocked for
// good: once the source has ended, the next request starts it again.
bool NeverRestarted(ST t) {
    for (ST n : {ST::ShipGas, ST::HARVEST, ST::WATCH, ST::CREEP, ST::HAMMER, ST::BOOKSCROLL, ST::WIPING,
                 ST::Drink, ST::WheelHouseRolling, ST::DronBGM, ST::traumaSound, ST::LeverEffect}) {
        if (n == t) {
            return true;
        }
    }
    return false;
}

// Effects that a stop request silences, picked mostly by enum position. Inserting or moving an
// enumerator shifts the ranges, so they must be checked again after such a change. For example 40
// and 43 are in, while 41 and 42 are out unless one of them is a value named here.
bool Stoppable(ST t) {
    const int v = static_cast<int>(t);
    return v <= 10 || t == ST::MOUSE || t == ST::WIPING || (v >= 37 && v <= 40) || (v >= 43 && v <= 67);
}

// Casts the indices from 0 up to the enum's count, which covers the whole enum only while its
// values run from 0 without gaps.
std::vector<ST> AllEffects() {
    std::vector<ST> out;
    for (size_t i = 0; i < EnumCount<ST>(); ++i) {
        out.push_back(static_cast<ST>(i));
    }
    return out;
}

// The object name of the source that played last, or none.
std::optional<std::string> LastPlayed(World& w) {
    const auto& plays = w.Context<AudioSystem>().recorder().plays();
    // Calling back() on an empty list is undefined, so the case of nothing played is returned as
    // an empty optional, which compares unequal to any name.
    if (plays.empty()) {
        return std::nullopt;
    }
    const std::string& path = plays.back().sourcePath;
    // Keeps the part after the last slash. Without a slash rfind gives npos, and npos + 1 wraps to
    // 0, so the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

// The scene is built on the world, so the world is declared first and destroyed last. The sounds
// pointer does not own anything; it belongs to the current scene and is renewed by Build.
struct SoundsFixture : ::testing::Test {
    TestWorld world;
    std::optional<PresentationScene> scene;
    SoundsManager* sounds = nullptr;

    // Builds a scene with perList entries in each source list, runs one frame so start-up work is
    // done, then clears the recorder so that plays made during start-up do not count in the tests.
    // The default of 3 matches the Range(0, 3) draws predicted below.
    void Build(size_t perList = 3) {
        scene.emplace(world, perList);
        sounds = scene->sounds;
        world.Frames(1);
        world.Context<AudioSystem>().recorder().Clear();
    }
    void SetUp() override { Build(); }
    AudioSource& Src(std::string_view name) { return scene->Source(name); }
    size_t Plays() { return world.Context<AudioSystem>().recorder().plays().size(); }
};

TEST_F(SoundsFixture, EveryEffectPlaysItsSourceAndSwitchesItsObjectOn) {
    for (ST type : AllEffects()) {
        SCOPED_TRACE(EnumName(type));
        const std::string_view expected = SourceOf(type);
        Random probe = world.random(); // the draws the manager is about to make
        // The object is switched off beforehand so that the active check at the end of the loop
        // proves the call switched it on. Sources in lists and the ladder steps are left out of
        // that check.
        if (expected != "Ladder" && scene->sources.count(expected)) {
            Src(expected).gameObject().SetActive(false);
        }
        const size_t before = Plays();
        sounds->PlaySoundsFx(type);
        if (expected.empty()) {
            EXPECT_EQ(Plays(), before);
            continue;
        }
        ASSERT_EQ(Plays(), before + 1);
        std::string want(expected);
        // Footsteps come from a list too, but entry 0 is expected on each call, so this case has
        // to come before the general list case and takes no draw from the probe.
        if (type == ST::normalFoot) {
            want += "_0";
        } else if (scene->lists.count(expected)) {
            // The upper bound is exclusive, so three entries give the suffixes _0, _1 and _2.
            want += "_" + std::to_string(probe.Range(0, 3));
        } else if (type == ST::Ladder) {
            const int draw = probe.Range(0, 4);
            want += draw == 0 ? "1" : draw == 1 ? "2" : "3";
        }
        EXPECT_EQ(LastPlayed(world), want);
        if (!scene->lists.count(expected) && type != ST::Ladder) {
            EXPECT_TRUE(Src(want).gameObject().ActiveSelf());
        }
    }
    const size_t before = Plays();
    // Values with no effect behind them, one large and one negative, must be ignored and start
    // nothing.
    sounds->PlaySoundsFx(static_cast<ST>(76));
    sounds->PlaySoundsFx(static_cast<ST>(-1));
    EXPECT_EQ(Plays(), before);
}

TEST_F(SoundsFixture, LadderDrawsGiveTheThirdStepHalfTheTime) {
    // The draw runs from 0 to 3, and both 2 and 3 lead to Ladder3, which gives it two chances in
    // four against one for each other step. The probe is copied afresh in each round, so it stays
    // level with the generator after the manager has drawn.
    for (int i = 0; i < 40; ++i) {
        Random probe = world.random();
        const int draw = probe.Range(0, 4);
        sounds->PlaySoundsFx(ST::Ladder);
        EXPECT_EQ(LastPlayed(world), draw == 0 ? "Ladder1" : draw == 1 ? "Ladder2" : "Ladder3") << draw;
        world.Frames(1); // a source started twice in one frame is recorded once
    }
}

TEST(SoundsManagerRestart, OnlyTheListedEffectsWaitForTheirSourceToEnd) {
    TestWorld world;
    PresentationScene scene(world, 1); // one entry per list: the drawn entry is known
    world.Frames(1);
    for (ST type : AllEffects()) {
        if (SourceOf(type).empty()) {
            continue;
        }
        SCOPED_TRACE(EnumName(type));
        auto& recorder = world.Context<AudioSystem>().recorder();
        recorder.Clear();
        scene.sounds->PlaySoundsFx(type);
        world.Frames(30);
        scene.sounds->PlaySoundsFx(type);
        EXPECT_EQ(recorder.plays().size(), NeverRestarted(type) ? 1u : 2u);
        // A source that has ended plays again.
        world.Advance(2.5);
        scene.sounds->PlaySoundsFx(type);
        EXPECT_EQ(recorder.plays().size(), NeverRestarted(type) ? 2u : 3u);
    }
}

TEST_F(SoundsFixture, StopEndsOnlyTheStoppableEffectsAndEveryEntryOfAList) {
    for (ST type : AllEffects()) {
        const std::string_view name = SourceOf(type);
        if (name.empty()) {
            continue;
        }
        SCOPED_TRACE(EnumName(type));
        // Collects the sources an effect could have drawn, since a stop request does not say which
        // one was playing and has to reach them all.
        std::vector<AudioSource*> targets;
        if (auto it = scene->lists.find(name); it != scene->lists.end()) {
            targets = it->second;
        } else if (type == ST::Ladder) {
            targets = {&Src("Ladder1"), &Src("Ladder2"), &Src("Ladder3")};
        } else {
            targets = {&Src(name)};
        }
        // The sources are started directly and not through the manager, so all entries play at
        // once and no random draw decides what is tested.
        for (AudioSource* s : targets) {
            s->gameObject().SetActive(true);
            s->Play();
        }
        sounds->StopSoundsFx(type);
        // Footsteps are the exception: only entry 0, the one the manager plays, is stopped. With
        // three entries, index 0 falls silent while 1 and 2 play on.
        const bool stopsAll = Stoppable(type) && (type != ST::normalFoot);
        for (size_t i = 0; i < targets.size(); ++i) {
            const bool stopped = stopsAll || (type == ST::normalFoot && i == 0);
            EXPECT_EQ(targets[i]->isPlaying(), !stopped) << i;
            // Stopping ends playback only; the object stays switched on.
            EXPECT_TRUE(targets[i]->gameObject().ActiveSelf());
        }
    }
}

TEST_F(SoundsFixture, EachTrackFadesInToItsVolumeInAHundredSteps) {
    for (size_t i = 0; i < kTrackNames.size(); ++i) {
        // The track names follow the enum's order from value 1, so index 0 belongs to value 1. A
        // track added to one and not the other would shift the pairs.
        const BGM track = static_cast<BGM>(i + 1);
        SCOPED_TRACE(EnumName(track));
        const float target = (track == BGM::Ship) ? 0.1f
                             : (track == BGM::UnderWater || track == BGM::Opening || track == BGM::KitchenBGM)
                                 ? 1.0f
                                 : 0.6f;
        AudioSource& in = Src(kTrackNames[i]);
        in.gameObject().SetActive(false);
        // A leftover volume shows that the fade-in starts from silence: the volume right after the
        // change is one hundredth of the target, not something near 0.5.
        in.volume = 0.5f;
        sounds->ChangeBGM(track); // the first change leaves the ship track, so every track comes in
        EXPECT_EQ(sounds->m_bgm, track);
        EXPECT_TRUE(in.gameObject().ActiveSelf());
        EXPECT_TRUE(in.isPlaying());
        EXPECT_FLOAT_EQ(in.volume, target / 100);
        // The change itself made step 1, so 98 frames bring step 99 and one more frame the full
        // volume. For a target of 0.6 that is 0.006, then 0.594, then 0.6.
        world.Frames(98);
        EXPECT_FLOAT_EQ(in.volume, target * 0.99f);
        world.Frames(1);
        EXPECT_FLOAT_EQ(in.volume, target);
        // Further frames must neither push the volume past the target nor end the track.
        world.Frames(30);
        EXPECT_FLOAT_EQ(in.volume, target);
        EXPECT_TRUE(in.isPlaying());
    }
}

TEST_F(SoundsFixture, TheOldTrackFadesOutAndStopsAfterAHundredSteps) {
    // The ship track is the one in force before any change, so the first change fades this source
    // out. It is started by hand to give the fade something to work on.
    AudioSource& ship = Src("ShipBGM");
    ship.gameObject().SetActive(true);
    ship.volume = 0.1f;
    ship.Play();
    sounds->ChangeBGM(BGM::Normal);
    EXPECT_FLOAT_EQ(ship.volume, 0.099f);
    world.Frames(98);
    EXPECT_FLOAT_EQ(ship.volume, 0.001f);
    // Step 100 brings the volume to zero, yet the source still plays; the stop comes one frame
    // later. From 0.1 the steps are 0.001 each: 0.099 at the call, 0.001 after 98 frames, 0 after
    // 99.
    world.Frames(1);
    EXPECT_EQ(ship.volume, 0.f);
    EXPECT_TRUE(ship.isPlaying());
    world.Frames(1);
    EXPECT_FALSE(ship.isPlaying());
    EXPECT_EQ(ship.volume, 0.f);
    EXPECT_TRUE(ship.gameObject().ActiveSelf());
}

TEST_F(SoundsFixture, SilenceFadesOutOnceAndTheTrackInForceDoesNothing) {
    AudioSource& main = Src("MainBGM");
    sounds->ChangeBGM(BGM::Normal);
    // Two seconds are 120 frames, enough for the 100 steps of a fade to finish before the plays
    // are counted.
    world.Advance(2);
    const size_t plays = Plays();
    sounds->ChangeBGM(BGM::Normal); // no restart
    world.Frames(10);
    EXPECT_EQ(Plays(), plays);
    EXPECT_FLOAT_EQ(main.volume, 0.6f);

    sounds->ChangeBGM(BGM::Non);
    EXPECT_EQ(sounds->m_bgm, BGM::Non);
    world.Advance(2);
    EXPECT_FALSE(main.isPlaying());
    sounds->ChangeBGM(static_cast<BGM>(31)); // no track: silence, and nothing to fade out
    world.Advance(2);
    EXPECT_EQ(Plays(), plays);
    sounds->ChangeBGM(BGM::Gun);
    world.Advance(2);
    // Exactly one new play since the first count: neither the repeated request, the silence nor
    // the unknown value started a source.
    EXPECT_EQ(Plays(), plays + 1);
    EXPECT_EQ(LastPlayed(world), "GunBGM");
}

TEST_F(SoundsFixture, AFadeOutFromSilenceStopsAtOnce) {
    AudioSource& ship = Src("ShipBGM");
    ship.gameObject().SetActive(true);
    ship.volume = 0;
    ship.Play();
    sounds->ChangeBGM(BGM::Normal);
    // No frame has passed: with the volume already at zero there are no steps to take, so the
    // source is stopped inside the call.
    EXPECT_FALSE(ship.isPlaying());
}

// A new fade on a source replaces the one running on it.
TEST_F(SoundsFixture, BackToTheFirstTrackWithinASecondKeepsItPlaying) {
    AudioSource& a = Src("MainBGM");
    AudioSource& b = Src("PrisonBGM");
    sounds->ChangeBGM(BGM::Normal);
    world.Advance(2);
    sounds->ChangeBGM(BGM::PrisonBGM);
    // Partway through, the main track has made 41 of its 100 steps down, from 0.6 to about 0.354,
    // and would be stopped later if that fade were left running.
    world.Frames(40);
    sounds->ChangeBGM(BGM::Normal);
    // Long enough for both fades to end, so a leftover fade-out on the main track would show up as
    // a stopped source.
    world.Advance(3);
    EXPECT_EQ(sounds->m_bgm, BGM::Normal);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FLOAT_EQ(a.volume, 0.6f);
    EXPECT_FALSE(b.isPlaying());
    EXPECT_EQ(b.volume, 0.f);
}

TEST_F(SoundsFixture, AChangeDuringAFadeInLeavesOnlyTheNewTrack) {
    AudioSource& a = Src("MainBGM");
    AudioSource& b = Src("GunBGM");
    sounds->ChangeBGM(BGM::Normal);
    // With the step made by the call, 29 frames make 30 steps: 30 hundredths of 0.6 is 0.18.
    world.Frames(29);
    EXPECT_FLOAT_EQ(a.volume, 0.18f);
    sounds->ChangeBGM(BGM::Gun);
    world.Frames(98);
    // A fade-out divides the volume at its start, not the track's full volume: 0.18 / 100 is
    // 0.0018 per step, and after 99 steps one such step is left.
    EXPECT_FLOAT_EQ(a.volume, 0.0018f);
    world.Frames(1);
    EXPECT_EQ(a.volume, 0.f);
    EXPECT_TRUE(a.isPlaying());
    world.Frames(1);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.volume, 0.f);
    EXPECT_FLOAT_EQ(b.volume, 0.6f);
    // Extra time would reveal the interrupted fade-in if it still ran and brought the old track
    // back.
    world.Advance(2);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(SoundsFixture, SettingsMuteTheEffectAndMusicGroups) {
    struct Row {
        bool music, effects;
    };
    // The last row turns both groups on again, which shows that CheckSetting also lifts a mute set
    // by an earlier row.
    for (Row row : {Row{false, true}, Row{true, false}, Row{false, false}, Row{true, true}}) {
        SCOPED_TRACE(std::to_string(row.music) + "/" + std::to_string(row.effects));
        scene->gm->data.BGM = row.music;
        scene->gm->data.FX = row.effects;
        sounds->CheckSetting();
        for (const auto& [name, source] : scene->sources) {
            EXPECT_EQ(source->mute, IsTrack(name) ? !row.music : !row.effects) << name;
        }
        for (const auto& [name, list] : scene->lists) {
            for (AudioSource* s : list) {
                EXPECT_EQ(s->mute, !row.effects) << name;
            }
        }
    }
}

TEST_F(SoundsFixture, AdvertMuteSparesTheStoryTracksAndGivesTheDroneBackItsSetting) {
    struct Row {
        bool music, effects, flag;
        bool mainMuted, droneMuted;
    };
    // While music is on, the main track follows the flag, and the drone is muted by the flag or by
    // effects being off. While music is off, the flag changes nothing: the main track stays muted
    // and the drone follows the effects setting alone, as the last two rows show.
    const Row rows[] = {
        {true, true, true, true, true},    {true, true, false, false, false},
        {true, false, true, true, true},   {true, false, false, false, true},
        {false, true, false, true, false}, {false, true, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.music << row.effects << row.flag);
        scene->gm->data.BGM = row.music;
        scene->gm->data.FX = row.effects;
        sounds->CheckSetting();
        // The opposite value goes first, so the call under test is a real change of state in each
        // row, and its result cannot be left over from CheckSetting.
        sounds->MuteAll(!row.flag);
        sounds->MuteAll(row.flag);
        EXPECT_EQ(Src("MainBGM").mute, row.mainMuted);
        EXPECT_EQ(Src("CreditBGM").mute, row.mainMuted);
        EXPECT_EQ(Src("DronBGM").mute, row.droneMuted);
        for (const char* spared : {"FireBGM", "HiddenLamptown", "HiddenFarm"}) {
            EXPECT_EQ(Src(spared).mute, !row.music) << spared;
        }
        EXPECT_EQ(Src("Door").mute, !row.effects);
    }
}

TEST(SoundsManagerSettings, TheMuteSurvivesARestart) {
    // Declared outside the inner block so that the folder outlives the first world. The second
    // world shares nothing else with it, so the setting can only arrive through the saved files.
    TempDir save;
    {
        TestWorld w;
        PrepareWorld(w, save.path, save.path);
        PresentationScene scene(w);
        w.Frames(1);
        EXPECT_FALSE(scene.Source("MainBGM").mute);
        scene.gm->data.BGM = false; // the settings switch
        scene.sounds->CheckSetting();
        w.Frames(1);
    }
    TestWorld w;
    PrepareWorld(w, save.path, save.path);
    PresentationScene scene(w);
    w.Frames(1);
    EXPECT_FALSE(scene.gm->data.BGM);
    // CheckSetting is not called by the test here; the loaded setting has to be applied during
    // start-up.
    EXPECT_TRUE(scene.Source("MainBGM").mute);
    EXPECT_FALSE(scene.Source("Door").mute);
}

TEST_F(SoundsFixture, ButtonMethodsCalledByName) {
    struct Row {
        const char* method;
        std::vector<std::string> plays;
    };
    const Row rows[] = {
        {"PlayClick", {"Touch"}},   {"PlayLaugh", {"Laugh"}},           {"PlayRadioLine", {"RaidoLine"}},
        {"DrinkPlay", {"Drink"}},   {"PlayBookScroll", {"BookScroll"}}, {"PlayMainBGM", {"MainBGM"}},
        {"PlayGunBGM", {"GunBGM"}},
    };
    const ClassInfo& info = SoundsManager::StaticClass();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        const MethodInfo* m = info.FindMethod(row.method);
        ASSERT_NE(m, nullptr);
        auto& recorder = world.Context<AudioSystem>().recorder();
        recorder.Clear();
        m->invoke(*sounds, {});
        // The frame keeps the two calls apart, so a restart is recorded as a second play.
        world.Frames(1);
        m->invoke(*sounds, {}); // Laugh, RaidoLine and Drink restart; BookScroll does not
        std::vector<std::string> names;
        for (const auto& p : recorder.plays()) {
            names.push_back(p.clip);
        }
        const size_t expected = std::string_view(row.method) == "PlayBookScroll" ? 1 : 2;
        EXPECT_EQ(names, std::vector<std::string>(expected, row.plays[0]));
    }
    EXPECT_EQ(sounds->m_bgm, BGM::Ship); // the fade-free switches leave the track in force alone
    EXPECT_TRUE(Src("GunBGM").isPlaying());
    // The table runs PlayMainBGM before PlayGunBGM, so this also shows that switching to the gun
    // track silences the main one.
    EXPECT_FALSE(Src("MainBGM").isPlaying());

    // Typing plays a random entry each call, also while it plays.
    auto& recorder = world.Context<AudioSystem>().recorder();
    recorder.Clear();
    for (int i = 0; i < 6; ++i) {
        Random probe = world.random();
        const std::string want = "typingAudios_" + std::to_string(probe.Range(0, 3));
        info.FindMethod("PlayTyping")->invoke(*sounds, {});
        EXPECT_EQ(LastPlayed(world), want);
        world.Frames(1);
    }
    EXPECT_EQ(recorder.plays().size(), 6u);

    // The track is passed as its plain integer value, and unlike the direct switches this method
    // does change the track in force.
    info.FindMethod("ChangevolumeTest")->invoke(*sounds, static_cast<int>(BGM::CliffBGM));
    EXPECT_EQ(sounds->m_bgm, BGM::CliffBGM);
}

TEST_F(SoundsFixture, EmergencyClickRingsTheAlarmThreeTenthsOfASecondLater) {
    sounds->EmergencyClick_Play();
    EXPECT_EQ(LastPlayed(world), "EmergencyClick");
    // At 60 frames a second 0.3 seconds are 18 frames: still silent after 17, ringing after one
    // more.
    world.Frames(17);
    EXPECT_FALSE(Src("EmergencyAlarm").isPlaying());
    world.Frames(1);
    EXPECT_TRUE(Src("EmergencyAlarm").isPlaying());
    EXPECT_EQ(LastPlayed(world), "EmergencyAlarm");
}

TEST(SoundsManagerSingleton, TheFirstRegistersAndItsDestructionClearsIt) {
    TestWorld w;
    auto* first = w.CreateObject("A")->AddComponent<SoundsManager>();
    // A later manager must not take over the registration, and destroying it must not clear the
    // entry of the first. Only the registered one clears it, after which a new manager can
    // register.
    auto* second = w.CreateObject("B")->AddComponent<SoundsManager>();
    EXPECT_EQ(SoundsManager::Instance(), first);
    w.DestroyImmediate(&second->gameObject());
    EXPECT_EQ(SoundsManager::Instance(), first);
    w.DestroyImmediate(&first->gameObject());
    EXPECT_EQ(SoundsManager::Instance(), nullptr);
    // Without a game manager the settings do nothing.
    auto* third = w.CreateObject("C")->AddComponent<SoundsManager>();
    third->CheckSetting();
    third->MuteAll(true);
    EXPECT_EQ(SoundsManager::Instance(), third);
}

TEST(SoundsData, TheSoundListLoadsAndNamesEverySource) {
    TestWorld w;
    w.Context<GameResources>().SetDataRoot(VESK_DATA_DIR);
    ASSERT_TRUE(w.Context<GameResources>().LoadSoundList());
    const SoundList& list = w.Context<AudioSystem>().sounds();
    // Walks the manager's reflected fields and keeps the single source references, so a source
    // field added later is checked without touching this test. The field's name has to equal the
    // clip's name in the sound list.
    for (const FieldInfo* f : SoundsManager::StaticClass().AllFields()) {
        if (f->type != typeid(Ref<AudioSource>)) {
            continue;
        }
        const AudioClip* clip = list.Find(f->name);
        ASSERT_NE(clip, nullptr) << f->name;
        EXPECT_GT(clip->length, 0) << f->name;
        if (IsTrack(f->name)) {
            EXPECT_GE(clip->length, 30) << f->name;
        }
    }
    // Loading can succeed and still log errors, so the log is checked as well as the return value.
    for (const LogLine& line : w.log().Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

TEST(SoundsData, AMissingListIsReportedAndKeepsTheOldOne) {
    TestWorld w;
    // An entry put in beforehand shows that a failed load leaves the existing list alone and does
    // not empty it first.
    w.Context<AudioSystem>().sounds().Add({"Door", 1, false});
    w.Context<GameResources>().SetDataRoot(std::filesystem::temp_directory_path() / "vesk-no-such-folder");
    EXPECT_FALSE(w.Context<GameResources>().LoadSoundList());
    EXPECT_NE(w.Context<AudioSystem>().sounds().Find("Door"), nullptr);
    EXPECT_EQ(w.log().Count("no text asset named sounds"), 1u);
}

} // namespace
} // namespace vesk::testing
