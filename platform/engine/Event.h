#pragma once

#include "platform/engine/Object.h"

#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace vesk {

struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// The game's multicast events. Add appends (duplicates allowed); Remove takes the last matching
// entry; Raise calls a snapshot of the list as it stood, so handlers may add or remove (themselves
// included) while it runs. Entries whose owner object is gone are skipped and dropped.
template <typename... Args>
class Event {
public:
    template <typename C>
    void Add(C* owner, void (C::*method)(Args...)) {
        Entry e;
        e.id = ++nextId_;
        e.fn = [owner, method](Args... args) { (owner->*method)(args...); };
        e.ownerKey = owner;
        e.methodType = typeid(method);
        e.methodBytes = Bytes(method);
        if constexpr (std::is_base_of_v<Object, C>) {
            e.life = static_cast<const Object*>(owner)->Life();
            e.tracked = true;
        }
        Mutable().push_back(std::move(e));
    }

    template <typename C>
    void Remove(C* owner, void (C::*method)(Args...)) {
        auto bytes = Bytes(method);
        auto& list = *entries_;
        for (size_t i = list.size(); i-- > 0;) {
            Entry& e = list[i];
            if (e.ownerKey == owner && e.methodType == typeid(method) && e.methodBytes == bytes) {
                Erase(i);
                return;
            }
        }
    }

    // A plain handler; an owner, if given, drops it when the owner is destroyed.
    EventToken Add(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        Entry e;
        e.id = ++nextId_;
        e.fn = std::move(fn);
        if (owner) {
            e.life = owner->Life();
            e.tracked = true;
        }
        uint64_t id = e.id;
        Mutable().push_back(std::move(e));
        return EventToken{id};
    }

    void Remove(EventToken token) {
        auto& list = *entries_;
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].id == token.id) {
                Erase(i);
                return;
            }
        }
    }

    void Clear() { entries_ = std::make_shared<std::vector<Entry>>(); }
    bool Empty() const { return entries_->empty(); }
    size_t Count() const { return entries_->size(); }

    void Raise(Args... args) {
        RaiseWith([](auto&& call) { call(); }, args...);
    }

    // Raise with each handler run through `guard(callable)` (the World's error containment).
    template <typename G>
    void RaiseWith(G&& guard, Args... args) {
        // Copy-on-write snapshot: changes during the raise replace the list, not this view.
        auto snapshot = entries_;
        raising_++;
        for (const Entry& e : *snapshot) {
            if (e.tracked && !(e.life && e.life->ptr)) {
                continue;
            }
            guard([&] { e.fn(args...); });
        }
        raising_--;
        DropDead();
    }

    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        uint64_t id = 0;
        std::function<void(Args...)> fn;
        const void* ownerKey = nullptr;
        std::type_index methodType = typeid(void);
        std::vector<unsigned char> methodBytes;
        std::shared_ptr<ObjectLife> life;
        bool tracked = false;
    };

    template <typename M>
    static std::vector<unsigned char> Bytes(M method) {
        std::vector<unsigned char> b(sizeof(M));
        std::memcpy(b.data(), &method, sizeof(M));
        return b;
    }

    // The list a raise is walking is never changed in place.
    std::vector<Entry>& Mutable() {
        if (entries_.use_count() > 1) {
            entries_ = std::make_shared<std::vector<Entry>>(*entries_);
        }
        return *entries_;
    }

    void Erase(size_t index) {
        auto& list = Mutable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void DropDead() {
        if (raising_ > 0) {
            return;
        }
        bool any = false;
        for (const Entry& e : *entries_) {
            any = any || (e.tracked && !(e.life && e.life->ptr));
        }
        if (!any) {
            return;
        }
        auto copy = std::make_shared<std::vector<Entry>>();
        for (const Entry& e : *entries_) {
            if (!(e.tracked && !(e.life && e.life->ptr))) {
                copy->push_back(e);
            }
        }
        entries_ = std::move(copy);
    }

    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    uint64_t nextId_ = 0;
    int raising_ = 0;
};

} // namespace vesk
