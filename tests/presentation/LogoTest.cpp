/*
 * Steps the logo scene and the opening panel frame by frame in a test world and checks on which
 * frame their effects appear. LogoRun loads the logo scene from the data folder and counts
 * arrivals of the main scene, OpeningRun builds the panel beside the game's managers, and the
 * hand-over tests use bare components. Animation event times are read from the controller data
 * through EventTime, so those checks follow the data, while script delays such as 1.5 s are
 * written out. Exact moments are pinned in two steps: advance to one frame before and see no
 * effect, then run one frame and see it.
 */
#include "presentation/IntrolController.h"
#include "presentation/LogoController.h"
#include "presentation/Opening.h"

#include "core/CheckpointTestScene.h"
#include "core/GameManager.h"
#include "core/GameSetup.h"
#include "core/TestCodeManager.h"
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/save/SaveStore.h"
#include "platform/save/SaveValue.h"
#include "platform/scene/ContentLoader.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/ZKCoreUtils.h"
#include "support/ContentErrorText.h"
#include "support/SceneFixtures.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace vesk {
namespace {

using testing::TestWorld;

const std::filesystem::path kData = VESK_DATA_DIR;

using testing::Describe;

// The game's own controllers from data/animators/, whether or not the content loader reads them.
void RegisterControllers(World& w, const char* file) {
    std::ifstream in(kData / "animators" / file);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the text empty, and json::parse throws on empty input,
    // so a missing controller file ends the test here instead of letting it run without
    // animations.
    auto problems = w.Context<AnimatorControllers>().LoadControllers(nlohmann::json::parse(text.str()), file);
    EXPECT_TRUE(problems.empty()) << file;
}

// When `method` fires in `state` of `controller`, from the state's start.
float EventTime(World& w, const char* controller, const char* state, const char* method) {
    // These checks are EXPECT because gtest's ASSERT macros return without a value, which does not
    // compile in a function returning float. Execution goes on after a failure, so the null guards
    // below lead it to the ADD_FAILURE at the end.
    auto c = w.Context<AnimatorControllers>().Find(controller);
    EXPECT_NE(c, nullptr) << controller;
    const AnimatorStateDesc* s = c ? c->FindState(state) : nullptr;
    EXPECT_NE(s, nullptr) << state;
    // With no state the loop runs over an empty vector. The conditional yields a temporary copy of
    // the events, which the range-for keeps alive until the loop ends; only the plain time value
    // leaves it.
    for (const AnimationEventDesc& e : s ? s->events : std::vector<AnimationEventDesc>{}) {
        // The first entry with this name wins, so a method listed twice in one state gives the
        // time of its first entry only.
        if (e.method == method) {
            return e.time;
        }
    }
    ADD_FAILURE() << method << " is no event of " << state;
    // The failure is already recorded; the 0 only lets the caller run on to its own checks.
    return 0;
}

// Rounds to the nearest frame, because a quotient such as 0.1 / kFrame may land just below a whole
// number and a plain cast would then lose a frame. At 60 frames a second 0.1 s gives 6 and 1.5 s
// gives 90.
int Frames(double seconds) {
    return static_cast<int>(std::llround(seconds / TestWorld::kFrame));
}

// The logo scene from the data folder, with the game's classes.
// `beforeStart` runs once the scene is awake and before its first frame.
struct LogoRun {
    TestWorld w;
    int mainLoads = 0;
    // The world's frame number at the latest load of the main scene; -1 means it has not been
    // loaded.
    int64_t mainLoadFrame = -1;

    explicit LogoRun(const std::function<void(LogoRun&)>& beforeStart = {}) {
        SetUpGameWorld(w, kData, std::nullopt);
        RegisterSceneFiles(w, "Logo", std::vector<std::filesystem::path>{kData / "scenes" / "Logo.json"});
        RegisterControllers(w, "Logo.json");
        // The main scene's content is not this test's: a stand-in counts the loads.
        w.RegisterScene("Vesk", [this](World& world) {
            // The callback keeps this object's address, so a LogoRun has to stay where it was
            // constructed and must not be copied or moved.
            ++mainLoads;
            mainLoadFrame = world.time().frameCount;
            world.CreateObject("MainScene");
        });
        w.LoadScene("Logo");
        // This frame makes the requested scene active. The scene's own first frame is the next
        // one, which each test runs itself, so beforeStart can still change saves and fields that
        // the controller reads when it starts.
        w.Frames(1);
        EXPECT_EQ(w.ActiveScene(), "Logo");
        EXPECT_FALSE(w.Context<SceneContent>().HasFailures());
        if (beforeStart) {
            beforeStart(*this);
        }
    }

    // Looked up afresh on each call, so it works only while the logo scene is loaded. A test that
    // goes on past the hand-over has to keep a Ref instead.
    GameObject& Canvas() {
        GameObject* canvas = w.FindObject("LogoCanvas");
        EXPECT_NE(canvas, nullptr);
        return *canvas;
    }
    LogoController& Logo() { return *Canvas().GetComponent<LogoController>(); }
    AudioSource& Sound() { return *Logo().audioSource; }
    Button& ButtonAt(const char* child) { return *Canvas().FindChild(child)->GetComponent<Button>(); }
    // Goes through the EventSystem rather than calling the controller, so the button's wiring in
    // the scene data is tested as well.
    bool Tap(const char* child) { return w.Context<EventSystem>().Click(ButtonAt(child)); }
};

TEST(LogoScene, TheSavedMusicSwitchMutesTheLogoOnlyWhenSavedOff) {
    // An empty saved means the key is absent from the save. muted is the expected state of the
    // audio source and isMute the expected controller field; the two are separate. A saved true
    // gives isMute true yet leaves the source as the scene had it, while a saved false gives
    // isMute false and mutes the source.
    struct Case {
        const char* name;
        std::optional<SaveValue> saved;
        bool sceneMute;
        bool muted;
        bool isMute;
    };
    const Case cases[] = {
        {"first start keeps the scene's sound", std::nullopt, false, false, false},
        {"first start keeps a muted scene muted", std::nullopt, true, true, false},
        {"music on", SaveValue{true}, false, false, true},
        {"music on does not unmute", SaveValue{true}, true, true, true},
        {"music off", SaveValue{false}, false, true, false},
        {"a key of another type is no switch", SaveValue{int32_t{0}}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save entry and the scene's mute are both set before the first frame, because the
        // controller applies the switch during that frame.
        LogoRun run([&](LogoRun& r) {
            if (c.saved) {
                PlatformServices::Of(r.w).Save().Set("VeskBGM", *c.saved);
            }
            r.Sound().mute = c.sceneMute;
        });
        run.w.Frames(1);
        EXPECT_EQ(run.Sound().mute, c.muted);
        EXPECT_EQ(run.Logo().isMute, c.isMute);
        // The logo animation plays the sound; a muted source plays silently.
        run.w.Advance(1.5 + EventTime(run.w, "LogoIntro", "VeskLogoOn", "PlayBoomSound"));
        const auto& plays = run.w.Context<AudioSystem>().recorder().plays();
        // Fatal on purpose: the lines below index the first play, which must exist.
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].source.Get(), &run.Sound());
        EXPECT_EQ(plays[0].muted, c.muted);
    }
}

TEST(LogoScene, EveryTextShowsTheSimplifiedChineseEntry) {
    LogoRun run;
    run.w.Frames(1);
    LogoController& logo = run.Logo();
    // The literal pins the actual language. The comparisons with entry 3 alone would still pass if
    // the lists in the scene data were in another order.
    EXPECT_EQ(logo.TitleText->text, "维斯克");
    EXPECT_EQ(logo.TitleText->text, logo.TitleTextList.at(3));
    EXPECT_EQ(logo.SubTitleText->text, logo.SubTitleTextList.at(3));
    EXPECT_EQ(logo.LoadingText->text, logo.LoadingTextList.at(3));
    EXPECT_EQ(logo.InfoText->text, logo.InfoTextList.at(3));
    // Both info texts are filled from the same list.
    EXPECT_EQ(logo.InfoText2->text, logo.InfoTextList.at(3));
    for (const auto* list :
         {&logo.TitleTextList, &logo.SubTitleTextList, &logo.LoadingTextList, &logo.InfoTextList}) {
        // TextIndex yields 0 to 4, so a list needs five entries to cover each language.
        EXPECT_EQ(list->size(), 5u);
    }

    struct Code {
        const char* code;
        int index;
    };
    // Codes match as a whole: plain zh is neither zh-CN nor zh-TW and falls to 1, the English
    // entry, just as fr does.
    for (Code c : {Code{"ko", 0}, Code{"en", 1}, Code{"ja", 2}, Code{"zh-CN", 3}, Code{"zh-TW", 4},
                   Code{"zh", 1}, Code{"fr", 1}, Code{"", 1}}) {
        EXPECT_EQ(LogoController::TextIndex(c.code), c.index) << c.code;
    }
}

TEST(LogoScene, AShortListLeavesItsTextAsAuthored) {
    LogoRun run([](LogoRun& r) {
        // Index 3 lies outside a list of two, so the controller must skip the assignment. The
        // lists are handled one by one: the subtitle, whose list is complete, still gets its
        // entry.
        r.Logo().TitleTextList = {"only", "two"};
        r.Logo().TitleText->text = "authored";
    });
    run.w.Frames(1);
    EXPECT_EQ(run.Logo().TitleText->text, "authored");
    EXPECT_EQ(run.Logo().SubTitleText->text, run.Logo().SubTitleTextList.at(3));
}

TEST(LogoScene, TheLogoAnimationStartsAfterOneAndAHalfSecondsThenOffersTheTap) {
    LogoRun run;
    LogoController& logo = run.Logo();
    run.w.Frames(1); // the scene's first frame
    // The 1.5 s count from the scene's first frame, so this stops one frame short, with both
    // animators still outside their intro states.
    run.w.Advance(1.5 - TestWorld::kFrame);
    EXPECT_FALSE(logo.IntroSound->IsInState("introSoundTitleOff"));
    EXPECT_FALSE(logo.IntroAnim->IsInState("VeskLogoOn"));
    run.w.Frames(1);
    EXPECT_TRUE(logo.IntroSound->IsInState("introSoundTitleOff"));
    EXPECT_TRUE(logo.IntroAnim->IsInState("VeskLogoOn"));

    const float loading = EventTime(run.w, "LogoIntro", "VeskLogoOn", "StartLoading");
    // The state was entered on the frame just run, so the event is due exactly its own time later;
    // this again stops one frame before.
    run.w.Advance(loading - TestWorld::kFrame);
    EXPECT_EQ(logo.LoadingText->text, logo.LoadingTextList.at(3));
    run.w.Frames(1);
    EXPECT_EQ(logo.LoadingText->text, "点击开始游戏");
}

TEST(LogoScene, TheTapToStartTextWaitsForItsSwitch) {
    LogoRun run;
    run.w.Frames(1);
    LogoController& logo = run.Logo();
    // StartLoading is called directly here, without waiting for the animation event, to show that
    // isLoading alone decides whether the text changes.
    logo.isLoading = false;
    logo.StartLoading();
    EXPECT_EQ(logo.LoadingText->text, logo.LoadingTextList.at(3));
    logo.isLoading = true;
    logo.StartLoading();
    EXPECT_EQ(logo.LoadingText->text, "点击开始游戏");
}

TEST(LogoScene, TheMainSceneLoadsOnceHoweverOftenStartIsAsked) {
    // One tap: the frame the main scene arrives in. A later start that got through would begin
    // the background load again and arrive later, or load another scene.
    int single = 0;
    {
        LogoRun run;
        run.w.Frames(1);
        EXPECT_TRUE(run.Tap("StartButton"));
        run.w.Advance(1);
        ASSERT_EQ(run.mainLoads, 1);
        // Comparable with the runs below because each starts in a new world and takes the same
        // frames before its first request.
        single = run.mainLoadFrame;
    }
    struct Case {
        const char* name;
        std::function<void(LogoRun&)> ask;
        // How many StartGame lines the log must hold. A tap logs one even when the start is
        // refused, so four taps give 4, while LoadLevel called directly logs none.
        size_t startLines;
    };
    const Case cases[] = {
        {"four taps", [](LogoRun& r) { EXPECT_TRUE(r.Tap("StartButton")); }, 4},
        {"LoadLevel four times", [](LogoRun& r) { r.Logo().LoadLevel("Vesk"); }, 0},
        {"a tap, then LoadLevel of another scene",
         [](LogoRun& r) {
             // The first request taps and sets start at once, so the three later ones take this
             // branch. If one got through, the logo scene would be loaded in place of the main
             // scene.
             if (r.Logo().start) {
                 r.Logo().LoadLevel("Logo");
             } else {
                 EXPECT_TRUE(r.Tap("StartButton"));
             }
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogoRun run;
        run.w.Frames(1);
        // The scene change destroys the controller. A Ref then tests false, where a raw pointer
        // would dangle.
        Ref<LogoController> logo(&run.Logo());
        // Twice in one frame, during the 0.1 s before the load, and while it loads.
        c.ask(run);
        c.ask(run);
        run.w.Frames(3);
        c.ask(run);
        // 0.1 s is 6 frames and 3 have run, so 3 remain.
        run.w.Frames(Frames(0.1) - 3); // the load has just begun; it completes on a later frame
        ASSERT_TRUE(logo);
        EXPECT_TRUE(logo->start);
        c.ask(run);
        run.w.Advance(1);
        EXPECT_EQ(run.mainLoads, 1);
        // Equality with the single tap's frame shows that no later request restarted the 0.1 s
        // wait or the load; the load count alone would miss a restart that only delays the
        // arrival.
        EXPECT_EQ(run.mainLoadFrame, single);
        EXPECT_EQ(run.w.ActiveScene(), "Vesk");
        EXPECT_FALSE(logo) << "the logo scene is replaced";
        EXPECT_NE(run.w.FindObject("MainScene"), nullptr);
        EXPECT_EQ(run.w.log().Count("StartGame"), c.startLines);
    }
}

// A bare hand-over component in a world without the main scene: the engine logs the load's start.
TEST(LogoHandOver, TheBackgroundLoadStartsATenthOfASecondAfterItIsAsked) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> ask;
        // Seconds from the request to the start of the load. The logo event takes 0.6, and its
        // second message must neither prolong that nor begin another load.
        double seconds;
    };
    const Case cases[] = {
        {"tap to start", [](GameObject& o) { o.GetComponent<LogoController>()->StartGame(); }, 0.1},
        {"LoadLevel", [](GameObject& o) { o.GetComponent<LogoController>()->LoadLevel("Vesk"); }, 0.1},
        {"intro LoadLevel", [](GameObject& o) { o.GetComponent<IntrolController>()->LoadLevel("Vesk"); },
         0.1},
        {"intro logo event, twice",
         [](GameObject& o) {
             o.world().SendMessage(o, "StartLogoInit");
             o.world().SendMessage(o, "StartLogoInit");
         },
         0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        RegisterGameClasses(w.classes());
        GameObject* o = w.CreateObject("HandOver");
        o->AddComponent<LogoController>();
        o->AddComponent<IntrolController>();
        // Lets both components start before the request is made.
        w.Frames(1);
        c.ask(*o);
        w.Advance(c.seconds - TestWorld::kFrame);
        EXPECT_FALSE(w.log().Contains("Unknown scene Vesk"));
        w.Frames(1);
        EXPECT_EQ(w.log().Count("Unknown scene Vesk"), 1u);
        w.Advance(1);
        // A further second adds no line, so the load is attempted once and not repeated after the
        // scene proves unknown.
        EXPECT_EQ(w.log().Count("Unknown scene Vesk"), 1u);
    }
}

TEST(LogoHandOver, TheIntroShowsItsLogoWhenItStarts) {
    TestWorld w;
    GameObject* logo = w.CreateObject("Logo");
    logo->SetActive(false);
    auto* intro = w.CreateObject("Intro")->AddComponent<IntrolController>();
    intro->Logo = logo;
    // Neither adding the component nor setting its field shows the logo; that happens on the first
    // frame.
    EXPECT_FALSE(logo->ActiveSelf());
    w.Frames(1);
    EXPECT_TRUE(logo->ActiveSelf());
}

TEST(LogoScene, TheAgeRatingButtonSendsOpenCadpaToTheAndroidSide) {
    LogoRun run;
    run.w.Frames(1);
    AndroidBridge& bridge = FrameworkContext::Of(run.w).device().Bridge();
    // Prepares the reply to this one method; monostate stands for a call that returns no value.
    bridge.Answer(std::string(ZKCoreUtils::JAVA_CLASS), "broadcastCommand", std::monostate{});
    // Drops whatever was called during start-up, so the count below covers the tap alone.
    bridge.ClearCalls();
    EXPECT_TRUE(run.Tap("CadpaButton"));
    ASSERT_EQ(bridge.Calls().size(), 1u);
    EXPECT_EQ(bridge.Calls()[0].className, ZKCoreUtils::JAVA_CLASS);
    EXPECT_EQ(bridge.Calls()[0].method, "broadcastCommand");
    EXPECT_EQ(bridge.Calls()[0].args, (BridgeArgs{ZKCoreUtils::Activity(), 1001, std::string()}));
    EXPECT_TRUE(run.w.log().Contains("ClickCadpa"));
    // A second is well past the 0.1 s hand-over delay, so a wrongly started game would have loaded
    // by now.
    run.w.Advance(1);
    EXPECT_EQ(run.mainLoads, 0);
}

TEST(LogoScene, WithoutAnAndroidSideTheAgeRatingButtonOnlyWarns) {
    LogoRun run;
    run.w.Frames(1);
    // Start-up lines are discarded so that the search for errors sees only what the tap causes.
    run.w.log().Clear();
    EXPECT_TRUE(run.Tap("CadpaButton"));
    run.w.Frames(1);
    bool error = false;
    for (const LogLine& line : run.w.log().Lines()) {
        error = error || line.level == LogLevel::Error;
    }
    EXPECT_FALSE(error);
    EXPECT_TRUE(run.w.log().Contains("ClickCadpa: no age-rating notice here"));
}

// The main scene's managers with the opening panel placed from its prefab under a canvas, hidden,
// as the main scene places it.
struct OpeningRun : testing::CheckpointGame {
    UIManager* ui = nullptr;
    GameObject* panel = nullptr;
    Opening* opening = nullptr;
    AudioSource* door = nullptr;

    OpeningRun() : CheckpointGame(nullptr, testing::kNoCheckpoint) {
        // Platform, classes, controllers and prefab are registered before the build, since the
        // scene text below refers to them by name.
        InstallPlatform(world);
        RegisterGameClasses(world.classes());
        RegisterControllers(world, "Opening.json");
        ContentErrors errors;
        EXPECT_TRUE(RegisterPrefabFile(
            world, "OpeningPanel", {kData / "prefabs" / "OpeningPanel.json", "OpeningPanel.json"}, errors))
            << Describe(errors);
        // The panel is placed inactive so that its start animation waits until ShowAndRun
        // activates it.
        const SceneSource source{"opening.json", R"({"objects": [{"name": "MainCanvas", "layer": "UI",
            "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
            "children": [{"prefab": "OpeningPanel", "id": "openingPanel", "active": false}]}]})"};
        world.BeginBuild();
        BuildResult built = BuildScene(world, "Vesk", {&source, 1});
        world.EndBuild();
        EXPECT_TRUE(built.Ok()) << Describe(built.errors);

        ui = scene->ui;
        // Plain hidden objects fill the manager's fields, so a test can tell from their active
        // state when the opening shows them.
        for (auto [field, name] :
             {std::pair{&UIManager::Block, "Block"}, std::pair{&UIManager::TopMenu, "TopMenu"},
              std::pair{&UIManager::TopQuest, "TopQuest"}}) {
            GameObject* o = world.CreateObject(name);
            o->SetActive(false);
            ui->*field = o;
        }
        panel = world.FindObject("MainCanvas")->FindChild("OpeningPanel");
        opening = panel->GetComponent<Opening>();
        ui->OpeningPanel = panel;

        GameObject* sounds = world.CreateObject("Sounds");
        auto* manager = sounds->AddComponent<SoundsManager>();
        testing::FillSoundSources(world, world.Context<AudioSystem>(), *manager, *sounds);
        door = manager->Door.Get();
        // The managers start here, while the panel is still hidden, so the panel's timing begins
        // cleanly with its activation.
        world.Frames(1);
    }

    Animator& Runner(const char* name) { return *panel->FindChild(name)->GetComponent<Animator>(); }
    // Local to the parent, in the same units as the marks in the run test.
    float X(const char* name) { return panel->FindChild(name)->transform().localPosition.x; }
    Animator& Own() { return *panel->GetComponent<Animator>(); }
    // Counts by clip, so it would include the door clip played from another source too.
    size_t DoorPlays() { return world.Context<AudioSystem>().recorder().Count(door->clip); }

    // Shows the panel and steps to the frame its start animation calls StartAnim.
    void ShowAndRun() {
        panel->SetActive(true);
        world.Frames(1);
        for (const char* name : {"Player", "Enmey1", "Enmey2"}) {
            EXPECT_EQ(panel->FindChild(name)->transform().localPosition, (Vector3{-450, 15, 0})) << name;
        }
        // One frame has already run since activation and one is kept for the check, hence the 2.
        // For an event at frame 60 this runs 58, leaving the player idle at frame 59 and running
        // at frame 60.
        world.Frames(Frames(EventTime(world, "Opening", "OpeningOn", "StartAnim")) - 2);
        EXPECT_TRUE(Runner("Player").IsInState("idle"));
        world.Frames(1);
        EXPECT_TRUE(Runner("Player").IsInState("run"));
    }
};

TEST(OpeningPanel, ThePlayerRunsAcrossAndThePursuersFollowOneSecondApartAtHalfThePace) {
    OpeningRun run;
    EXPECT_EQ(run.opening->Player.Get(), &run.Runner("Player"));
    run.ShowAndRun();
    // Frame counts from StartAnim.
    struct Mark {
        int frame;
        float player, enemy1, enemy2;
        const char* pose;
    };
    // All three move at 150 units a second from -450. The player reaches 0 after 3 s, pauses until
    // 5.5 s, then needs 3 s more to 450. Enmey1 sets off at 5.5 s and Enmey2 a second later: 1.5 s
    // after 5.5 they have moved 225 and 75, to -225 and -375. One frame is 150 / 60 = 2.5 units,
    // hence the mark just before 0.
    const Mark marks[] = {
        {Frames(1.5), -225, -450, -450, "run"},
        {Frames(3) - 1, -0.0f - 150.f / 60, -450, -450, "run"},
        {Frames(3), 0, -450, -450, "event"},
        {Frames(5.5) - 1, 0, -450, -450, "event"},
        {Frames(5.5) + Frames(1.5), 225, -225, -375, "run"},
        {Frames(5.5) + Frames(3), 450, 0, -150, "idle"},
        {Frames(5.5) + Frames(6), 450, 450, 300, "idle"},
        {Frames(5.5) + Frames(7), 450, 450, 450, "idle"},
    };
    int at = 0;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.frame);
        // Marks count from StartAnim, so only the difference to the previous mark is run; the
        // table must stay in ascending order.
        run.world.Frames(m.frame - at);
        at = m.frame;
        EXPECT_NEAR(run.X("Player"), m.player, 1e-3);
        EXPECT_NEAR(run.X("Enmey1"), m.enemy1, 1e-3);
        EXPECT_NEAR(run.X("Enmey2"), m.enemy2, 1e-3);
        EXPECT_TRUE(run.Runner("Player").IsInState(m.pose)) << run.Runner("Player").CurrentState();
        // Both pursuers switch to the run pose together, and they keep it after reaching 450,
        // unlike the player, who returns to idle.
        const bool chasing = m.frame >= Frames(5.5);
        for (const char* pursuer : {"Enmey1", "Enmey2"}) {
            EXPECT_FLOAT_EQ(run.Runner(pursuer).GetFloat("speed"), chasing ? 1.f : 0.f) << pursuer;
            EXPECT_EQ(run.Runner(pursuer).CurrentState(), chasing ? "run" : "idle") << pursuer;
        }
        EXPECT_EQ(run.panel->FindChild("Player")->transform().localPosition.y, 15);
    }
}

TEST(OpeningPanel, TheEndBlocksTouchesThenHandsOverToThePrisonAndHides) {
    OpeningRun run;
    run.ShowAndRun();
    // The player reaches the right edge 8.5 s after StartAnim, and the panel begins to close one
    // second later, at 9.5 s.
    run.world.Frames(Frames(9.5) - 1);
    EXPECT_TRUE(run.Own().IsInState("OpeningOn"));
    EXPECT_FALSE(run.ui->Block->ActiveSelf());
    run.world.Frames(1);
    EXPECT_TRUE(run.Own().IsInState("OpeningOff"));
    EXPECT_TRUE(run.ui->Block->ActiveSelf());

    const float room = EventTime(run.world, "Opening", "OpeningOff", "StartRoom");
    run.world.Advance(room - TestWorld::kFrame);
    EXPECT_NE(run.gm().GameIndex, 2);
    EXPECT_FALSE(run.ui->TopMenu->ActiveSelf());
    EXPECT_EQ(run.DoorPlays(), 0u);
    run.world.Frames(1);
    EXPECT_EQ(run.gm().GameIndex, 2);
    // The default of -1 keeps a missing key apart from a saved 2, so this proves that the new
    // index was written to the store and not just set in memory.
    EXPECT_EQ(run.Store().GetInt("GameIndex", -1), 2);
    EXPECT_TRUE(run.scene->Fading());
    EXPECT_TRUE(run.ui->TopMenu->ActiveSelf());
    EXPECT_TRUE(run.ui->TopQuest->ActiveSelf());
    EXPECT_EQ(run.DoorPlays(), 1u);

    const float end = EventTime(run.world, "Opening", "OpeningOff", "EndComplete");
    // The clock already stands at the StartRoom event, so only the gap between the two events is
    // left, less one frame.
    run.world.Advance(end - room - TestWorld::kFrame);
    EXPECT_TRUE(run.panel->ActiveSelf());
    run.world.Frames(1);
    EXPECT_FALSE(run.panel->ActiveSelf());
    // The fade's midpoint takes the blocker down again in the prison.
    run.world.Advance(2);
    EXPECT_FALSE(run.ui->Block->ActiveSelf());
    EXPECT_EQ(run.gm().roomPosition, GameManager::RoomPosition::room);
    // Still one play after the fade, so the room change does not sound the door a second time.
    EXPECT_EQ(run.DoorPlays(), 1u);
}

} // namespace
} // namespace vesk
