#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vesk {

class BoxCollider2D;
class ConversationTrigger;
class SpriteRenderer;
class Text;

// A character's talk trigger: while the player stands in its area a world-anchored talk button
// shows over it, and a tap starts the conversation of the trigger on the same object and locks
// input for it. Only the character the player entered last keeps a live button.
class NPCController : public Component {
    VESK_COMPONENT(NPCController, Component)
public:
    static void Bind(ClassBuilder& b);

    enum class npcType { Small, medium, Big };

    bool isFlipSprite = false;
    bool isFlipPossible = true;
    bool isOnce = false; // the button shows only on entering, never again from the physics step
    Ref<GameObject> uiElement;
    npcType NpcType = npcType::Small;
    Ref<GameObject> MoveObject;
    bool bStay = false;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    void StartConverstation();
    void ForceConversation();
    void EndConversation();
    void ForceExit();
    void SetDisable();
    void StartCheckPlayer();

    // Canvas units between the character and its button.
    static float ButtonHeight(npcType type);

private:
    void HideButton();
    void ClearButton();
    void RefreshLabel();
    bool PlayerPushesWagon() const;

    Ref<ConversationTrigger> trigger_;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<BoxCollider2D> boxCollider;
    Ref<Text> myText;
    Vector2 InitScale;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::NPCController::npcType, "Small", "medium", "Big");
