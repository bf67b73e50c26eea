#pragma once

#include "world/ObjectChekcer.h"

#include <string_view>

namespace vesk {

// A sky-town clue: a tap tells its story in a talk, and the close-up shows once the talk is over.
// It manages its prompt itself (no base per-frame step).
class ClueObject : public ObjectChekcer {
    VESK_COMPONENT(ClueObject, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kPromptY = 110;

    Ref<GameObject> uiElement;
    Ref<GameObject> ViewObject; // the close-up
    bool bStartConverstation = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Click();

protected:
    virtual std::string_view Title() const = 0;
    virtual bool Offered() const { return true; }
    void HidePrompt();

private:
    void ClueObject_OnEnterObjectEventHandler();
    void ClueObject_OnExitObjectEventHandelr();
};

} // namespace vesk
