#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SequenceScheduler.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vesk {

// Where a frame system runs inside World::Step.
enum class FramePhase {
    Input,           // (0) latch keys, joystick and touches
    Physics,         // (a) inside each fixed step, after FixedUpdate
    UI,              // (b) pointer dispatch of the latched touches
    Tweens,          // (e)
    Animators,       // (f)
    AfterLateUpdate, // (g) after every LateUpdate (camera rigs)
    Http,            // (i)
};

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Owns the loaded scenes, the clock, the schedulers and the services. One per test; the game
// executable makes one.
class World {
public:
    explicit World(uint32_t randomSeed = 12345);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One frame; see docs/architecture.md for the order.
    void Step(float dt);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    ClassRegistry& classes() { return classes_; }

    // --- objects
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroyed at the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(Object* target, float delay = 0);
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(GameObject* object);
    // Copy of a live object and its subtree: bound field values copied, references inside the
    // subtree remapped to the copies; woken at once if active.
    GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr);

    // Objects created between Begin and End wake together, in creation order, at End.
    void BeginBuild();
    void EndBuild();

    const std::vector<GameObject*>& Roots() const { return roots_; }
    GameObject* FindObject(std::string_view name, bool includeInactive = false) const;
    std::vector<GameObject*> FindObjects(std::string_view name, bool includeInactive = false) const;
    GameObject* FindObjectWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Pre-order walk of every loaded object.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;
    size_t ObjectCount() const { return objects_.size(); }

    // --- prefabs and scenes
    using Builder = std::function<void(World&)>;
    using PrefabBuilder = std::function<GameObject*(World&, GameObject* parent)>;
    void RegisterScene(std::string name, Builder build);
    bool HasScene(std::string_view name) const;
    void RegisterPrefab(std::string name, PrefabBuilder build);
    bool HasPrefab(std::string_view name) const;
    GameObject* InstantiatePrefab(std::string_view name, GameObject* parent = nullptr);
    // Loads at the end of the frame.
    void LoadScene(std::string name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    const std::string& ActiveScene() const { return activeScene_; }
    Event<const std::string&> sceneLoaded;
    Event<const std::string&> sceneUnloaded;
    // After a component's OnEnable (true) and after its OnDisable (false), destruction included:
    // front ends follow what is shown from this instead of walking the scene every frame.
    Event<Component&, bool> componentEnabledChanged;

    // --- sequences
    SequenceScheduler& sequences() { return scheduler_; }

    // --- calls by name through the binding tables
    // On one component; false (and a log line) when it has no such method or the argument is wrong.
    bool CallMethod(Component& target, std::string_view method, const ArgValue& arg = {});
    // On every component of the object that has the method; false when none has it.
    bool SendMessage(GameObject& target, std::string_view method, const ArgValue& arg = {});

    // --- application notices
    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    void GoToBackground();
    void ReturnToForeground();
    // At the end of the frame: pause(true), OnApplicationQuit, every object disabled and destroyed,
    // then the onQuit hooks (stores flush).
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    bool HasQuit() const { return hasQuit_; }
    // True while the World's destructor takes the objects down.
    bool TearingDown() const { return tearingDown_; }
    Event<> onQuit;

    // --- frame systems and per-world context
    uint64_t AddSystem(FramePhase phase, std::function<void()> fn);
    void RemoveSystem(uint64_t id);

    // Per-world state that would otherwise be "once per process": created on first use, destroyed
    // with the World after every object.
    template <typename T>
    T& Context();
    template <typename T>
    T* FindContext() const;

    // --- error containment
    template <typename F>
    void Guard(const Object* who, std::string_view callback, F&& fn);
    void ReportException(const Object* who, std::string_view callback, std::string_view what);
    // Tests turn caught exceptions into failures through this.
    void SetExceptionHook(std::function<void(const std::string&)> hook) { exceptionHook_ = std::move(hook); }

    // --- layers
    int NameToLayer(std::string_view name) const;
    std::string LayerToName(int layer) const;
    void SetLayerName(int layer, std::string name);

    // Internal: lifecycle plumbing used by GameObject and Component.
    void AdoptComponent(Component& c);
    void WakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c, bool deactivating);
    void ObjectActivated(GameObject& o);
    bool IsBuilding() const { return buildDepth_ > 0; }

private:
    struct ContextBase {
        virtual ~ContextBase() = default;
    };
    template <typename T>
    struct ContextHolder : ContextBase {
        template <typename... A>
        explicit ContextHolder(A&&... a) : value(std::forward<A>(a)...) {}
        T value;
    };
    // Not while the World takes its contexts down: one may ask for another that is already gone.
    ContextBase* KnownContext(const std::type_info& type) const {
        if (tearingDown_) {
            return nullptr;
        }
        auto it = knownContexts_.find(&type);
        return it == knownContexts_.end() ? nullptr : it->second;
    }
    void Remember(const std::type_info& type, ContextBase* context) const {
        if (!tearingDown_) {
            knownContexts_.emplace(&type, context);
        }
    }
    struct System {
        uint64_t id;
        FramePhase phase;
        std::function<void()> fn;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };

    void RunSystems(FramePhase phase);
    void RunPendingStarts();
    // The per-frame callbacks' lists, indexed like the bits of ClassInfo::frameCallbacks.
    static constexpr size_t kFixedUpdateList = 0, kUpdateList = 1, kLateUpdateList = 2, kFrameLists = 3;
    static constexpr uint8_t FrameBit(size_t list) { return static_cast<uint8_t>(1u << list); }
    template <typename M>
    void ForEachActive(M method, const char* name, size_t list);
    // Out of the active lists (the slots left empty until the next compaction).
    void Deactivate(Component& c);
    void CompactActive();
    void Broadcast(const std::function<void(Component&)>& fn, const char* name);
    void EndOfFrame();
    void ProcessDestroys();
    void DestroyNow(Object* target);
    void DestroyObjectTree(GameObject& root);
    void DestroyComponentNow(Component& c);
    void DoLoadScene(const std::string& name);
    void DoQuit();
    void Unroot(GameObject& o);
    void CollectSubtree(GameObject& o, std::vector<GameObject*>& out) const;
    void CollectActiveSubtree(GameObject& o, std::vector<GameObject*>& out) const;
    GameObject* CloneTree(GameObject& src, GameObject* parent, std::map<Object*, Object*>& map);

    friend class GameObject;

    Time time_;
    double fixedAccumulator_ = 0;
    Random random_;
    Log log_;
    ClassRegistry classes_;
    SequenceScheduler scheduler_;

    uint64_t nextInstanceId_ = 1;
    std::unordered_map<uint64_t, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> active_;
    std::array<std::vector<Component*>, kFrameLists> frameLists_;
    size_t activeHoles_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> buildQueue_;

    std::map<std::string, Builder, std::less<>> scenes_;
    std::map<std::string, PrefabBuilder, std::less<>> prefabs_;
    std::string activeScene_;
    std::string pendingScene_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::string asyncScene_;

    bool quitRequested_ = false;
    bool hasQuit_ = false;
    bool tearingDown_ = false;
    std::function<void(const std::string&)> exceptionHook_;

    std::vector<System> systems_;
    uint64_t nextSystemId_ = 1;
    std::unordered_map<std::type_index, std::unique_ptr<ContextBase>> contexts_;
    std::vector<std::type_index> contextOrder_;
    // The contexts by the address of their type's info: hashing a type_index hashes the type's name,
    // and the services are looked up many times a frame. A miss falls back to contexts_.
    mutable std::unordered_map<const std::type_info*, ContextBase*> knownContexts_;
    std::vector<std::string> layerNames_;
};

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (!found && (includeInactive || o.ActiveInHierarchy())) {
                found = o.GetComponent<T>();
            }
        },
        true);
    return found;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& o) {
            for (const auto& c : o.components()) {
                if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) {
                    out.push_back(t);
                }
            }
        },
        includeInactive);
    return out;
}

template <typename T>
T& World::Context() {
    if (ContextBase* known = KnownContext(typeid(T))) {
        return static_cast<ContextHolder<T>*>(known)->value;
    }
    auto key = std::type_index(typeid(T));
    auto it = contexts_.find(key);
    if (it == contexts_.end()) {
        std::unique_ptr<ContextBase> holder;
        if constexpr (std::is_constructible_v<T, World&>) {
            holder = std::make_unique<ContextHolder<T>>(*this);
        } else {
            holder = std::make_unique<ContextHolder<T>>();
        }
        it = contexts_.emplace(key, std::move(holder)).first;
        contextOrder_.push_back(key);
    }
    Remember(typeid(T), it->second.get());
    return static_cast<ContextHolder<T>*>(it->second.get())->value;
}

template <typename T>
T* World::FindContext() const {
    if (ContextBase* known = KnownContext(typeid(T))) {
        return &static_cast<ContextHolder<T>*>(known)->value;
    }
    auto it = contexts_.find(std::type_index(typeid(T)));
    if (it == contexts_.end()) {
        return nullptr;
    }
    Remember(typeid(T), it->second.get());
    return &static_cast<ContextHolder<T>*>(it->second.get())->value;
}

template <typename F>
void World::Guard(const Object* who, std::string_view callback, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportException(who, callback, e.what());
    } catch (...) {
        ReportException(who, callback, "unknown exception");
    }
}

} // namespace vesk
