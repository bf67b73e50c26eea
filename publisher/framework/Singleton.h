#pragma once

#include "platform/engine/World.h"
#include "publisher/framework/ISingleton.h"
#include "publisher/framework/SingletonCreator.h"

#include <mutex>
#include <thread>

namespace vesk {

// Base of the framework's plain managers (not scene components):
//
//     class GameEventMgr : public Singleton<GameEventMgr> {
//         friend class SingletonCreator;
//         GameEventMgr() = default;   // private or protected, never public
//     };
//
// The instance is per World (kept in world.Context), reached with X::Instance(world) and made on
// first use under a lock of its own, so two threads asking at once get one instance. The World's
// context table itself is main-thread only: the first Instance of a type is asked on the main thread.
template <typename T>
class Singleton : public ISingleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance(World& world) {
        auto& slot = world.Context<singleton_detail::PlainSlot<T>>();
        std::lock_guard<std::recursive_mutex> lock(slot.mLock);
        if (!slot.mInstance) {
            if (slot.creating == std::this_thread::get_id()) {
                // Would make a second instance (or never finish): the init must not ask for itself.
                throw SingletonException("OnSingletonInit of " + FullTypeName<T>() +
                                         " asked for its own Instance");
            }
            slot.creating = std::this_thread::get_id();
            try {
                slot.mInstance = SingletonCreator::CreateSingleton<T>(world);
            } catch (...) {
                slot.creating = {};
                throw;
            }
            slot.creating = {};
        }
        return *slot.mInstance;
    }

    void OnSingletonInit() override {}

    // The next Instance makes a new object. This one stays usable by whoever still holds it.
    void Dispose() {
        if (world_ == nullptr) {
            return;
        }
        if (auto* slot = world_->template FindContext<singleton_detail::PlainSlot<T>>()) {
            std::lock_guard<std::recursive_mutex> lock(slot->mLock);
            if (slot->mInstance.get() == this) {
                slot->disposed.push_back(std::move(slot->mInstance));
            }
        }
    }

protected:
    Singleton() = default;
    // The World that made this instance; it outlives the instance.
    World& world() const { return *world_; }

private:
    friend class SingletonCreator;
    void AttachWorld(World& world) { world_ = &world; }

    World* world_ = nullptr;
};

} // namespace vesk
