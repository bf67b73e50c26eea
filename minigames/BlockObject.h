#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

namespace vesk {

class BlockGameManager;
class RaySensor2D;
class Sensor2D;

// One block of the sliding board. A tap slides it step by step along its axis until it meets a
// neighbour (its sensors) or the board's edge; "left" is -x for a horizontal block and up for a
// vertical one.
class BlockObject : public Component {
    VESK_COMPONENT(BlockObject, Component)
public:
    static void Bind(ClassBuilder& b);

    enum class BoxType { horizontalBox, verticalBox };

    // The block centres' range on the board.
    static constexpr float kMinX = -105.f;
    static constexpr float kMaxX = 105.f;
    static constexpr float kMinY = -70.f;
    static constexpr float kMaxY = 70.f;
    static constexpr float kStepTime = 0.1f;
    static constexpr double kPause = 0.1;

    Ref<BlockGameManager> BlockGame;
    Ref<RaySensor2D> leftSensor;
    Ref<RaySensor2D> rightSensor;
    bool isActiveObject = false;
    Vector3 intPos;
    BoxType boxType = BoxType::horizontalBox;
    bool bLeft = false;
    float margin = 70;
    bool bMoveStart = false;

    void moveClick();
    void onDetect(GameObject* detectObejct, Sensor2D* sensor);
    void moveLeftY();
    void moveRightY();
    void moveLeftX();
    void moveRightX();
    void CheckLeftRight();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Dir { Up, Down, Left, Right };

    bool LeftSees() const;
    bool RightSees() const;
    bool AtEdge(Dir dir) const;
    bool NextStepFits(Dir dir) const;
    void Step(Dir dir);
    void StepEnd(Dir dir);
    void EndSlide();
    static Sequence PauseThenStep(BlockObject* self, Dir dir);

    bool started_ = false;
    Tween step_;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::BlockObject::BoxType, "horizontalBox", "verticalBox");
