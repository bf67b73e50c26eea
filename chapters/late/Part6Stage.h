#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "presentation/SoundsManager.h"

#include <functional>
#include <string_view>

namespace vesk {

class Animator;
class GameObject;
class PlayerController;
class SpriteRenderer;
class World;

// What the chapter-6 scripts of both routes do to their characters: poses, facing, walks at a
// fixed pace, fades and the companion's talk.
namespace stage {

// The player's controller, or null before the game manager is up.
PlayerController* Player();
void Sound(SoundsManager::SoundsType s);

Animator* AnimOf(GameObject* o);
SpriteRenderer* SpriteOf(GameObject* o);
void Play(GameObject* o, std::string_view state);
void Speed(GameObject* o, float speed);
void Face(GameObject* o, float xScale);
void Follow(GameObject* o, bool follows);
float Distance2D(Vector3 a, Vector3 b);
// A linear walk of `seconds` with "speed" 1 on the way and 0 on arrival.
void WalkTo(GameObject* o, Vector3 to, float seconds, std::function<void()> onArrive = {});
// A walk at `unitsPerSecond` over the (x, y) distance.
void WalkAtPace(GameObject* o, Vector3 to, float unitsPerSecond, std::function<void()> onArrive = {});
// A 1 s colour change to transparent white.
void FadeOut(GameObject* o, std::function<void()> done = {});
// Starts the conversation of the character's child "NPCController" with the character as actor.
void CompanionTalk(GameObject* character);
// Route A's event counter: the quest record first, then the conversation variable.
void SetRouteACounter(World& world, int value);
// Route B's event counter, the same way.
void SetRouteBCounter(World& world, int value);
// The guard game's camera: it slides the view left for the shooting, and widens it again after.
Sequence PanCameraForGuards();
Sequence WidenCameraAfterGuards();

} // namespace stage
} // namespace vesk
