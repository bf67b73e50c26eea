/*
 * Answers how the groups and masks above an object affect it, by climbing its parents anew on
 * every call. The three group queries share one walk and differ only in how they combine the
 * values and when they stop.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace vesk {

VESK_DEFINE_COMPONENT(CanvasGroup, "CanvasGroup")
VESK_DEFINE_COMPONENT(RectMask2D, "RectMask2D")

void CanvasGroup::Bind(ClassBuilder& b) {
    b.Field("alpha", &CanvasGroup::alpha);
    b.Field("interactable", &CanvasGroup::interactable);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    b.Method("SetAlpha", &CanvasGroup::SetAlpha);
    b.Method("SetInteractable", &CanvasGroup::SetInteractable);
    b.Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

namespace {
// Walks the enabled groups from the object up until one ignores its parents; stops early when
// `visit` returns false.
template <typename F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // Skipped before ignoreParentGroups is read, so a disabled group cannot cut the walk
            // short either.
            if (!g->Enabled()) {
                continue;
            }
            if (!visit(*g)) {
                return;
            }
            // Checked after the visit: the group that ignores its parents still counts itself,
            // while later groups on the same object are left out along with those above.
            if (g->ignoreParentGroups) {
                return;
            }
        }
    }
}
} // namespace

// The walk stops at the first group that refuses, so the last value stored is the answer; with no
// enabled group it stays true.
bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](CanvasGroup& g) {
        allowed = g.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](CanvasGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](CanvasGroup& g) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool RectMask2D::ClipsOut(const GameObject& object, Vector2 screenPoint) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto* mask = o->GetComponent<RectMask2D>();
        if (mask && mask->Enabled() && o->ActiveInHierarchy()) {
            auto* rt = o->GetComponent<RectTransform>();
            // One mask that misses the point is enough, so the point must lie inside all of them.
            // A mask without a RectTransform clips nothing.
            if (rt && !rt->ContainsScreenPoint(screenPoint)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace vesk
