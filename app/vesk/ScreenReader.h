#pragma once

#include "platform/engine/Math.h"

#include <string>
#include <vector>

namespace vesk {

class GameObject;
class World;

// What a phone's screen would show, read from the World for the terminal front end: the player's
// place, the points of interest around it, and what each interface panel says and how its
// interactive parts stand. Nothing here changes the game.
namespace screen {

// A trigger zone in the world the player can walk into: a character, a door, a ladder, a spot.
struct PointOfInterest {
    GameObject* object = nullptr;
    std::string name;
    Vector2 at;          // the zone's centre
    Vector2 offset;      // from the player to the centre
    bool inside = false; // the player stands in the zone
};

// One part of a panel whose look tells the player something: a text, a turned tile, a bar.
struct PartState {
    std::string part;  // path from the panel
    std::string state; // "\"text\"", "turned 90°", "40% full"
};

GameObject* Player(World& world);
// Active trigger zones within `range` of the player, nearest first; empty without a player.
std::vector<PointOfInterest> PointsOfInterest(World& world, float range = 30);
// "right 3.2, up 1.0" (or "here" inside the zone).
std::string Direction(const PointOfInterest& point);
// The point whose name matches (case folded), the nearest of several; nullptr when none.
const PointOfInterest* FindPoint(const std::vector<PointOfInterest>& points, const std::string& name);

// The shown parts of a panel, in draw order (texts, tiles turned off upright, filled bars).
std::vector<PartState> PanelParts(const GameObject& panel);
// The same written over `parts` (its strings reused); true when they differ from what it held.
bool PanelParts(const GameObject& panel, std::vector<PartState>& parts);
// A world effect the player watches, such as the hull's hole closing: "Hull 40% dissolved".
std::string WorldEffectState(const GameObject& object);

// A text cut to `max` bytes on a character boundary, with "…" when cut.
std::string Shorten(const std::string& text, size_t max);

} // namespace screen
} // namespace vesk
