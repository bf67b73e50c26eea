#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

#include <string>
#include <vector>

namespace vesk {

class SpriteRenderer;
class BoxCollider2D;

// The sewer's lamp switches: at most one lamp burns, and its beam shows the marks on the walls.
class SewerLight : public Component {
    VESK_COMPONENT(SewerLight, Component)
public:
    static void Bind(ClassBuilder& b);

    std::string OffSprite;
    std::string OnSprite;
    std::vector<Ref<GameObject>> ButtonList;
    std::vector<Ref<GameObject>> LightList;
    Ref<GameObject> BeforeObject;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ClickButton(int index);
    void SetDisable();

    void FlashLightFindObject_OnFindObjectEventHandler(GameObject* found);
};

// A mark on the sewer wall: lit by a lamp, it offers a look at the gear it describes.
class GearHint : public ObjectChekcer {
    VESK_COMPONENT(GearHint, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<BoxCollider2D> boxCollider;
    Ref<GameObject> uiElement;
    Ref<GameObject> PObject;
    std::vector<Ref<GameObject>> ViewObject;
    int GearIndex = 0;
    Ref<SpriteRenderer> spriteRenderer;

    void Start() override;
    void Click();

private:
    void OnEnter();
    void OnExit();
};

// The sewer door: its prompt opens the gear lock.
class SewerDoorTrigger : public ObjectChekcer {
    VESK_COMPONENT(SewerDoorTrigger, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;
    Ref<GameObject> UIObject;

    void Start() override;
    void Click();

private:
    void OnEnter();
    void OnExit();
};

// The four-gear lock of the sewer door: 8, 4, 6, 7 opens it.
class SewerDoorGame : public Component {
    VESK_COMPONENT(SewerDoorGame, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kCode[4] = {8, 4, 6, 7};

    Ref<SewerLight> sewerLight;
    Ref<GameObject> SewerLightObject;
    Ref<GameObject> GameUI;
    Ref<GameObject> EndUI;
    Ref<GameObject> Door;
    std::vector<int> GearCount;
    std::vector<Ref<GameObject>> GearList;

    void Start() override;
    void OnEnable() override;
    void SetGear(int index);
    void StartNextPart();
    void CompleteFade();

    bool Solved() const { return solved_; }

private:
    void CheckCode();
    static Sequence OpenRoutine(SewerDoorGame* self);

    bool started_ = false;
    bool solved_ = false;
};

} // namespace vesk
