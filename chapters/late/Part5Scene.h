#pragma once

#include "core/GameManager.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string>

namespace vesk {

class BoxCollider2D;
class Component;
class GameObject;
class RandomMoveNPC;
class Text;

// What the chapter-5 scripts of both routes share: poses, walks, fades, the camera and the talk of
// a character's "NPCController" child. Each call is a no-op when its object is missing.
namespace part5 {

inline constexpr float kScale = 4.f;
inline constexpr float kFadeSeconds = 1.f;

GameManager* GM();
void SetStatus(GameManager::GameStatus status);
void Speed(GameObject* character, float speed);
void Play(GameObject* character, const std::string& state);
void Face(GameObject* character, float xScale);
void Show(GameObject* object, bool shown);
void Enable(BoxCollider2D* box, bool enabled);
void CameraTo(GameObject* target, float seconds);
void CameraToPlayer(float seconds);
void Follow(GameObject* character, bool follows);
// The follower component itself on or off.
void FollowerEnabled(GameObject* character, bool enabled);
// The talk button of the character's "NPCController" child hidden.
void ForceExit(GameObject* character);
// Starts the conversation of the character's "NPCController" child, the character acting.
void StartTalk(GameObject* character);
// The sprite's colour to white with alpha 0 over a second.
Tween FadeOut(GameObject* character, std::function<void()> done = {});
void Opaque(GameObject* character);
// A linear walk, "speed" 1 on the way.
Tween WalkTo(GameObject* character, Vector3 to, float seconds, std::function<void()> arrived = {});
Tween WalkToX(GameObject* character, float x, float seconds, std::function<void()> arrived = {});
// The running conversation paused or going on.
void PauseTalk(Component& host, bool paused);
// A bubble: its UiTargetManager over `over` with margins, the message typed into its "Text".
void TypeBubble(GameObject* bubble, GameObject* over, float xMargin, float yMargin,
                const std::string& message, float perCharacter);
// The quest HUD alert with the text of `quest`.
void QuestAlert();

// The party-room guest the villain's scene drops out of the way, and lets go again; the caller
// subscribes its own handler to the returned walker's move end.
RandomMoveNPC* DropGuest(GameObject* guest);
void ReleaseGuest(GameObject* guest);

} // namespace part5
} // namespace vesk
