#pragma once

#include "platform/engine/Math.h"

namespace vesk {

class RectTransform;
class World;

// Placing UI over the world and over screen points.
namespace UiPlacement {

// The world point's viewport position on the main camera, as an offset from the canvas centre in
// the canvas's units: (v.x * W - W / 2, v.y * H - H / 2) for a canvas of W x H. The prompt
// buttons and bubbles that stay over characters set this (plus their margins) as their anchored
// position. No main camera: the canvas centre.
Vector2 WorldToCanvas(World& world, Vector3 worldPoint, RectTransform& canvas);
// A screen point as an offset from the canvas centre in canvas units.
Vector2 ScreenToCanvas(Vector2 screenPoint, RectTransform& canvas);
// Keeps `element` over the world point, offset by a margin in canvas units; the element's anchors
// should sit at the centre of a rectangle as large as `canvas` (the usual full-screen panel).
void PlaceOverWorldPoint(World& world, RectTransform& element, Vector3 worldPoint, RectTransform& canvas,
                         Vector2 margin = {});
// Puts the element's pivot on a screen point.
void PlaceAtScreenPoint(RectTransform& element, Vector2 screenPoint);

} // namespace UiPlacement

} // namespace vesk
