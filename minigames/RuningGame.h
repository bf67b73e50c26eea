#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class Text;

// The side-scrolling run: set-up and obstacles.
class RuningGameController : public Component {
    VESK_COMPONENT(RuningGameController, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Transform> playerPosition;
    std::vector<Ref<GameObject>> RuningGameObjects;
    Ref<Transform> StartPosition;
    int objectIndex = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void StartGame();

private:
    void InitData();
    static Sequence ObstacleRoutine(RuningGameController* self);
    static Sequence HideLater(RuningGameController* self, Ref<GameObject> obstacle);
};

// The countdown "3", "2", "1", "START" on the run's panel.
class RuningGamePanelController : public Component {
    VESK_COMPONENT(RuningGamePanelController, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<RuningGameController> gameController;
    Ref<GameObject> Count;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScaleUp(int step);
    static Sequence NextStep(RuningGamePanelController* self, int step);

    Ref<Text> countText;
    bool bDisable = false;
};

// The scrolling background of the run; the run ends when it has scrolled its length.
class RepeatSprite : public Component {
    VESK_COMPONENT(RepeatSprite, Component)
public:
    static void Bind(ClassBuilder& b);

    float scrollSpeed = -2;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool Ended() const { return bEnd; }

private:
    Vector2 startPos;
    float deltaTime = 0;
    bool bEnd = false;
    bool started_ = false;
};

// An obstacle's hit sensor: a hit only logs.
class RungameTrigger : public Component {
    VESK_COMPONENT(RungameTrigger, Component)
public:
    static void Bind(ClassBuilder&) {}
    void OnTriggerEnter2D(Collider2D& other) override;
};

} // namespace vesk
