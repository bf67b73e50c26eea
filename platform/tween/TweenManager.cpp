/*
 * Drives the free-standing tweens once per frame and serves kills and queries by target, object or
 * id. Update walks the list up to the size it had on entry, advances the tweens that are due and
 * then drops those killed or taken over by a sequence. The kill calls only mark tweens and leave
 * them in the list, so loops and queries test killed and parent themselves.
 */
#include "platform/tween/TweenManager.h"

#include "platform/engine/World.h"
#include "platform/tween/TweenCore.h"

#include <algorithm>

namespace vesk {

TweenManager::TweenManager(World& world) : world_(world) {
    system_ = world_.AddSystem(FramePhase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
    // The system's lambda holds this manager's address, so it must go before the manager does.
    world_.RemoveSystem(system_);
}

// Overwrites ease and autoKill with the defaults, so a tween's own settings must be made after
// this call. Sequences keep their linear ease.
void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (!tween) {
        return;
    }
    if (!dynamic_cast<detail::SequenceCore*>(tween.get())) {
        tween->ease = defaultEase;
    }
    tween->autoKill = defaultAutoKill;
    tween->holdFrame = world_.time().frameCount;
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update() {
    // A callback that calls Update again must not advance tweens twice or compact the list under
    // the running loop.
    if (updating_) {
        return;
    }
    updating_ = true;
    const Time& time = world_.time();
    const double scaled = time.deltaTime;
    const double unscaled = time.unscaledDeltaTime;
    const int64_t frame = time.frameCount;
    // Tweens made while this runs wait for the next frame anyway.
    const size_t n = tweens_.size();
    bool dirty = false;
    for (size_t i = 0; i < n; ++i) {
        // The vector may grow under callbacks; the tween itself stays put.
        detail::TweenCore* t = tweens_[i].get();
        // A sequence drives its children and holds them itself, so they can leave this list.
        if (t->killed || t->parent) {
            dirty = true;
            continue;
        }
        if (!t->Alive()) {
            t->Die();
            dirty = true;
            continue;
        }
        // A paused tween stays in the list and can be resumed later.
        if (!t->playing || t->holdFrame >= frame) {
            continue;
        }
        t->Advance(t->unscaled ? unscaled : scaled);
        dirty = dirty || t->killed;
    }
    updating_ = false;
    // Erasing waits until the loop is over, because it shifts indexes and may free tweens.
    if (dirty) {
        Compact();
    }
}

void TweenManager::Compact() {
    std::erase_if(tweens_,
                  [](const std::shared_ptr<detail::TweenCore>& t) { return t->killed || t->parent; });
}

template <typename Match>
int TweenManager::KillWhere(Match match, bool complete) {
    int count = 0;
    // The size is fixed up front, so tweens that callbacks add during the kill survive it.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = tweens_[i].get();
        if (!t->killed && !t->parent && match(*t)) {
            t->Kill(complete);
            ++count;
        }
    }
    // Freed by the next Update: a kill may come from inside a callback of the tween killed.
    return count;
}

int TweenManager::Kill(const Object& target, bool complete) {
    return KillWhere([&](const detail::TweenCore& t) { return t.hasTarget && t.target.Get() == &target; },
                     complete);
}

// Matches tweens aimed at the object itself or at a component whose gameObject is this one. Tweens
// without a live target do not match.
int TweenManager::KillOnObject(const GameObject& object, bool complete) {
    return KillWhere(
        [&](const detail::TweenCore& t) {
            Object* o = t.hasTarget ? t.target.Get() : nullptr;
            if (!o) {
                return false;
            }
            if (o == &object) {
                return true;
            }
            auto* c = dynamic_cast<Component*>(o);
            return c && &c->gameObject() == &object;
        },
        complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    // Tweens without an id are left out, so an empty id kills nothing.
    return KillWhere([&](const detail::TweenCore& t) { return !t.id.empty() && t.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

int TweenManager::CompleteTarget(const Object& target) {
    int count = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = tweens_[i].get();
        // Tweens that are complete but kept alive are skipped and not counted.
        if (!t->killed && !t->parent && !t->complete && t->hasTarget && t->target.Get() == &target) {
            t->Complete();
            ++count;
        }
    }
    return count;
}

// Paused tweens count too, as do finished ones kept with autoKill off.
bool TweenManager::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->killed && !t->parent && t->hasTarget && t->target.Get() == &target;
    });
}

std::vector<Tween> TweenManager::TweensOf(const Object& target) const {
    std::vector<Tween> out;
    for (const auto& t : tweens_) {
        if (!t->killed && !t->parent && t->hasTarget && t->target.Get() == &target) {
            out.emplace_back(t);
        }
    }
    return out;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& t) { return !t->killed && !t->parent; }));
}

} // namespace vesk
