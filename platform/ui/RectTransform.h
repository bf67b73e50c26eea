#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldTraits.h"
#include "platform/engine/Math.h"

#include <string>

namespace vesk {

class Canvas;
class GameObject;

// Where content sits inside a rectangle (text alignment, layout child alignment).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// An anchored position as content authors it: applied to the transform once, when the object is
// first placed.
struct AuthoredPosition {
    Vector2 value;
    bool pending = true;
};

// The rectangle of a UI object: anchors in the parent's rectangle, a pivot, a size and the pivot's
// offset from the anchors. The object's Transform stays the hierarchy and holds the position (so
// transform tweens move UI objects too); the anchored position is read from and written to it,
// and a change of the parent's size moves the object with its anchors. Sizes are in canvas units;
// a screen-space canvas maps its units to screen pixels through its scale.
class RectTransform : public Component {
    VESK_COMPONENT(RectTransform, Component)
public:
    static void Bind(ClassBuilder& b);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    // Size in canvas units: the size delta plus the stretched share of the parent's size.
    Vector2 Size() const;
    // The same, with the parent's Size() already known (a layout measuring its children).
    Vector2 SizeIn(Vector2 parentSize) const;
    // The rectangle in the object's own local space (the pivot at the origin).
    Rect LocalRect() const;
    void SetSize(Vector2 size); // keeps the anchors, adjusts the size delta

    // Axis-aligned bounds on the screen, in pixels from the bottom left.
    Rect ScreenRect();
    bool ContainsScreenPoint(Vector2 screenPoint);
    // The screen point in the object's local space; false when it cannot be mapped (a world-space
    // canvas without a camera).
    bool ScreenToLocal(Vector2 screenPoint, Vector2& local);
    Vector2 LocalToScreen(Vector2 local);

    RectTransform* ParentRect() const;
    // The nearest canvas on this object or above.
    Canvas* GetCanvas() const;

    // Brings the local positions of this object and its ancestors up to date.
    void Refresh();

    void Awake() override;

private:
    friend class Canvas;
    Vector2 AnchorReference() const;
    void SyncSelf();

    AuthoredPosition authored_;
    bool placed_ = false;
    Vector2 lastReference_;
    uint64_t lastParent_ = 0;
};

// A new object with a RectTransform, for UI built at run time.
GameObject* CreateUiObject(World& world, std::string name, GameObject* parent = nullptr);

template <>
struct FieldTraits<AuthoredPosition> {
    static constexpr FieldKind kind = FieldKind::Vector2;
    static std::string TypeName() { return "Vector2"; }
    static bool Load(const nlohmann::json& j, AuthoredPosition& out, FieldLoadContext& ctx) {
        out.pending = true;
        return FieldTraits<Vector2>::Load(j, out.value, ctx);
    }
    static void Remap(AuthoredPosition&, const RemapFn&) {}
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
