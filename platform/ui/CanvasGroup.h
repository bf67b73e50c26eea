#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vesk {

class GameObject;

// Alpha, interactivity and tap blocking for a whole subtree. A group nearer the element decides
// together with those above it unless it ignores its parent groups. Disabled groups count for
// nothing.
class CanvasGroup : public Component {
    VESK_COMPONENT(CanvasGroup, Component)
public:
    static void Bind(ClassBuilder& b);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float value) { alpha = Mathf::Clamp01(value); }
    void SetInteractable(bool on) { interactable = on; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

    // Whether the groups on and above `object` let its graphics take taps.
    static bool AllowsRaycasts(const GameObject& object);
    // Whether the groups on and above `object` let its controls act.
    static bool AllowsInteraction(const GameObject& object);
    static float GroupAlpha(const GameObject& object);
};

// Clips taps (and, for a drawing front end, drawing) of its subtree to its rectangle: scroll views
// use it so that content scrolled out of view takes no taps.
class RectMask2D : public Component {
    VESK_COMPONENT(RectMask2D, Component)
public:
    // True when an enabled mask on or above `object` leaves the screen point outside.
    static bool ClipsOut(const GameObject& object, Vector2 screenPoint);
};

} // namespace vesk
