#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "publisher/framework/ISingleton.h"
#include "publisher/framework/TypeName.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace vesk {

// A plain singleton class that cannot be made the framework's way.
class SingletonException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace singleton_detail {

// Where one World keeps the instance of one singleton type (World::Context of this type), so every
// World, and so every test, starts without instances.
template <typename T>
struct MonoSlot {
    Ref<T> mInstance;
};

template <typename T>
struct PlainSlot {
    std::recursive_mutex mLock;
    std::unique_ptr<T> mInstance;
    // Disposed instances stay alive until the World goes, so a reference taken before Dispose
    // never dangles.
    std::vector<std::unique_ptr<T>> disposed;
    // The thread inside OnSingletonInit, to catch an init that asks for its own instance.
    std::thread::id creating;
};

} // namespace singleton_detail

// Makes the instances of SingletonMono<T> and Singleton<T>; called only from their Instance.
class SingletonCreator {
public:
    SingletonCreator() = delete;

    // The component of type T already in the loaded scene, unchanged; otherwise a new component on
    // a new persistent object "[Singleton]" + T's simple name, given OnSingletonInit.
    template <typename T>
    static T& CreateSingletonMono(World& world) {
        if (T* found = world.FindObjectOfType<T>()) {
            return *found;
        }
        GameObject* holder = world.CreateObject("[Singleton]" + SimpleTypeName<T>());
        world.DontDestroyOnLoad(holder);
        // Awake and OnEnable run inside AddComponent, before the instance is recorded.
        T* made = holder->AddComponent<T>();
        static_cast<ISingleton&>(*made).OnSingletonInit();
        return *made;
    }

    // A new T through its non-public parameterless constructor (T befriends SingletonCreator),
    // given OnSingletonInit. A T that anyone may construct is refused: only the factory makes them.
    template <typename T>
    static std::unique_ptr<T> CreateSingleton(World& world) {
        if constexpr (std::is_default_constructible_v<T>) {
            (void)world;
            throw SingletonException("Non-public ctor() not found! in " + FullTypeName<T>());
        } else {
            std::unique_ptr<T> made(new T());
            made->AttachWorld(world);
            static_cast<ISingleton&>(*made).OnSingletonInit();
            return made;
        }
    }
};

} // namespace vesk
