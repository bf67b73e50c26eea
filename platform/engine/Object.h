#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace vesk {

class Object;

// Shared between an object and every Ref to it; the object clears it when it goes away.
struct ObjectLife {
    Object* ptr = nullptr;
};

// Base of everything the engine can destroy and refer to: game objects and components.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Stable for the object's life; given by the World that adopts it, unique within that World.
    uint64_t InstanceId() const { return instanceId_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

private:
    friend class World;
    uint64_t instanceId_ = 0;
    std::shared_ptr<ObjectLife> life_;
};

// The only way to hold another object across frames: reads empty once the target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            life_ = static_cast<const Object*>(target)->Life();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_ && life_->ptr ? static_cast<T*>(life_->ptr) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { life_.reset(); }

    // Dynamic view of the same target as another type (empty when it is not one).
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<ObjectLife> life_;
};

} // namespace vesk
