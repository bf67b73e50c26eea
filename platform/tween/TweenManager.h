#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vesk {

class GameObject;
class Object;
class World;

namespace detail {
class TweenCore;
}

// The World's tweens: advanced once per frame in FramePhase::Tweens, in creation order. A tween
// first moves in the frame after the one it was created (or restarted) in, so its elapsed time is
// always the time since that call: a one-second tween made at t = 2 is done at t = 3.
class TweenManager {
public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // What new tweens start with.
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;

    World& world() const { return world_; }

    // Takes a new tween into the frame loop.
    void Add(std::shared_ptr<detail::TweenCore> tween);
    void Update();

    // Free-standing tweens whose target is `target` (tweens inside a sequence go with their
    // sequence). Each returns how many were killed.
    int Kill(const Object& target, bool complete = false);
    // The same for `object` and every component on it.
    int KillOnObject(const GameObject& object, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    int CompleteTarget(const Object& target);

    bool IsTweening(const Object& target) const;
    std::vector<Tween> TweensOf(const Object& target) const;
    // Live free-standing tweens and sequences.
    size_t ActiveCount() const;

private:
    template <typename Match>
    int KillWhere(Match match, bool complete);
    void Compact();

    World& world_;
    uint64_t system_ = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    bool updating_ = false;
};

} // namespace vesk
