#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "publisher/framework/ISingleton.h"
#include "publisher/framework/SingletonCreator.h"

namespace vesk {

// Base of the framework's scene-component managers: `class X : public SingletonMono<X>`.
//
// The instance is per World (kept in world.Context), reached with X::Instance(world). A component of
// type X already in the loaded scene is used as it is; otherwise one is made on its own object
// "[Singleton]X", marked to survive scene loads. Destroying any X clears the record, and the next
// Instance searches (and if need be makes) again. Main thread only.
template <typename T>
class SingletonMono : public Component, public ISingleton {
public:
    static T& Instance(World& world) {
        auto& slot = world.Context<singleton_detail::MonoSlot<T>>();
        // An empty Ref also covers a recorded component the engine has destroyed.
        if (!slot.mInstance) {
            slot.mInstance = &SingletonCreator::CreateSingletonMono<T>(world);
        }
        return *slot.mInstance;
    }

    void OnSingletonInit() override {}

    // An override calls this first.
    void OnDestroy() override {
        if (auto* slot = world().template FindContext<singleton_detail::MonoSlot<T>>()) {
            slot->mInstance.Reset();
        }
    }

protected:
    SingletonMono() = default;
};

} // namespace vesk
