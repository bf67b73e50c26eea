#pragma once

#include "platform/engine/World.h"

#include <functional>
#include <string>

namespace vesk {

// Where the anti-addiction kit plugs into the start-up glue: its facade, one per World.
//
// This minimal facade lets play go on at once (Login answers true at once); the kit proper
// replaces this header with the same facade.
class AntiAddictionKit {
public:
    // What the host implements; the kit calls onQuitGameProcess when the player must leave.
    class IAntiAddictionCallback {
    public:
        virtual ~IAntiAddictionCallback() = default;
        virtual void onAntiAddictionResult(int resultCode, const std::string& msg) = 0;
        virtual void onQuitGameProcess() = 0;
    };

    explicit AntiAddictionKit(World& world) : world_(world) {}

    static AntiAddictionKit& Instance(World& world) { return world.Context<AntiAddictionKit>(); }

    void Init(const std::string& bundleId, IAntiAddictionCallback* protectCallBack) {
        bundleId_ = bundleId;
        callback_ = protectCallBack;
        initialized_ = true;
    }

    // `onResult(true)` when play may go on.
    void Login(std::function<void(bool canPlay)> onResult) {
        if (onResult) {
            onResult(true);
        }
    }

    void DeleteData() {}

    bool IsInitialized() const { return initialized_; }

private:
    World& world_;
    std::string bundleId_;
    IAntiAddictionCallback* callback_ = nullptr;
    bool initialized_ = false;
};

} // namespace vesk
