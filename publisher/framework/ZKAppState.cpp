/*
 * Stores the platform's pause flag and, on each focus notice, combines it with the focus state
 * into a background or foreground event on the KERNEL_EVT layer of the world's GameEventMgr.
 * ZKAppState subscribes to these two events itself, so its named callbacks run by way of the bus,
 * not straight from the notice. Both components subscribe in Awake and unsubscribe in OnDestroy.
 * SoundPauseComponents takes a separate path: it answers PAUSE_GAME and LIVE_GAME on the AUDIO_EVT
 * layer by changing the pitch of its sources.
 */
#include "publisher/framework/ZKAppState.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ZKAppState, "ZKAppState")
VESK_DEFINE_COMPONENT(SoundPauseComponents, "SoundPauseComponents")

void ZKAppState::BindName(Callbacks& map, Callback action, const std::string& name) {
    // The linear search keeps names unique within one list. With a, b, c bound, binding b again
    // swaps its callback and the order stays a, b, c; a new name goes to the end and runs last.
    for (auto& [n, cb] : map) {
        if (n == name) {
            cb = std::move(action);
            return;
        }
    }
    map.emplace_back(name, std::move(action));
}

void ZKAppState::BindEvent_OnGameInBackgroud(Callback action, const std::string& eventName) {
    BindName(OnGameInBackgroudEvents, std::move(action), eventName);
}

void ZKAppState::BindEvent_OnGameIsFocused(Callback action, const std::string& eventName) {
    BindName(OnGameIsFocusedEvents, std::move(action), eventName);
}

void ZKAppState::UnBindEvent(const std::string& eventName) {
    // The same name may be bound in both lists, so both are swept; a name found in neither changes
    // nothing.
    std::erase_if(OnGameInBackgroudEvents, [&](const auto& e) { return e.first == eventName; });
    std::erase_if(OnGameIsFocusedEvents, [&](const auto& e) { return e.first == eventName; });
}

void ZKAppState::Awake() {
    RegisterInternalEvents();
}

void ZKAppState::OnDestroy() {
    SingletonMono<ZKAppState>::OnDestroy();
    UnRegisterInternalEvents();
}

void ZKAppState::OnApplicationPause(bool paused) {
    // Only stored: no event leaves from here, the next focus notice reads the flag.
    isPause = paused;
}

void ZKAppState::OnApplicationFocus(bool focused) {
    isFocus = focused;
    GameEventMgr& bus = GameEventMgr::Instance(world());
    // Relies on focus returning while isPause is still true: pause(true), focus(false),
    // focus(true) sends background, then foreground. While isPause is false, focus changes send
    // nothing.
    if (focused && isPause) {
        bus.Send(TGlobalEvents::APP_ISFOCUS, TEventLayer::LayerEnum::KERNEL_EVT);
    }
    // isFocus already equals the focused argument here, so one notice sends at most one of the two
    // events.
    if (isPause && !isFocus) {
        bus.Send(TGlobalEvents::APP_ISBACKGROUND, TEventLayer::LayerEnum::KERNEL_EVT);
    }
}

void ZKAppState::Run(const Callbacks& map) {
    // A copy: a callback may bind or unbind names.
    const Callbacks snapshot = map;
    // A callback bound during this loop waits for the next event, and one unbound during it still
    // runs this time.
    for (const auto& [name, cb] : snapshot) {
        if (cb) {
            cb();
        }
    }
}

void ZKAppState::OnGameInBackgroud(int32_t, const OnEvent::Params&) {
    world().log().Info("[ZKAppState]应用切入到了后台");
    Run(OnGameInBackgroudEvents);
}

void ZKAppState::OnGameIsFocused(int32_t, const OnEvent::Params&) {
    world().log().Info("[ZKAppState]应用回到了前台");
    Run(OnGameIsFocusedEvents);
}

void ZKAppState::RegisterInternalEvents() {
    GameEventMgr& bus = GameEventMgr::Instance(world());
    bus.Subscribe(TGlobalEvents::APP_ISBACKGROUND, OnEvent::Of(this, &ZKAppState::OnGameInBackgroud),
                  TEventLayer::LayerEnum::KERNEL_EVT);
    bus.Subscribe(TGlobalEvents::APP_ISFOCUS, OnEvent::Of(this, &ZKAppState::OnGameIsFocused),
                  TEventLayer::LayerEnum::KERNEL_EVT);
}

void ZKAppState::UnRegisterInternalEvents() {
    GameEventMgr& bus = GameEventMgr::Instance(world());
    // Event, object, method and layer repeat those in RegisterInternalEvents; keep the two methods
    // in step.
    bus.Unsubscribe(TGlobalEvents::APP_ISBACKGROUND, OnEvent::Of(this, &ZKAppState::OnGameInBackgroud),
                    TEventLayer::LayerEnum::KERNEL_EVT);
    bus.Unsubscribe(TGlobalEvents::APP_ISFOCUS, OnEvent::Of(this, &ZKAppState::OnGameIsFocused),
                    TEventLayer::LayerEnum::KERNEL_EVT);
    // Destroys the bound callbacks together with whatever they captured.
    OnGameInBackgroudEvents.clear();
    OnGameIsFocusedEvents.clear();
}

void SoundPauseComponents::Bind(ClassBuilder& b) {
    b.Field("CAudiosources", &SoundPauseComponents::CAudiosources);
}

void SoundPauseComponents::Awake() {
    RegisterEvents();
}

void SoundPauseComponents::OnDestroy() {
    UnRegisterEvents();
}

void SoundPauseComponents::RegisterEvents() {
    GameEventMgr& bus = GameEventMgr::Instance(world());
    bus.Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent::Of(this, &SoundPauseComponents::SEND_GAME_PAUSE),
                  TEventLayer::LayerEnum::AUDIO_EVT);
    bus.Subscribe(TGlobalEvents::LIVE_GAME, OnEvent::Of(this, &SoundPauseComponents::SEND_GAME_LIVE),
                  TEventLayer::LayerEnum::AUDIO_EVT);
}

void SoundPauseComponents::UnRegisterEvents() {
    GameEventMgr& bus = GameEventMgr::Instance(world());
    bus.Unsubscribe(TGlobalEvents::PAUSE_GAME, OnEvent::Of(this, &SoundPauseComponents::SEND_GAME_PAUSE),
                    TEventLayer::LayerEnum::AUDIO_EVT);
    bus.Unsubscribe(TGlobalEvents::LIVE_GAME, OnEvent::Of(this, &SoundPauseComponents::SEND_GAME_LIVE),
                    TEventLayer::LayerEnum::AUDIO_EVT);
}

void SoundPauseComponents::PauseSound() {
    for (const Ref<AudioSource>& s : CAudiosources) {
        // Empty references in the list are skipped, so it may have gaps.
        if (s) {
            s->pitch = 0;
        }
    }
}

void SoundPauseComponents::RevertSound() {
    for (const Ref<AudioSource>& s : CAudiosources) {
        if (s) {
            // A fixed 1, not the pitch from before the pause: a source that played at 1.5 comes
            // back at 1.
            s->pitch = 1;
        }
    }
}

void SoundPauseComponents::SEND_GAME_PAUSE(int32_t, const OnEvent::Params&) {
    world().log().Warning("SoundPauseEvents::SEND_GAME_PAUSE");
    PauseSound();
}

void SoundPauseComponents::SEND_GAME_LIVE(int32_t, const OnEvent::Params&) {
    world().log().Warning("SoundPauseEvents::SEND_GAME_LIVE");
    RevertSound();
}

} // namespace vesk
