#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <string_view>

namespace vesk {

// Affine map of a transform: 3x3 linear part (rotation and scale) and a translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;
    Vector3 Apply(Vector3 p) const;
    Vector3 ApplyVector(Vector3 v) const;
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
    static Affine TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale);
};

// Position, rotation (Euler degrees) and scale relative to the parent object. The hierarchy itself
// lives on GameObject; these are views of it.
class Transform : public Component {
    VESK_COMPONENT(Transform, Component)
public:
    static void Bind(ClassBuilder& b);

    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale{1, 1, 1};

    // Scratch of a pass that reads many world matrices while nothing moves: the matrix it computed
    // for this transform, good while the pass is `pass`. Passes only grow, so the pass that last
    // changed the matrix (or the chain of parents) tells a later pass whether anything moved.
    struct PassMatrix {
        uint64_t pass = 0;
        uint64_t changed = 0;     // pass that last changed `matrix`
        uint64_t treeChanged = 0; // pass that last saw a new parent here or above
        const Transform* parent = nullptr;
        uint64_t parentChanged = 0, parentTreeChanged = 0;
        Vector3 position, euler, scale; // the local values `matrix` was made from
        Affine matrix;
    };
    mutable PassMatrix passMatrix;

    // Shows or hides this object: what a button's authored call uses to open or close a panel.
    void SetActive(bool active);

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    // World rotation; exact for the game's rotations about the view axis.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 worldEuler);
    Vector3 lossyScale() const;

    Affine LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Apply(world); }
    void Translate(Vector3 delta) { localPosition += delta; }

    Transform* parent() const;
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Child by name, or by slash path ("BG/Panel/Part6_1"); inactive children included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
};

} // namespace vesk
