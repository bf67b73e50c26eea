/*
 * Builds affine maps from local position, Euler angles and scale, and follows parent links to
 * answer world-space questions. The methods here cache no world matrix: a query recomputes the
 * chain up to the root, so its cost grows with depth and a changed local field shows in the next
 * read. Positions go through the full matrices, while world angles and scale are only added or
 * multiplied per axis. Hierarchy calls are passed on to the owning game object.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(Transform, "Transform")

void Transform::Bind(ClassBuilder& b) {
    // Names are given as strings, so renaming a member does not change the name it is bound under.
    b.Field("localPosition", &Transform::localPosition);
    b.Field("localEulerAngles", &Transform::localEulerAngles);
    b.Field("localScale", &Transform::localScale);
    b.Method("SetActive", &Transform::SetActive);
}

void Transform::SetActive(bool active) {
    gameObject().SetActive(active);
}

Vector3 Affine::Apply(Vector3 p) const {
    // Points take the translation; directions and offsets go through ApplyVector alone.
    return ApplyVector(p) + t;
}

Vector3 Affine::ApplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// The right-hand map acts first: (a * b).Apply(p) equals a.Apply(b.Apply(p)), apart from rounding.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        }
    }
    // The inner map's origin is itself a point to be carried through this map.
    r.t = Apply(o.t);
    return r;
}

Affine Affine::Inverse() const {
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Affine r;
    // The determinant scales with the product of the three scales, so a very small uniform scale
    // counts as zero too: 0.00005 gives about 1.25e-13. The linear part then stays the identity.
    if (std::fabs(det) < 1e-12f) {
        // A zero scale collapses the space; keep the translation part invertible at least.
        r.t = -t;
        return r;
    }
    float inv = 1.f / det;
    // Each entry is a cofactor of the transposed matrix divided by the determinant.
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // Solving p = M*q + t for q gives inverse(M)*p - inverse(M)*t, and the second term is the new
    // translation. It needs the linear part above to be complete.
    r.t = -r.ApplyVector(t);
    return r;
}

Affine Affine::TRS(Vector3 p, Vector3 e, Vector3 s) {
    // Rotation order Z, then X, then Y.
    float cx = std::cos(e.x * Mathf::Deg2Rad), sx = std::sin(e.x * Mathf::Deg2Rad);
    float cy = std::cos(e.y * Mathf::Deg2Rad), sy = std::sin(e.y * Mathf::Deg2Rad);
    float cz = std::cos(e.z * Mathf::Deg2Rad), sz = std::sin(e.z * Mathf::Deg2Rad);
    Affine rx, ry, rz;
    rx.m[1][1] = cx;
    rx.m[1][2] = -sx;
    rx.m[2][1] = sx;
    rx.m[2][2] = cx;
    ry.m[0][0] = cy;
    ry.m[0][2] = sy;
    ry.m[2][0] = -sy;
    ry.m[2][2] = cy;
    rz.m[0][0] = cz;
    rz.m[0][1] = -sz;
    rz.m[1][0] = sz;
    rz.m[1][1] = cz;
    Affine r = ry * rx * rz;
    for (int i = 0; i < 3; ++i) {
        // Scaling the columns equals multiplying by a scale matrix on the right, so scale acts
        // before rotation. With a Z angle of 90 and scale {2, 1, 1}, the vector {1, 0, 0} becomes
        // {0, 2, 0}.
        r.m[i][0] *= s.x;
        r.m[i][1] *= s.y;
        r.m[i][2] *= s.z;
    }
    r.t = p;
    return r;
}

Affine Transform::LocalToWorld() const {
    Affine local = Affine::TRS(localPosition, localEulerAngles, localScale);
    if (Transform* p = parent()) {
        // The local map must be on the right, so that a point reaches parent space before the
        // parent's own map is applied.
        return p->LocalToWorld() * local;
    }
    return local;
}

Vector3 Transform::position() const {
    if (Transform* p = parent()) {
        // An object's own rotation and scale do not move its origin, so only the parent's map is
        // needed.
        return p->TransformPoint(localPosition);
    }
    return localPosition;
}

void Transform::SetPosition(Vector3 worldPosition) {
    if (Transform* p = parent()) {
        // Converts into the parent's space, the space localPosition is stored in.
        localPosition = p->InverseTransformPoint(worldPosition);
    } else {
        localPosition = worldPosition;
    }
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = localEulerAngles;
    for (Transform* p = parent(); p; p = p->parent()) {
        e += p->localEulerAngles;
    }
    // Wrapped only after summing: a local angle of 200 under a parent at 200 reads as 40.
    return {Mathf::Repeat360(e.x), Mathf::Repeat360(e.y), Mathf::Repeat360(e.z)};
}

void Transform::SetEulerAngles(Vector3 worldEuler) {
    Vector3 parentEuler;
    for (Transform* p = parent(); p; p = p->parent()) {
        parentEuler += p->localEulerAngles;
    }
    // The difference is stored unwrapped: a world angle of 10 under a parent at 350 stores -340,
    // which eulerAngles reads back as 10.
    localEulerAngles = worldEuler - parentEuler;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent()) {
        // Rotation is ignored: {2, 1, 1} under a parent of {1, 3, 1} gives {2, 3, 1} however the
        // child is turned.
        s = Vector3::Scale(s, p->localScale);
    }
    return s;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // A null newParent is passed on as a null parent object.
    gameObject().SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& kids = gameObject().children();
    // The signed check comes first, since a negative index would turn huge in the cast to size_t
    // below.
    if (index < 0 || index >= static_cast<int>(kids.size())) {
        return nullptr;
    }
    return &kids[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject().FindChild(path);
    return found ? &found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return gameObject().SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject().SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    // The largest int stands for the end, so the number of siblings need not be looked up.
    gameObject().SetSiblingIndex(INT32_MAX);
}
void Transform::SetAsFirstSibling() {
    gameObject().SetSiblingIndex(0);
}

} // namespace vesk
