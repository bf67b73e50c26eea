#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class BoxCollider2D;

// The farm manager's key box: while the access-card quest runs and the warehouse key is still
// there, a tap opens the locked box and the toggle-button puzzle; solving it takes the key.
class WarehousekeyFinder : public ObjectChekcer {
    VESK_COMPONENT(WarehousekeyFinder, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kPromptY = 60;

    Ref<GameObject> FamerGame;        // the toggle-button puzzle
    Ref<GameObject> ButtonGameManger; // the object of that puzzle's controller
    Ref<GameObject> uiElement;
    Ref<BoxCollider2D> BoxCollider2; // own, taken when created
    bool bStart = false;             // the puzzle is open

    void Awake() override;
    void Start() override;
    void Update() override;
    void Click();
    // The puzzle's solved event; the puzzle reaches it by name.
    void ButtonGameManger_OnFindEventHandler();

private:
    void WarehousekeyFinder_OnEnterObjectEventHandler();
    void WarehousekeyFinder_OnExitObjectEventHandelr();
    void HidePrompt();
    // "Open/Image" and "Open" shown with `open`, "Lock" with the opposite.
    static void SetKeyBox(bool open);
};

} // namespace vesk
