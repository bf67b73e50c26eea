/*
 * Slides one block along its axis after a tap, a step at a time. moveClick picks the direction,
 * takes the board lock and starts a tween; StepEnd then either waits in PauseThenStep and looks at
 * the sensors before the next step, or ends the slide and lets the manager check the key. The
 * manager's isMove locks the whole board, while isActiveObject marks the block that holds the
 * lock. A sensor event can release both in the middle of a step.
 */
#include "minigames/BlockObject.h"

#include "minigames/BlockGameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Sensor2D.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Selectable.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(BlockObject, "BlockObject")

namespace {
// The sensor's list as of now, not as of the last physics step: a step's tween may have just
// ended.
bool Sees(RaySensor2D* sensor) {
    // A sensor that is not assigned counts as seeing nothing, so that side never blocks the slide.
    if (!sensor) {
        return false;
    }
    sensor->Pulse();
    return !sensor->DetectedObjects().empty();
}
} // namespace

void BlockObject::Bind(ClassBuilder& b) {
    b.Field("BlockGame", &BlockObject::BlockGame);
    b.Field("leftSensor", &BlockObject::leftSensor);
    b.Field("rightSensor", &BlockObject::rightSensor);
    b.Field("boxType", &BlockObject::boxType);
    b.Field("bLeft", &BlockObject::bLeft);
    b.Field("margin", &BlockObject::margin);
    b.Method("moveClick", &BlockObject::moveClick);
    b.Method("moveLeftY", &BlockObject::moveLeftY);
    b.Method("moveRightY", &BlockObject::moveRightY);
    b.Method("moveLeftX", &BlockObject::moveLeftX);
    b.Method("moveRightX", &BlockObject::moveRightX);
    b.Method("CheckLeftRight", &BlockObject::CheckLeftRight);
}

void BlockObject::Start() {
    started_ = true;
    intPos = transform().localPosition;
    if (Button* button = GetComponent<Button>()) {
        button->onClick->AddListener(this, &BlockObject::moveClick);
    }
    for (const Ref<RaySensor2D>& sensor : {leftSensor, rightSensor}) {
        if (RaySensor2D* s = sensor.Get()) {
            s->OnDetected.Add(this, &BlockObject::onDetect);
        }
    }
}

void BlockObject::OnEnable() {
    isActiveObject = false;
    bMoveStart = false;
}

void BlockObject::OnDisable() {
    // The tween is stopped first, or it could move the block off the position restored below.
    step_.Kill();
    // Before Start has run, intPos does not yet hold the scene position, and restoring it would
    // misplace the block.
    if (started_) {
        transform().localPosition = intPos;
    }
    isActiveObject = false;
    bMoveStart = false;
}

bool BlockObject::LeftSees() const {
    return Sees(leftSensor.Get());
}

bool BlockObject::RightSees() const {
    return Sees(rightSensor.Get());
}

bool BlockObject::AtEdge(Dir dir) const {
    const Vector3 p = transform().localPosition;
    switch (dir) {
    case Dir::Up:
        // Rounding absorbs the small error a tween can leave: 69.9996 still counts as 70.
        return std::round(p.y) >= kMaxY;
    case Dir::Down:
        return std::round(p.y) <= kMinY;
    case Dir::Left:
        return std::round(p.x) <= kMinX;
    case Dir::Right:
        return std::round(p.x) >= kMaxX;
    }
    return true;
}

// Tests where the next step would end, not where the block is. With margin 70 a horizontal block
// at -105 can go to -35, 35 and 105; from there 175 is over kMaxX and the slide ends.
bool BlockObject::NextStepFits(Dir dir) const {
    const Vector3 p = transform().localPosition;
    switch (dir) {
    case Dir::Up:
        return std::round(p.y + margin) <= kMaxY;
    case Dir::Down:
        return std::round(p.y - margin) >= kMinY;
    case Dir::Left:
        return std::round(p.x - margin) >= kMinX;
    case Dir::Right:
        return std::round(p.x + margin) <= kMaxX;
    }
    return false;
}

// Turns the block away from an edge it stands on. Between the edges bLeft keeps its value, so the
// last choice holds.
void BlockObject::CheckLeftRight() {
    const Vector3 p = transform().localPosition;
    if (boxType == BoxType::horizontalBox) {
        if (p.x <= kMinX) {
            bLeft = false;
        } else if (p.x >= kMaxX) {
            bLeft = true;
        }
    } else {
        if (p.y >= kMaxY) {
            bLeft = false;
        } else if (p.y <= kMinY) {
            bLeft = true;
        }
    }
}

void BlockObject::moveClick() {
    BlockGameManager* game = BlockGame.Get();
    if (!game || game->isMove) {
        return;
    }
    const bool left = LeftSees();
    const bool right = RightSees();
    // onDetect frees the board but leaves bMoveStart set until the step ends, so a tap in the rest
    // of that step lands here and starts no second slide.
    if (bMoveStart) {
        if (left || right) {
            bMoveStart = false;
        }
        return;
    }
    if (left && right) {
        bMoveStart = false; // boxed in
        return;
    }
    bMoveStart = true;
    if (isActiveObject) {
        return;
    }
    CheckLeftRight();
    // A neighbour overrides the edge rule above, since the block can only leave on its free side.
    if (left) {
        bLeft = false;
    }
    if (right) {
        bLeft = true;
    }
    game->isMove = true;
    isActiveObject = true;
    const bool horizontal = boxType == BoxType::horizontalBox;
    const Dir dir = horizontal ? (bLeft ? Dir::Left : Dir::Right) : (bLeft ? Dir::Up : Dir::Down);
    // Happens when a neighbour turns the block towards the edge: at x 105 with a block on its
    // left, the direction becomes Right and there is no room. EndSlide gives back the lock just
    // taken.
    if (AtEdge(dir)) {
        EndSlide();
        return;
    }
    bLeft = !bLeft; // left alone, the next slide goes back
    Step(dir);
}

void BlockObject::Step(Dir dir) {
    Transform& t = transform();
    const Vector3 p = t.localPosition;
    Ref<BlockObject> self = this;
    // The tween can outlast the block, so the callback holds a Ref and does nothing once it is
    // empty.
    auto end = [self, dir] {
        if (BlockObject* block = self.Get()) {
            block->StepEnd(dir);
        }
    };
    switch (dir) {
    case Dir::Up:
        step_ = tween::LocalMoveY(t, p.y + margin, kStepTime);
        break;
    case Dir::Down:
        step_ = tween::LocalMoveY(t, p.y - margin, kStepTime);
        break;
    case Dir::Left:
        step_ = tween::LocalMoveX(t, p.x - margin, kStepTime);
        break;
    case Dir::Right:
        step_ = tween::LocalMoveX(t, p.x + margin, kStepTime);
        break;
    }
    step_.SetEase(Ease::Linear).OnComplete(end);
}

// This and the next three handlers end a step rather than begin one; they have no effect on the
// position unless this block is in a slide.
void BlockObject::moveLeftY() {
    StepEnd(Dir::Up);
}

void BlockObject::moveRightY() {
    StepEnd(Dir::Down);
}

void BlockObject::moveLeftX() {
    StepEnd(Dir::Left);
}

void BlockObject::moveRightX() {
    StepEnd(Dir::Right);
}

void BlockObject::StepEnd(Dir dir) {
    // Cleared before the early return, so a block stopped by its sensor can be tapped again.
    bMoveStart = false;
    BlockGameManager* game = BlockGame.Get();
    // A sensor stopped this block during the step (the board may since be another block's).
    if (!game || !game->isMove || !isActiveObject) {
        return;
    }
    if (NextStepFits(dir)) {
        StartSequence(PauseThenStep(this, dir));
        return;
    }
    // The lock goes first because CheckKey picks the level 0 key only while isMove is false. A
    // slide stopped by a neighbour does not come through here and checks no key.
    EndSlide();
    game->CheckKey();
}

Sequence BlockObject::PauseThenStep(BlockObject* self, Dir dir) {
    co_await Wait(kPause);
    // Either sensor stops the slide, also the one facing away from the movement.
    if (!self->LeftSees() && !self->RightSees()) {
        self->Step(dir);
        self->bMoveStart = true;
        co_return;
    }
    // Stopped against a neighbour: the board is free again, whether or not the sensor's event
    // came first.
    if (self->isActiveObject) {
        // Skipped when onDetect has already let go, because isMove may by then be the lock of
        // another block's slide.
        self->EndSlide();
    }
}

void BlockObject::EndSlide() {
    if (BlockGameManager* game = BlockGame.Get()) {
        game->isMove = false;
    }
    isActiveObject = false;
    bMoveStart = false;
}

void BlockObject::onDetect(GameObject* /*detectObejct*/, Sensor2D* /*sensor*/) {
    // An idle block's sensor can fire as another block passes; without this test it would unlock
    // the board during that slide.
    if (!isActiveObject) {
        return;
    }
    if (BlockGameManager* game = BlockGame.Get()) {
        game->isMove = false;
    }
    // The tween is left running, so the block finishes its step on the grid; StepEnd then sees the
    // cleared flag and starts no further one.
    isActiveObject = false;
}

} // namespace vesk
