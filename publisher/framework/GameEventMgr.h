/*
 * Declares the event bus and what travels on it: layers, global event numbers, listeners and their
 * lists. The Subscribe, Unsubscribe and Send templates turn an enum or integer key into a 64-bit
 * id, add a text where a warning may be logged, and pass on to the private non-template functions.
 * Listeners are matched by identity, so unsubscribing works with a freshly built OnEvent of the
 * same object and method.
 */
#pragma once

#include "publisher/framework/Singleton.h"

#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace vesk {

// A layer's number times maxEventCount is the first bus key of its range, so changing a number
// moves all its keys: AUDIO_EVT starts at 2 * 65536 = 131072.
class TEventLayer {
public:
    static constexpr int maxEventCount = 65536;
    enum class LayerEnum : int32_t {
        KERNEL_EVT = 0,
        UI_EVT = 1,
        AUDIO_EVT = 2,
        GAMEPLAY_EVT = 3,
        ZENTRIKS_INTERNAL = 4
    };
};

// These values are ids within a layer, not bus keys; APP_ISFOCUS sent in UI_EVT reaches listeners
// as 65536 + 1003 = 66539.
enum class TGlobalEvents : int32_t {
    PAUSE_GAME = 1000,
    LIVE_GAME = 1001,
    APP_ISBACKGROUND = 1002,
    APP_ISFOCUS = 1003,
    UI_LOCALIZE = 1004,
};
std::string_view TGlobalEventsName(TGlobalEvents e);

// A bus listener: a method of an object (equal when both are the same), or a free function.
class OnEvent {
public:
    using Params = std::vector<std::any>;
    using Fn = std::function<void(int32_t key, const Params& param)>;

    template <typename C>
    static OnEvent Of(C* owner, void (C::*method)(int32_t, const Params&)) {
        static_assert(sizeof(method) <= sizeof(Identity));
        OnEvent e;
        // The owner is held as a bare pointer, here and in the lambda, so its listeners must be
        // unsubscribed before it is destroyed.
        e.owner_ = owner;
        std::memcpy(e.method_.data(), &method, sizeof(method));
        e.fn_ = [owner, method](int32_t key, const Params& p) { (owner->*method)(key, p); };
        return e;
    }
    static OnEvent Of(void (*function)(int32_t, const Params&));

    void operator()(int32_t key, const Params& param) const { fn_(key, param); }
    bool operator==(const OnEvent& other) const { return owner_ == other.owner_ && method_ == other.method_; }

private:
    using Identity = std::array<unsigned char, 16>;
    const void* owner_ = nullptr;
    // Owner and pointer bytes stand for the listener because two std::function objects cannot be
    // compared. Bytes the pointer does not fill stay zero, so they never make equal listeners
    // differ.
    Identity method_{};
    Fn fn_;
};

class IGameEventReceiver {
public:
    virtual ~IGameEventReceiver() = default;
    virtual void RegisterEvents() = 0;
    virtual void UnRegisterEvents() = 0;
};

class TGameEventMgrSettings {};

// The framework's in-process event bus: listeners of a (layer, id) are called in subscription
// order, on the sender's thread. Listeners may subscribe and unsubscribe (themselves or others)
// while a send runs: a removed listener is never called afterwards, an added one is called in the
// same send.
class GameEventMgr : public Singleton<GameEventMgr> {
public:
    class ListenerWrap {
    public:
        bool Add(const OnEvent& listener);
        void Remove(const OnEvent& listener);
        bool Fire(int32_t key, const OnEvent::Params& param);
        size_t Count() const;

    private:
        struct Node {
            OnEvent fn;
            // False once removed during a send; the node stays linked so that the walk's iterator
            // holds.
            bool alive = true;
        };
        std::unique_ptr<std::list<Node>> mEventList;
        int firing = 0;
    };

    template <typename K>
    bool Subscribe(K key, const OnEvent& fun, TEventLayer::LayerEnum layer) {
        return SubscribeId(IdOf(key), KeyText(key), fun, layer);
    }
    template <typename K>
    void Unsubscribe(K key, const OnEvent& fun, TEventLayer::LayerEnum layer) {
        UnsubscribeId(IdOf(key), fun, layer);
    }
    template <typename K>
    bool Send(K key, TEventLayer::LayerEnum layer, OnEvent::Params param = {}) {
        return SendId(IdOf(key), KeyText(key), layer, param);
    }
    void CleanUp(TEventLayer::LayerEnum layer);
    void CleanUpAll();
    void InitModule() {}

    static int32_t BusKey(TEventLayer::LayerEnum layer, int64_t id);
    size_t ListenerCount(int32_t busKey) const;

private:
    friend class SingletonCreator;
    GameEventMgr();

    template <typename K>
    static int64_t IdOf(K key) {
        return static_cast<int64_t>(key);
    }
    template <typename K>
    static std::string KeyText(K key) {
        // Only for log lines: PAUSE_GAME gives its name, while a plain 42, or another enum's value
        // 42, gives "42".
        if constexpr (std::is_same_v<K, TGlobalEvents>) {
            return std::string(TGlobalEventsName(key));
        } else {
            return std::to_string(static_cast<int64_t>(key));
        }
    }

    bool SubscribeId(int64_t id, const std::string& text, const OnEvent& fun, TEventLayer::LayerEnum layer);
    void UnsubscribeId(int64_t id, const OnEvent& fun, TEventLayer::LayerEnum layer);
    bool SendId(int64_t id, const std::string& text, TEventLayer::LayerEnum layer,
                const OnEvent::Params& param);

    // Entries stay after their last listener leaves, until a clean-up; shared ownership lets a
    // running send outlive the erasure of its entry.
    std::unordered_map<int32_t, std::shared_ptr<ListenerWrap>> mAllListenerMap;
};

} // namespace vesk
