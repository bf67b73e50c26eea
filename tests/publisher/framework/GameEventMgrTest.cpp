/*
 * Checks the event bus, the application state built around focus and pause, and the game pause
 * switch. Probe objects subscribe to the bus and write their names into one shared list, so
 * comparing that list shows both who was called and in what order. Several tests change the bus
 * from inside a listener, which pins down what a running send does with listeners that are added,
 * removed or cleared.
 */
#include "publisher/framework/GameEventMgr.h"
#include "platform/audio/AudioSource.h"
#include "publisher/framework/ZKAppState.h"
#include "publisher/services/ZentriksSystem.h"
#include "tests/publisher/PublisherTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk {
namespace {

using vesk::testing::PublisherWorld;
using Layer = TEventLayer::LayerEnum;

// A listener that records its calls and may act on the bus when called.
struct Probe {
    // The list belongs to the test and is shared by its probes; it has to outlive them.
    Probe(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void()> onCall;
    int32_t lastKey = 0;
    void Hear(int32_t key, const OnEvent::Params&) {
        lastKey = key;
        // Recorded before onCall runs, so the call is in the list even when the action changes the
        // bus.
        log->push_back(name);
        if (onCall) {
            onCall();
        }
    }
    // Binds this object's address, so a probe must not move while subscribed. Two results from the
    // same probe count as the same listener, which is why a fresh Fn() can be used to unsubscribe.
    OnEvent Fn() { return OnEvent::Of(this, &Probe::Hear); }
};

TEST(GameEventMgr, CallsTheListenersOfOneLayerAndIdInOrderWithTheBusKey) {
    PublisherWorld world;
    GameEventMgr& bus = GameEventMgr::Instance(world);
    std::vector<std::string> log;
    Probe a{"a", &log}, b{"b", &log}, other{"other", &log};
    EXPECT_TRUE(bus.Subscribe(TGlobalEvents::PAUSE_GAME, a.Fn(), Layer::AUDIO_EVT));
    EXPECT_TRUE(bus.Subscribe(TGlobalEvents::PAUSE_GAME, b.Fn(), Layer::AUDIO_EVT));
    // A repeated listener is refused and logged, so one send does not call it twice.
    EXPECT_FALSE(bus.Subscribe(TGlobalEvents::PAUSE_GAME, a.Fn(), Layer::AUDIO_EVT));
    EXPECT_TRUE(world.log().Contains("Already Register Same Event:PAUSE_GAME"));
    EXPECT_TRUE(bus.Subscribe(TGlobalEvents::PAUSE_GAME, other.Fn(), Layer::UI_EVT));
    EXPECT_TRUE(bus.Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // 132072 is 2 * 65536 + 1000. It lies above the id limit tested below, so what a listener
    // hears is the combined bus key and not the bare event id.
    EXPECT_EQ(a.lastKey, 132072);
    EXPECT_FALSE(bus.Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT));
    // The limit is inclusive: 65536 is accepted and 65537 is refused, both for subscribing and for
    // sending.
    EXPECT_TRUE(bus.Subscribe(65536, a.Fn(), Layer::KERNEL_EVT));
    EXPECT_FALSE(bus.Subscribe(65537, a.Fn(), Layer::KERNEL_EVT));
    EXPECT_FALSE(bus.Send(65537, Layer::KERNEL_EVT));
    EXPECT_TRUE(world.log().Contains("键值超出TEventLayer的极限范围:65537"));
    bus.Unsubscribe(TGlobalEvents::PAUSE_GAME, a.Fn(), Layer::AUDIO_EVT);
    bus.Unsubscribe(TGlobalEvents::PAUSE_GAME, b.Fn(), Layer::AUDIO_EVT);
    log.clear();
    // Still true with no listener left: unsubscribing empties the entry but keeps it. LIVE_GAME
    // returned false above because nobody had subscribed to it.
    EXPECT_TRUE(bus.Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT));
    EXPECT_TRUE(log.empty());
}

TEST(GameEventMgr, ListenersMayAddAndRemoveListenersWhileASendRuns) {
    PublisherWorld world;
    GameEventMgr& bus = GameEventMgr::Instance(world);
    std::vector<std::string> log;
    Probe first{"first", &log}, second{"second", &log}, third{"third", &log}, late{"late", &log};
    const auto key = TGlobalEvents::APP_ISFOCUS;
    // first removes itself and the one after it; second is never called; third adds a new one,
    // which this send reaches.
    first.onCall = [&] {
        bus.Unsubscribe(key, first.Fn(), Layer::KERNEL_EVT);
        bus.Unsubscribe(key, second.Fn(), Layer::KERNEL_EVT);
    };
    third.onCall = [&] { bus.Subscribe(key, late.Fn(), Layer::KERNEL_EVT); };
    for (Probe* p : {&first, &second, &third}) {
        bus.Subscribe(key, p->Fn(), Layer::KERNEL_EVT);
    }
    bus.Send(key, Layer::KERNEL_EVT);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "late"}));
    log.clear();
    // Stops the adding, so the second send shows just what the first one left behind: third and
    // late.
    third.onCall = nullptr;
    bus.Send(key, Layer::KERNEL_EVT);
    EXPECT_EQ(log, (std::vector<std::string>{"third", "late"}));
    EXPECT_EQ(bus.ListenerCount(GameEventMgr::BusKey(Layer::KERNEL_EVT, 1003)), 2u);
}

TEST(GameEventMgr, ClearingTheBusFromInsideASendIsSafe) {
    PublisherWorld world;
    GameEventMgr& bus = GameEventMgr::Instance(world);
    std::vector<std::string> log;
    Probe a{"a", &log}, b{"b", &log};
    // Unlike a single removal, clearing the bus does not cut the running send short: b is still
    // called after a has cleared everything. The next send then finds no entry and returns false.
    a.onCall = [&] { bus.CleanUpAll(); };
    bus.Subscribe(TGlobalEvents::LIVE_GAME, a.Fn(), Layer::AUDIO_EVT);
    bus.Subscribe(TGlobalEvents::LIVE_GAME, b.Fn(), Layer::AUDIO_EVT);
    EXPECT_TRUE(bus.Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(bus.Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT));
}

TEST(GameEventMgr, CleanUpForgetsOneLayerOnly) {
    PublisherWorld world;
    GameEventMgr& bus = GameEventMgr::Instance(world);
    std::vector<std::string> log;
    Probe a{"a", &log};
    bus.Subscribe(TGlobalEvents::PAUSE_GAME, a.Fn(), Layer::AUDIO_EVT);
    bus.Subscribe(TGlobalEvents::LIVE_GAME, a.Fn(), Layer::AUDIO_EVT);
    // The same event id in another layer, which must survive when the audio layer is cleaned up.
    bus.Subscribe(TGlobalEvents::PAUSE_GAME, a.Fn(), Layer::KERNEL_EVT);
    bus.CleanUp(Layer::AUDIO_EVT);
    EXPECT_FALSE(bus.Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT));
    EXPECT_FALSE(bus.Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT));
    EXPECT_TRUE(bus.Send(TGlobalEvents::PAUSE_GAME, Layer::KERNEL_EVT));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST(ZKAppState, PauseThenFocusRaisesBackgroundOrForegroundAndRunsOnlyThoseCallbacks) {
    PublisherWorld world;
    ZKAppState& state = ZKAppState::Instance(world);
    std::vector<std::string> ran;
    state.BindEvent_OnGameInBackgroud([&] { ran.push_back("bg"); }, "x");
    state.BindEvent_OnGameIsFocused([&] { ran.push_back("fg-old"); }, "OskelRec->OnGameRefocused");
    // Binding again under the same name replaces the earlier callback, so "fg-old" must not appear
    // in the results.
    state.BindEvent_OnGameIsFocused([&] { ran.push_back("fg"); }, "OskelRec->OnGameRefocused");
    world.SetApplicationFocus(true); // not paused: nothing
    // Losing focus alone is not enough; the background callback waits until the application is
    // also paused.
    world.SetApplicationFocus(false);
    EXPECT_TRUE(ran.empty());
    world.GoToBackground();
    EXPECT_EQ(ran, (std::vector<std::string>{"bg"}));
    world.ReturnToForeground();
    EXPECT_EQ(ran, (std::vector<std::string>{"bg", "fg"}));
    EXPECT_TRUE(world.log().Contains("[ZKAppState]应用回到了前台"));
    // Unbinding takes just the name, whichever of the two events it was bound to. The last check
    // expects the count to stay at 2 after another full round.
    state.UnBindEvent("OskelRec->OnGameRefocused");
    state.UnBindEvent("x");
    world.GoToBackground();
    world.ReturnToForeground();
    EXPECT_EQ(ran.size(), 2u);
}

TEST(ZentriksSystem, TwoPauseSwitchesInARowStillBringTheTimeScaleBack) {
    PublisherWorld world;
    GameObject* holder = world.CreateObject("Sounds");
    AudioSource* music = holder->AddComponent<AudioSource>();
    SoundPauseComponents* pause = holder->AddComponent<SoundPauseComponents>();
    // The second entry is an empty reference, which both pausing and resuming have to get past.
    pause->CAudiosources = {Ref<AudioSource>(music), Ref<AudioSource>()};
    // Set to something other than 1, so a restored value can be told from a plain reset to normal
    // speed.
    world.time().timeScale = 0.5f;
    ZentriksSystem::SetGamePauseActive(world, true);
    EXPECT_EQ(music->pitch, 0);
    // By now the time scale is 0. If this second call stored the current value again, the resume
    // below would bring back 0 instead of 0.5.
    ZentriksSystem::SetGamePauseActive(world, true);
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(ZentriksSystem::IsGamePause(world));
    ZentriksSystem::SetGamePauseActive(world, false);
    EXPECT_EQ(world.time().timeScale, 0.5f);
    EXPECT_EQ(music->pitch, 1);
    EXPECT_FALSE(ZentriksSystem::IsGamePause(world));
    // Three switches leave two of these lines, the same number as the calls that turned the pause
    // on.
    EXPECT_EQ(world.log().Count("SoundPauseEvents::SEND_GAME_PAUSE"), 2u);
}

} // namespace
} // namespace vesk
