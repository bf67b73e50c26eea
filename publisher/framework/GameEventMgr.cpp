/*
 * Routes events from senders to listeners through a map from bus key to listener list. Subscribing
 * and sending check the id, then fold layer and id into one integer key; a send looks up the list
 * and walks it at once. Listeners may change the bus during that walk, so removal then only marks
 * a node, and the outermost send unlinks the marked nodes when it ends.
 */
#include "publisher/framework/GameEventMgr.h"

#include "platform/engine/World.h"

namespace vesk {

std::string_view TGlobalEventsName(TGlobalEvents e) {
    switch (e) {
    case TGlobalEvents::PAUSE_GAME:
        return "PAUSE_GAME";
    case TGlobalEvents::LIVE_GAME:
        return "LIVE_GAME";
    case TGlobalEvents::APP_ISBACKGROUND:
        return "APP_ISBACKGROUND";
    case TGlobalEvents::APP_ISFOCUS:
        return "APP_ISFOCUS";
    case TGlobalEvents::UI_LOCALIZE:
        return "UI_LOCALIZE";
    }
    return "?";
}

OnEvent OnEvent::Of(void (*function)(int32_t, const Params&)) {
    OnEvent e;
    static_assert(sizeof(function) <= sizeof(Identity));
    std::memcpy(e.method_.data(), &function, sizeof(function));
    e.fn_ = function;
    return e;
}

bool GameEventMgr::ListenerWrap::Add(const OnEvent& listener) {
    if (!mEventList) {
        mEventList = std::make_unique<std::list<Node>>();
    }
    for (const Node& n : *mEventList) {
        // Dead nodes do not count as duplicates, so a listener removed during a send can subscribe
        // again in that send; it gets a new node at the end.
        if (n.alive && n.fn == listener) {
            return false;
        }
    }
    mEventList->push_back(Node{listener, true});
    return true;
}

void GameEventMgr::ListenerWrap::Remove(const OnEvent& listener) {
    if (!mEventList) {
        return;
    }
    for (auto it = mEventList->begin(); it != mEventList->end(); ++it) {
        if (it->alive && it->fn == listener) {
            if (firing > 0) {
                // A send is walking the list: unlink after it.
                it->alive = false;
            } else {
                mEventList->erase(it);
            }
            return;
        }
    }
}

bool GameEventMgr::ListenerWrap::Fire(int32_t key, const OnEvent::Params& param) {
    if (!mEventList) {
        return false;
    }
    // Counts nested sends of the same key: with one send inside another it goes 1, 2, 1, 0, and
    // nodes are unlinked at 0 only. The destructor sees to this even when a listener throws.
    ++firing;
    struct Unwind {
        ListenerWrap& w;
        ~Unwind() {
            if (--w.firing == 0) {
                w.mEventList->remove_if([](const Node& n) { return !n.alive; });
            }
        }
    } unwind{*this};
    // Nodes stay in place while firing (removal only marks them), so the walk never dangles and
    // nodes appended by a listener are reached in this send.
    for (auto it = mEventList->begin(); it != mEventList->end(); ++it) {
        if (it->alive) {
            const OnEvent fn = it->fn;
            fn(key, param);
        }
    }
    // True says that the key has a list, even if all its nodes are dead and nobody was called.
    return true;
}

size_t GameEventMgr::ListenerWrap::Count() const {
    size_t n = 0;
    if (mEventList) {
        for (const Node& node : *mEventList) {
            n += node.alive ? 1 : 0;
        }
    }
    return n;
}

GameEventMgr::GameEventMgr() {
    mAllListenerMap.reserve(50);
}

int32_t GameEventMgr::BusKey(TEventLayer::LayerEnum layer, int64_t id) {
    // Each layer starts at a multiple of 65536: UI_EVT with id 1000 gives 1 * 65536 + 1000 =
    // 66536. Listeners receive this key, not the bare id.
    return static_cast<int32_t>(static_cast<int64_t>(layer) * TEventLayer::maxEventCount + id);
}

size_t GameEventMgr::ListenerCount(int32_t busKey) const {
    auto it = mAllListenerMap.find(busKey);
    return it == mAllListenerMap.end() ? 0 : it->second->Count();
}

bool GameEventMgr::SubscribeId(int64_t id, const std::string& text, const OnEvent& fun,
                               TEventLayer::LayerEnum layer) {
    // Checked before the map is touched, so a refused id leaves no empty entry. Unchecked, id
    // 70000 in KERNEL_EVT would land on the key of UI_EVT id 4464.
    if (id > TEventLayer::maxEventCount || id < 0) {
        world().log().Warning("键值超出TEventLayer的极限范围:" + text);
        return false;
    }
    auto& wrap = mAllListenerMap[BusKey(layer, id)];
    if (!wrap) {
        wrap = std::make_shared<ListenerWrap>();
    }
    if (!wrap->Add(fun)) {
        world().log().Warning("Already Register Same Event:" + text);
        return false;
    }
    return true;
}

void GameEventMgr::UnsubscribeId(int64_t id, const OnEvent& fun, TEventLayer::LayerEnum layer) {
    auto it = mAllListenerMap.find(BusKey(layer, id));
    if (it != mAllListenerMap.end()) {
        it->second->Remove(fun);
    }
}

bool GameEventMgr::SendId(int64_t id, const std::string& text, TEventLayer::LayerEnum layer,
                          const OnEvent::Params& param) {
    if (id > TEventLayer::maxEventCount || id < 0) {
        world().log().Warning("键值超出TEventLayer的极限范围:" + text);
        return false;
    }
    const int32_t key = BusKey(layer, id);
    auto it = mAllListenerMap.find(key);
    if (it == mAllListenerMap.end()) {
        return false;
    }
    // Held for the send: a listener may clean the map up under it.
    const std::shared_ptr<ListenerWrap> wrap = it->second;
    // A listener that subscribes to a new key may rehash the map and invalidate the iterator; from
    // here on only the wrapper is used.
    return wrap->Fire(key, param);
}

void GameEventMgr::CleanUp(TEventLayer::LayerEnum layer) {
    const int64_t low = static_cast<int64_t>(layer) * TEventLayer::maxEventCount;
    const int64_t high = low + TEventLayer::maxEventCount;
    // Keys are collected first, as erasing inside the range-for would invalidate the iterator it
    // stands on.
    std::vector<int32_t> doomed;
    for (const auto& [key, wrap] : mAllListenerMap) {
        if (key >= low && key <= high) {
            doomed.push_back(key);
        }
    }
    for (int32_t key : doomed) {
        mAllListenerMap.erase(key);
    }
}

void GameEventMgr::CleanUpAll() {
    mAllListenerMap = {};
    mAllListenerMap.reserve(50);
}

} // namespace vesk
