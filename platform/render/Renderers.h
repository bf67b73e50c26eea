#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// What every renderer shares: its place in the draw order and its material. Drawing itself is the
// front end's business; the game only sets this state and reads it back.
class Renderer : public Component {
    VESK_COMPONENT(Renderer, Component)
public:
    static void Bind(ClassBuilder& b);

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::string material; // by name; empty is the default material

    // Float properties of this renderer's material instance ("_Glow", say); 0 when never set.
    void SetMaterialFloat(std::string_view property, float value);
    float GetMaterialFloat(std::string_view property) const;
    bool HasMaterialFloat(std::string_view property) const;

private:
    std::map<std::string, float, std::less<>> materialFloats_;
};

class SpriteRenderer : public Renderer {
    VESK_COMPONENT(SpriteRenderer, Renderer)
public:
    static void Bind(ClassBuilder& b);

    std::string sprite; // by name; empty draws nothing
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
};

class MeshRenderer : public Renderer {
    VESK_COMPONENT(MeshRenderer, Renderer)
};

// A polyline through `positions` (world or local to the object), widths and colours blended from
// start to end.
class LineRenderer : public Renderer {
    VESK_COMPONENT(LineRenderer, Renderer)
public:
    static void Bind(ClassBuilder& b);

    std::vector<Vector3> positions;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin; extra ones are dropped.
    void SetPositionCount(int count);
    // Ignored outside 0..count-1.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
};

} // namespace vesk
