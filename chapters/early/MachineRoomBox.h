#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <vector>

namespace vesk {

// A box riding the machine room's conveyor: it runs left until the belt's end trigger takes it.
class MachineRoomBox : public Component {
    VESK_COMPONENT(MachineRoomBox, Component)
public:
    static void Bind(ClassBuilder& b);
    static constexpr const char* kExitTag = "BoxExit";

    float Speed = 1;

    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

// The machine room's conveyor: a pool of 30 boxes built at its first showing, one sent every 1.5 s
// while it is shown. Nothing is created or destroyed while it runs.
class MachineRoomBoxController : public Component {
    VESK_COMPONENT(MachineRoomBoxController, Component)
public:
    static void Bind(ClassBuilder& b);
    static constexpr int kPoolSize = 30;
    static constexpr float kGap = 1.5f;

    std::vector<std::string> BoxSpriteList;
    Ref<GameObject> BoxObject;
    Ref<Transform> InitPos;
    std::vector<Ref<GameObject>> BoxPool;
    int iPoolIndex = 0;
    bool bDisable = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildPool();
    static Sequence Spawn(MachineRoomBoxController* self);
};

} // namespace vesk
