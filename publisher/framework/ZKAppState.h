#pragma once

#include "platform/engine/Object.h"
#include "publisher/framework/GameEventMgr.h"
#include "publisher/framework/SingletonMono.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vesk {

class AudioSource;

// Turns the application's pause and focus notices into bus events (background, foreground) and
// runs the callbacks bound to them by name.
class ZKAppState : public SingletonMono<ZKAppState> {
    VESK_COMPONENT(ZKAppState, SingletonMono<ZKAppState>)
public:
    using Callback = std::function<void()>;

    void Initialize() {}
    void BindEvent_OnGameInBackgroud(Callback action, const std::string& eventName);
    void BindEvent_OnGameIsFocused(Callback action, const std::string& eventName);
    void UnBindEvent(const std::string& eventName);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    // Binding order, a name replacing its callback in place.
    using Callbacks = std::vector<std::pair<std::string, Callback>>;
    static void BindName(Callbacks& map, Callback action, const std::string& name);
    void Run(const Callbacks& map);
    void OnGameInBackgroud(int32_t key, const OnEvent::Params& param);
    void OnGameIsFocused(int32_t key, const OnEvent::Params& param);
    void RegisterInternalEvents();
    void UnRegisterInternalEvents();

    bool isPause = false;
    bool isFocus = false;
    Callbacks OnGameInBackgroudEvents;
    Callbacks OnGameIsFocusedEvents;
};

// Stops and restarts its audio sources on the framework pause (pitch 0, then 1).
class SoundPauseComponents : public Component, public IGameEventReceiver {
    VESK_COMPONENT(SoundPauseComponents, Component)
public:
    static void Bind(ClassBuilder& b);

    std::vector<Ref<AudioSource>> CAudiosources;

    void Awake() override;
    void OnDestroy() override;
    void RegisterEvents() override;
    void UnRegisterEvents() override;
    void PauseSound();
    void RevertSound();
    void SEND_GAME_PAUSE(int32_t key, const OnEvent::Params& param);
    void SEND_GAME_LIVE(int32_t key, const OnEvent::Params& param);
};

} // namespace vesk
