/*
 * Runs a game world frame by frame and owns the life of its objects from creation to destruction.
 * Step advances the clock, then calls systems, component callbacks and sequences in a fixed order.
 * Destroy, LoadScene and Quit only leave a request that EndOfFrame carries out. EnableComponent
 * and DisableComponent move components in and out of the lists that the callback passes walk, and
 * a build holds back waking until a whole tree exists. Component callbacks run through Guard, so
 * one that throws is logged and the frame goes on.
 */
#include "platform/engine/World.h"

#include "platform/engine/ClassBuilder.h"

#include <algorithm>

namespace vesk {

World::World(uint32_t randomSeed) : random_(randomSeed), scheduler_(*this) {
    // A name's position is its layer number: "Water" is 4 and "UI" is 5. The resize below pads the
    // table to 32 entries, and SetLayerName only writes inside that range.
    layerNames_ = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    layerNames_.resize(32);
    classes_.Add<Transform>();
}

World::~World() {
    // Set before anything is taken down. From here on KnownContext finds nothing and Remember
    // stores nothing, so a context lookup made by OnDestroy goes to contexts_, which holds just
    // those still alive.
    tearingDown_ = true;
    knownContexts_.clear();
    // Objects first, with their OnDisable and OnDestroy (singletons clear themselves there), then
    // the per-world context.
    std::vector<Ref<GameObject>> all(roots_.begin(), roots_.end());
    // Refs, not plain pointers: a callback run for one root may destroy another root of this list,
    // which then reads as null and is skipped.
    for (auto& r : all) {
        if (GameObject* o = r.Get()) {
            DestroyObjectTree(*o);
        }
    }
    scheduler_.StopAll();
    scheduler_.Sweep();
    objects_.clear();
    // Newest first. Context() appends a key only after construction, so if building one context
    // asks for a second, the second is listed earlier and outlives the one that needs it.
    for (auto it = contextOrder_.rbegin(); it != contextOrder_.rend(); ++it) {
        contexts_.erase(*it);
    }
}

// ---------------------------------------------------------------- frame

void World::Step(float dt) {
    if (hasQuit_) {
        return;
    }
    // A negative step counts as zero, so it cannot move the unscaled clocks back.
    if (dt < 0) {
        dt = 0;
    }
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;

    // (0)
    RunSystems(FramePhase::Input);
    // ForEachActive passes over components that have not started, so pending starts run here, in
    // each fixed step and before Update. There is no such call before LateUpdate: a component
    // first enabled during Update gets its Start in the next frame.
    RunPendingStarts();

    // (a) fixed steps
    if (time_.timeScale > 0) {
        // The cap keeps one long frame from causing a long run of steps. The remainder carries
        // over: from an empty accumulator, with a fixedDeltaTime of 0.02 and an uncapped deltaTime
        // of 0.05, two steps run and 0.01 waits for the next frame. At timeScale 0 no fixed step
        // runs, though Update still does.
        fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
        const float frameDelta = time_.deltaTime;
        const double frameTime = time_.time;
        // The tolerance lets a step run when rounding leaves the sum a hair short of
        // fixedDeltaTime. The second test is repeated each turn because a callback can set
        // fixedDeltaTime to zero, and subtracting zero would never end the loop.
        while (fixedAccumulator_ + 1e-6 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
            fixedAccumulator_ -= time_.fixedDeltaTime;
            time_.fixedStepCount++;
            time_.fixedTime += time_.fixedDeltaTime;
            time_.inFixedStep = true;
            // Inside a step, code that reads deltaTime or time sees the fixed clock. The frame's
            // own values, saved above, are put back after each step so that the systems and Update
            // that follow see them again.
            time_.deltaTime = time_.fixedDeltaTime;
            time_.time = time_.fixedTime;
            RunPendingStarts();
            ForEachActive(&Component::FixedUpdate, "FixedUpdate", kFixedUpdateList);
            RunSystems(FramePhase::Physics);
            scheduler_.RunFixedWaits(time_.fixedStepCount);
            time_.inFixedStep = false;
            time_.deltaTime = frameDelta;
            time_.time = frameTime;
        }
    }

    // (b)
    RunSystems(FramePhase::UI);
    // (c)
    RunPendingStarts();
    ForEachActive(&Component::Update, "Update", kUpdateList);
    // (d)
    scheduler_.RunFrameWaits();
    scheduler_.Sweep();
    // (e), (f)
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Animators);
    // (g)
    ForEachActive(&Component::LateUpdate, "LateUpdate", kLateUpdateList);
    RunSystems(FramePhase::AfterLateUpdate);
    // (h)
    EndOfFrame();
    // (i)
    RunSystems(FramePhase::Http);
}

void World::RunSystems(FramePhase phase) {
    // Systems may add or remove systems while running.
    size_t n = systems_.size();
    // The second bound ends the loop when removals shrink the list below the count taken at the
    // start.
    for (size_t i = 0; i < n && i < systems_.size(); ++i) {
        if (systems_[i].phase == phase && systems_[i].fn) {
            // Runs a copy, because the system may add or remove entries, itself included, which
            // would move or free the stored function in the middle of its call.
            auto fn = systems_[i].fn;
            Guard(nullptr, "frame system", fn);
        }
    }
}

uint64_t World::AddSystem(FramePhase phase, std::function<void()> fn) {
    uint64_t id = nextSystemId_++;
    systems_.push_back({id, phase, std::move(fn)});
    return id;
}

void World::RemoveSystem(uint64_t id) {
    // Ids count up and are not handed out again, so removing the same id twice does nothing the
    // second time.
    systems_.erase(
        std::remove_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; }),
        systems_.end());
}

void World::RunPendingStarts() {
    // Start may enable further components, which queue up again, so the loop repeats until nothing
    // is left and they start within the same call. Moving the batch out keeps that growth away
    // from the list being walked.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& r : batch) {
            Component* c = r.Get();
            // A component enabled, disabled and enabled again before its Start is queued twice,
            // and started_ lets only the first entry through. One that is off right now is
            // dropped; EnableComponent queues it again later because started_ is still false.
            if (!c || c->started_ || !c->enableCalled_ || !c->IsActiveAndEnabled()) {
                continue;
            }
            c->started_ = true;
            Guard(c, "Start", [c] { c->Start(); });
        }
    }
}

template <typename M>
void World::ForEachActive(M method, const char* name, size_t list) {
    // Ties each list's index to its flag: list 0 is bit value 1, list 1 is 2 and list 2 is 4.
    // EnableComponent files components by these bits, so a change on one side alone must not
    // compile.
    static_assert(FrameBit(kFixedUpdateList) == ClassInfo::kFixedUpdate &&
                  FrameBit(kUpdateList) == ClassInfo::kUpdate &&
                  FrameBit(kLateUpdateList) == ClassInfo::kLateUpdate);
    // A counter rather than a flag, since passes can nest, for example a Broadcast started from
    // Update. While it is above zero CompactActive returns at once, so indices stay put and a
    // component that leaves only blanks its slot.
    iterating_++;
    // Only the components that declare the callback, in the order they were enabled; those enabled
    // while it runs wait for the next pass.
    const std::vector<Component*>& callees = frameLists_[list];
    size_t n = callees.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = callees[i];
        if (!c || !c->started_) {
            continue;
        }
        Guard(c, name, [c, method] { (c->*method)(); });
    }
    iterating_--;
    CompactActive();
}

void World::Deactivate(Component& c) {
    // SIZE_MAX means "not listed" and fails the size test, and the slot must hold this very
    // component. A second call therefore changes nothing and counts no hole twice.
    if (c.activeSlot_ < active_.size() && active_[c.activeSlot_] == &c) {
        active_[c.activeSlot_] = nullptr;
        activeHoles_++;
    }
    c.activeSlot_ = SIZE_MAX;
    for (size_t k = 0; k < kFrameLists; ++k) {
        size_t& slot = c.frameSlots_[k];
        if (slot < frameLists_[k].size() && frameLists_[k][slot] == &c) {
            frameLists_[k][slot] = nullptr;
            activeHoles_++;
        }
        slot = SIZE_MAX;
    }
}

void World::CompactActive() {
    if (iterating_ > 0 || activeHoles_ == 0) {
        return;
    }
    // Closes the gaps, keeps the order and writes each component's new position through the
    // reference that slotOf returns. A list of first, null, second becomes first, second, and the
    // slot of second goes from 2 to 1. With a stale slot Deactivate would no longer find the
    // component.
    auto compact = [](std::vector<Component*>& list, auto slotOf) {
        size_t w = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (Component* c = list[i]) {
                slotOf(*c) = w;
                list[w++] = c;
            }
        }
        list.resize(w);
    };
    compact(active_, [](Component& c) -> size_t& { return c.activeSlot_; });
    for (size_t k = 0; k < kFrameLists; ++k) {
        compact(frameLists_[k], [k](Component& c) -> size_t& { return c.frameSlots_[k]; });
    }
    activeHoles_ = 0;
}

// Unlike ForEachActive this also reaches components that have not started yet. Those enabled
// during the call lie beyond n and are left out.
void World::Broadcast(const std::function<void(Component&)>& fn, const char* name) {
    iterating_++;
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        if (Component* c = active_[i]) {
            Guard(c, name, [&] { fn(*c); });
        }
    }
    iterating_--;
    CompactActive();
}

void World::EndOfFrame() {
    // Sequences waiting for the end of the frame go first, so a Destroy, LoadScene or Quit they
    // ask for is still carried out below in this same frame.
    scheduler_.RunEndOfFrame();
    scheduler_.Sweep();
    ProcessDestroys();
    if (pendingAsync_) {
        auto op = pendingAsync_;
        // Progress counts frames, not work: 0.3, 0.6 and 0.9 at the end of three frames, then the
        // load at the fourth. With allowSceneActivation off it stays at 0.9. A scene requested
        // through LoadScene goes first, and this one waits for a later frame.
        if (op->progress < 0.9f) {
            op->progress = std::min(0.9f, op->progress + 0.3f);
        } else if (op->allowSceneActivation && pendingScene_.empty()) {
            // Let go before the load, so that a LoadSceneAsync made while the new scene builds or
            // wakes is kept. The local op keeps the operation alive for its final values.
            pendingAsync_.reset();
            std::string name = std::move(asyncScene_);
            DoLoadScene(name);
            op->progress = 1;
            op->isDone = true;
        }
    }
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        // Emptied before the load, not after: a LoadScene made while this scene builds or wakes
        // has to survive until the end of the next frame.
        pendingScene_.clear();
        DoLoadScene(name);
    }
    if (quitRequested_ && !hasQuit_) {
        DoQuit();
    }
    scheduler_.Sweep();
}

// ---------------------------------------------------------------- lifecycle

void World::AdoptComponent(Component& c) {
    static_cast<Object&>(c).instanceId_ = nextInstanceId_++;
    // Fully built by now, so its dynamic type is final.
    const ClassInfo& info = c.GetClass();
    // Stays null when the class info names no type, or another type than the component's own. Its
    // callback flags may then miss overrides, so EnableComponent files such a component in all the
    // frame lists.
    c.exactClass_ = info.type && *info.type == typeid(c) ? &info : nullptr;
}

void World::WakeComponent(Component& c) {
    if (c.awoken_ || c.destroyed_) {
        return;
    }
    // Marked before the call, so Awake runs at most once even if it throws or leads back here.
    c.awoken_ = true;
    Guard(&c, "Awake", [&c] { c.Awake(); });
}

void World::EnableComponent(Component& c) {
    // The component's own switch and its object's state in the hierarchy must both be on.
    // enableCalled_ makes OnEnable and OnDisable alternate, whatever the number of requests.
    if (c.enableCalled_ || c.destroyed_ || !c.enabled_ || !c.gameObject_->ActiveInHierarchy()) {
        return;
    }
    c.enableCalled_ = true;
    if (!c.frameCallbacksKnown_) {
        c.frameCallbacks_ = c.exactClass_ ? c.exactClass_->frameCallbacks : ClassInfo::kAllFrameCallbacks;
        c.frameCallbacksKnown_ = true;
    }
    // Listed before OnEnable runs, so if OnEnable switches the component off again, Deactivate
    // finds slots to clear.
    c.activeSlot_ = active_.size();
    active_.push_back(&c);
    for (size_t k = 0; k < kFrameLists; ++k) {
        if (c.frameCallbacks_ & FrameBit(k)) {
            c.frameSlots_[k] = frameLists_[k].size();
            frameLists_[k].push_back(&c);
        }
    }
    if (!c.started_) {
        pendingStarts_.emplace_back(&c);
    }
    Guard(&c, "OnEnable", [&c] { c.OnEnable(); });
    if (!componentEnabledChanged.Empty()) {
        componentEnabledChanged.Raise(c, true);
    }
}

void World::DisableComponent(Component& c, bool deactivating) {
    if (deactivating) {
        // Sequences stop with their host object, not with the component alone.
        scheduler_.StopHostedBy(c);
    }
    // Comes after the sequence stop on purpose: a component that was switched off on its own may
    // still host running sequences when its object goes inactive.
    if (!c.enableCalled_) {
        return;
    }
    c.enableCalled_ = false;
    Deactivate(c);
    Guard(&c, "OnDisable", [&c] { c.OnDisable(); });
    CompactActive();
    if (!componentEnabledChanged.Empty()) {
        componentEnabledChanged.Raise(c, false);
    }
}

void World::ObjectActivated(GameObject& o) {
    if (o.building_) {
        return;
    }
    Ref<GameObject> self(&o);
    // Walks by index and reads the size each time, because Awake and OnEnable may add components.
    // The state is also checked on each turn: once a callback deactivates the object, the
    // remaining components are not woken.
    for (size_t i = 0; self && i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!o.activeInHierarchy_) {
            return;
        }
        WakeComponent(c);
        if (c.enabled_) {
            EnableComponent(c);
        }
    }
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = obj.get();
    static_cast<Object*>(o)->instanceId_ = nextInstanceId_++;
    objects_.emplace(o->InstanceId(), std::move(obj));
    // During a build the object is only queued. building_ makes ObjectActivated return early until
    // EndBuild clears it.
    o->building_ = buildDepth_ > 0;
    if (o->building_) {
        buildQueue_.emplace_back(o);
    }
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(o);
    }
    return o;
}

void World::BeginBuild() {
    buildDepth_++;
}

void World::EndBuild() {
    // Only the outermost EndBuild goes on to wake objects; an EndBuild without a matching
    // BeginBuild is ignored.
    if (buildDepth_ == 0 || --buildDepth_ > 0) {
        return;
    }
    // Taken out of the member first, so a build begun by an Awake below fills a fresh queue.
    auto queue = std::move(buildQueue_);
    buildQueue_.clear();
    // Clears every flag before waking anything. Otherwise an Awake that activates an object
    // further down the queue would be turned away by building_.
    for (auto& r : queue) {
        if (GameObject* o = r.Get()) {
            o->building_ = false;
        }
    }
    for (auto& r : queue) {
        if (GameObject* o = r.Get(); o && o->activeInHierarchy_ && !o->pendingDestroy_) {
            ObjectActivated(*o);
        }
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) {
        return;
    }
    // Climbs to the root because DoLoadScene looks at persistent_ on roots only. Keeping a child
    // thus keeps its whole tree.
    while (object->parent_) {
        object = object->parent_;
    }
    object->persistent_ = true;
}

void World::Unroot(GameObject& o) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
}

void World::CollectSubtree(GameObject& o, std::vector<GameObject*>& out) const {
    out.push_back(&o);
    for (GameObject* c : o.children_) {
        CollectSubtree(*c, out);
    }
}

void World::CollectActiveSubtree(GameObject& o, std::vector<GameObject*>& out) const {
    if (!o.activeInHierarchy_) {
        return; // nor is anything under it
    }
    out.push_back(&o);
    for (GameObject* c : o.children_) {
        CollectActiveSubtree(*c, out);
    }
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    // Collected before any call, so fn may create or reparent objects without disturbing the walk.
    // The list holds plain pointers, so fn must use Destroy, which waits, and not
    // DestroyImmediate.
    std::vector<GameObject*> all;
    for (GameObject* r : roots_) {
        if (includeInactive) {
            CollectSubtree(*r, all);
        } else {
            CollectActiveSubtree(*r, all);
        }
    }
    for (GameObject* o : all) {
        // Checked once more at call time, since fn may have deactivated or marked an object that
        // comes later in the list.
        if ((includeInactive || o->activeInHierarchy_) && !o->pendingDestroy_) {
            fn(*o);
        }
    }
}

GameObject* World::FindObject(std::string_view name, bool includeInactive) const {
    // A slash path names a root and then children.
    if (name.find('/') != std::string_view::npos) {
        std::string_view rootName = name.substr(0, name.find('/'));
        for (GameObject* r : roots_) {
            if (r->name_ == rootName) {
                // For "Room/Table/Lamp" the root must be named "Room" and "Table/Lamp" is passed
                // on. Several roots can share a name, so a miss moves on to the next one.
                GameObject* o = r->FindChild(name.substr(name.find('/') + 1));
                if (o && (includeInactive || o->activeInHierarchy_)) {
                    return o;
                }
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    // The walk has no early exit; the test on found keeps the first match in pre-order.
    ForEachObject(
        [&](GameObject& o) {
            if (!found && o.name_ == name) {
                found = &o;
            }
        },
        includeInactive);
    return found;
}

std::vector<GameObject*> World::FindObjects(std::string_view name, bool includeInactive) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& o) {
            if (o.name_ == name) {
                out.push_back(&o);
            }
        },
        includeInactive);
    return out;
}

GameObject* World::FindObjectWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (!found && o.tag_ == tag) {
                found = &o;
            }
        },
        false);
    return found;
}

void World::Destroy(Object* target, float delay) {
    if (!target) {
        return;
    }
    if (delay > 0) {
        // Not marked as pending yet, so the object can still be found until its time comes. The
        // clock is the scaled one: at timeScale 0 the delay does not run down.
        delayedDestroy_.push_back({Ref<Object>(target), time_.time + delay});
        return;
    }
    if (auto* o = dynamic_cast<GameObject*>(target)) {
        if (o->pendingDestroy_) {
            return;
        }
        // From here on ForEachObject skips the object, although it keeps getting callbacks until
        // ProcessDestroys. The mark also stops a second Destroy from queueing it again.
        o->pendingDestroy_ = true;
    }
    pendingDestroy_.emplace_back(target);
}

void World::DestroyImmediate(Object* target) {
    DestroyNow(target);
}

void World::ProcessDestroys() {
    for (size_t i = 0; i < delayedDestroy_.size();) {
        // A target given a delay of 0.5 at time 2.0 goes at the end of the first frame whose time
        // reaches 2.5, with a small tolerance for rounding. Entries whose target has already gone
        // are dropped early.
        if (time_.time + 1e-6 >= delayedDestroy_[i].at) {
            if (Object* o = delayedDestroy_[i].target.Get()) {
                pendingDestroy_.emplace_back(o);
            }
            delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (!delayedDestroy_[i].target) {
            delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until the list is empty.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : batch) {
            DestroyNow(r.Get());
        }
    }
}

void World::DestroyNow(Object* target) {
    if (!target) {
        return;
    }
    if (auto* o = dynamic_cast<GameObject*>(target)) {
        DestroyObjectTree(*o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        // An object cannot do without its transform, so destroying the transform takes the whole
        // object with its children.
        if (c == &c->gameObject().transform()) {
            DestroyObjectTree(c->gameObject());
        } else {
            DestroyComponentNow(*c);
        }
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) {
        return;
    }
    DisableComponent(c, true);
    // DisableComponent has already stopped the hosted sequences, but OnDisable ran after that and
    // may have started new ones.
    scheduler_.StopHostedBy(c);
    // A component that was never woken gets no OnDestroy, which keeps Awake and OnDestroy paired.
    if (c.awoken_) {
        Guard(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    c.destroyed_ = true;
    auto& list = c.gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // OnDisable or OnDestroy may have enabled the component again, and the lists must not
            // keep a pointer to it. The erase below gives up the component, so c is not used
            // afterwards.
            Deactivate(c);
            list.erase(it);
            break;
        }
    }
}

void World::DestroyObjectTree(GameObject& root) {
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    // Marked as a whole before any callback, so a Destroy aimed at one of these objects from
    // OnDisable or OnDestroy does nothing.
    for (GameObject* o : all) {
        o->pendingDestroy_ = true;
    }
    // Disable the whole subtree first, then OnDestroy, then free.
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            DisableComponent(*c, true);
        }
    }
    for (GameObject* o : all) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && !c.destroyed_) {
                Guard(&c, "OnDestroy", [&c] { c.OnDestroy(); });
            }
            c.destroyed_ = true;
        }
    }
    if (root.parent_) {
        auto& kids = root.parent_->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), &root), kids.end());
    } else {
        Unroot(root);
    }
    // Clears slots that callbacks may have filled again by enabling a component, before the memory
    // behind those pointers goes.
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            Deactivate(*c);
        }
    }
    // Children first, so no object outlives the parent list it sits in.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        objects_.erase((*it)->InstanceId());
    }
    CompactActive();
}

GameObject* World::CloneTree(GameObject& src, GameObject* parent, std::map<Object*, Object*>& map) {
    GameObject* copy = CreateObject(src.name_, parent);
    map[&src] = copy;
    // Each new object already has its own transform, so the two are paired here and the loop below
    // leaves the transform out. Instantiate still copies its fields through this entry.
    map[src.transform_] = copy->transform_;
    copy->tag_ = src.tag_;
    copy->layer_ = src.layer_;
    copy->activeSelf_ = src.activeSelf_;
    // Follows the new parent and not the source's: a copy of an object under an inactive parent is
    // active if it is placed at the root and its own switch is on.
    copy->activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && copy->activeSelf_;
    for (const auto& c : src.components_) {
        if (c.get() == src.transform_ || c->destroyed_) {
            continue;
        }
        const ClassInfo& cls = c->GetClass();
        if (!cls.create) {
            log_.Warning("Instantiate: " + cls.name + " on " + src.Path() + " cannot be copied");
            continue;
        }
        Component* cc = copy->Attach(cls.create());
        cc->enabled_ = c->enabled_;
        map[c.get()] = cc;
    }
    for (GameObject* child : src.children_) {
        CloneTree(*child, copy, map);
    }
    return copy;
}

GameObject* World::Instantiate(GameObject& original, GameObject* parent) {
    BeginBuild();
    std::map<Object*, Object*> map;
    GameObject* root = CloneTree(original, parent, map);
    root->name_ = original.name_ + "(Clone)";
    // A reference to something inside the copied tree becomes the matching copy; a reference to
    // anything outside it, such as a shared manager, is returned as it is.
    RemapFn remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    // Fields are copied only once the whole tree exists, because a field may refer to an object
    // cloned later. Waking comes after that, in EndBuild, so Awake sees the copied values.
    for (const auto& [from, to] : map) {
        auto* src = dynamic_cast<Component*>(from);
        auto* dst = dynamic_cast<Component*>(to);
        if (!src || !dst) {
            continue;
        }
        for (const FieldInfo* f : src->GetClass().AllFields()) {
            Guard(dst, "Instantiate", [&] { f->copy(*dst, *src, remap); });
        }
    }
    EndBuild();
    return root;
}

// ---------------------------------------------------------------- scenes and prefabs

void World::RegisterScene(std::string name, Builder build) {
    scenes_[std::move(name)] = std::move(build);
}
bool World::HasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}
void World::RegisterPrefab(std::string name, PrefabBuilder build) {
    prefabs_[std::move(name)] = std::move(build);
}
bool World::HasPrefab(std::string_view name) const {
    return prefabs_.find(name) != prefabs_.end();
}

GameObject* World::InstantiatePrefab(std::string_view name, GameObject* parent) {
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) {
        log_.Error("Unknown prefab " + std::string(name));
        return nullptr;
    }
    BeginBuild();
    GameObject* root = nullptr;
    // A copy, since the builder might register another prefab under the same name and replace the
    // function that is running. If it throws, Guard returns normally, EndBuild still balances
    // BeginBuild and the result is null.
    auto build = it->second;
    Guard(nullptr, "prefab " + std::string(name), [&] { root = build(*this, parent); });
    EndBuild();
    return root;
}

void World::LoadScene(std::string name) {
    if (!HasScene(name)) {
        log_.Error("Unknown scene " + name);
        return;
    }
    // Only the name is kept, so the last call in a frame wins.
    pendingScene_ = std::move(name);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        log_.Error("Unknown scene " + name);
        // An unknown name still gives the caller an operation, finished at once, so code that
        // waits on isDone does not hang.
        op->isDone = true;
        return op;
    }
    pendingAsync_ = op;
    asyncScene_ = std::move(name);
    return op;
}

void World::DoLoadScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        return;
    }
    // Old scene: every non-persistent object disabled, then destroyed, before the new one wakes.
    std::vector<Ref<GameObject>> old;
    for (GameObject* r : roots_) {
        if (!r->persistent_) {
            old.emplace_back(r);
        }
    }
    for (auto& r : old) {
        if (GameObject* o = r.Get()) {
            std::vector<GameObject*> all;
            CollectSubtree(*o, all);
            for (GameObject* x : all) {
                for (auto& c : x->components_) {
                    DisableComponent(*c, true);
                }
            }
        }
    }
    // A separate pass, so each OnDisable in the old scene runs while the other old roots still
    // exist. Refs cover roots that a callback has destroyed in the meantime.
    for (auto& r : old) {
        if (GameObject* o = r.Get()) {
            DestroyObjectTree(*o);
        }
    }
    scheduler_.Sweep();
    std::string previous = activeScene_;
    if (!previous.empty()) {
        // Raised while ActiveScene() still returns the old name, after the old objects have gone.
        // The first load has no previous scene and raises nothing.
        sceneUnloaded.RaiseWith([&](auto&& call) { Guard(nullptr, "sceneUnloaded", call); }, previous);
    }
    activeScene_ = name;
    auto build = it->second;
    // The build spans the whole scene, so no Awake runs before all its objects are in place, and
    // sceneLoaded follows their waking.
    BeginBuild();
    Guard(nullptr, "scene " + name, [&] { build(*this); });
    EndBuild();
    sceneLoaded.RaiseWith([&](auto&& call) { Guard(nullptr, "sceneLoaded", call); }, name);
}

// ---------------------------------------------------------------- calls by name

bool World::CallMethod(Component& target, std::string_view method, const ArgValue& arg) {
    const MethodInfo* m = target.GetClass().FindMethod(method);
    if (!m) {
        log_.Error("No method " + std::string(method) + " on " + target.GetClass().name + " of " +
                   target.gameObject().Path());
        return false;
    }
    ArgKind given = KindOf(arg);
    // An Int is accepted where the method takes a Float, but not the other way round.
    bool fits = given == m->arg || (m->arg == ArgKind::Float && given == ArgKind::Int);
    if (!fits) {
        log_.Error("Method " + std::string(method) + " of " + target.GetClass().name + " takes " +
                   std::string(ArgKindName(m->arg)) + ", given " + std::string(ArgKindName(given)));
        return false;
    }
    // An exception inside the method is reported by Guard and the result is still true: it says
    // that the call was made, not that it succeeded.
    Guard(&target, method, [&] { m->invoke(target, arg); });
    return true;
}

bool World::SendMessage(GameObject& target, std::string_view method, const ArgValue& arg) {
    // Receivers are gathered before the first call, because a method may add or destroy
    // components. Those destroyed on the way are skipped.
    std::vector<Ref<Component>> receivers;
    for (auto& c : target.components_) {
        if (!c->destroyed_ && c->GetClass().FindMethod(method)) {
            receivers.emplace_back(c.get());
        }
    }
    if (receivers.empty()) {
        // Content named a method nobody has: a story step would silently not happen.
        log_.Error("No component of " + target.Path() + " has method " + std::string(method));
        return false;
    }
    for (auto& r : receivers) {
        if (Component* c = r.Get()) {
            CallMethod(*c, method, arg);
        }
    }
    return true;
}

// ---------------------------------------------------------------- application

void World::SetApplicationPause(bool paused) {
    Broadcast([paused](Component& c) { c.OnApplicationPause(paused); }, "OnApplicationPause");
}

void World::SetApplicationFocus(bool focused) {
    Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); }, "OnApplicationFocus");
}

void World::GoToBackground() {
    SetApplicationPause(true);
    SetApplicationFocus(false);
}

void World::ReturnToForeground() {
    // Mirrors GoToBackground: focus was lost last, so it comes back first.
    SetApplicationFocus(true);
    SetApplicationPause(false);
}

void World::Quit() {
    // Takes effect in EndOfFrame, after any scene load waiting in the same frame.
    quitRequested_ = true;
}

void World::DoQuit() {
    // Set first, so a Step called from the notices below returns at once and HasQuit() is already
    // true for them.
    hasQuit_ = true;
    SetApplicationPause(true);
    Broadcast([](Component& c) { c.OnApplicationQuit(); }, "OnApplicationQuit");
    std::vector<Ref<GameObject>> all(roots_.begin(), roots_.end());
    for (auto& r : all) {
        if (GameObject* o = r.Get()) {
            DestroyObjectTree(*o);
        }
    }
    scheduler_.StopAll();
    scheduler_.Sweep();
    // Raised last, so the hooks also see whatever the objects changed in OnDisable and OnDestroy.
    onQuit.RaiseWith([&](auto&& call) { Guard(nullptr, "onQuit", call); });
}

// ---------------------------------------------------------------- errors and layers

void World::ReportException(const Object* who, std::string_view callback, std::string_view what) {
    // Built from the caller's object: a failing frame system passes null and reads "Exception in
    // engine.frame system: ..." in the log, while a component gives its object's path and class
    // name.
    std::string where;
    if (auto* c = dynamic_cast<const Component*>(who)) {
        where = c->gameObject().Path() + " (" + c->GetClass().name + ")";
    } else if (auto* o = dynamic_cast<const GameObject*>(who)) {
        where = o->Path();
    } else {
        where = "engine";
    }
    std::string line = "Exception in " + where + "." + std::string(callback) + ": " + std::string(what);
    log_.Error(line);
    if (exceptionHook_) {
        exceptionHook_(line);
    }
}

int World::NameToLayer(std::string_view name) const {
    for (size_t i = 0; i < layerNames_.size(); ++i) {
        // Unnamed layers are skipped, so an empty name gives -1 instead of the first unused slot.
        if (!layerNames_[i].empty() && layerNames_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string World::LayerToName(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layerNames_.size())
               ? layerNames_[static_cast<size_t>(layer)]
               : "";
}

void World::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < static_cast<int>(layerNames_.size())) {
        layerNames_[static_cast<size_t>(layer)] = std::move(name);
    }
}

} // namespace vesk
