#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

#include <vector>

namespace vesk {

class Light2D;

// The school's door maze: the door under the red light counts, any other resets the count; three
// in a row open the professor's room.
class SchoolGame : public Component {
    VESK_COMPONENT(SchoolGame, Component)
public:
    static void Bind(ClassBuilder& b);

    std::vector<Ref<Light2D>> LightList;
    std::vector<Ref<GameObject>> DoorObject;
    Ref<Transform> movePosition;
    int roomCount = -1;
    int TotalCount = 0;

    void Start() override;
    void MoveDoor(int index);
    void MakeRandLight();

private:
    int ExitDoor(int index);
    static Sequence WalkThrough(SchoolGame* self, int exitDoor);
};

// One door of the maze.
class SchoolDoor : public ObjectChekcer {
    VESK_COMPONENT(SchoolDoor, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;
    Ref<SchoolGame> schoolGame;
    int DoorIndex = 0;

    void Start() override;
    void Click();

private:
    void OnEnter();
    void OnExit();
};

} // namespace vesk
