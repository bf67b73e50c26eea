#pragma once

#include "core/GameManager.h"
#include "presentation/SoundsManager.h"

#include <string>
#include <string_view>

namespace vesk {

class BoxCollider2D;
class CameraEffectController;
class JuiceGameController;
class Component;
class GameObject;
class PlayerController;
class TestCodeManager;
class Transform;
class UIManager;
class languageController;

// What the Part 2 character scripts share: the managers they reach, panels, camera pans,
// bubbles and talks. Each call is a no-op when the manager it needs is not in the scene.
namespace story {

GameManager* GM();
TestCodeManager* Tcm();
UIManager* Ui();
languageController* Language();
PlayerController* Player();
CameraEffectController* Effects();
// The juice puzzle on its panel.
JuiceGameController* JuiceGame();

void SetStatus(GameManager::GameStatus status);
void Sound(SoundsManager::SoundsType sound);
void Show(GameObject* object, bool shown);
// Pans over `seconds` and follows the target afterwards.
void PanTo(GameObject* target, float seconds);
void PanToPlayer(float seconds);
void Animate(GameObject& object, std::string_view state);
// A speech bubble over `over`.
void Bubble(GameObject* over, const std::string& text, float yMargin, float seconds);
void StartTalk(Component& host, std::string_view title);
// A character's own 2D box collider, else the one of its talk trigger child "NPCController".
BoxCollider2D* TalkCollider(GameObject& character);
void SetCollider(BoxCollider2D* box, bool on);
void PlaceAt(Transform& t, GameObject* marker);

} // namespace story
} // namespace vesk
