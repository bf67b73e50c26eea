/*
 * Holds the state that renderers share and the point list of a line, with lookups that tolerate
 * missing names and bad indexes. Material floats live in a map for each renderer and are reached
 * through the three accessors; they are not among the bound fields. A line's points are sized
 * first and then written by index.
 */
#include "platform/render/Renderers.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(Renderer, "Renderer")
VESK_DEFINE_COMPONENT(SpriteRenderer, "SpriteRenderer")
VESK_DEFINE_COMPONENT(MeshRenderer, "MeshRenderer")
VESK_DEFINE_COMPONENT(LineRenderer, "LineRenderer")

void Renderer::Bind(ClassBuilder& b) {
    b.Field("sortingLayerName", &Renderer::sortingLayerName);
    b.Field("sortingOrder", &Renderer::sortingOrder);
    b.Field("material", &Renderer::material);
}

void Renderer::SetMaterialFloat(std::string_view property, float value) {
    // The map's transparent comparison lets a string_view be looked up directly; a std::string is
    // built just when a property is first set.
    auto it = materialFloats_.find(property);
    if (it == materialFloats_.end()) {
        materialFloats_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

float Renderer::GetMaterialFloat(std::string_view property) const {
    auto it = materialFloats_.find(property);
    // The 0 for a missing property looks the same as a stored 0; HasMaterialFloat tells them
    // apart.
    return it == materialFloats_.end() ? 0.f : it->second;
}

bool Renderer::HasMaterialFloat(std::string_view property) const {
    return materialFloats_.find(property) != materialFloats_.end();
}

void SpriteRenderer::Bind(ClassBuilder& b) {
    b.Field("sprite", &SpriteRenderer::sprite);
    b.Field("color", &SpriteRenderer::color);
    b.Field("flipX", &SpriteRenderer::flipX);
    b.Field("flipY", &SpriteRenderer::flipY);
}

void LineRenderer::Bind(ClassBuilder& b) {
    b.Field("positions", &LineRenderer::positions);
    b.Field("startWidth", &LineRenderer::startWidth);
    b.Field("endWidth", &LineRenderer::endWidth);
    b.Field("startColor", &LineRenderer::startColor);
    b.Field("endColor", &LineRenderer::endColor);
    b.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    b.Field("loop", &LineRenderer::loop);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count becomes 0 before the cast, because -1 as a size_t would be an enormous
    // size.
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // Writing never grows the line: after SetPositionCount(3), indexes 0 to 2 are stored and index
    // 3 is dropped.
    if (index >= 0 && index < PositionCount()) {
        positions[static_cast<size_t>(index)] = position;
    }
}

Vector3 LineRenderer::GetPosition(int index) const {
    // A bad index gives a default vector, the same value a newly added point has.
    return index >= 0 && index < PositionCount() ? positions[static_cast<size_t>(index)] : Vector3{};
}

} // namespace vesk
