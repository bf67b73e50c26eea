/*
 * Starts the tracker service and switches the framework pause, which zeroes the world's time scale
 * and announces each switch to the audio layer. The flag and the saved scale live in the world's
 * context, so worlds do not share them.
 */
#include "publisher/services/ZentriksSystem.h"

#include "platform/engine/World.h"
#include "publisher/framework/GameEventMgr.h"
#include "publisher/services/ZentriksTrackerMgr.h"

namespace vesk {

namespace {

struct PauseState {
    bool isGamePause = false;
    float timeScale = 1.0f;
};

} // namespace

void ZentriksSystem::InitAllSystem(World& world) {
    ZentriksTrackerMgr::Instance(world).Init();
}

void ZentriksSystem::SetGamePauseActive(World& world, bool pause) {
    auto& state = world.Context<PauseState>();
    GameEventMgr& bus = GameEventMgr::Instance(world);
    if (pause) {
        const bool already = state.isGamePause;
        state.isGamePause = true;
        bus.Send(TGlobalEvents::PAUSE_GAME, TEventLayer::LayerEnum::AUDIO_EVT);
        // A repeated pause would save the 0 set below. With a scale of 1.5, pause, pause, live
        // gives 1.5 back.
        if (!already) {
            state.timeScale = world.time().timeScale;
        }
        world.time().timeScale = 0;
    } else {
        const float saved = state.timeScale;
        state.isGamePause = false;
        world.time().timeScale = saved;
        // Sent once time runs again, just as the first pause event goes out before time stops.
        bus.Send(TGlobalEvents::LIVE_GAME, TEventLayer::LayerEnum::AUDIO_EVT);
    }
}

bool ZentriksSystem::IsGamePause(World& world) {
    return world.Context<PauseState>().isGamePause;
}

} // namespace vesk
